// Writing, deleting and changing phone entries against the scripted port: the bytes on the wire,
// the cache and the list, and what stays when the phone refuses.
#include "phonebook/EintraegeAttrappen.h"

#include <gtest/gtest.h>

using namespace Module1;

namespace {

// Drives Eintrag_Schreiben, Eintrag_Loeschen and EDIT_ITEM through EintragUmgebung, which scripts
// the port's answers by command text and records the bytes sent, the dialogs shown and the status
// panels. Each test fills the cache with Buch_Fuellen and often shows the list. It then scripts
// answers in the order the commands are expected and checks the exact command stream, each book's
// cached indexes and the list rows. A scripted error must leave cache and list as they were.
// Ueberschreiben5 holds the overwrite question expected when index 5 already holds Eve.
const QString Ueberschreiben5 = QStringLiteral(
    "Der Index 5 ist bereits vergeben!\r\nMöchten Sie den Eintrag Eve (0171) wirklich überschreiben?");

// Each write test gets a fresh EintragUmgebung.
class Schreiben : public ::testing::Test {
protected:
    // Scripts a write the phone accepts: the book select and the write answer OK, and the
    // following count query reports belegt used of gesamt. The fill label shows the difference as
    // free places.
    void Phone_Nimmt(const char* kennung, int belegt, int gesamt)
    {
        e.Ok_Bei(QStringLiteral("AT+CPBS=") + QLatin1String(kennung));
        e.Ok_Bei("AT+CPBW=");
        e.Zaehlen_Bei(kennung, belegt, gesamt);
    }
    EintragUmgebung e;
};

TEST_F(Schreiben, MarkTravelsInTheNameAndTheCacheKeepsItApart)
{
    Buch_Fuellen(1, {{"001", "Bob", "0301", ""}}, 250);
    Phone_Nimmt("SM", 2, 250);
    QString statusBeimSchreiben;
    // The hook runs while the port waits, so it catches the status panel once the write command is
    // in the sent bytes.
    e.u.Port.BeiPoll = [&] {
        if (e.u.Port.Gesendet.contains("AT+CPBW") && statusBeimSchreiben.isEmpty())
            statusBeimSchreiben = e.u.Anzeige.Panels[2];
    };
    // The list position that should be selected again after the refill.
    MarkierteZeile = 2;

    // The mark "!" is passed on its own, yet the wire shows it inside the quoted name. A number
    // starting with + goes out with type 145.
    EXPECT_TRUE(Eintrag_Schreiben("7", "Anna!", "+49171", "1", "!"));

    EXPECT_EQ(e.u.Port.Gesendet, "AT+CPBS=SM\r\nAT+CPBW=7,\"+49171\",145,\"Anna!\"\r\nAT+CPBS?\r\n");
    // The status shows the name without the mark.
    EXPECT_EQ(statusBeimSchreiben, "Schreibe Eintrag: Anna");
    EXPECT_EQ(e.u.Anzeige.Panels[2], "Fertig.");
    // Index 7 is stored as "007" after 001. Field 2 holds the name and field 4 the mark.
    EXPECT_EQ(Indexe(1), (QStringList{"001", "007"}));
    EXPECT_EQ(TBuchDaten[1][2][2], "Anna");
    EXPECT_EQ(TBuchDaten[1][2][4], "!");
    // The count answer gives 250 places minus 2 used, so 248 free.
    EXPECT_EQ(e.Ansicht.Belegung[1], "(248 von 250 frei)");
    // Refilled, and the remembered position selected again.
    ASSERT_EQ(e.Zeilen.Zeilen(), 2);
    EXPECT_EQ(e.Zelle(2, 2), "Anna");
    EXPECT_EQ(e.Zeilen.Gewaehlte_Zeile(), 2);
}

TEST_F(Schreiben, IndexAsTypedNumberTypeAndPhoneCodes)
{
    Phone_Nimmt("ME", 1, 100);
    EXPECT_TRUE(Eintrag_Schreiben("012", "Müller@Home", "0049301", "2", ""));
    // Without a leading + the type is 129, and the index goes out as typed ("012"). The name is
    // sent in the phone's code, where ü becomes character 126 and @ character 0, while the cache
    // keeps the name as entered.
    const QString erwartet = QStringLiteral("AT+CPBW=012,\"0049301\",129,\"M") + QChar(126) + QStringLiteral("ller") +
                             QChar(0) + QStringLiteral("Home\"\r\n");
    EXPECT_TRUE(e.u.Port.Gesendet.contains(erwartet));
    EXPECT_EQ(TBuchDaten[2][1][1], "012");
    EXPECT_EQ(TBuchDaten[2][1][2], "Müller@Home");
}

// Every case must be turned away before anything is sent. The name check catches quotes,
// semicolons and CR, the number check catches blanks and semicolons, and the index check catches
// non-digits, a leading +, empty and 0.
TEST(SchreibenTabelle, NothingUncheckedReachesThePhone)
{
    const char* const name = "Ungültiges Zeichen im Namen! Bitte ändern.";
    const char* const nummer = "Für die Rufnummer bitte nur 0-9, '*', '#' und '+' verwenden! Bitte ändern.";
    const char* const index = "Kein gültiger Index angegeben!";
    const struct {
        const char* index;
        const char* name;
        const char* nummer;
        const char* meldung;
    } faelle[] = {
        {"1", "x\";+CPBW=1", "0301", name}, {"1", "a;b", "0301", name},       {"1", "a\rAT", "0301", name},
        {"1", "Anna", "0171;+CPBW=1", nummer}, {"1", "Anna", "030 12", nummer}, {"1e2", "Anna", "0301", index},
        {"+7", "Anna", "0301", index},         {"", "Anna", "0301", index},       {"0", "Anna", "0301", index},
        {"1", "Anna", "0301", nullptr},  // book 5: refused without a word
    };
    for (const auto& f : faelle) {
        EintragUmgebung u;
        // Book "1" for every case with a message, and book "5" for the case refused without one.
        EXPECT_FALSE(Eintrag_Schreiben(f.index, QString::fromUtf8(f.name), f.nummer, f.meldung ? "1" : "5", ""));
        EXPECT_TRUE(u.u.Port.Gesendet.isEmpty()) << f.name << " " << f.nummer;
        EXPECT_EQ(u.u.Dialoge.Texte(), f.meldung ? QStringList{QString::fromUtf8(f.meldung)} : QStringList())
            << f.index << " " << f.name;
    }
}

// The book select answers OK but the write answers with an error. No count query follows, the
// cache and the list keep their single entry, and the status never reaches done.
TEST_F(Schreiben, RefusedWriteChangesNothing)
{
    Buch_Fuellen(1, {{"001", "Bob", "0301", ""}}, 250);
    e.Liste_Zeigen();
    e.Ok_Bei("AT+CPBS=SM");
    e.Fehler_Bei("AT+CPBW=");
    EXPECT_FALSE(Eintrag_Schreiben("2", "Anna", "0171", "1", ""));
    EXPECT_FALSE(e.u.Port.Gesendet.contains("AT+CPBS?"));
    EXPECT_EQ(Indexe(1), QStringList{"001"});
    EXPECT_EQ(e.Zeilen.Zeilen(), 1);
    EXPECT_NE(e.u.Anzeige.Panels[2], "Fertig.");
}

TEST_F(Schreiben, WriteOverAnOccupiedIndexReplacesThatCacheEntry)
{
    Buch_Fuellen(1, {{"001", "A", "1", ""}, {"005", "Eve", "0171", ""}, {"007", "C", "3", ""}}, 10);
    Phone_Nimmt("SM", 3, 10);
    // A write to an index already in the cache replaces that slot in place, so three entries stay
    // in index order.
    EXPECT_TRUE(Eintrag_Schreiben("5", "Ida", "0172", "1", ""));
    EXPECT_EQ(Indexe(1), (QStringList{"001", "005", "007"}));
    EXPECT_EQ(TBuchDaten[1][2][2], "Ida");
}

class Loeschen : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Five entries, 001 to 005, in a book of 10 places, shown in the list before each test.
        Buch_Fuellen(1, {{"001", "A", "1", ""}, {"002", "B", "2", ""}, {"003", "C", "3", ""}, {"004", "D", "4", ""},
                         {"005", "E", "5", ""}},
                     10);
        e.Liste_Zeigen();
    }
    EintragUmgebung e;
};

