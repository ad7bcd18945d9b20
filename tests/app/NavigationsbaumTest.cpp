// The navigation tree's nodes, what each click opens or calls, and SPRACHEWAEHLEN
// against the simulated phone's model.
#include "HauptfensterUmgebung.h"
#include "support/Testdateien.h"

#include "common/Knoepfe.h"
#include "link/Handytyp.h"
#include "media/Form15.h"
#include "phone/Form12.h"
#include "phone/Form16.h"
#include "phone/Form18.h"
#include "phone/Form20.h"
#include "phone/Form25.h"
#include "phonebook/Form1.h"
#include "phonebook/Form4.h"
#include "sim/SimEinstellungen.h"
#include "sim/SimKlingel.h"
#include "sim/SimTelefonbuch.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimeEdit>
#include <QToolButton>
#include <QTreeWidget>
#include <atomic>
#include <gtest/gtest.h>

using namespace hauptfenster_test;

namespace {

// One row of the node table: the parent's key (empty for a top-level node), the node's own key,
// its shown text, its picture index (0 for the one node the test expects without an icon) and
// whether its text is bold.
struct Zeile {
    const char* eltern;
    const char* schluessel;
    const char* text;
    int bild;
    bool fett;
};

// The table of nodes, in the order in which the nodes are added.
const Zeile Tabelle[] = {
    {"", "R", "ORX", 6, true},
    {"R", "Telefonbuch", "Telefonbücher", 14, true},
    {"R", "Nachrichten", "Nachrichten", 1, true},
    {"R", "MelodienBitmap", "Melodie / Bitmap", 19, true},
    {"R", "Organizer", "Organizer", 15, true},
    {"R", "Einstellungen", "Einstellungen", 4, true},
    {"R", "Infos", "Infos", 22, true},
    {"", "R3", "", 0, false},
    {"", "R2", "ORX-Einstellungen", 27, true},
    {"R2", "Settings", "ORX-Einstellungen", 23, false},
    {"R2", "about", "Über ORX", 25, false},
    {"Nachrichten", "SMSlesen", "SMS Lesen", 9, false},
    {"Nachrichten", "SMSsenden", "SMS Senden", 11, false},
    {"MelodienBitmap", "melodie", "Ruftöne", 7, false},
    {"MelodienBitmap", "bitmap", "Grafiken", 19, false},
    {"MelodienBitmap", "bitmapeditor", "Grafik-Editor", 20, false},
    {"Einstellungen", "datum", "Datum / Uhr", 16, false},
    {"Einstellungen", "sprache", "Sprache", 13, false},
    {"Einstellungen", "umleitungen", "Umleitungen", 17, false},
    {"Einstellungen", "sperren", "Sperren", 12, false},
    {"Infos", "allgemeine", "Allgemeines", 24, false},
    {"Infos", "Netze", "Netze", 8, false},
};

// Tests compare nodes by the key stored under MDIForm1::SchluesselRolle in column 0, not by their
// text, because texts can repeat: R2 and Settings both read "ORX-Einstellungen".
QString Schluessel(const QTreeWidgetItem* k) { return k->data(0, MDIForm1::SchluesselRolle).toString(); }

// Each test gets a fresh Umgebung with a simulated phone, starts the main window in SetUp and
// keeps the window and its tree for the helpers below.
class Navigationsbaum : public ::testing::Test {
protected:
    // The simulator handlers are set before the window starts. Tests then change only sprachcode
    // or the model to steer what the phone answers.
    void SetUp() override
    {
        // The settings windows read the phone; the "sprache" windows the language set below.
        sim::Einstellungen_Anmelden(*u.Handy);
        sim::Klingel_Anmelden(*u.Handy);  // the ring-tone window reads the ring settings
        // The handler reads sprachcode when the command arrives, not when it is registered. For
        // example, sprachcode 7 gives the line "^SLNG: 7" followed by OK, so a test can change the
        // code between two clicks and get a different answer.
        u.Handy->Handler_Setzen("AT^SLNG?", [this](sim::SimHandy&, const std::string&) {
            return sim::Antwort{sim::Zeile("^SLNG: " + std::to_string(sprachcode)) + sim::Ok(), {}};
        });
        // A failed start is a fatal failure in SetUp, so gtest skips the test body and f and baum
        // are never used while still null.
        ASSERT_TRUE(u.Starten());
        f = u.Fenster;
        baum = f->TreeView1;
    }

