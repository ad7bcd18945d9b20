// Reading the phone books end to end: the book buttons of the phone-book window against the
// simulated phone behind a real serial port.
#include "common/Einstellungen.h"
#include "link/Handytyp.h"
#include "phonebook/Form1.h"
#include "phonebook/TBuchHilfen.h"
#include "phonebook/Waehlen.h"
#include "sim/SimHandy.h"
#include "sim/SimTelefonbuch.h"

#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QTreeWidget>
#include <algorithm>
#include <gtest/gtest.h>

using namespace Module1;
using sim::SimEintrag;
using sim::Telefon_Codes;

namespace {

class TBuchSim : public ::testing::Test {
protected:
    TBuchSim()
    {
        Buecher_Zuruecksetzen();
        buecher = sim::Telefonbuch_Anmelden(*u.Handy);
        Link().Anzeige = &anzeige;
        f = Form1::Instanz();
        u.Handy->Empfangen_Loeschen();
    }
    ~TBuchSim() override
    {
        // The window is deleted, so the next test's Form1::Instanz() builds a new one.
        if (Form1::Geladen())
            delete Form1::Instanz();
        Buecher_Zuruecksetzen();
    }

    void Setzen(const std::string& kennung, std::map<int, SimEintrag> eintraege)
    {
        // The entries are swapped in through Mit_Zustand instead of by touching the book directly
        // from the test thread.
        u.Handy->Mit_Zustand([&](sim::SimHandy&) { buecher->Buch(kennung)->Eintraege = std::move(eintraege); });
    }

    // The rows of the phone list as "Ort|Index|Name|Nummer|Merker".
    QStringList Zeilen() const
    {
        QStringList z;
        for (int i = 0; i < f->TBuch1->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* zeile = f->TBuch1->topLevelItem(i);
            QStringList felder;
            for (int spalte = 0; spalte < 5; ++spalte)
                felder << zeile->text(spalte);
            z << felder.join('|');
        }
        return z;
    }

    int Anzahl(const std::string& befehl) const
    {
        // Only exact matches are counted, so "AT+CPBR=1,25" would not count as "AT+CPBR=1,250".
        const auto b = u.Handy->Befehle();
        return static_cast<int>(std::count(b.begin(), b.end(), befehl));
    }

    static std::map<int, SimEintrag> Fuenf()
    {
        return {{1, {"1", 129, "A"}},
                {2, {"2", 129, "B"}},
                {3, {"3", 129, "C"}},
                {4, {"4", 129, "D"}},
                {5, {"5", 129, "E"}}};
    }

    // The list holds the phone's five entries, read whole, or the read says it was cut short.
    void Ganz_Oder_Gemeldet()
    {
        // Either outcome is accepted because the timing decides it; what is ruled out is a
        // complete flag over a wrong list, or an incomplete read with no message or with more than
        // one.
        if (TBuchVollstaendig[1]) {
            EXPECT_EQ(Zeilen(),
                      QStringList({"SIM|001|A|1|", "SIM|002|B|2|", "SIM|003|C|3|", "SIM|004|D|4|", "SIM|005|E|5|"}));
            EXPECT_TRUE(u.Dialoge.Meldungen.empty());
        } else {
            EXPECT_EQ(u.Dialoge.Texte(), QStringList{"Das Telefonbuch wurde nicht vollständig gelesen!"});
        }
    }