TEST_F(Loeschen, DeletesOnThePhoneAndClosesTheGapInTheCache)
{
    e.Ok_Bei("AT+CPBS=SM");
    // Answers the read of index 3 that must come between the book select and the delete. The sent
    // stream shows that read before AT+CPBW=3.
    e.Wie_Gezeigt_Bei(1, 3);
    e.Ok_Bei("AT+CPBW=");
    // The argument is a list row.
    EXPECT_TRUE(Eintrag_Loeschen(3));
    EXPECT_EQ(e.u.Port.Gesendet, "AT+CPBS=SM\r\nAT+CPBR=3\r\nAT+CPBW=3\r\n");
    EXPECT_EQ(Indexe(1), (QStringList{"001", "002", "004", "005"}));
    // The gap is closed: E moves from slot 5 to slot 4.
    EXPECT_EQ(TBuchDaten[1][4][2], "E");
    EXPECT_EQ(AktuellesTBuch, 1);
    EXPECT_EQ(e.Zeilen.Zeilen(), 5);  // the caller removes the row
}

TEST_F(Loeschen, EntriesAboveSlot200MoveDownToo)
{
    std::vector<std::string> indexe;
    for (int i = 1; i <= 230; ++i)
        indexe.push_back(Index_Text(i).toStdString());
    std::vector<Eintrag> eintraege;
    for (const auto& i : indexe)
        eintraege.push_back({i.c_str(), "N", "1", ""});
    // 230 entries reach past slot 200.
    Buch_Fuellen(2, eintraege, 250);
    e.Liste_Zeigen();
    e.Ok_Bei("AT+CPBS=ME");
    e.Wie_Gezeigt_Bei(2, 1);
    e.Ok_Bei("AT+CPBW=");
    ASSERT_EQ(e.Zelle(6, 0), "TELEFON");
    EXPECT_TRUE(Eintrag_Loeschen(6));
    EXPECT_EQ(Indexe(2).size(), 229);
    // After one delete, slot 229 holds index 230, so the shift runs over the whole filled range.
    EXPECT_EQ(TBuchDaten[2][229][1], "230");
}