    // Emits itemClicked directly instead of sending mouse events, so a node works even when it is
    // scrolled out of view. The ASSERT leaves only this helper on an unknown key, printing the
    // key, and the calling test goes on.
    void Klicken(const char* schluessel)
    {
        QTreeWidgetItem* knoten = f->Knoten(QLatin1String(schluessel));
        ASSERT_NE(knoten, nullptr) << schluessel;
        emit baum->itemClicked(knoten, 0);
    }

    // Null when the MDI area has no current subwindow, for example before any tool window was
    // opened.
    QWidget* Aktives_Kind() const
    {
        QMdiSubWindow* rahmen = f->MdiArea->currentSubWindow();
        return rahmen ? rahmen->widget() : nullptr;
    }

    // subWindowList() defaults to creation order, so the list shows the order in which the windows
    // were first opened, whichever one is active.
    QStringList Kinder() const
    {
        QStringList namen;
        for (QMdiSubWindow* rahmen : f->MdiArea->subWindowList())
            namen << rahmen->widget()->objectName();
        return namen;
    }

    // Changes the model inside Mit_Zustand, so the change goes through the simulator's own state
    // access and the next model query sees it.
    void Modell_Setzen(const std::string& modell)
    {
        u.Handy->Mit_Zustand([&](sim::SimHandy& h) { h.Modell = modell; });
    }

    // Whole-string comparison: only commands exactly equal to befehl are counted, so a command
    // with extra parameters is not.
    int Anzahl(const std::string& befehl) const
    {
        int n = 0;
        for (const std::string& b : u.Handy->Befehle())
            n += b == befehl;
        return n;
    }
    // Counts the model queries (AT+CGMM) the phone received so far.
    int Modellfragen() const { return Anzahl("AT+CGMM"); }
    // A key pressed and released where the keyboard is.
    static void Taste(int k)
    {
        // Press and release each go to the widget that has the focus at that moment, so if the
        // press moves the focus, the release reaches the new widget.
        for (const QEvent::Type art : {QEvent::KeyPress, QEvent::KeyRelease}) {
            QKeyEvent e(art, k, Qt::NoModifier);
            QCoreApplication::sendEvent(QApplication::focusWidget(), &e);
        }
    }
    // Form12's ALLELESEN reads the IMEI first (and the model among its values).
    int Informationslesungen() const { return Anzahl("AT+CGSN"); }

