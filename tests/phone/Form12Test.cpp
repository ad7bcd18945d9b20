// The information window against the simulated phone: reading the ten values one by one and
// all at once, the pictures, and the report file.
#include "PhoneUmgebung.h"

#include "common/Einstellungen.h"
#include "phone/Form12.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

using namespace phone_test;

namespace {

class Form12Test : public HandyTest {
protected:
    Form12Test()
    {
        // Without a stored PATH1 the first save dialog opens in Programmordner(), which
        // NeverReadWindowWritesHeaderAndEmptyKeys relies on.
        Einstellungen::Loeschen(QStringLiteral("Config"), QStringLiteral("PATH1"));
        f = Form12::Instanz();
        // Vergessen() runs once the window exists, so the command checks in each test see only
        // what that test triggers.
        Vergessen();
    }
    ~Form12Test() override { Entladen<Form12>(); }

    // Label11 holds the ten values in reading order, from the IMEI at index 0 to the cell at index
    // 9, so the returned list lines up with the commands of a full read.
    QStringList Werte() const
    {
        QStringList w;
        for (const QLabel* l : f->Label11)
            w << l->text();
        return w;
    }
    // The index of the one visible picture of an array, -1 for none, -2 for more than one.
    template <std::size_t N>
    static int Sichtbar(QLabel* const (&bilder)[N])
    {
        // Worked through: with only pictures 1 and 3 shown, i = 1 sets gefunden to 1 and i = 3
        // turns it into -2. Any further visible picture keeps -2, since only -1 is ever replaced
        // by an index.
        int gefunden = -1;
        for (std::size_t i = 0; i < N; ++i)
            if (!bilder[i]->isHidden())
                gefunden = gefunden == -1 ? static_cast<int>(i) : -2;
        return gefunden;
    }