TEST_F(Loeschen, ReadOnlyBooksRefuseWithoutSending)
{
    Buch_Fuellen(6, {{"001", "Bob", "0301", ""}}, 10);
    e.Liste_Zeigen();
    // Book 6 is shown as VERSÄUMT. A delete there gets a critical message and sends nothing.
    ASSERT_EQ(e.Zelle(6, 0), "VERSÄUMT");
    EXPECT_FALSE(Eintrag_Loeschen(6));
    EXPECT_EQ(e.u.Dialoge.Texte(), QStringList{"Im gewählten Telefonbuch kann nicht gelöscht werden!"});
    EXPECT_EQ(e.u.Dialoge.Meldungen[0].symbol, Dialoge::Symbol::Kritisch);
    EXPECT_TRUE(e.u.Port.Gesendet.isEmpty());
}

// ---- Changing an entry -------------------------------------------------------------------

class Aendern : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Book 1 (SM, 10 places) holds Anna at 001 and Eve at 005; book 2 (ME, 100 places) holds
        // Tom at 001.
        Buch_Fuellen(1, {{"001", "Anna", "0301", ""}, {"005", "Eve", "0171", ""}}, 10);
        Buch_Fuellen(2, {{"001", "Tom", "0302", ""}}, 100);
        e.Liste_Zeigen();
    }
    // Makes the edit dialog answer with the given index and book and leave the other fields as
    // filled.
    void Dialog_Antwortet(const char* index, const char* buch)
    {
        e.Dialog = [=] {
            EintragIndex = index;
            EintragBuch = buch;
        };
    }
    EintragUmgebung e;
};