    Umgebung u;
    MDIForm1* f = nullptr;
    QTreeWidget* baum = nullptr;
    // Atomic so the test thread can write the code while the simulator thread reads it, without a
    // lock.
    std::atomic<int> sprachcode{0};  // read by the simulator's thread
};

// The tree must hold exactly the 22 table rows, with three of them top-level (R, R3, R2). Each
// row's text, picture, icon, boldness, parent and position among its siblings must match the
// table.
TEST_F(Navigationsbaum, TwentyTwoNodesAsTheTableSays)
{
    int anzahl = 0;
    for (QTreeWidgetItemIterator it(baum); *it; ++it)
        ++anzahl;
    EXPECT_EQ(anzahl, 22);
    EXPECT_EQ(baum->topLevelItemCount(), 3);

    // Counts, per parent, the children checked so far. Under "Infos", "allgemeine" must be child 0
    // and "Netze" child 1.
    QMap<QString, int> naechstesKind;  // children come in table order under their parent
    // Only its size matters: the n-th top-level row must sit at top-level index n, so R is at 0,
    // R3 at 1 and R2 at 2.
    QMap<QString, int> wurzeln;
    for (const Zeile& z : Tabelle) {
        SCOPED_TRACE(z.schluessel);
        QTreeWidgetItem* k = f->Knoten(QLatin1String(z.schluessel));
        ASSERT_NE(k, nullptr);
        EXPECT_EQ(k->text(0), QString::fromUtf8(z.text));
        EXPECT_EQ(k->data(0, MDIForm1::BildRolle).toInt(), z.bild);
        // An icon exists exactly when the picture index is nonzero, so R3, with picture 0, is the
        // one node without an icon.
        EXPECT_EQ(k->icon(0).isNull(), z.bild == 0);
        EXPECT_EQ(k->font(0).bold(), z.fett);
        const QString eltern = QString::fromLatin1(z.eltern);
        if (eltern.isEmpty()) {
            EXPECT_EQ(k->parent(), nullptr);
            EXPECT_EQ(baum->indexOfTopLevelItem(k), wurzeln.size());
            wurzeln[QLatin1String(z.schluessel)] = 1;
        } else {
            ASSERT_NE(k->parent(), nullptr);
            EXPECT_EQ(Schluessel(k->parent()), eltern);
            EXPECT_EQ(k->parent()->indexOfChild(k), naechstesKind[eltern]++);
        }
    }
    EXPECT_EQ(f->ImageList1.size(), 28);  // index 1 ... 27

    // Every group is open, and the view ends on "Settings".
    for (const char* gruppe : {"R", "Nachrichten", "MelodienBitmap", "Einstellungen", "Infos", "R2"})
        EXPECT_TRUE(f->Knoten(QLatin1String(gruppe))->isExpanded()) << gruppe;
    // visualItemRect is in viewport coordinates, so a top of at least 0 and a bottom inside the
    // viewport rect mean the whole Settings row is on screen.
    const QRect settings = baum->visualItemRect(f->Knoten("Settings"));
    // Scrolled to vertically; a node wider than the panel makes the tree scroll sideways.
    EXPECT_GE(settings.top(), 0);
    EXPECT_LE(settings.bottom(), baum->viewport()->rect().bottom()) << settings.y();
    // Start-up leaves no node selected.
    EXPECT_EQ(baum->selectedItems().size(), 0);
}

// Clicking a group or the spacer R3 must open no window, show no message and send nothing to the
// phone.
TEST_F(Navigationsbaum, GroupsAndTheSpacerOpenNothing)
{
    // All seven nodes without a tool of their own, clicked in one run.
    for (const char* k : {"R", "Nachrichten", "MelodienBitmap", "Einstellungen", "Infos", "R3", "R2"})
        Klicken(k);
    EXPECT_TRUE(f->MdiArea->subWindowList().isEmpty());
    EXPECT_TRUE(u.Dialoge.Meldungen.empty());
    EXPECT_TRUE(u.Handy->Befehle().empty());
}

// Twelve tool nodes, each paired with the object name of the window it must open.
TEST_F(Navigationsbaum, EachToolNodeOpensItsWindowOnceAndActivatesIt)
{
    const std::pair<const char*, const char*> knoten[] = {
        {"Telefonbuch", "Form1"}, {"Organizer", "Form3"},   {"SMSlesen", "Form5"},    {"SMSsenden", "Form6"},
        {"allgemeine", "Form12"}, {"bitmapeditor", "Form22"}, {"bitmap", "Form14"},   {"melodie", "Form15"},
        {"Netze", "Form17"},      {"datum", "Form18"},       {"sperren", "Form19"},    {"umleitungen", "Form20"},
    };
    // Each first click must make its window the active, visible child, so Kinder grows in click
    // order and matches erwartet.
    QStringList erwartet;
    for (const auto& [schluessel, fenster] : knoten) {
        SCOPED_TRACE(schluessel);
        Klicken(schluessel);
        erwartet << QLatin1String(fenster);
        ASSERT_NE(Aktives_Kind(), nullptr);
        EXPECT_EQ(Aktives_Kind()->objectName(), fenster);
        EXPECT_TRUE(Aktives_Kind()->isVisible());
    }
    EXPECT_EQ(Kinder(), erwartet);
    // Form12 was opened once in the first pass, so its read ran once.
    EXPECT_EQ(Informationslesungen(), 1);

    // A second click brings each window to the front, no second one is made.
    for (const auto& [schluessel, fenster] : knoten) {
        Klicken(schluessel);
        EXPECT_EQ(Aktives_Kind()->objectName(), fenster);
    }
    EXPECT_EQ(Kinder(), erwartet);
    EXPECT_EQ(Informationslesungen(), 2);  // read again on every click

    // The picture and melody windows asked the model on their first load only (it is kept);
    // the information window reads it as one of its values each time.
    EXPECT_EQ(Modellfragen() - Informationslesungen(), 1);
    // The kept type is "35" with the simulator's default model.
    EXPECT_EQ(Module1::Handytyp, "35");
    EXPECT_TRUE(u.Dialoge.Meldungen.empty());
}

// Opens all twelve tool windows and checks every tool button that carries a default action;
// buttons without one are skipped.
TEST_F(Navigationsbaum, EveryToolbarButtonTakesTheKeyboardAndIsNamedByItsTooltip)
{
    for (const char* schluessel : {"Telefonbuch", "Organizer", "SMSlesen", "SMSsenden", "allgemeine", "bitmapeditor",
                                   "bitmap", "melodie", "Netze", "datum", "sperren", "umleitungen"})
        Klicken(schluessel);
    int knoepfe = 0;
    for (QMdiSubWindow* rahmen : f->MdiArea->subWindowList())
        for (QToolButton* knopf : rahmen->widget()->findChildren<QToolButton*>()) {
            if (!knopf->defaultAction())
                continue;
            SCOPED_TRACE(QString(rahmen->widget()->objectName() + " " + knopf->toolTip()).toStdString());
            ++knoepfe;
            // focusPolicy is a bit set, so the TabFocus bit is present for TabFocus, StrongFocus
            // and WheelFocus alike.
            EXPECT_TRUE(knopf->focusPolicy() & Qt::TabFocus);
            EXPECT_FALSE(knopf->toolTip().isEmpty());
            EXPECT_EQ(knopf->accessibleName(), knopf->toolTip());
        }
    // More than 100 such buttons across the twelve windows, so a window that lost its toolbars
    // would show.
    EXPECT_GT(knoepfe, 100);
    // Form15 is the window opened by "melodie"; its volume control is not a tool button, so it is
    // checked on its own.
    EXPECT_TRUE(Form15::Instanz()->VScroll1->focusPolicy() & Qt::TabFocus);  // the volume
}

// Keys go straight to the tree. From "Infos", two Down presses move Infos → allgemeine → Netze,
// since Infos is expanded; Return opens Form17, then Up moves to allgemeine and the keypad Enter
// opens Form12.
TEST_F(Navigationsbaum, EnterOpensTheCurrentNodeAndADoubleClickOpensOnce)
{
    const auto taste = [this](int k) {
        QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier);
        QCoreApplication::sendEvent(baum, &e);
    };
    baum->setCurrentItem(f->Knoten("Infos"));
    taste(Qt::Key_Down);
    taste(Qt::Key_Down);
    ASSERT_EQ(Schluessel(baum->currentItem()), "Netze");
    EXPECT_TRUE(Kinder().isEmpty());  // moving opens nothing
    taste(Qt::Key_Return);
    EXPECT_EQ(Kinder(), QStringList{"Form17"});
    taste(Qt::Key_Up);
    taste(Qt::Key_Enter);
    EXPECT_EQ(Kinder(), QStringList({"Form17", "Form12"}));
    EXPECT_EQ(Informationslesungen(), 1);

