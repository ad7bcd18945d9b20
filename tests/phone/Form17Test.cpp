// The networks window against the simulated phone: the known and preferred networks, adding
// and removing preferred ones, the scan, and the sorts.
#include "PhoneUmgebung.h"

#include "phone/Form17.h"

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QToolBar>
#include <QTreeWidget>

using namespace phone_test;

namespace {

// Every test starts with three known operators and four preferred slots, the last two empty, set
// before the window is created. Vergessen() then drops anything sent while loading.
class Form17Test : public HandyTest {
protected:
    Form17Test()
    {
        Zustand([](sim::SimEinstellungen& e) {
            e.Betreiberliste = {{"26201", "Netz A"}, {"26202", "Netz B"}, {"23415", "Netz C"}};
            // Empty strings are free slots, shown as EMPTY in the grid. 21201 is not among the
            // operators, so its name stays blank.
            e.Bevorzugt = {"26202", "21201", "", ""};
        });
        f = Form17::Instanz();
        Vergessen();
    }
    ~Form17Test() override { Entladen<Form17>(); }

    // Cells are joined with |. A cell without an item is written as <null>, so a missing item is
    // told apart from empty text.
    static QStringList Zeilen(const QTableWidget* g)
    {
        QStringList z;
        for (int r = 0; r < g->rowCount(); ++r) {
            QStringList zellen;
            for (int s = 0; s < g->columnCount(); ++s)
                zellen << (g->item(r, s) ? g->item(r, s)->text() : QStringLiteral("<null>"));
            z << zellen.join('|');
        }
        return z;
    }
    QStringList Reichweite() const
    {
        QStringList z;
        for (int i = 0; i < f->L1->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* it = f->L1->topLevelItem(i);
            int bild = 0;
            // The search starts at 1, so 0 means that no picture of ImageList1 from index 1 up
            // matched the icon. The unbekannt rows in NetworksInRange come out with 0.
            for (int b = 1; b < f->ImageList1.size(); ++b)
                if (it->icon(0).cacheKey() == f->ImageList1.at(b).cacheKey())
                    bild = b;
            z << QStringLiteral("%1|%2|%3|%4").arg(it->text(0), it->text(1), it->text(2)).arg(bild);
        }
        return z;
    }
    void Waehlen(QTableWidget* g, int zeile) { g->selectRow(zeile); }
    // Triggers every action of Toolbar8 whose objectName equals the key; a key that matches
    // nothing does nothing.
    void Knopf(const char* schluessel)
    {
        for (QAction* a : f->Toolbar8->actions())
            if (a->objectName() == QLatin1String(schluessel))
                a->trigger();
    }