TEST_F(Aendern, DialogGetsTheRowAndAnotherBookMovesTheEntry)
{
    e.Zeilen.Waehlen(1, true);
    EintragEingabe_Satz gesehen;
    // Copies what the dialog was filled with from the chosen row, then moves the entry to book 2,
    // index 2.
    e.Dialog = [&] {
        gesehen = EintragEingabe;
        EintragBuch = "2";
        EintragIndex = "2";
    };
    // Answers in the order expected: read the old entry on SM, select ME, read index 2 to see it
    // free, write, count ME, then select SM, delete index 1 and count SM.
    e.Ok_Bei("AT+CPBS=SM");
    e.Wie_Gezeigt_Bei(1, 1);
    e.Ok_Bei("AT+CPBS=ME");
    e.Ok_Bei("AT+CPBR=2");
    e.Ok_Bei("AT+CPBW=2,");
    e.Zaehlen_Bei("ME", 2, 100);
    e.Ok_Bei("AT+CPBS=SM");
    // The CR right after the index tells this delete apart from a write, which has a comma there.
    e.Ok_Bei("AT+CPBW=1\r");
    e.Zaehlen_Bei("SM", 1, 10);

    EDIT_ITEM();

    EXPECT_EQ(gesehen.DialogModus, "aendern");
    EXPECT_EQ(gesehen.EintragBuch, "1");
    EXPECT_EQ(gesehen.EintragIndex, "001");
    EXPECT_EQ(gesehen.EintragName, "Anna");
    // The old entry read, then the new entry into an index read free, the old one deleted only
    // after the phone took it.
    EXPECT_EQ(e.u.Port.Gesendet, "AT+CPBS=SM\r\nAT+CPBR=1\r\nAT+CPBS=ME\r\nAT+CPBR=2\r\nAT+CPBW=2,\"0301\",129,\"Anna\"\r\nAT+CPBS?\r\n"
                                 "AT+CPBS=SM\r\nAT+CPBW=1\r\nAT+CPBS?\r\n");
    EXPECT_EQ(Indexe(1), QStringList{"005"});
    EXPECT_EQ(Indexe(2), (QStringList{"001", "002"}));
    // The SM count gives 10 places minus 1 used, so 9 free.
    EXPECT_EQ(e.Ansicht.Belegung[1], "(9 von 10 frei)");
}

TEST_F(Aendern, CancelOrNoSelectionChangesNothing)
{
    // With no row chosen, no dialog opens at all.
    EDIT_ITEM();
    EXPECT_EQ(e.Dialoge_Gezeigt, 0);
    e.Zeilen.Waehlen(2, true);
    // A dialog mode of "cancel" ends the edit with nothing sent.
    e.Dialog = [] { DialogModus = "cancel"; };
    EDIT_ITEM();
    EXPECT_TRUE(e.u.Port.Gesendet.isEmpty());
}

TEST_F(Aendern, SameIndexIsWrittenOverAndARefusalKeepsTheEntry)
{
    e.Zeilen.Waehlen(1, true);
    Dialog_Antwortet("1", "1");
    e.Ok_Bei("AT+CPBS=SM");
    e.Wie_Gezeigt_Bei(1, 1);
    e.Fehler_Bei("AT+CPBW=1,");

    EDIT_ITEM();

    // A same-index change is one write over the old slot, with no free-check read and no delete.
    // The refusal is followed by a PIN status query.
    EXPECT_EQ(e.u.Port.Gesendet, "AT+CPBS=SM\r\nAT+CPBR=1\r\nAT+CPBW=1,\"0301\",129,\"Anna\"\r\nAT+CPIN?\r\n");
    EXPECT_EQ(Indexe(1), (QStringList{"001", "005"}));
    // Three rows stay: Anna, Eve and Tom.
    ASSERT_EQ(e.Zeilen.Zeilen(), 3);
    EXPECT_EQ(e.Zelle(1, 2), "Anna");
}