    // A full double click on the already open allgemeine node: press, release, double click,
    // release. The read count rising from 1 to 2, not 3, means the sequence activated the node
    // once.
    const QPoint mitte = baum->visualItemRect(f->Knoten("allgemeine")).center();
    for (const QEvent::Type art : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                                   QEvent::MouseButtonRelease}) {
        // The button state is the state after the event: the left button is held during press and
        // double click, and nothing is held after a release.
        const Qt::MouseButtons gedrueckt = art == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent e(art, mitte, baum->viewport()->mapToGlobal(mitte), Qt::LeftButton, gedrueckt, Qt::NoModifier);
        QCoreApplication::sendEvent(baum->viewport(), &e);
    }
    EXPECT_EQ(Informationslesungen(), 2);
}

// Focus only works in the active window, so the test activates it and skips where the platform
// gives no keyboard focus.
TEST_F(Navigationsbaum, TheKeyboardStaysOnTheButtonAfterItsCommandAndItsMessage)
{
    QApplication::setActiveWindow(f);
    // taste is a pointer to the static Taste, so presses go to the focus widget, not to the tree.
    const auto taste = &Taste;
    baum->setFocus();
    baum->setCurrentItem(f->Knoten("datum"));
    QCoreApplication::processEvents();
    if (!baum->hasFocus())
        GTEST_SKIP() << "no keyboard focus on this platform";
    // The read that opening the clock window makes gets an error, leaving the time field empty.
    // The later reads are answered normally.
    u.Handy->Antwort_Setzen("AT+CCLK?", sim::Error(), 1);
    taste(Qt::Key_Return);
    Form18* uhr = Form18::Instanz();
    ASSERT_TRUE(uhr->isAncestorOf(QApplication::focusWidget()));  // the window has the keyboard
    // Tabs forward at most ten times, so a missing Command13 fails the ASSERT instead of looping
    // forever.
    for (int i = 0; i < 10 && QApplication::focusWidget() != uhr->Command13; ++i)
        taste(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), uhr->Command13);
    EXPECT_TRUE(uhr->DTPicker1->text().trimmed().isEmpty());  // passing the fields invents no clock
    // Clears the received commands, so the check below sees only what the button press sends.
    u.Handy->Empfangen_Loeschen();
    taste(Qt::Key_Space);
    EXPECT_EQ(u.Handy->Befehle(), std::vector<std::string>{"AT+CCLK?"});
    EXPECT_FALSE(uhr->DTPicker1->text().trimmed().isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), uhr->Command13);

    Module1::TimeoutFaktor = 300;
    // From now on the phone stays silent on AT+CCLK?, so the next press runs into the exchange's
    // time-out.
    u.Handy->Schweigen_Bei("AT+CCLK?");
    Dialoge::Setzen(nullptr);  // the real message box, closed as soon as it shows
    ModalSchliesser schliesser;
    taste(Qt::Key_Space);
    EXPECT_EQ(schliesser.Geschlossen.size(), 1);  // the time-out message
    // Warten_Bis polls for up to 1000 ms, since the focus may come back only after the closed box
    // hands it on.
    EXPECT_TRUE(Warten_Bis([uhr] { return QApplication::focusWidget() == uhr->Command13; }, 1000));
}