    Form17* f = nullptr;
};

TEST_F(Form17Test, LayoutAsLoaded)
{
    EXPECT_EQ(f->SSTab1->count(), 2);
    EXPECT_EQ(f->SSTab1->tabText(0), "&Alle Netze");
    EXPECT_EQ(f->SSTab1->tabText(1), "In &Reichweite");
    EXPECT_EQ(f->MSFlexGrid6->columnCount(), 3);
    EXPECT_EQ(f->MSFlexGrid7->horizontalHeaderItem(0)->text(), "Index");
    EXPECT_EQ(f->MSFlexGrid7->columnWidth(2), 1785 / 15);
    EXPECT_GE(f->MSFlexGrid7->columnWidth(1), 800 / 15);  // wider where the heading needs it
    EXPECT_EQ(f->Toolbar1[0]->actions().at(0)->text(), "Einlesen ");
    EXPECT_EQ(f->Label17->text(), "Dem Telefon bekannte Netze:");
    EXPECT_TRUE(Befehle().empty());  // nothing is read until asked
}

TEST_F(Form17Test, KnownThenPreferredNetworks)
{
    f->Toolbar1[0]->actions().at(0)->trigger();
    // The known list is read first, then the slot range is asked, and then slots 1 to 4 are read
    // in one command.
    EXPECT_EQ(Empfangen(), "AT^SPLM\r\nAT^SPLR=?\r\nAT^SPLR=1,4\r\n");
    // The country follows the first three digits: 262 gives Deutschland and 234 gives
    // Grossbritanien.
    EXPECT_EQ(Zeilen(f->MSFlexGrid6), QStringList({"26201|Netz A|Deutschland", "26202|Netz B|Deutschland",
                                                    "23415|Netz C|Grossbritanien"}));
    EXPECT_EQ(Zeilen(f->MSFlexGrid7),
              QStringList({"1|26202|Netz B|Deutschland", "2|21201||", "3|EMPTY||", "4|EMPTY||"}));
    // Once the known list is read, its count goes into the label, and Betreiber maps each code to
    // its name for later lookups.
    EXPECT_EQ(f->Label17->text(), "Dem Telefon bekannte Netze (3):");
    EXPECT_EQ(Status(), "Fertig.");
    EXPECT_EQ(f->Betreiber.value(QStringLiteral("23415")), "Netz C");
}

TEST_F(Form17Test, PreferredAloneCountsNoKnownNetworks)
{
    // The count in the label comes from the known list, which has not been read here, so it is 0.
    f->LIESBEVORZUGTENETZE();
    EXPECT_EQ(Zeilen(f->MSFlexGrid7).at(0), "1|26202||Deutschland");  // no name before the operator list
    EXPECT_EQ(f->Label17->text(), "Dem Telefon bekannte Netze (0):");
}

TEST_F(Form17Test, EmptyOperatorListReadsNoPreferred)
{
    // A bare OK lists no operators. The preferred list is then not read, the grid stays empty, and
    // the status keeps its step text.
    u.Handy->Antwort_Setzen("AT^SPLM", sim::Ok(), 1);
    f->LIESNETZE();
    EXPECT_EQ(Befehle(), (std::vector<std::string>{"AT^SPLM"}));
    EXPECT_EQ(f->MSFlexGrid6->rowCount(), 0);
    EXPECT_EQ(f->Label17->text(), "Dem Telefon bekannte Netze:");
    EXPECT_EQ(Status(), "Lese bekannte Netze ein...");
}

TEST_F(Form17Test, SixDigitCodesAndUnknownCountries)
{
    Zustand([](sim::SimEinstellungen& e) {
        e.Betreiberliste = {{"310260", "Netz U"}, {"21201", "Netz M"}};
        e.Bevorzugt = {"310260"};
    });
    f->LIESNETZE();
    // For both 310260 and 21201 the country column stays empty, whether the code has six digits or
    // five.
    EXPECT_EQ(Zeilen(f->MSFlexGrid6), QStringList({"310260|Netz U|", "21201|Netz M|"}));
    EXPECT_EQ(Zeilen(f->MSFlexGrid7), QStringList({"1|310260|Netz U|"}));
}

TEST_F(Form17Test, AddingIntoAnEmptySlotAsksNothing)
{
    f->LIESNETZE();
    Vergessen();
    // Row 0 is 26201, and row 2 is the third slot, which is EMPTY.
    Waehlen(f->MSFlexGrid6, 0);
    Waehlen(f->MSFlexGrid7, 2);
    Knopf("dazu");
    // Before writing, slot 3 is read back with AT^SPLR=3,3, and after the write the whole list is
    // read again. An empty slot needs no question.
    EXPECT_EQ(Empfangen(), "AT^SPLR=3,3\r\nAT^SPLW=3,26201\r\nAT^SPLR=?\r\nAT^SPLR=1,4\r\n");
    EXPECT_EQ(Zeilen(f->MSFlexGrid7).at(2), "3|26201|Netz A|Deutschland");
    EXPECT_TRUE(u.Dialoge.Meldungen.empty());
}

TEST_F(Form17Test, ALostWriteReadsThePreferredNetworksAgain)
{
    f->LIESNETZE();
    Vergessen();
    Module1::TimeoutFaktor = 300;
    // The reply to the write is lost once. The list is still read again and shows the entry the
    // phone stored.
    u.Handy->Antwort_Verlieren_Bei("AT^SPLW=", 1);
    Waehlen(f->MSFlexGrid6, 0);
    Waehlen(f->MSFlexGrid7, 2);
    Knopf("dazu");
    EXPECT_EQ(Anzahl("AT^SPLR=1,4"), 1);
    EXPECT_EQ(Zeilen(f->MSFlexGrid7).at(2), "3|26201|Netz A|Deutschland");
}

TEST_F(Form17Test, AFailedReadOfTheKnownNetworksLeavesNoCountBehind)
{
    f->LIESNETZE();
    // The second read gets ERROR, and the grid and its count from the first read are cleared.
    u.Handy->Antwort_Setzen("AT^SPLM", sim::Error(), 1);
    f->LIESNETZE();
    EXPECT_EQ(f->MSFlexGrid6->rowCount(), 0);
    EXPECT_EQ(f->Label17->text(), "Dem Telefon bekannte Netze:");
}

TEST_F(Form17Test, OverwritingAsks)
{
    f->LIESNETZE();
    Vergessen();
    Waehlen(f->MSFlexGrid6, 2);
    Waehlen(f->MSFlexGrid7, 0);
    f->netzdazu();  // No is the default
    // Slot 1 holds Netz B, so the form asks first. With no answer queued, the default No is taken
    // and nothing is sent.
    ASSERT_EQ(u.Dialoge.Texte(), QStringList{"Soll der Eintrag 'Netz B' wirklich überschrieben werden?"});
    EXPECT_EQ(u.Dialoge.Meldungen[0].symbol, Dialoge::Symbol::Kritisch);
    EXPECT_EQ(u.Dialoge.Meldungen[0].tasten, Dialoge::Tasten::JaNein);
    EXPECT_EQ(u.Dialoge.Meldungen[0].standard, Dialoge::Antwort::Nein);
    EXPECT_TRUE(Befehle().empty());

    u.Dialoge.Antworten.push_back(Dialoge::Antwort::Ja);
    f->netzdazu();
    // Index 1, since the slot is read back before the write.
    EXPECT_EQ(Befehle().at(1), "AT^SPLW=1,23415");
    EXPECT_EQ(Zeilen(f->MSFlexGrid7).at(0), "1|23415|Netz C|Grossbritanien");
}

// After the read the handset stores 26203 in slot 3, which the list shows EMPTY, and 26204 in
// slot 1, shown as Netz B.
TEST_F(Form17Test, ASlotTheHandsetChangedIsNeitherWrittenNorRemoved)
{
    f->LIESNETZE();
    Zustand([](sim::SimEinstellungen& e) {
        e.Bevorzugt[2] = "26203";
        e.Bevorzugt[0] = "26204";
    });
    // The add into slot 3 and the removal from slot 1 each read back a code other than the one
    // shown. Neither is written, each reports the change, and the grid is refreshed from the
    // phone.
    Waehlen(f->MSFlexGrid6, 0);
    Waehlen(f->MSFlexGrid7, 2);
    Knopf("dazu");
    Waehlen(f->MSFlexGrid7, 0);
    Knopf("raus");

    EXPECT_EQ(Zeilen(f->MSFlexGrid7), QStringList({"1|26204||Deutschland", "2|21201||", "3|26203||Deutschland",
                                                    "4|EMPTY||"}));
    std::vector<std::string> plaetze;
    Zustand([&](sim::SimEinstellungen& e) { plaetze = e.Bevorzugt; });
    EXPECT_EQ(plaetze, (std::vector<std::string>{"26204", "21201", "26203", ""}));
    const QString geaendert = QStringLiteral("Der Eintrag wurde im Handy verändert und nicht geändert.");
    EXPECT_EQ(u.Dialoge.Texte(), QStringList({geaendert, geaendert}));
}

TEST_F(Form17Test, MissingSelectionsAreReported)
{
    f->LIESNETZE();
    Vergessen();
    // The checks run in order: no known network, then no slot, then no preferred row to remove.
    // Each one stops before any command is sent.
    f->netzdazu();
    Waehlen(f->MSFlexGrid6, 0);
    f->netzdazu();
    f->netzweg();
    EXPECT_EQ(u.Dialoge.Texte(), QStringList({"Kein Netz ausgewählt, was kopiert werden soll!",
                                              "Keinen Platz ausgewählt, in den kopiert werden soll!",
                                              "Kein bevorzugtes Netz ausgewählt, was gelöscht werden soll!"}));
    EXPECT_TRUE(Befehle().empty());
}

TEST_F(Form17Test, RemovingAsksNothing)
{
    f->LIESNETZE();
    Vergessen();
    Waehlen(f->MSFlexGrid7, 1);
    Knopf("raus");
    // Removal reads slot 2 back, writes it with no code to clear it, then reads the list again.
    EXPECT_EQ(Befehle(), (std::vector<std::string>{"AT^SPLR=2,2", "AT^SPLW=2", "AT^SPLR=?", "AT^SPLR=1,4"}));
    EXPECT_EQ(Zeilen(f->MSFlexGrid7).at(1), "2|EMPTY||");
    EXPECT_TRUE(u.Dialoge.Meldungen.empty());

    // A refused write reads the list again, which shows the slot as the phone still holds it.
    Vergessen();
    Waehlen(f->MSFlexGrid7, 0);
    // The write gets +CME ERROR 3 once, and the list is read again a single time.
    u.Handy->Antwort_Setzen("AT^SPLW", sim::CmeError(3), 1);
    f->netzweg();
    EXPECT_EQ(Zeilen(f->MSFlexGrid7).at(0), "1|26202|Netz B|Deutschland");
    EXPECT_EQ(Anzahl("AT^SPLR=?"), 1);
}

TEST_F(Form17Test, NetworksInRange)
{
    // The second tab's toolbar scans with AT+COPS=?. The states registered, available and
    // forbidden get pictures 1 to 3.
    f->Toolbar1[1]->actions().at(0)->trigger();
    EXPECT_EQ(Empfangen(), "AT+COPS=?\r\n");
    EXPECT_EQ(Reichweite(), QStringList({"eingebucht|Netz A|Deutschland|1", "verfügbar|Netz B|Deutschland|2",
                                         "verboten|Netz D|Deutschland|3"}));
    EXPECT_EQ(Status(), "Fertig.");

    u.Handy->Antwort_Setzen("AT+COPS=?",
                            "\r\n+COPS: (0,\"Netz Q\",,21201),(3,\"Netz X\",,23205),,(0-4),(0,2)\r\n\r\nOK\r\n", 1);
    f->REICHWEITE();
    EXPECT_EQ(Reichweite(), QStringList({"unbekannt|Netz Q||0", "verboten|Netz X|Österreich|3"}));
}

TEST_F(Form17Test, RangeListStaysSortedAscending)
{
    // Clicking the same column twice keeps ascending order.
    f->REICHWEITE();
    f->L1_ColumnClick(1);
    f->L1_ColumnClick(1);  // always ascending
    EXPECT_EQ(f->L1->topLevelItem(0)->text(1), "Netz A");
    f->L1->header()->sectionClicked(0);
    EXPECT_EQ(f->L1->topLevelItem(0)->text(0), "eingebucht");
    // After a new scan the list stays sorted on column 0 as eingebucht, unbekannt, verboten,
    // verfügbar. The added unbekannt row therefore lands at index 1 and verfügbar at index 3.
    Zustand([](sim::SimEinstellungen& e) { e.InReichweite.push_back({0, "Netz 0", "N0", "26209"}); });
    f->REICHWEITE();
    EXPECT_EQ(f->L1->topLevelItem(1)->text(0), "unbekannt");
    EXPECT_EQ(f->L1->topLevelItem(3)->text(0), "verfügbar");
}

TEST_F(Form17Test, HeaderClicksAlternateTheDirection)
{
    Zustand([](sim::SimEinstellungen& e) { e.Betreiberliste = {{"26201", "alpha"}, {"26202", "Zeta"}}; });
    f->LIESNETZE();
    // Each header click flips the direction, which is stored in the grid's Tag property; it reads
    // j after the first click.
    f->MSFlexGrid6->horizontalHeader()->sectionClicked(1);
    EXPECT_EQ(Zeilen(f->MSFlexGrid6), QStringList({"26202|Zeta|Deutschland", "26201|alpha|Deutschland"}));
    EXPECT_EQ(f->MSFlexGrid6->property("Tag").toString(), "j");
    f->MSFlexGrid6->horizontalHeader()->sectionClicked(1);
    EXPECT_EQ(Zeilen(f->MSFlexGrid6), QStringList({"26201|alpha|Deutschland", "26202|Zeta|Deutschland"}));
    f->MSFlexGrid6->horizontalHeader()->sectionClicked(0);  // one direction per grid
    EXPECT_EQ(Zeilen(f->MSFlexGrid6).at(0), "26201|alpha|Deutschland");

    // Grid 7 sorts by its index column the same way: the first click puts slot 1 on top, the
    // second puts slot 4 there. Slot 1 shows Zeta because the operator list was replaced.
    f->MSFlexGrid7_Click(0);
    EXPECT_EQ(Zeilen(f->MSFlexGrid7).at(0), "1|26202|Zeta|Deutschland");
    f->MSFlexGrid7_Click(0);
    EXPECT_EQ(Zeilen(f->MSFlexGrid7).at(0), "4|EMPTY||");
}

}  // namespace