TEST_F(Aendern, FailedDeleteAfterTheMoveKeepsBothAndSaysSo)
{
    e.Zeilen.Waehlen(1, true);
    Dialog_Antwortet("2", "1");
    e.Ok_Bei("AT+CPBS=SM");
    e.Wie_Gezeigt_Bei(1, 1);
    e.Ok_Bei("AT+CPBS=SM");
    e.Ok_Bei("AT+CPBR=2");
    e.Ok_Bei("AT+CPBW=2,");
    // SM reports 3 used after the new entry is written at index 2.
    e.Zaehlen_Bei("SM", 3, 10);
    e.Ok_Bei("AT+CPBS=SM");
    e.Fehler_Bei("AT+CPBW=1\r");

    EDIT_ITEM();

    // Told once, in the move's own words.
    EXPECT_EQ(e.u.Dialoge.Texte(), QStringList{"Der geänderte Eintrag wurde geschrieben, aber der alte Eintrag konnte "
                                               "nicht gelöscht werden! Beide Einträge sind jetzt im Telefonbuch."});
    EXPECT_EQ(e.u.Dialoge.Meldungen.back().symbol, Dialoge::Symbol::Kritisch);
    // Both the old 001 and the new 002 stay, with the new index after 005 in the cache.
    EXPECT_EQ(Indexe(1), (QStringList{"001", "005", "002"}));
    // Four rows: the old and new Anna, Eve and Tom.
    EXPECT_EQ(e.Zeilen.Zeilen(), 4);
}

TEST_F(Aendern, NewIndexHeldByAnotherEntryAsksFirst)
{
    e.Zeilen.Waehlen(1, true);
    Dialog_Antwortet("5", "1");
    // No is the answer to the overwrite question.
    e.u.Dialoge.Antworten = {Dialoge::Antwort::Nein};
    EDIT_ITEM();
    EXPECT_EQ(e.u.Dialoge.Texte(), QStringList{Ueberschreiben5});
    // No is also the question's default button.
    EXPECT_EQ(e.u.Dialoge.Meldungen[0].standard, Dialoge::Antwort::Nein);
    EXPECT_TRUE(e.u.Port.Gesendet.isEmpty());
}

TEST_F(Aendern, ReadOnlyRowOffersAnotherBookAndOverwritesOnlyAfterOk)
{
    Buch_Fuellen(5, {{"001", "Bob", "0301", ""}}, 10);
    e.Liste_Zeigen();
    // Row 4 belongs to book 5, where nothing can be written.
    ASSERT_EQ(e.Zelle(4, 0), "ZULETZT");
    e.Zeilen.Waehlen(4, true);
    QString modus, name;
    e.Dialog = [&] {
        modus = DialogModus;
        name = EintragName;
        EintragBuch = "1";
        EintragIndex = "5";
    };
    // Declining the offer of another book ends the edit before the dialog opens.
    e.u.Dialoge.Antworten = {Dialoge::Antwort::Nein};
    EDIT_ITEM();
    EXPECT_EQ(e.Dialoge_Gezeigt, 0);

    // One Yes for the offer of another book and one for the overwrite question at index 5.
    e.u.Dialoge.Antworten = {Dialoge::Antwort::Ja, Dialoge::Antwort::Ja};
    e.Ok_Bei("AT+CPBS=SM");
    e.Wie_Gezeigt_Bei(1, 5);
    e.Fehler_Bei("AT+CPBW=5,");
    EDIT_ITEM();

    // A read-only row opens the dialog in new mode, filled with the row's name.
    EXPECT_EQ(modus, "neu");
    EXPECT_EQ(name, "Bob");
    EXPECT_EQ(e.u.Dialoge.Meldungen[0].text,
              "In diesem Telefonbuch kann nicht geschrieben werden! Möchten Sie die Nummer in einem anderen "
              "Telefonbuch speichern?");
    // The overwrite question is the third message shown.
    EXPECT_EQ(e.u.Dialoge.Meldungen[2].text, Ueberschreiben5);
    // The phone kept Eve, so does the cache, without a gap.
    EXPECT_EQ(Indexe(1), (QStringList{"001", "005"}));
    EXPECT_EQ(TBuchDaten[1][2][2], "Eve");
}

}  // namespace