// Focus must return to the forwarding window's button even though the message box deactivates the
// window and the read-back command runs before the window is active again.
TEST_F(Navigationsbaum, TheKeyboardComesBackToTheButtonWhenACommandFollowsTheMessage)
{
    QApplication::setActiveWindow(f);
    Klicken("umleitungen");
    Form20* umleitungen = Form20::Instanz();
    umleitungen->Command9[1]->setFocus();
    QCoreApplication::processEvents();
    if (!umleitungen->Command9[1]->hasFocus())
        GTEST_SKIP() << "no keyboard focus on this platform";
    // The box takes the keyboard; the window system gives it back only after the read-back began.
    u.Dialoge.BeiMeldung = [](const DialogeSkript::Meldung_&) { QApplication::setActiveWindow(nullptr); };
    u.Handy->Antwort_Setzen("AT+CCFC=1,4", sim::Error(), 1);  // "Schreiben" refused
    u.Handy->Empfangen_Loeschen();
    Taste(Qt::Key_Space);
    ASSERT_EQ(u.Dialoge.Meldungen.size(), 1u);
    // rfind with position 0 tests only position 0, so it is a starts-with check: the last command
    // must begin with the AT+CCFC=1,2 read-back.
    EXPECT_EQ(u.Handy->Befehle().back().rfind("AT+CCFC=1,2", 0), 0u) << u.Handy->Befehle().back();  // the read-back
    QApplication::setActiveWindow(f);
    EXPECT_EQ(QApplication::focusWidget(), umleitungen->Command9[1]);
}