    SimUmgebung u;
    LeseAnzeige anzeige;
    std::shared_ptr<sim::SimTelefonbuch> buecher;
    Form1* f = nullptr;
};

TEST_F(TBuchSim, EachOfTheSixBooks)
{
    // Buttons 1 to 6 read SM, ME, FD, ON, LD and MC in that order, as the place names, the labels
    // and slot 1 of book 6 below show.
    Setzen("SM", {{1, {"+491711234", 145, "Anna!"}},
                  {2, {"030123", 129, Telefon_Codes("Müller, Hans")}},
                  {7, {"089555", 129, Telefon_Codes("Büro@Home")}}});
    Setzen("ME", {{3, {"0221", 129, Telefon_Codes("ÄÖÜäöüß éèÉ")}}});
    Setzen("FD", {{1, {"110", 129, "Polizei!"}}});
    Setzen("ON", {{1, {"+49170999", 145, "Eigene"}}});
    Setzen("LD", {{1, {"*100#", 129, ""}}});
    Setzen("MC", {{10, {"0401111", 129, Telefon_Codes("Jörg")}}});

    for (int buch = 1; buch <= 6; ++buch) {
        f->Buchknopf(buch)->trigger();
        EXPECT_TRUE(TBuchVollstaendig[buch]) << buch;
        EXPECT_TRUE(f->Neulesenknopf(buch)->isEnabled()) << buch;
    }
    Liste_Laden();
    // Rows are sorted by place and then by name, not by index: "Büro@Home" at index 007 comes
    // before "Müller, Hans" at 002. The '!' that ends "Polizei!" becomes the marker, and the LD
    // entry keeps an empty name.
    EXPECT_EQ(Zeilen(), QStringList({"EIGENE|001|Eigene|+49170999|",
                                     "FESTE|001|Polizei|110|!",
                                     "SIM|001|Anna|+491711234|!",
                                     "SIM|007|Büro@Home|089555|",
                                     "SIM|002|Müller, Hans|030123|",
                                     "TELEFON|003|ÄÖÜäöüß éèÉ|0221|",
                                     "VERSÄUMT|010|Jörg|0401111|",
                                     "ZULETZT|001||*100#|"}));
    // The phone's index 7 ends up in cache slot 3 because slots fill in arrival order.
    EXPECT_EQ(TBuchDaten[1][3][2], "Büro@Home");
    EXPECT_EQ(TBuchDaten[6][1][1], "010");
    // Each label is the book's total minus its used entries, for example 250 - 3 = 247.
    EXPECT_EQ(f->Label1[0]->text(), "(247 von 250 frei)");
    EXPECT_EQ(f->Label1[1]->text(), "(99 von 100 frei)");
    EXPECT_EQ(f->Label1[2]->text(), "(9 von 10 frei)");
    EXPECT_EQ(f->Label1[3]->text(), "(2 von 3 frei)");
    EXPECT_EQ(TBuchTextLaenge[1], 18);
    EXPECT_EQ(TBuchNummerLaenge[1], 20);
    // Expected at least once rather than exactly once, because a book may be selected again along
    // the way.
    for (const char* befehl : {"at+cpbs=\"SM\"", "at+cpbs=\"MC\"", "AT+CPBR=1,250", "AT+CPBR=1,10"})
        EXPECT_GE(Anzahl(befehl), 1) << befehl;
    EXPECT_TRUE(u.Dialoge.Meldungen.empty());
    EXPECT_FALSE(u.Anzeige.LampeRot);
}

TEST_F(TBuchSim, NamesEndingInOkOrHoldingErrorAreReadWhole)
{
    Setzen("SM", {{1, {"1", 129, "BOOK"}},
                  {2, {"2", 129, "ERROR"}},
                  {3, {"3", 129, "NO ERROR"}},
                  {4, {"4", 129, "OK"}},
                  {5, {"5", 129, "FACEBOOK"}}});
    // Small pieces put the edges of the reply anywhere.
    u.Handy->Stueckelung_Setzen(5, 1);
    f->Buchknopf(1)->trigger();
    QStringList namen;
    for (int slot = 1; slot <= 5; ++slot)
        namen << TBuchDaten[1][slot][2];
    EXPECT_EQ(namen, QStringList({"BOOK", "ERROR", "NO ERROR", "OK", "FACEBOOK"}));
    EXPECT_TRUE(TBuchVollstaendig[1]);
    EXPECT_EQ(f->TBuch1->topLevelItemCount(), 5);
}

TEST_F(TBuchSim, FullBookOf250Entries)
{
    u.Handy->Mit_Zustand([&](sim::SimHandy&) { buecher->Fuellen("SM", 250); });
    f->Buchknopf(1)->trigger();
    EXPECT_EQ(f->TBuch1->topLevelItemCount(), 250);
    EXPECT_EQ(TBuchDaten[1][250][1], "250");
    EXPECT_EQ(TBuchDaten[1][250][2], "Name 250");
    EXPECT_EQ(TBuchDaten[1][250][3], "0301250");
    EXPECT_TRUE(TBuchVollstaendig[1]);
    EXPECT_EQ(f->Label1[0]->text(), "(0 von 250 frei)");
    // With 0 free, the filled bar is as wide as its frame.
    EXPECT_EQ(f->Shape2[0]->width(), f->Shape1[0]->width());
    EXPECT_EQ(anzeige.FortschrittMaximum, 250);
    EXPECT_FALSE(anzeige.FortschrittUeberMaximum);
    EXPECT_EQ(anzeige.FortschrittWert, 0);
}

TEST_F(TBuchSim, EmptyBookIsAskedAgainAtTheNextPress)
{
    f->Buchknopf(2)->trigger();
    EXPECT_EQ(f->TBuch1->topLevelItemCount(), 0);
    EXPECT_EQ(anzeige.Status.last(), "Telefonbuch ist leer!");
    EXPECT_EQ(f->Label1[1]->text(), "(100 von 100 frei)");
    // An empty book sends no read request, and pressing its button again selects it again.
    EXPECT_EQ(Anzahl("AT+CPBR=1,100"), 0);
    f->Buchknopf(2)->trigger();
    f->Buchknopf(2)->trigger();
    EXPECT_EQ(Anzahl("at+cpbs=\"ME\""), 2);
}

TEST_F(TBuchSim, APhoneFallingSilentInTheMiddleIsToldOnceAndTheBackupAsksFirst)
{
    // The idle limit is lowered so that the 115 entries, followed by silence, end the read
    // quickly.
    LeseLeerlaufGrenze = 300;
    u.Handy->Mit_Zustand([&](sim::SimHandy&) { buecher->Fuellen("SM", 250); });
    std::string haelfte = "\r\n";
    for (int i = 1; i <= 115; ++i)
        haelfte += "+CPBR: " + std::to_string(i) + ",\"0301" + std::to_string(i) + "\",129,\"Name " +
                   std::to_string(i) + "\"\r\n";
    // Used once: the first read request gets only the first 115 entries and no OK.
    u.Handy->Antwort_Setzen("AT+CPBR=1,", haelfte, 1);
    anzeige.Status.clear();
    f->Buchknopf(1)->trigger();
    EXPECT_EQ(f->TBuch1->topLevelItemCount(), 115);
    EXPECT_EQ(TBuchDaten[1][115][2], "Name 115");
    EXPECT_FALSE(TBuchVollstaendig[1]);
    EXPECT_FALSE(anzeige.LampeRot);
    EXPECT_FALSE(anzeige.Gesperrt);
    EXPECT_FALSE(anzeige.Status.contains("Fertig."));
    // Exactly one dialog is shown, even though the read both stopped early and went idle.
    EXPECT_EQ(u.Dialoge.Texte(), QStringList{"Das Telefonbuch wurde nicht vollständig gelesen!"});

    // Saving the shown entries asks first; No, the default, saves nothing.
    f->Toolbar1_ButtonClick("save");
    ASSERT_EQ(u.Dialoge.Meldungen.size(), 2u);
    EXPECT_EQ(u.Dialoge.Meldungen[1].text, "Das Telefonbuch wurde nicht vollständig gelesen. Möchten Sie die "
                                           "angezeigten Einträge trotzdem speichern?");
    EXPECT_EQ(u.Dialoge.Meldungen[1].tasten, Dialoge::Tasten::JaNein);
    EXPECT_EQ(u.Dialoge.Meldungen[1].standard, Dialoge::Antwort::Nein);
    // Declining saves nothing and opens no file dialog.
    EXPECT_TRUE(u.Dialoge.Dateiwahlen.empty());
}

TEST_F(TBuchSim, AReadThatTimedOutLetsItsLateOkAnswerNoLaterCommand)
{
    // A phone without echo that is busy with the read and drops what comes meanwhile.
    LeseLeerlaufGrenze = 300;
    // The simulator takes the 700 ms delay both as a pause before each reply and as a busy window
    // during which, while deaf, it drops whatever arrives.
    TimeoutFaktor = 2000;
    Setzen("SM", {{1, {"1", 129, "A"}}});
    u.Handy->Echo_Setzen(false);
    Link().EchoGesehen = false;
    u.Handy->Taub_Wenn_Beschaeftigt(true);
    u.Handy->Verzoegerung_Setzen(700);
    f->Buchknopf(1)->trigger();
    ASSERT_FALSE(TBuchVollstaendig[1]);
    // The delay is cleared so the write is answered without a pause; the read has already timed
    // out.
    u.Handy->Verzoegerung_Setzen(0);

    const bool geschrieben = Befehl_Senden("AT+CPBW=5,\"555\",129,\"Neu\"", true);
    bool aufDemHandy = false;
    u.Handy->Mit_Zustand([&](sim::SimHandy&) { aufDemHandy = buecher->Buch("SM")->Eintraege.count(5) > 0; });
    EXPECT_TRUE(aufDemHandy);
    // The write's reported result must match whether the entry is on the phone, so an OK still
    // pending from the read must not be taken as its answer.
    EXPECT_EQ(geschrieben, aufDemHandy);
}

TEST_F(TBuchSim, ReReadAfterEntriesWereDeletedOnThePhone)
{
    Setzen("SM", {{1, {"1", 129, "A"}}, {2, {"2", 129, "B"}}, {3, {"3", 129, "C"}}});
    f->Buchknopf(1)->trigger();
    ASSERT_EQ(f->TBuch1->topLevelItemCount(), 3);

    // Deleted by another program meanwhile.
    ASSERT_TRUE(Befehl_Senden("AT+CPBS=SM", true));
    ASSERT_TRUE(Befehl_Senden("AT+CPBW=2", true));
    ASSERT_TRUE(Befehl_Senden("AT+CPBW=3", true));
    f->Neulesenknopf(1)->trigger();
    EXPECT_EQ(f->TBuch1->topLevelItemCount(), 1);
    // The slot of a deleted entry must be cleared on the re-read, not kept from before.
    EXPECT_EQ(TBuchDaten[1][2][1], "");
    EXPECT_EQ(f->Label1[0]->text(), "(249 von 250 frei)");
}

TEST_F(TBuchSim, BurstWithSeveralLinesBetweenEntriesLosesNone)
{
    u.Handy->Mit_Zustand([&](sim::SimHandy&) {
        buecher->Buch("ME")->Gesamt = 500;
        buecher->Fuellen("ME", 250);
        // Each entry of the burst is followed by two extra lines, per the simulator's setting.
        buecher->Zwischenzeilen = 2;
    });
    f->Buchknopf(2)->trigger();
    EXPECT_EQ(f->TBuch1->topLevelItemCount(), 250);
    EXPECT_EQ(TBuchDaten[2][250][2], "Name 250");
    EXPECT_TRUE(TBuchVollstaendig[2]);
    EXPECT_EQ(anzeige.Status.last(), "Fertig.");
}

TEST_F(TBuchSim, CountReplyWithoutUsedAndTotalTakesTheIndexRange)
{
    Setzen("SM", {{1, {"1", 129, "A"}}, {4, {"4", 129, "D"}}});
    // The count reply carries no used and total figures: the total 250 comes from the range the
    // read asks about, and the used count 2 from the entries actually read.
    u.Handy->Mit_Zustand([&](sim::SimHandy&) { buecher->OhneZaehler = true; });
    f->Buchknopf(1)->trigger();
    EXPECT_EQ(u.Handy->Befehle(), (std::vector<std::string>{"at+cpbs=\"SM\"", "AT+CPBS?", "AT+CPBR=?", "AT+CPBR=1,250"}));
    EXPECT_EQ(f->TBuch1->topLevelItemCount(), 2);
    EXPECT_TRUE(TBuchVollstaendig[1]);
    EXPECT_EQ(TBuchGesamt[1], 250);
    EXPECT_EQ(TBuchBelegt[1], 2);
    EXPECT_EQ(TBuchTextLaenge[1], 18);
    EXPECT_EQ(f->Label1[0]->text(), "(248 von 250 frei)");
    EXPECT_TRUE(u.Dialoge.Meldungen.empty());

    // Without a range either, the book stays unread and the user is told.
    u.Handy->Antwort_Setzen("AT+CPBR=?", "\r\nOK\r\n");
    f->Buchknopf(3)->trigger();
    EXPECT_EQ(TBuchGesamt[3], 0);
    EXPECT_FALSE(TBuch_Geladen(3));
    EXPECT_EQ(Anzahl("AT+CPBR=1,10"), 0);
    EXPECT_EQ(u.Dialoge.Texte(), QStringList{"Bei der Kommunikation mit dem Handy ist ein Fehler aufgetreten. Bitte "
                                             "versuchen Sie es erneut."});
}

TEST_F(TBuchSim, ADialsLateOkLeavesTheReadWhole)
{
    TimeoutFaktor = 2000;
    Setzen("SM", Fuenf());
    // The dial's own reply is dropped once; Melden_Alle then sends a lone OK 1500 ms later, which
    // is meant to land in the middle of the read.
    u.Handy->Antwort_Verlieren_Bei("ATD", 1);
    Waehlen("A", "0301");
    ASSERT_TRUE(u.Handy->Warten_Auf_Empfang("ATDT0301;\r\n", 1000));
    u.Handy->Melden_Alle(sim::Ok(), 1500, 1);
    // The transfer would still run when the dial's OK comes.
    u.Handy->Stueckelung_Setzen(20, 300);
    f->Buchknopf(1)->trigger();
    Ganz_Oder_Gemeldet();
}

TEST_F(TBuchSim, AHangUpsLateOkShiftsNoReply)
{
    Setzen("SM", Fuenf());
    // Passt matches a bare "AT" only to itself, so this drops only the hang-up's reply, not that
    // of every command.
    u.Handy->Antwort_Verlieren_Bei("AT", 1);
    Anruf_Beenden();
    ASSERT_TRUE(u.Handy->Warten_Auf_Empfang("AT\r\n", 1000));
    u.Handy->Melden_Alle(sim::Ok(), 20, 1);
    // Each reply comes 50 ms after its command's echo.
    u.Handy->Echo_Waehrend_Beschaeftigt(true);
    u.Handy->Verzoegerung_Setzen(50);
    f->Buchknopf(1)->trigger();
    Ganz_Oder_Gemeldet();
}

TEST_F(TBuchSim, FewerEntriesThanTheBookHoldsAreNoWholeRead)
{
    Setzen("SM", Fuenf());
    // The count reply claims 6 used, but only five entries come, so the read counts as incomplete
    // and the user is told.
    u.Handy->Antwort_Setzen("AT+CPBS?", sim::Zeile("+CPBS: \"SM\",6,250") + sim::Ok(), 1);
    f->Buchknopf(1)->trigger();
    EXPECT_EQ(f->TBuch1->topLevelItemCount(), 5);
    EXPECT_FALSE(TBuchVollstaendig[1]);
    EXPECT_EQ(u.Dialoge.Texte(), QStringList{"Das Telefonbuch wurde nicht vollständig gelesen!"});
}

}  // namespace
