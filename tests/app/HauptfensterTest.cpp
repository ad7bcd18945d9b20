// The main window's Load, placement, resize limits and shut-down, against the
// simulated phone on COM1.
#include "HauptfensterUmgebung.h"
#include "common/Buildnummer.h"

#include "common/Platzierung.h"
#include "link/Form2.h"
#include "phone/Form17.h"
#include "organizer/Form3.h"
#include "organizer/Termin.h"
#include "organizer/Terminliste.h"
#include "phonebook/Form1.h"

#include <QAccessible>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QScrollBar>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace hauptfenster_test;

namespace {

// In the tests below, u.Starten runs the main window's start-up against the simulated phone;
// u.Dialoge.Antworten gives the answers to the next message boxes, and u.Dialoge.Meldungen holds
// the boxes shown.
class Hauptfenster : public ::testing::Test {
protected:
    Umgebung u;

    // The lamp is the window-background colour of Picture1; the tests expect green when idle and
    // red during an exchange.
    QColor Lampe() const { return u.Fenster->Picture1->palette().color(QPalette::Window); }
    // Called before Starten, so that the start-up reads the stored value.
    static void Speichern(const char* sektion, const char* schluessel, const QString& wert)
    {
        Einstellungen::Speichern(QLatin1String(sektion), QLatin1String(schluessel), wert);
    }
};

const QColor Gruen(0, 255, 0);
const QColor Rot(255, 0, 0);

TEST_F(Hauptfenster, FirstStartUsesTheDefaults)
{
    ASSERT_TRUE(u.Starten());
    MDIForm1* f = u.Fenster;
    EXPECT_EQ(MDIForm1::Instanz(), f);
    EXPECT_TRUE(f->isVisible());
    EXPECT_FALSE(f->isMaximized());
    EXPECT_EQ(f->pos(), QPoint(0, 0));
    // Stored sizes are in twips, at 15 twips per pixel: 11055 / 15 = 737 and 8520 / 15 = 568.
    EXPECT_EQ(f->size(), QSize(737, 568));  // 11055 x 8520 twips
    EXPECT_EQ(f->windowTitle(), QStringLiteral("TALKforge PRO 2000 Build: ") + Buildnummer());
    EXPECT_EQ(f->ProgressBar3->maximum(), 7500);
    EXPECT_EQ(Module1::TimeoutFaktor, 7500);
    EXPECT_EQ(f->Panel(4)->text(), "COM:1 (19200,n,8,1) ");
    EXPECT_TRUE(f->MSComm1.IstOffen());
    EXPECT_EQ(Module1::Link().Port, &f->MSComm1);
    EXPECT_EQ(Module1::Link().Anzeige, f);
    EXPECT_EQ(Lampe(), Gruen);
    EXPECT_FALSE(f->Command1->isVisible());
    EXPECT_EQ(f->Label1->text(), "Timeout:");
    EXPECT_EQ(f->Label2->text(), "Fortschritt:");

    // Index 0 stays empty, and the six list names sit at 1 to 6.
    EXPECT_EQ(Module1::TBuchNamen[0], "");
    const QStringList namen{"SIM", "TELEFON", "FESTE", "EIGENE", "ZULETZT", "VERSÄUMT"};
    for (int i = 1; i <= 6; ++i)
        EXPECT_EQ(Module1::TBuchNamen[i], namen[i - 1]);

    // The settings window is loaded hidden with its two controls set.
    ASSERT_TRUE(Form9::Geladen());
    EXPECT_FALSE(Form9::Instanz()->isVisible());
    EXPECT_TRUE(Form9::Instanz()->Check6->isChecked());
    EXPECT_TRUE(Module1::LoeschenRueckfrage);
    EXPECT_EQ(Form9::Instanz()->Label76->text(), Module2::SMSLog_Vorgabe());

    EXPECT_TRUE(u.Dialoge.Meldungen.empty());
    EXPECT_EQ(u.Beendet, 0);
    EXPECT_EQ(u.Handy->Empfangen(), "");  // the Load sends nothing to the phone
}

TEST_F(Hauptfenster, StoredOptionsReachTheMeterAndTheSettingsWindow)
{
    // The stored time-out sets both the meter's maximum and TimeoutFaktor.
    Speichern("Options", "Timeoutzeit", "12000");
    Speichern("Options", "LoeschenOhneNachfrage", "0");
    Speichern("Options", "SMSLOGFILE", "/tmp/gelesen.log");
    ASSERT_TRUE(u.Starten());
    EXPECT_EQ(u.Fenster->ProgressBar3->maximum(), 12000);
    EXPECT_EQ(Module1::TimeoutFaktor, 12000);
    EXPECT_FALSE(Form9::Instanz()->Check6->isChecked());
    EXPECT_FALSE(Module1::LoeschenRueckfrage);
    EXPECT_EQ(Form9::Instanz()->Label76->text(), "/tmp/gelesen.log");
}

TEST_F(Hauptfenster, PortThatCannotBeOpenedEndsTheStartAfterTheSettingsWindow)
{
    Speichern("Settings", "ComPort", "3");
    // Port 3 points at a device path that does not exist, so opening it fails.
    Speichern("Ports", "COM3", "/dev/orx-gibt-es-nicht");
    // Closes modal windows as they open and records their object names in Geschlossen.
    ModalSchliesser schliesser;
    int beendetBeiMeldung = -1;
    QStringList modaleBeiMeldung;
    // Records how often the program had ended and which modal windows had closed at the moment the
    // message appears, to check the order of the steps.
    u.Dialoge.BeiMeldung = [&](const DialogeSkript::Meldung_&) {
        beendetBeiMeldung = u.Beendet;
        modaleBeiMeldung = schliesser.Geschlossen;
    };

    EXPECT_FALSE(u.Starten());
    EXPECT_TRUE(u.Fenster->isVisible());  // shown before the port was tried
    EXPECT_EQ(u.Fenster->Panel(4)->text(), "COM:3 (19200,n,8,1) ");
    EXPECT_EQ(schliesser.Geschlossen, QStringList{"Form9"});
    ASSERT_EQ(u.Dialoge.Meldungen.size(), 1u);
    const auto& m = u.Dialoge.Meldungen.front();
    EXPECT_EQ(m.text, "Bitte starten Sie ORX neu!");
    EXPECT_EQ(m.tasten, Dialoge::Tasten::OK);
    EXPECT_EQ(m.titel, "ORX 2000");
    EXPECT_EQ(modaleBeiMeldung, QStringList{"Form9"});  // the message comes after Form9 closed
    EXPECT_EQ(beendetBeiMeldung, 0);                    // ... and before the end
    EXPECT_EQ(u.Beendet, 1);
    // The remaining start-up steps did not run.
    EXPECT_EQ(Module1::TBuchNamen[1], "");
    EXPECT_FALSE(Form9::Geladen());
}

TEST_F(Hauptfenster, PlacementRoundTrip)
{
    // The stored 1500, 750, 9900 and 7500 twips give 100, 50, 660 and 500 px.
    Speichern("Windows", "MainX", "1500");
    Speichern("Windows", "MainY", "750");
    Speichern("Windows", "MainW", "9900");
    Speichern("Windows", "MainH", "7500");
    // With the switch-off question turned off, closing asks nothing.
    Speichern("Options", "Ausschalten", "0");
    ASSERT_TRUE(u.Starten());
    MDIForm1* f = u.Fenster;
    EXPECT_EQ(f->pos(), QPoint(100, 50));
    EXPECT_EQ(f->size(), QSize(660, 500));

    f->move(200, 100);
    f->resize(700, 520);
    // Waits for the window system to apply the move and the resize before closing.
    ASSERT_TRUE(Warten_Bis([&] { return f->size() == QSize(700, 520) && f->pos() == QPoint(200, 100); }));
    EXPECT_TRUE(f->close());
    // "0" is the normal state; 200, 100, 700 and 520 px are stored as 3000, 1500, 10500 and 7800
    // twips.
    EXPECT_EQ(Umgebung::Fensterwert("MainWS"), "0");
    EXPECT_EQ(Umgebung::Fensterwert("MainX"), "3000");
    EXPECT_EQ(Umgebung::Fensterwert("MainY"), "1500");
    EXPECT_EQ(Umgebung::Fensterwert("MainW"), "10500");
    EXPECT_EQ(Umgebung::Fensterwert("MainH"), "7800");
    EXPECT_EQ(u.Beendet, 1);

    // The next start opens where the last one ended.
    ASSERT_TRUE(u.Starten());
    EXPECT_EQ(u.Fenster->pos(), QPoint(200, 100));
    EXPECT_EQ(u.Fenster->size(), QSize(700, 520));
}

TEST_F(Hauptfenster, MaximisedWindowStoresOnlyItsState)
{
    Speichern("Windows", "MainX", "1500");
    Speichern("Windows", "MainY", "750");
    Speichern("Windows", "MainW", "9900");
    Speichern("Windows", "MainH", "7500");
    Speichern("Options", "Ausschalten", "0");
    ASSERT_TRUE(u.Starten());
    u.Fenster->showMaximized();
    ASSERT_TRUE(Warten_Bis([&] { return u.Fenster->isMaximized(); }));
    EXPECT_TRUE(u.Fenster->close());
    // Only MainWS changes, to "2"; the placement values keep what was stored before the start.
    EXPECT_EQ(Umgebung::Fensterwert("MainWS"), "2");
    EXPECT_EQ(Umgebung::Fensterwert("MainX"), "1500");
    EXPECT_EQ(Umgebung::Fensterwert("MainY"), "750");
    EXPECT_EQ(Umgebung::Fensterwert("MainW"), "9900");
    EXPECT_EQ(Umgebung::Fensterwert("MainH"), "7500");

    // The next start opens maximised, with the stored normal placement behind it.
    ASSERT_TRUE(u.Starten());
    EXPECT_TRUE(u.Fenster->isMaximized());
    // The expected 100, 50 and 660 x 500 px are the stored 1500, 750, 9900 and 7500 twips.
    u.Fenster->showNormal();
    ASSERT_TRUE(Warten_Bis([&] { return !u.Fenster->isMaximized(); }));
    EXPECT_TRUE(Warten_Bis([&] { return u.Fenster->pos() == QPoint(100, 50) && u.Fenster->size() == QSize(660, 500); }))
        << u.Fenster->x() << "," << u.Fenster->y() << " " << u.Fenster->width() << "x" << u.Fenster->height();
}

TEST_F(Hauptfenster, ResizeLimits)
{
    ASSERT_TRUE(u.Starten());
    MDIForm1* f = u.Fenster;
    // Resizes, then gives the event loop 30 ms to apply the limits before the size is read back.
    auto groesse = [&](int w, int h) {
        f->resize(w, h);
        Laufen_Lassen(30);
        return f->size();
    };
    // 600 px is 9000 twips, under 9200, so the width becomes 9555 twips, which is 637 px; 400 px
    // is under the smallest height of 6900 twips, so the height becomes 460 px.
    EXPECT_EQ(groesse(600, 400), QSize(637, 460));  // below 9200 twips wide: 9555, not 9200
    EXPECT_EQ(groesse(614, 460), QSize(614, 460));  // 9210 x 6900 twips: left alone
    // 613 px is 9195 twips, just under 9200, so it also becomes 637 px.
    EXPECT_EQ(groesse(613, 500), QSize(637, 500));  // 9195 twips
    // 459 px is 6885 twips, under 6900, so the height goes up to 460.
    EXPECT_EQ(groesse(700, 459), QSize(700, 460));
    EXPECT_EQ(groesse(800, 600), QSize(800, 600));

    // The bars start at the tree panel's width + 60 twips and end 430 twips before the right edge;
    // the lamp sits 170 twips from it. The panel is 2235 twips wide, or wider for its nodes.
    const int feld = f->Picture4->width();
    EXPECT_GE(feld, 149);
    // 60 twips are 4 px.
    EXPECT_EQ(f->ProgressBar3->x(), feld + 4);
    EXPECT_EQ(f->ProgressBar4->x(), feld + 4);
    // At 800 px with the panel at its smallest, 149 px: (12000 - (2235 + 60 + 430)) / 15 = 618 px.
    EXPECT_EQ(f->ProgressBar3->width(), (800 * 15 - (feld * 15 + 60 + 430)) / 15);
    EXPECT_EQ(f->ProgressBar4->width(), f->ProgressBar3->width());
    EXPECT_EQ(f->Picture1->x(), (800 * 15 - f->Picture1->width() * 15 - 170) / 15);
    EXPECT_LT(f->ProgressBar3->x() + f->ProgressBar3->width(), f->Picture1->x());
    EXPECT_EQ(f->Picture2->height(), 54);
}

TEST_F(Hauptfenster, CloseAsksAndYesSwitchesThePhoneOff)
{
    ASSERT_TRUE(u.Starten());
    // Clears what the start-up sent, so that only output from the close is seen.
    u.Handy->Empfangen_Loeschen();
    u.Dialoge.Antworten = {Dialoge::Antwort::Ja};
    EXPECT_TRUE(u.Fenster->close());
    ASSERT_EQ(u.Dialoge.Meldungen.size(), 1u);
    const auto& m = u.Dialoge.Meldungen.front();
    EXPECT_EQ(m.text, "Das Handy ausschalten ?");
    EXPECT_EQ(m.symbol, Dialoge::Symbol::Frage);
    EXPECT_EQ(m.tasten, Dialoge::Tasten::JaNein);
    // No is the default button of the question.
    EXPECT_EQ(m.standard, Dialoge::Antwort::Nein);
    EXPECT_EQ(m.titel, "ORX 2000");
    // Written straight to the port and flushed before the program ends.
    EXPECT_TRUE(u.Handy->Warten_Auf_Empfang("at^smso\r\n", 2000));
    EXPECT_EQ(u.Handy->Empfangen(), "at^smso\r\n");
    EXPECT_EQ(Umgebung::Fensterwert("MainWS"), "0");
    EXPECT_EQ(u.Beendet, 1);
}

TEST_F(Hauptfenster, CloseWithNoSendsNothing)
{
    ASSERT_TRUE(u.Starten());
    u.Handy->Empfangen_Loeschen();
    u.Dialoge.Antworten = {Dialoge::Antwort::Nein};
    EXPECT_TRUE(u.Fenster->close());
    EXPECT_EQ(u.Dialoge.Texte(), QStringList{"Das Handy ausschalten ?"});
    // The phone must receive nothing starting with "at" within 300 ms.
    EXPECT_FALSE(u.Handy->Warten_Auf_Empfang("at", 300));
    EXPECT_EQ(u.Handy->Empfangen(), "");
    EXPECT_EQ(Umgebung::Fensterwert("MainWS"), "0");
    EXPECT_EQ(u.Beendet, 1);
}

TEST_F(Hauptfenster, CloseWithoutSwitchOffOptionAsksNothing)
{
    Speichern("Options", "Ausschalten", "0");
    ASSERT_TRUE(u.Starten());
    u.Handy->Empfangen_Loeschen();
    EXPECT_TRUE(u.Fenster->close());
    EXPECT_TRUE(u.Dialoge.Meldungen.empty());
    EXPECT_FALSE(u.Handy->Warten_Auf_Empfang("at", 300));
    EXPECT_EQ(Umgebung::Fensterwert("MainWS"), "0");
    EXPECT_EQ(u.Beendet, 1);
}

TEST_F(Hauptfenster, SwitchOffIsSkippedWhenThePortIsClosed)
{
    ASSERT_TRUE(u.Starten());
    // With the port closed, a Yes answer still sends nothing.
    u.Fenster->MSComm1.Schliessen();
    u.Handy->Empfangen_Loeschen();
    u.Dialoge.Antworten = {Dialoge::Antwort::Ja};
    EXPECT_TRUE(u.Fenster->close());
    EXPECT_FALSE(u.Handy->Warten_Auf_Empfang("at", 300));
    EXPECT_EQ(u.Beendet, 1);
}

TEST_F(Hauptfenster, CloseRequestIsIgnoredWhileAWaitRuns)
{
    Speichern("Options", "Timeoutzeit", "1000");
    ASSERT_TRUE(u.Starten());
    // The simulated phone stays silent once to AT+CGMM, so Befehl_Senden runs until the time-out
    // of 1000 stored above.
    u.Handy->Schweigen_Bei("AT+CGMM", 1);
    bool geschlossen = true;
    bool sichtbar = false;
    int meldungenWaehrend = -1;
    // The close is tried 100 ms into the wait, from the event loop that runs during the wait.
    QTimer::singleShot(100, [&] {
        geschlossen = u.Fenster->close();
        sichtbar = u.Fenster->isVisible();
        meldungenWaehrend = static_cast<int>(u.Dialoge.Meldungen.size());
    });
    EXPECT_FALSE(Module1::Befehl_Senden("AT+CGMM", true));  // silence: the time-out
    EXPECT_FALSE(geschlossen);
    EXPECT_TRUE(sichtbar);
    EXPECT_EQ(meldungenWaehrend, 0);  // no switch-off question
    // A null MainWS means nothing was saved.
    EXPECT_TRUE(Umgebung::Fensterwert("MainWS").isNull());
    EXPECT_EQ(u.Beendet, 0);

    // Once the wait is over the window closes.
    u.Dialoge.Antworten = {Dialoge::Antwort::Nein};
    EXPECT_TRUE(u.Fenster->close());
    EXPECT_EQ(u.Beendet, 1);
}

TEST_F(Hauptfenster, TheExchangeShowsItsWorkOnTheWindow)
{
    ASSERT_TRUE(u.Starten());
    MDIForm1* f = u.Fenster;
    f->Kind_Zeigen(Form17::Instanz());
    QMdiSubWindow* kind = f->MdiArea->currentSubWindow();
    ASSERT_NE(kind, nullptr);
    // Replies come 300 ms late, so the exchange is still running when the timer fires at 100 ms.
    u.Handy->Verzoegerung_Setzen(300);

    struct Bild {
        QColor lampe;
        bool rahmenFrei = true;
        bool kindFrei = true;
        Qt::CursorShape zeiger = Qt::ArrowCursor;
        QString panel3;
    } waehrend;
    QTimer::singleShot(100, [&] {
        // Takes a snapshot during the exchange: the lamp, whether the frame and the child window
        // are enabled, the cursor and panel 3.
        waehrend = {Lampe(), f->isEnabled(), kind->isEnabled(), f->cursor().shape(), f->Panel(3)->text()};
    });
    EXPECT_TRUE(Module1::Befehl_Senden("AT", true));
    EXPECT_EQ(waehrend.lampe, Rot);
    EXPECT_FALSE(waehrend.rahmenFrei);
    EXPECT_FALSE(waehrend.kindFrei);
    EXPECT_EQ(waehrend.zeiger, Qt::WaitCursor);
    EXPECT_TRUE(waehrend.panel3.startsWith("Eingangspuffer: "));

    EXPECT_EQ(Lampe(), Gruen);
    EXPECT_TRUE(f->isEnabled());
    EXPECT_TRUE(kind->isEnabled());
    EXPECT_EQ(f->cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(f->ProgressBar3->value(), 0);
    EXPECT_TRUE(f->Text2().contains("OK"));
    // The window's Text1 and Text2 are the link's own objects.
    EXPECT_EQ(&f->Text2(), &Module1::Link().Text2);
    EXPECT_EQ(&f->Text1(), &Module1::Link().Text1);
    // The communication log is mirrored into the hidden log window.
    ASSERT_TRUE(Form2::Geladen());
    EXPECT_TRUE(Form2::Instanz()->Text1().startsWith("AT"));
    EXPECT_TRUE(Form2::Instanz()->Text1().contains("OK"));
    EXPECT_FALSE(Form2::Instanz()->isVisible());

    // The meter stays within its maximum; the status goes to panel 2.
    f->Meter_Setzen(99999);
    EXPECT_EQ(f->ProgressBar3->value(), f->ProgressBar3->maximum());
    f->Meter_Setzen(17);
    EXPECT_EQ(f->ProgressBar3->value(), 17);
    Module1::Status_Setzen("Fertig.");
    EXPECT_EQ(f->Panel(2)->text(), "Fertig.");

    // The transfer bar the same way.
    f->Fortschritt_Setzen(30, 250);
    EXPECT_EQ(f->ProgressBar4->maximum(), 250);
    EXPECT_EQ(f->ProgressBar4->value(), 30);
    f->Fortschritt_Setzen(251, 250);
    EXPECT_EQ(f->ProgressBar4->value(), 250);
    // A maximum of 0 is not taken as given: the bar keeps a range, since a QProgressBar with equal
    // minimum and maximum shows a busy indicator.
    f->Fortschritt_Setzen(0, 0);
    EXPECT_GT(f->ProgressBar4->maximum(), f->ProgressBar4->minimum());
}

TEST_F(Hauptfenster, TheLogWindowGrownPieceByPieceShowsWhatTheWholeReplyWould)
{
    ASSERT_TRUE(u.Starten());
    // The simulated phone sends its replies in pieces, so the log window receives each reply in
    // several appends.
    u.Handy->Stueckelung_Setzen(3, 2);
    EXPECT_TRUE(Module1::Befehl_Senden("AT+CGMM", true));
    // Setting the whole log at once gives the text the log window would show had it received
    // everything in one piece; the log window's text must end with it.
    QPlainTextEdit ganz;
    ganz.setPlainText(Module1::Link().Text1);
    // Text1 keeps the echo and the reply with their carriage returns.
    ASSERT_TRUE(Module1::Link().Text1.startsWith("AT+CGMM\r\r\nS35\r\n\r\nOK\r"));
    EXPECT_TRUE(Form2::Instanz()->Text1().endsWith(ganz.toPlainText())) << Form2::Instanz()->Text1().toStdString();
}

TEST_F(Hauptfenster, AToolWindowIsWrappedOnceAndKeepsItsPlacement)
{
    // 300 and 450 twips give the frame's position of 20, 30 px.
    Speichern("Windows", "OrganizerX", "300");
    Speichern("Windows", "OrganizerY", "450");
    ASSERT_TRUE(u.Starten());
    MDIForm1* f = u.Fenster;
    Form3* organizer = Form3::Instanz();
    f->Kind_Zeigen(organizer);
    f->Kind_Zeigen(Form17::Instanz());
    EXPECT_EQ(f->MdiArea->currentSubWindow()->widget(), Form17::Instanz());
    // Showing the organizer a second time brings its frame to the front; there are still only two
    // frames.
    f->Kind_Zeigen(organizer);
    ASSERT_EQ(f->MdiArea->subWindowList().size(), 2);
    QMdiSubWindow* rahmen = f->MdiArea->currentSubWindow();
    EXPECT_EQ(rahmen->widget(), organizer);
    EXPECT_EQ(rahmen->pos(), QPoint(20, 30));
    // With no stored size the frame is 8200 x 6500 twips, which is 546 x 433 px.
    EXPECT_EQ(rahmen->size(), QSize(8200 / 15, 6500 / 15));

    // Closing the tool window unloads it; it saves its placement then.
    rahmen->move(40, 50);
    rahmen->close();
    EXPECT_TRUE(Warten_Bis([] { return !Form3::Geladen(); }));
    // The frame's new position of 40, 50 px is saved as 600, 750 twips when closing unloads the
    // window.
    EXPECT_EQ(Umgebung::Fensterwert("OrganizerX"), "600");
    EXPECT_EQ(Umgebung::Fensterwert("OrganizerY"), "750");
    EXPECT_EQ(f->MdiArea->subWindowList().size(), 1);
}

TEST_F(Hauptfenster, AClosedToolWindowGivesTheKeyboardFocusToTheTree)
{
    ASSERT_TRUE(u.Starten());
    MDIForm1* f = u.Fenster;
    QApplication::setActiveWindow(f);
    Form17* netze = Form17::Instanz();
    f->Kind_Zeigen(netze);
    QCoreApplication::processEvents();
    // On platforms that give the child window no keyboard focus, the test is skipped.
    if (!netze->isAncestorOf(QApplication::focusWidget()) && QApplication::focusWidget() != netze)
        GTEST_SKIP() << "no keyboard focus on this platform";
    f->MdiArea->currentSubWindow()->close();
    // The main window's tree must get the focus within 1 s.
    EXPECT_TRUE(Warten_Bis([f] { return QApplication::focusWidget() == f->TreeView1; }, 1000));
}

TEST_F(Hauptfenster, AToolWindowLargerThanTheAreaIsReachedByScrollBars)
{
    // 15000 x 12000 twips is 1000 x 800 px, more than the area has at the default window size.
    Speichern("Windows", "OrganizerW", "15000");
    Speichern("Windows", "OrganizerH", "12000");
    ASSERT_TRUE(u.Starten());
    QMdiArea* bereich = u.Fenster->MdiArea;
    u.Fenster->Kind_Zeigen(Form3::Instanz());
    QCoreApplication::processEvents();
    ASSERT_GT(bereich->currentSubWindow()->width(), bereich->viewport()->width());
    ASSERT_GT(bereich->currentSubWindow()->height(), bereich->viewport()->height());
    EXPECT_TRUE(bereich->horizontalScrollBar()->isVisible());
    EXPECT_TRUE(bereich->verticalScrollBar()->isVisible());
    EXPECT_GT(bereich->horizontalScrollBar()->maximum(), 0);
    EXPECT_GT(bereich->verticalScrollBar()->maximum(), 0);
}

TEST_F(Hauptfenster, AToolWindowWithoutStoredSizeKeepsItsDesignedContent)
{
    ASSERT_TRUE(u.Starten());
    Form17* netze = Form17::Instanz();
    const QSize entworfen = netze->size();
    u.Fenster->Kind_Zeigen(netze);
    // The frame grows by its title bar and border; nothing of the content is cut.
    EXPECT_EQ(netze->size(), entworfen);
    EXPECT_GT(u.Fenster->MdiArea->currentSubWindow()->height(), entworfen.height());
}

TEST_F(Hauptfenster, AToolWindowPlacedAsItIsShownKeepsItsStoredSize)
{
    // The phone-book window places its frame when it is first shown; its designed client area
    // (593 px) is wider than the stored 8200 twips and must not win afterwards.
    Speichern("Windows", "TelefonbuchW", "8400");
    ASSERT_TRUE(u.Starten());
    u.Fenster->Kind_Zeigen(Form1::Instanz());
    // The stored 8400 twips, 560 px, wins over the designed 593 px. The height is the default 6500
    // twips, 433 px, plus one.
    EXPECT_EQ(u.Fenster->MdiArea->currentSubWindow()->size(), QSize(8400 / 15, 6500 / 15 + 1));
}

TEST_F(Hauptfenster, TheHiddenSettingsButtonIsNeitherFocusedNorOfferedToScreenReaders)
{
    ASSERT_TRUE(u.Starten());
    MDIForm1* f = u.Fenster;
    // Walks the accessibility tree from the main window, depth first, looking for the hidden
    // button.
    std::function<bool(QAccessibleInterface*)> enthaelt = [&](QAccessibleInterface* a) {
        if (!a)
            return false;
        if (a->object() == f->Command1)
            return true;
        for (int i = 0; i < a->childCount(); ++i)
            if (enthaelt(a->child(i)))
                return true;
        return false;
    };
    EXPECT_FALSE(enthaelt(QAccessible::queryAccessibleInterface(f)));
    // Follows the focus chain once round, from the window back to itself.
    for (QWidget* w = f->nextInFocusChain(); w != f; w = w->nextInFocusChain())
        EXPECT_NE(w, f->Command1);
}

TEST_F(Hauptfenster, ToolWindowsOpenAtTheEndSaveNothing)
{
    Speichern("Options", "Ausschalten", "0");
    ASSERT_TRUE(u.Starten());
    u.Fenster->Kind_Zeigen(Form3::Instanz());
    // A child window still open when the main window closes is not asked to save its placement and
    // stays loaded.
    EXPECT_TRUE(u.Fenster->close());
    EXPECT_TRUE(Umgebung::Fensterwert("OrganizerX").isNull());
    EXPECT_TRUE(Form3::Geladen());
}

TEST_F(Hauptfenster, EndingAsksForEachChangedLocalListBeforeTheSwitchOff)
{
    ASSERT_TRUE(u.Starten());
    u.Fenster->Kind_Zeigen(Form1::Instanz());
    u.Fenster->Kind_Zeigen(Form3::Instanz());
    Form1::Instanz()->Lokal_Anfuegen("LOKAL", 7, "Anna", "0171", "");
    Module1::Zeile_Anfuegen(Form3::Instanz()->Kal2, {"Notiz", "", "24.12.2000", "18:30", "Feier", "", ""}, false);
    const QString frage = QStringLiteral("Die lokale Liste wurde geändert. Möchten Sie die Änderungen speichern?");

    // The first list's question gets No and the second's Cancel, which stops the close before the
    // switch-off question.
    u.Dialoge.Antworten = {Dialoge::Antwort::Nein, Dialoge::Antwort::Abbrechen};
    EXPECT_FALSE(u.Fenster->close());
    EXPECT_EQ(u.Dialoge.Texte(), QStringList({frage, frage}));
    EXPECT_EQ(u.Beendet, 0);
    EXPECT_TRUE(u.Fenster->isVisible());

    // Both questions come again, and the texts add to the two from the first attempt; the third No
    // answers the switch-off question.
    u.Dialoge.Antworten = {Dialoge::Antwort::Nein, Dialoge::Antwort::Nein, Dialoge::Antwort::Nein};
    EXPECT_TRUE(u.Fenster->close());
    EXPECT_EQ(u.Dialoge.Texte(), QStringList({frage, frage, frage, frage, "Das Handy ausschalten ?"}));
    EXPECT_EQ(u.Beendet, 1);
}

TEST_F(Hauptfenster, EndingBringsEachChangedListsWindowToTheFrontBeforeItsQuestion)
{
    Speichern("Options", "Ausschalten", "0");
    ASSERT_TRUE(u.Starten());
    u.Fenster->Kind_Zeigen(Form1::Instanz());
    u.Fenster->Kind_Zeigen(Form3::Instanz());
    Form1::Instanz()->Lokal_Anfuegen("LOKAL", 7, "Anna", "0171", "");
    Module1::Zeile_Anfuegen(Form3::Instanz()->Kal2, {"Notiz", "", "24.12.2000", "18:30", "Feier", "", ""}, false);
    QList<QWidget*> vorn;
    // At each question, records the widget of the topmost frame if it is also the current one, and
    // null otherwise.
    u.Dialoge.BeiMeldung = [&](const DialogeSkript::Meldung_&) {
        QMdiArea* bereich = u.Fenster->MdiArea;
        QWidget* oben = bereich->subWindowList(QMdiArea::StackingOrder).last()->widget();
        vorn << (bereich->currentSubWindow()->widget() == oben ? oben : nullptr);
    };
    u.Dialoge.Antworten = {Dialoge::Antwort::Nein, Dialoge::Antwort::Nein};
    EXPECT_TRUE(u.Fenster->close());
    EXPECT_EQ(u.Dialoge.Texte(), QStringList(2, "Die lokale Liste wurde geändert. Möchten Sie die Änderungen speichern?"));
    // The phone-book window is asked about first, then the organizer.
    EXPECT_EQ(vorn, (QList<QWidget*>{Form1::Instanz(), Form3::Instanz()}));
}

TEST_F(Hauptfenster, SmsSpontanAndTheSettingsWindow)
{
    ASSERT_TRUE(u.Starten());
    // Shows a plain message with only an OK button.
    u.Fenster->SMSSPONTAN();
    ASSERT_EQ(u.Dialoge.Meldungen.size(), 1u);
    EXPECT_EQ(u.Dialoge.Meldungen[0].text, "Nachricht!!!!!!");
    EXPECT_EQ(u.Dialoge.Meldungen[0].symbol, Dialoge::Symbol::Keins);
    EXPECT_EQ(u.Dialoge.Meldungen[0].tasten, Dialoge::Tasten::OK);

    ModalSchliesser schliesser;
    // The settings window opens modally, and the closer shuts it again.
    u.Fenster->Einstellungen_Zeigen();
    EXPECT_EQ(schliesser.Geschlossen, QStringList{"Form9"});
}

}  // namespace