// Fills the SIM book with two entries, opens the phone book and reads the SIM list into TBuch1.
TEST_F(Navigationsbaum, TheKeyboardComesBackToTheListAfterTheEntryDialogAndTheWrite)
{
    auto buecher = sim::Telefonbuch_Anmelden(*u.Handy);
    u.Handy->Mit_Zustand([&](sim::SimHandy&) { buecher->Fuellen("SM", 2); });
    Module1::TBuch_Leeren(1);  // no cache of an earlier test: the book is read from this phone
    QApplication::setActiveWindow(f);
    Klicken("Telefonbuch");
    Form1* tb = Form1::Instanz();
    // Triggering the toolbar's "SIM" action reads the SIM book, which the ASSERT then expects to
    // hold two rows.
    Knopf_Suchen(tb->Toolbar2, "SIM")->trigger();
    ASSERT_EQ(tb->TBuch1->topLevelItemCount(), 2);
    tb->TBuch1->topLevelItem(0)->setSelected(true);
    tb->TBuch1->setFocus();
    QCoreApplication::processEvents();
    if (!tb->TBuch1->hasFocus())
        GTEST_SKIP() << "no keyboard focus on this platform";
    // The ModalSchliesser callback types a new number into the real entry dialog Form4 and saves
    // it. Exactly one write of entry 001 follows, with the new number, type 129 and the name "Name
    // 1" that Fuellen gave the first entry.
    ModalSchliesser schliesser;  // the real entry dialog, changed and saved as soon as it shows
    schliesser.BeimSchliessen = [](QWidget* w) {
        if (auto* dialog = qobject_cast<Form4*>(w)) {
            dialog->Text2->setText(QStringLiteral("0309"));
            dialog->Command1->click();
        }
    };
    u.Handy->Empfangen_Loeschen();
    tb->Bearbeiten->trigger();
    ASSERT_EQ(schliesser.Geschlossen, QStringList{"Form4"});
    EXPECT_EQ(Anzahl("AT+CPBW=001,\"0309\",129,\"Name 1\""), 1);
    // After the dialog and the write, the keyboard must end up back on the list within 1000 ms.
    EXPECT_TRUE(Warten_Bis([tb] { return QApplication::focusWidget() == tb->TBuch1; }, 1000));
}

// F6 moves the keyboard to the tree and a second F6 back to the list that had it, not to the first
// focusable widget. Shift+F6 also goes back to the tree.
TEST_F(Navigationsbaum, F6MovesTheKeyboardBetweenTheTreeAndTheToolWindow)
{
    QApplication::setActiveWindow(f);
    Klicken("Telefonbuch");
    Form1* tb = Form1::Instanz();
    tb->TBuch1->setFocus();
    QCoreApplication::processEvents();
    if (!tb->TBuch1->hasFocus())
        GTEST_SKIP() << "no keyboard focus on this platform";
    Taste(Qt::Key_F6);
    EXPECT_EQ(QApplication::focusWidget(), baum);
    Taste(Qt::Key_F6);
    EXPECT_EQ(QApplication::focusWidget(), tb->TBuch1);
    QKeyEvent zurueck(QEvent::KeyPress, Qt::Key_F6, Qt::ShiftModifier);
    QCoreApplication::sendEvent(QApplication::focusWidget(), &zurueck);
    EXPECT_EQ(QApplication::focusWidget(), baum);
}

// Closing Form12's subwindow must unload the form, and the test waits for that. The next click
// then loads a fresh Form12 and reads the phone a second time.
TEST_F(Navigationsbaum, ClosedWindowIsLoadedAgainOnTheNextClick)
{
    Klicken("allgemeine");
    f->MdiArea->currentSubWindow()->close();
    ASSERT_TRUE(Warten_Bis([] { return !Form12::Geladen(); }));
    Klicken("allgemeine");
    EXPECT_EQ(Kinder(), QStringList{"Form12"});
    EXPECT_EQ(Informationslesungen(), 2);  // once per load
}