    Form12* f = nullptr;
};

// A full read sends one command per value in label order. When every reply is good, Abbruch ends
// false and no message box appears.
TEST_F(Form12Test, AllValuesInTheirOrder)
{
    f->ALLELESEN();
    // AT+CBC appears twice because the battery level and the power source are read by separate
    // steps, each asking the phone on its own, as EachButtonReadsItsValue shows.
    EXPECT_EQ(Empfangen(), "AT+CGSN\r\nAT+CIMI\r\nAT+CGMI\r\nAT+CGMM\r\nAT+CGMR\r\nAT+CBC\r\nAT+CBC\r\nAT+CSQ\r\n"
                           "AT+COPS?\r\nAT+CREG?\r\n");
    EXPECT_EQ(Werte(), QStringList({"350123456789012", "262019876543210", "ACME", "S35", "42", "85%",
                                    "Batteriebetrieb", "-73 dBm", "Netz A", "0010"}));
    // For 85% the battery picture shown is index 3, and for 100% it is 4. Exactly one picture of
    // each array must be visible, so Sichtbar returns -2 if an older picture stayed shown.
    EXPECT_EQ(Sichtbar(f->Image3), 3);
    EXPECT_EQ(Sichtbar(f->Image2), 4);
    EXPECT_EQ(Status(), "Fertig.");
    EXPECT_FALSE(f->Abbruch);
    EXPECT_TRUE(u.Dialoge.Meldungen.empty());
}

TEST_F(Form12Test, UnsolicitedLinesInsideTheRepliesAreNoValues)
{
    // RING and a new-message notice, each framed by CR LF, are injected at the first and the last
    // command of the run. The labels must still carry only the real IMEI and cell.
    const std::string meldungen = "\r\nRING\r\n\r\n+CMTI: \"SM\",3\r\n";
    u.Handy->Einschub_Bei("AT+CGSN", "", meldungen);
    u.Handy->Einschub_Bei("AT+CREG?", "", meldungen);
    f->ALLELESEN();
    EXPECT_EQ(f->Label11[0]->text(), "350123456789012");
    EXPECT_EQ(f->Label11[9]->text(), "0010");
    EXPECT_TRUE(u.Dialoge.Meldungen.empty());
}

TEST_F(Form12Test, ARingRightAfterTheBlankLineThatOpensTheReplyLeavesTheImeiWhole)
{
    // Here the RING comes right after the blank line that starts the reply, before the IMEI line
    // itself.
    u.Handy->Einschub_Bei("AT+CGSN", "\r\n", "RING\r\n");
    f->Command19_Click();
    EXPECT_EQ(f->Label11[0]->text(), "350123456789012");
}

TEST_F(Form12Test, APhoneThatEchoesTheLineFeedTooGivesTheImei)
{
    // The phone echoes the command with a trailing line feed as well as the carriage return, so
    // the IMEI must be found past a longer echo line.
    u.Handy->Echo_Mit_LF(true);
    f->Command19_Click();
    EXPECT_EQ(f->Label11[0]->text(), "350123456789012");
}

// Each click reads only its own value: one command per button, while the six labels not clicked
// stay empty.
TEST_F(Form12Test, EachButtonReadsItsValue)
{
    Zustand([](sim::SimEinstellungen& e) {
        e.IMEI = "490154203237518";
        // Power source 1 is shown as Netzbetrieb, while the default state of the full read gives
        // Batteriebetrieb.
        e.Stromquelle = 1;
        e.Ladung = 100;
    });
    f->Command19->click();
    EXPECT_EQ(f->Label11[0]->text(), "490154203237518");
    f->Command37->click();
    EXPECT_EQ(f->Label11[5]->text(), "100%");
    EXPECT_EQ(Sichtbar(f->Image3), 4);
    f->Command38->click();
    EXPECT_EQ(f->Label11[6]->text(), "Netzbetrieb");
    // A level of 99, which AT+CSQ uses for an unknown signal, shows as unbekannt with picture 0.
    Zustand([](sim::SimEinstellungen& e) { e.Pegel = 99; });
    f->Command39->click();
    EXPECT_EQ(f->Label11[7]->text(), "unbekannt");
    EXPECT_EQ(Sichtbar(f->Image2), 0);
    EXPECT_EQ(Empfangen(), "AT+CGSN\r\nAT+CBC\r\nAT+CBC\r\nAT+CSQ\r\n");
    for (int i : {1, 2, 3, 4, 8, 9})
        EXPECT_EQ(f->Label11[i]->text(), "") << i;
}

TEST_F(Form12Test, UnknownPowerSourceIsEmptyButDone)
{
    // Power source 2 matches neither text, yet the step ends with Fertig. and the old label text
    // is cleared rather than kept.
    Zustand([](sim::SimEinstellungen& e) { e.Stromquelle = 2; });
    f->Label11[6]->setText(QStringLiteral("alt"));
    f->Command38_Click();
    EXPECT_EQ(f->Label11[6]->text(), "");
    EXPECT_EQ(Status(), "Fertig.");
}

TEST_F(Form12Test, OperatorAndCellWhenNotRegistered)
{
    // An operator whose name begins with "O" is an operator all the same.
    Zustand([](sim::SimEinstellungen& e) { e.Betreiber = "Orion"; });
    f->Command40_Click();
    EXPECT_EQ(f->Label11[8]->text(), "Orion");

    // With no operator and CREG mode and status both 0, the operator label goes empty and the cell
    // label says not registered instead of showing a cell.
    Zustand([](sim::SimEinstellungen& e) {
        e.Betreiber.clear();
        e.CregModus = 0;
        e.CregStatus = 0;
    });
    f->Command40_Click();
    EXPECT_EQ(f->Label11[8]->text(), "");
    EXPECT_EQ(Status(), "Fertig.");
    f->Command41_Click();
    EXPECT_EQ(f->Label11[9]->text(), "nicht eingebucht.");

    Zustand([](sim::SimEinstellungen& e) { e.CregStatus = 1; });  // registered, location not reported
    f->Command41_Click();
    EXPECT_EQ(f->Label11[9]->text(), "");
}

TEST_F(Form12Test, WithoutEchoTheEchoCutValuesStayEmptyAndReadingGoesOn)
{
    // With echo off, the IMEI step leaves an empty label and stays at its own status text. Abbruch
    // stays false, so a full read still goes on as far as AT+CREG?.
    u.Handy->Echo_Setzen(false);
    f->Label11[0]->setText(QStringLiteral("alt"));
    f->Command19_Click();
    EXPECT_EQ(f->Label11[0]->text(), "");
    EXPECT_EQ(Status(), "Lese IMEI...");
    EXPECT_FALSE(f->Abbruch);

    f->ALLELESEN();
    EXPECT_EQ(Anzahl("AT+CREG?"), 1);
    const QStringList w = Werte();
    EXPECT_EQ(w.mid(0, 5), QStringList({"", "", "ACME", "", ""}));  // the maker reads without echo
    EXPECT_EQ(w.at(5), "85%");
    EXPECT_EQ(w.at(9), "0010");
    EXPECT_TRUE(u.Dialoge.Meldungen.empty());
}

TEST_F(Form12Test, ABareOkIsNoValue)
{
    // The reply holds only OK, with no value line, so the label is emptied and the step still
    // counts as done.
    u.Handy->Antwort_Setzen("AT+CGSN", "\r\nOK\r\n", 1);
    f->Command19_Click();
    EXPECT_EQ(f->Label11[0]->text(), "");
    EXPECT_EQ(Status(), "Fertig.");
}

TEST_F(Form12Test, SilentPhoneStopsAfterTheFirstRead)
{
    for (QLabel* l : f->Label11)
        l->setText(QStringLiteral("alt"));
    // With no reply at all, the first command times out and the run ends there: one Timeout
    // message and no further commands.
    u.Handy->Stumm_Setzen(true);
    f->ALLELESEN();
    EXPECT_EQ(Empfangen(), "AT+CGSN\r\n");
    ASSERT_EQ(u.Dialoge.Meldungen.size(), 1u);
    EXPECT_TRUE(u.Dialoge.Meldungen[0].text.contains(QLatin1String("Timeout")));
    EXPECT_EQ(Werte(), QStringList(10, QString()));  // nothing of an earlier run stays
    EXPECT_FALSE(f->Abbruch);                        // cleared where the run stopped
    EXPECT_EQ(Status(), "Lese IMEI...");
}

TEST_F(Form12Test, FailedLastReadLeavesTheFlagSet)
{
    // Only the last command of the run fails, so Abbruch is still set when ALLELESEN returns. The
    // second run shows that the flag does not block a new read.
    u.Handy->Antwort_Setzen("AT+CREG", sim::Error());
    f->ALLELESEN();
    EXPECT_EQ(Anzahl("AT+CREG?"), 1);
    EXPECT_TRUE(f->Abbruch);
    f->ALLELESEN();  // the next run starts cleared and reads everything again
    EXPECT_EQ(Anzahl("AT+CGSN"), 2);
}

// Reports go to a temporary folder. Inhalt yields <fehlt> for a file that cannot be opened, so a
// missing report fails the comparison instead of matching empty content.
class Bericht : public Form12Test {
protected:
    QString Datei(const QString& name) const { return ordner.filePath(name); }
    static QByteArray Inhalt(const QString& pfad)
    {
        QFile d(pfad);
        return d.open(QIODevice::ReadOnly) ? d.readAll() : QByteArray("<fehlt>");
    }
    QTemporaryDir ordner;
};

TEST_F(Bericht, NeverReadWindowWritesHeaderAndEmptyKeys)
{
    // The fixed clock value appears in the header in day.month.year and hour:minute:second form.
    uhr.Zeit = QDateTime(QDate(2001, 3, 5), QTime(12, 34, 56));
    // The queued path answers the save dialog. Each key is padded to sixteen characters before the
    // colon, and every line ends in CR LF.
    u.Dialoge.Dateien.push_back(Datei(QStringLiteral("S25_Daten.txt")));
    f->Command58->click();
    EXPECT_EQ(Inhalt(Datei(QStringLiteral("S25_Daten.txt"))),
              "Daten aufgenommen am 05.03.2001 um 12:34:56\r\n\r\nIMEI            : \r\nIMSI            : \r\n"
              "Hersteller      : \r\nMODELL          : \r\nSOFTWAREVERSION : \r\nBATTERIESTAND   : \r\n"
              "STROMQUELLE     : \r\nEMPFANG         : \r\nNETZBETREIBER   : \r\nZELLE           : \r\n");
    ASSERT_EQ(u.Dialoge.Dateiwahlen.size(), 1u);
    EXPECT_EQ(u.Dialoge.Dateiwahlen[0].Titel, "Speichern...");
    EXPECT_EQ(u.Dialoge.Dateiwahlen[0].Vorgabename, "S25_Daten.txt");
    EXPECT_EQ(u.Dialoge.Dateiwahlen[0].Startdatei, Programmordner());
    EXPECT_EQ(Einstellungen::Lesen(QStringLiteral("Config"), QStringLiteral("PATH1")),
              Datei(QStringLiteral("S25_Daten.txt")));
    EXPECT_EQ(Status(), "Fertig.");
    EXPECT_TRUE(u.Dialoge.Meldungen.empty());
    // Writing the report sends nothing to the phone; it takes the label texts as they stand.
    EXPECT_TRUE(Befehle().empty());
}

TEST_F(Bericht, ReadValuesAndTheFolderOfTheLastReport)
{
    f->ALLELESEN();
    const QString pfad = Datei(QStringLiteral("handy.txt"));
    u.Dialoge.Dateien.push_back(pfad);
    f->Command58_Click();
    const QList<QByteArray> zeilen = Inhalt(pfad).split('\n');
    EXPECT_EQ(zeilen.at(2), "IMEI            : 350123456789012\r");
    EXPECT_EQ(zeilen.at(7), "BATTERIESTAND   : 85%\r");
    EXPECT_EQ(zeilen.at(11), "ZELLE           : 0010\r");

    // An empty path is a cancelled dialog: nothing is written, PATH1 keeps the last report's path,
    // and the next dialog opens in that report's folder.
    u.Dialoge.Dateien.push_back(QString());  // cancelled
    f->Command58_Click();
    EXPECT_EQ(u.Dialoge.Dateiwahlen.back().Startdatei, ordner.path());
    EXPECT_EQ(Einstellungen::Lesen(QStringLiteral("Config"), QStringLiteral("PATH1")), pfad);
    EXPECT_EQ(Status(), "Fertig.");
}

TEST_F(Bericht, WithoutSimAllReadsOnAndTheReportHoldsOnlyThisRun)
{
    f->ALLELESEN();
    ASSERT_EQ(f->Label11[1]->text(), "262019876543210");
    // Without a SIM the IMSI is refused. The form then sends AT+CPIN? and reads on with the maker
    // and the rest.
    u.Handy->Mit_Zustand([](sim::SimHandy& h) { h.OhneSim = true; });
    Zustand([](sim::SimEinstellungen& e) { e.Ladung = 40; });
    // Vergessen drops the first run's commands, so the list below holds only the second run.
    Vergessen();
    f->ALLELESEN();
    EXPECT_EQ(Befehle(), (std::vector<std::string>{"AT+CGSN", "AT+CIMI", "AT+CPIN?", "AT+CGMI", "AT+CGMM", "AT+CGMR",
                                                   "AT+CBC", "AT+CBC", "AT+CSQ", "AT+COPS?", "AT+CREG?"}));
    EXPECT_EQ(u.Dialoge.Meldungen.size(), 1u);  // the refused IMSI, told once

    const QString pfad = Datei(QStringLiteral("handy.txt"));
    u.Dialoge.Dateien.push_back(pfad);
    f->Command58_Click();
    const QList<QByteArray> zeilen = Inhalt(pfad).split('\n');
    ASSERT_GE(zeilen.size(), 8);
    // The IMSI of the first run does not survive into the report, while the new charge of 40 does.
    EXPECT_EQ(zeilen.at(3), "IMSI            : \r");
    EXPECT_EQ(zeilen.at(4), "Hersteller      : ACME\r");
    EXPECT_EQ(zeilen.at(5), "MODELL          : S35\r");
    EXPECT_EQ(zeilen.at(7), "BATTERIESTAND   : 40%\r");
}

TEST_F(Bericht, FailedWriteIsReportedAndNotDone)
{
    // The subfolder fehlt does not exist, so the write fails. PATH1 keeps its earlier value, a
    // critical message is shown, and the status stays at the saving step.
    const QString pfad = Datei(QStringLiteral("fehlt/S25_Daten.txt"));
    Einstellungen::Speichern("Config", "PATH1", "/alt/S25_Daten.txt");
    u.Dialoge.Dateien.push_back(pfad);
    f->Command58_Click();
    EXPECT_FALSE(QFile::exists(pfad));
    EXPECT_EQ(Einstellungen::Lesen("Config", "PATH1"), "/alt/S25_Daten.txt");
    EXPECT_EQ(u.Dialoge.Texte(), QStringList{"Die Datei konnte nicht geschrieben werden!"});
    EXPECT_EQ(u.Dialoge.Meldungen[0].symbol, Dialoge::Symbol::Kritisch);
    EXPECT_EQ(Status(), "Daten auf Festplatte speichern...");
}

}  // namespace