// Settings and about open Form9 and Form23 as modal dialogs, which ModalSchliesser closes. Neither
// dialog goes into the MDI area, and no modal widget is left afterwards.
TEST_F(Navigationsbaum, SettingsAndAboutAreModal)
{
    ModalSchliesser schliesser;
    QStringList titel;
    schliesser.BeimSchliessen = [&](QWidget* w) { titel << w->windowTitle(); };
    Klicken("Settings");
    EXPECT_EQ(schliesser.Geschlossen, QStringList{"Form9"});
    Klicken("about");
    EXPECT_EQ(schliesser.Geschlossen, QStringList({"Form9", "Form23"}));
    EXPECT_TRUE(f->MdiArea->subWindowList().isEmpty());
    EXPECT_TRUE(Warten_Bis([] { return !QApplication::activeModalWidget(); }));
}

// With auto-loading off, the first click gives the baseline message count. After switching it on,
// each click tries the missing file and adds exactly one message, so two clicks add 2, with still
// only one Form1.
TEST_F(Navigationsbaum, PhoneBookNodeLoadsTheAutomaticLocalBookOnEveryClick)
{
    // A missing file: each load tells the user with one message of its own.
    Module1::LokalTBAutoLaden = false;
    Module1::AutoTelefonbuchDatei = QStringLiteral("/tmp/orx-gibt-es-nicht.orx");
    Klicken("Telefonbuch");
    EXPECT_EQ(Kinder(), QStringList{"Form1"});
    EXPECT_EQ(Aktives_Kind()->objectName(), "Form1");
    const size_t ohne = u.Dialoge.Meldungen.size();

    Module1::LokalTBAutoLaden = true;
    Klicken("Telefonbuch");
    Klicken("Telefonbuch");
    EXPECT_EQ(u.Dialoge.Meldungen.size(), ohne + 2);
    EXPECT_EQ(Kinder(), QStringList{"Form1"});
    // The settings are static, so they are reset here, leaving later tests in this process with
    // auto-loading off and no file name.
    Module1::LokalTBAutoLaden = false;
    Module1::AutoTelefonbuchDatei.clear();
}

// The file holds one row and the user adds a second by hand, so the local list is changed and
// holds 2 rows. Cancelling the question keeps both rows. Answering "No" discards the typed row and
// reloads the file's single row, after two questions in total.
TEST_F(Navigationsbaum, TheAutomaticLoadAsksBeforeItReplacesUnsavedLocalRows)
{
    QTemporaryDir ordner;
    const QString datei = ordner.filePath("auto.orx");
    // One tab-separated row with the same fields as the Lokal_Anfuegen call below, ending in CRLF.
    Datei_Anlegen(datei, "LOKAL\t000\tAus der Datei\t0301\t\r\n");
    Module1::AutoTelefonbuchDatei = datei;
    Module1::LokalTBAutoLaden = true;
    Klicken("Telefonbuch");
    Form1* tb = Form1::Instanz();
    tb->Lokal_Anfuegen("LOKAL", 7, "Getippt", "0171", "");
    EXPECT_TRUE(u.Dialoge.Meldungen.empty());

    u.Dialoge.Antworten = {Dialoge::Antwort::Abbrechen};
    Klicken("Telefonbuch");
    EXPECT_EQ(u.Dialoge.Texte(),
              QStringList{"Die lokale Liste wurde geändert. Möchten Sie die Änderungen speichern?"});
    EXPECT_EQ(tb->TBuch2->topLevelItemCount(), 2);

    u.Dialoge.Antworten = {Dialoge::Antwort::Nein};
    Klicken("Telefonbuch");
    EXPECT_EQ(u.Dialoge.Meldungen.size(), 2u);
    ASSERT_EQ(tb->TBuch2->topLevelItemCount(), 1);
    EXPECT_EQ(tb->TBuch2->topLevelItem(0)->text(1), "Aus der Datei");
    Module1::LokalTBAutoLaden = false;
    Module1::AutoTelefonbuchDatei.clear();
}

// With the default model, sprachcode 7 opens Form25 with code 7 selected, after one model query.
// With model "S25" and code 104, the next click opens Form16 with code 104. Each click sends
// AT+CGMM and then AT^SLNG?, and the status panel ends on "Fertig.".
TEST_F(Navigationsbaum, SpracheOpensTheWindowOfTheModel)
{
    sprachcode = 7;
    Klicken("sprache");
    EXPECT_EQ(Kinder(), QStringList{"Form25"});
    EXPECT_EQ(Aktives_Kind(), Form25::Instanz());
    EXPECT_EQ(Form25::Instanz()->Gewaehlter_Code(), 7);
    EXPECT_EQ(f->Panel(2)->text(), "Fertig.");
    EXPECT_EQ(Modellfragen(), 1);

    // Asked afresh on every click, the cached type is neither read nor written.
    Module1::Handytyp = QStringLiteral("35");
    Modell_Setzen("S25");
    sprachcode = 104;
    Klicken("sprache");
    EXPECT_EQ(Modellfragen(), 2);
    EXPECT_EQ(Module1::Handytyp, "35");
    EXPECT_EQ(Kinder(), QStringList({"Form25", "Form16"}));
    EXPECT_EQ(Aktives_Kind(), Form16::Instanz());
    EXPECT_EQ(Form16::Instanz()->Gewaehlter_Code(), 104);
    EXPECT_EQ(f->Panel(2)->text(), "Fertig.");

    EXPECT_EQ(u.Handy->Befehle(), (std::vector<std::string>{"AT+CGMM", "AT^SLNG?", "AT+CGMM", "AT^SLNG?"}));
    EXPECT_TRUE(u.Dialoge.Meldungen.empty());
}

// Model "X25-35" opens Form25 alone, not Form16 as well.
TEST_F(Navigationsbaum, SpracheWithBothCodesOpensOnlyForm25)
{
    Modell_Setzen("X25-35");
    sprachcode = 0;
    Klicken("sprache");
    EXPECT_EQ(Kinder(), QStringList{"Form25"});
    EXPECT_EQ(Form25::Instanz()->Gewaehlter_Code(), 0);  // the automatic choice
}

// An unknown model opens no window and shows no message, and the status still returns to "Fertig."
// after the single model query.
TEST_F(Navigationsbaum, SpracheWithAnotherModelOpensNothing)
{
    Modell_Setzen("P10");
    Klicken("sprache");
    EXPECT_TRUE(Kinder().isEmpty());
    EXPECT_EQ(f->Panel(2)->text(), "Fertig.");
    EXPECT_EQ(Modellfragen(), 1);
    EXPECT_TRUE(u.Dialoge.Meldungen.empty());
}

// When the model query times out, no window opens, and the status panel stays on "Prüfe Handytyp"
// instead of returning to "Fertig.".
TEST_F(Navigationsbaum, SpracheWithoutAnswerOpensNothing)
{
    Module1::TimeoutFaktor = 300;
    u.Handy->Schweigen_Bei("AT+CGMM");
    Klicken("sprache");
    EXPECT_TRUE(Kinder().isEmpty());
    EXPECT_EQ(f->Panel(2)->text(), "Prüfe Handytyp");
    EXPECT_EQ(u.Dialoge.Meldungen.size(), 1u);  // the exchange's time-out message only
}

// A second click reads the code again and shows it in the Form25 already open: code 3, then 10,
// with still one child window.
TEST_F(Navigationsbaum, SpracheReadsAgainIntoTheOpenWindow)
{
    sprachcode = 3;
    Klicken("sprache");
    sprachcode = 10;
    Klicken("sprache");
    EXPECT_EQ(Kinder(), QStringList{"Form25"});
    EXPECT_EQ(Form25::Instanz()->Gewaehlter_Code(), 10);
}

}  // namespace
