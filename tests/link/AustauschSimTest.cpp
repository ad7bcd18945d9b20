// The command exchange end to end: the real serial port on the simulated phone's pseudo-terminal.
#include "common/Einstellungen.h"
#include "link/Handytyp.h"
#include "link/Module1.h"
#include "phonebook/Waehlen.h"
#include "sim/SimDatenobjekte.h"
#include "sim/SimHandy.h"
#include "sim/SimTelefonbuch.h"
#include "support/Attrappen.h"

#include <QElapsedTimer>
#include <QTimer>
#include <gtest/gtest.h>
#include <utility>

using namespace Module1;

namespace {

const QString Fehler = QStringLiteral(
    "Bei der Kommunikation mit dem Handy ist ein Fehler aufgetreten. Bitte versuchen Sie es erneut.");
const QString Timeout = QStringLiteral(
    "Bei der Kommunikation mit dem Handy ist es zum Timeout gekommen - bitte prüfen Sie, ob das Handy verfügbar "
    "ist. Setzen Sie ggf. die Timeoutzeit höher!");
const QString PinFehler = QStringLiteral(
    "Bei der Kommunikation mit dem Handy ist ein Fehler aufgetreten. Bitte versuchen Sie es erneut. (Eine PIN(2) "
    "war nicht nötig.)");

// Each test gets a fresh SimUmgebung, built with 300. Tests that need another time-out assign
// TimeoutFaktor themselves before their first send.
class AustauschSim : public ::testing::Test {
protected:
    SimUmgebung u{300};
    // This reference is bound to the phone u.Handy holds at setup. Tests that reset or replace
    // u.Handy must go through u.Handy afterwards, because resetting the pointer destroys the phone
    // this reference names.
    sim::SimHandy& handy = *u.Handy;

    // Locks PIN2 in the simulated phone and lists AT+CPBW as a command needing it. The change goes
    // through Mit_Zustand, the same path the tests use to read the phone's state back.
    void Pin2_Sperren()
    {
        handy.Mit_Zustand([](sim::SimHandy& h) {
            h.Pin2Gesperrt = true;
            h.Pin2Befehle = {"AT+CPBW"};
        });
    }

    // A busy phone needs 1.8 s for Anna and drops what comes meanwhile; the user takes 1.2 s over
    // the time-out message. Bert is reported written only when he is on the phone, and once the
    // phone is idle the next write goes through at once.
    void Bert_Kommt_Waehrend_Anna()
    {
        const auto buch = sim::Telefonbuch_Anmelden(handy);
        QElapsedTimer echt;
        echt.start();
        qint64 versatz = 0;
        // The exchange's clock is real elapsed time plus versatz. Each time-out message adds 1200
        // ms to it, so the user's time on the message passes on the exchange's clock without real
        // waiting.
        Link().Uhr = [&] { return echt.elapsed() + versatz; };
        u.Dialoge.BeiMeldung = [&](const DialogeSkript::Meldung_&) { versatz += 1200; };
        // A 600 ms time-out against the 1800 ms delay set below makes Anna's write time out well
        // before the phone answers, so the first send must fail.
        TimeoutFaktor = 600;
        handy.Taub_Wenn_Beschaeftigt(true);
        handy.Verzoegerung_Setzen(1800);
        EXPECT_FALSE(Befehl_Senden("AT+CPBW=1,\"030\",129,\"Anna\"", true));
        // The delay goes back to 0 before Bert, so only Anna's reply is slow and Bert's result
        // depends on whether the exchange is back in step.
        handy.Verzoegerung_Setzen(0);
        const bool bert = Befehl_Senden("AT+CPBW=2,\"040\",129,\"Bert\"", true);
        // This reads the phone's own SM book rather than the exchange's parse, so the reported
        // result is checked against what was really stored.
        const bool bertDa = handy.Mit_Zustand([&](sim::SimHandy&) { return buch->Buch("SM")->Eintraege.count(2) == 1; });
        EXPECT_EQ(bert, bertDa);
        EXPECT_TRUE(bert);  // sent once a probe found the phone in step
        // A single message over both writes means Bert's write showed nothing.
        EXPECT_EQ(u.Dialoge.Texte(), QStringList{Timeout});

        // Clearing the received bytes lets the next check see Clara's command alone: once the
        // phone is idle, no probe goes before it.
        handy.Empfangen_Loeschen();
        EXPECT_TRUE(Befehl_Senden("AT+CPBW=3,\"050\",129,\"Clara\"", true));
        EXPECT_EQ(handy.Empfangen(), "AT+CPBW=3,\"050\",129,\"Clara\"\r\n");
        EXPECT_EQ(u.Dialoge.Texte(), QStringList{Timeout});
        // The clock closure captures echt and versatz by reference. These are locals of this
        // helper, so the hook is removed before they go out of scope.
        Link().Uhr = nullptr;
    }

    // RING every 200 ms while a command goes unanswered: the wait ends after its time-out.
    void Ring_Waehrend_Stille(bool echo)
    {
        TimeoutFaktor = 500;
        // With echo, the phone echoes AT+CGMM and never answers. Without echo, it stays mute.
        // Together the two tests cover a silent wait both after and without a seen echo.
        if (echo)
            handy.Schweigen_Bei("AT+CGMM");
        else
            handy.Stumm_Setzen(true);
        // Fifteen RINGs 200 ms apart span about 3 s, far past the 500 ms time-out. A wait that
        // restarted on each RING would overrun the bound checked below.
        handy.Melden_Alle("\r\nRING\r\n", 200, 15);
        QElapsedTimer uhr;
        uhr.start();
        EXPECT_FALSE(Befehl_Senden("AT+CGMM", true));
        // The 500 ms time-out plus one second of slack for a loaded machine.
        EXPECT_LT(uhr.elapsed(), 500 + 1000);
        EXPECT_EQ(u.Dialoge.Texte(), QStringList{Timeout});
    }
};

TEST_F(AustauschSim, OkWithExactBytesOnTheWire)
{
    // The fixture's port is already open on the simulated phone's pseudo-terminal before anything
    // is sent.
    ASSERT_TRUE(u.Port->IstOffen());
    EXPECT_TRUE(Befehl_Senden("AT+CGMM", true));
    // The command leaves with CR LF.
    EXPECT_EQ(handy.Empfangen(), "AT+CGMM\r\n");
    // Text2 holds the phone's echo, which ends in CR alone, followed by the reply. Compare the
    // bytes sent one line above.
    EXPECT_EQ(Link().Text2, "AT+CGMM\r\r\nS35\r\n\r\nOK\r\n");
    // Zeilen keeps only the information lines; the echo, blank lines and final line are not in it.
    // Endzeile holds the final line by itself.
    EXPECT_EQ(Link().Zeilen, QStringList{"S35"});
    EXPECT_EQ(Link().Endzeile, "OK");
    EXPECT_TRUE(u.Dialoge.Meldungen.empty());
    // The red lamp stays off on a successful exchange.
    EXPECT_FALSE(u.Anzeige.LampeRot);
}

TEST_F(AustauschSim, ChunkedAndSlowRepliesAreCollectedWhole)
{
    handy.Stueckelung_Setzen(3, 5);
    // Even with the reply split up and delayed, the exchange must keep reading across several
    // reads until a final line is complete.
    handy.Verzoegerung_Setzen(50);
    EXPECT_TRUE(Befehl_Senden("AT+CGMM", true));
    // The final line is complete at its CR; the LF may still be on the way.
    EXPECT_TRUE(Link().Text2.startsWith("AT+CGMM\r\r\nS35\r\n\r\nOK\r"));
    EXPECT_TRUE(u.Dialoge.Meldungen.empty());
}

TEST_F(AustauschSim, TheLogDisplayIsGivenEachPieceOnceAndShowsAllThatCame)
{
    std::string antwort;
    // 200 lines of 26 letters plus an index make a reply of several thousand characters, arriving
    // in many pieces.
    for (int i = 0; i < 200; ++i)
        antwort += sim::Zeile("+XLANG: " + std::to_string(i) + ",\"abcdefghijklmnopqrstuvwxyz\"");
    antwort += sim::Ok();
    handy.Antwort_Setzen("AT+XLANG", antwort);
    handy.Stueckelung_Setzen(32, 2);
    EXPECT_TRUE(Befehl_Senden("AT+XLANG", true));
    const QString erhalten = QStringLiteral("AT+XLANG\r") + QString::fromStdString(antwort);
    // The LF of the final line may come after the wait.
    EXPECT_TRUE(erhalten.startsWith(u.Anzeige.Log));
    // The log may lack at most one character, the final LF.
    EXPECT_GE(u.Anzeige.Log.size(), erhalten.size() - 1);
    // Handing any large part of the stream to the log twice would push the count past twice the
    // total, so repeated pieces are caught here.
    EXPECT_LT(u.Anzeige.LogZeichen, 2 * erhalten.size());
}

TEST_F(AustauschSim, ErrorWithReadyPinState)
{
    EXPECT_FALSE(Befehl_Senden("AT+UNBEKANNT", true));
    // After the ERROR, the exchange asks AT+CPIN? whether a PIN is wanted. A phone reporting no
    // need gives PinFehler instead of the plain error.
    EXPECT_EQ(handy.Empfangen(), "AT+UNBEKANNT\r\nAT+CPIN?\r\n");
    EXPECT_EQ(u.Dialoge.Texte(), QStringList{PinFehler});
}

TEST_F(AustauschSim, ErrorWithReadyPinStateFromAPhoneEndingLinesWithCrAlone)
{
    // With lines ending in CR alone, both the ERROR and the AT+CPIN? reply must still be read as
    // complete lines.
    handy.Nur_CR(true);
    EXPECT_FALSE(Befehl_Senden("AT+UNBEKANNT", true));
    EXPECT_EQ(u.Dialoge.Texte(), QStringList{PinFehler});
}

TEST_F(AustauschSim, Pin2EnteredAndTheCommandResent)
{
    Pin2_Sperren();
    // Every AT+CPBW gets OK from this handler, so the command resent after PIN2 entry succeeds.
    handy.Handler_Setzen("AT+CPBW", [](sim::SimHandy&, const std::string&) { return sim::Antwort{sim::Ok()}; });
    // The one scripted input answers the PIN2 prompt.
    u.Dialoge.Eingaben = {"1234"};
    EXPECT_TRUE(Befehl_Senden("AT+CPBW=1,\"030\",129,\"Anna\"", true));
    // The order is: the command, the PIN query, the PIN entry, then the same command again.
    EXPECT_EQ(handy.Empfangen(), "AT+CPBW=1,\"030\",129,\"Anna\"\r\nAT+CPIN?\r\nAT+CPIN=1234\r\n"
                                 "AT+CPBW=1,\"030\",129,\"Anna\"\r\n");
    EXPECT_EQ(u.Dialoge.Eingabeprompts, QStringList{"PIN2 erforderlich:"});
    EXPECT_TRUE(u.Dialoge.Meldungen.empty());
    // The phone's lock flag is read back to show the entered PIN reached it.
    EXPECT_FALSE(handy.Mit_Zustand([](sim::SimHandy& h) { return h.Pin2Gesperrt; }));
}

TEST_F(AustauschSim, WrongPin2)
{
    Pin2_Sperren();
    u.Dialoge.Eingaben = {"9999"};
    EXPECT_FALSE(Befehl_Senden("AT+CPBW=1", true));
    // After a wrong PIN the command is not resent.
    EXPECT_EQ(handy.Empfangen(), "AT+CPBW=1\r\nAT+CPIN?\r\nAT+CPIN=9999\r\n");
    // Two messages in order: the PIN message first, then the general error for the command.
    EXPECT_EQ(u.Dialoge.Texte(), (QStringList{"PIN nicht richtig!", Fehler}));
}

TEST_F(AustauschSim, AnUnansweredPin2IsOneTimeOutNotAWrongPin)
{
    Pin2_Sperren();
    // The phone leaves the PIN entry unanswered.
    handy.Schweigen_Bei("AT+CPIN=", 1);
    u.Dialoge.Eingaben = {"1234"};
    EXPECT_FALSE(Befehl_Senden("AT+CPBW=1", true));
    // Only the time-out is shown. An unanswered AT+CPIN= must not produce "PIN nicht richtig!".
    EXPECT_EQ(u.Dialoge.Texte(), QStringList{Timeout});
}

TEST_F(AustauschSim, Pin2Cancelled)
{
    Pin2_Sperren();
    // No input is scripted for the PIN prompt. The exchange then sends no AT+CPIN= and shows no
    // message.
    EXPECT_FALSE(Befehl_Senden("AT+CPBW=1", true));
    EXPECT_EQ(handy.Empfangen(), "AT+CPBW=1\r\nAT+CPIN?\r\n");
    EXPECT_TRUE(u.Dialoge.Meldungen.empty());
}

TEST_F(AustauschSim, ResentCommandFailsAgain)
{
    Pin2_Sperren();
    u.Dialoge.Eingaben = {"1234"};
    // The phone answers AT+CPBW with a CME error, so the command still fails after the PIN entry.
    handy.Antwort_Setzen("AT+CPBW", sim::CmeError(21), -1);
    EXPECT_FALSE(Befehl_Senden("AT+CPBW=300", true));
    // A failing resend shows only the general error, with no PIN note and no second message.
    EXPECT_EQ(u.Dialoge.Texte(), QStringList{Fehler});
}

TEST_F(AustauschSim, ThePhoneWaitingForItsSimPinGetsNoPin2)
{
    // The PIN query now reports a wait for the SIM PIN. The exchange therefore prompts for nothing
    // and tells the user to enter the code on the phone.
    handy.Mit_Zustand([](sim::SimHandy& h) { h.PinZustand = "SIM PIN"; });
    handy.Antwort_Setzen("AT+CLCK", sim::CmeError(11), 1);
    u.Dialoge.Eingaben = {"2222"};
    EXPECT_FALSE(Befehl_Senden("AT+CLCK=\"AO\",2", true));
    EXPECT_EQ(handy.Empfangen(), "AT+CLCK=\"AO\",2\r\nAT+CPIN?\r\n");
    EXPECT_TRUE(u.Dialoge.Eingabeprompts.isEmpty());
    EXPECT_EQ(u.Dialoge.Texte(), QStringList{"Das Handy wartet auf die Eingabe von SIM PIN. Bitte geben Sie den Code "
                                             "am Handy ein."});
    // This message carries the critical symbol, unlike the plain time-out and error texts.
    EXPECT_EQ(u.Dialoge.Meldungen[0].symbol, Dialoge::Symbol::Kritisch);
}

TEST_F(AustauschSim, ATimedOutPinQueryAsksForNothing)
{
    handy.Antwort_Setzen("AT+CPBW", sim::CmeError(17), 1);
    // The PIN query itself goes unanswered.
    handy.Schweigen_Bei("AT+CPIN?", 1);
    u.Dialoge.Eingaben = {"1234"};
    EXPECT_FALSE(Befehl_Senden("AT+CPBW=1", true));
    // No prompt appears, and the message is the time-out rather than a PIN error.
    EXPECT_TRUE(u.Dialoge.Eingabeprompts.isEmpty());
    EXPECT_EQ(handy.Empfangen(), "AT+CPBW=1\r\nAT+CPIN?\r\n");
    EXPECT_EQ(u.Dialoge.Texte(), QStringList{Timeout});
}

TEST_F(AustauschSim, ThePinEntryTakesItsAnswerFromItsOwnEcho)
{
    Pin2_Sperren();
    u.Dialoge.Eingaben = {"9999"};
    // A stray final line comes while the user types.
    u.Dialoge.BeiEingabe = [&](const QString&) { handy.Senden("\r\nOK\r\n"); };
    // The OK arriving before the entry's echo is not taken as its answer, so the wrong PIN is
    // still reported.
    EXPECT_FALSE(Befehl_Senden("AT+CPBW=1", true));
    EXPECT_EQ(handy.Empfangen(), "AT+CPBW=1\r\nAT+CPIN?\r\nAT+CPIN=9999\r\n");
    EXPECT_EQ(u.Dialoge.Texte(), (QStringList{"PIN nicht richtig!", Fehler}));
}

TEST_F(AustauschSim, AVerboseWrongPasswordIsTheWrongPassword)
{
    // The password error in words, rather than as a number.
    handy.Antwort_Setzen("AT+CLCK", "\r\n+CME ERROR: incorrect password\r\n", 1);
    EXPECT_FALSE(Befehl_Senden("AT+CLCK=\"AO\",1,\"0000\",1", true));
    // A wrong password is recognised from the error line alone, so no AT+CPIN? follows.
    EXPECT_EQ(handy.Empfangen(), "AT+CLCK=\"AO\",1,\"0000\",1\r\n");
    EXPECT_EQ(u.Dialoge.Texte(), QStringList{"Das Passwort ist falsch!"});
}

TEST_F(AustauschSim, SilentPhoneEndsAfterAboutTimeoutFaktorMilliseconds)
{
    handy.Stumm_Setzen(true);
    QElapsedTimer uhr;
    uhr.start();
    EXPECT_FALSE(Befehl_Senden("AT", true));
    const qint64 ms = uhr.elapsed();
    // The bounds bracket the fixture's 300: at least 280 ms, and under 3 s on a slow machine.
    EXPECT_GE(ms, 280);
    EXPECT_LT(ms, 3000);
    ASSERT_EQ(u.Dialoge.Meldungen.size(), 1u);
    // Only the word "Timeout" is checked here, not the full text.
    EXPECT_TRUE(u.Dialoge.Meldungen[0].text.contains("Timeout"));
}

TEST_F(AustauschSim, NulBytesPassAndAReplyWithoutLineEndTimesOut)
{
    // The reply carries NUL bytes inside a line.
    const char roh[] = "\r\n+X: \"\0@\0\"\r\n\r\nOK\r\n";
    // sizeof minus one drops only the array's terminating NUL and keeps the inner ones. Building
    // the string from the array alone would stop at the first NUL.
    const std::string antwort(roh, sizeof roh - 1);
    handy.Antwort_Setzen("AT+NUL", antwort, 1);
    EXPECT_TRUE(Befehl_Senden("AT+NUL", true));
    // The explicit length keeps the NULs in the expected text, showing they reach Text2 as
    // characters.
    EXPECT_EQ(Link().Text2, "AT+NUL\r" + QString::fromLatin1(antwort.data(), qsizetype(antwort.size())));

    // Without a line end, OK never completes a final line, so the wait runs into its time-out and
    // leaves exactly one message.
    handy.Antwort_Setzen("AT+OFFEN", "\r\nOK", 1);
    EXPECT_FALSE(Befehl_Senden("AT+OFFEN", true));
    EXPECT_EQ(u.Dialoge.Meldungen.size(), 1u);
}

TEST_F(AustauschSim, PromptThenDataThenOk)
{
    handy.Handler_Setzen("AT+CMGW", [](sim::SimHandy&, const std::string&) {
        sim::Antwort a;
        a.text = sim::Prompt();
        // The data callback gets what follows the prompt and answers with its length, then OK.
        a.daten = [](const std::string& daten) { return sim::Zeile("+CMGW: " + std::to_string(daten.size())) + sim::Ok(); };
        return a;
    });
    EXPECT_TRUE(Prompt_Senden("AT+CMGW=5", true));
    // The expected 6 is the length of 0011AA, so character 26 (Ctrl-Z) is not counted in the data
    // the phone reports.
    EXPECT_TRUE(Befehl_Senden(QStringLiteral("0011AA") + QChar(26), false));
    EXPECT_TRUE(Link().Text2.contains("+CMGW: 6"));
}

TEST_F(AustauschSim, ALineRightAfterTheFinalLineIsNoPartOfTheReply)
{
    // The phone follows the final line with a RING.
    handy.Nachsatz_Bei("AT+CGMM", "\r\nRING\r\n", 1);
    EXPECT_TRUE(Befehl_Senden("AT+CGMM", true));
    EXPECT_EQ(Link().Text2, "AT+CGMM\r\r\nS35\r\n\r\nOK\r\n");
    // The RING is in neither text, because the reply ends at its first final line.
    EXPECT_EQ(Link().Text1, Link().Text2);
}

TEST_F(AustauschSim, ModelDetection)
{
    handy.Mit_Zustand([](sim::SimHandy& h) { h.Modell = "S25"; });
    // Model S25 gives "25".
    EXPECT_EQ(Handytyp_Pruefen(), "25");
    EXPECT_EQ(Handytyp_Pruefen(), "25");
    // Two calls send only one AT+CGMM, so the second result comes without asking the phone.
    EXPECT_EQ(handy.Befehle(), std::vector<std::string>{"AT+CGMM"});
}

// ---- A real line: late replies, slow scans, unplugged adapters --------------------------

TEST_F(AustauschSim, ALateReplyBeforeTheNextEchoIsDroppedAndLogged)
{
    handy.Antwort_Setzen("AT+LANGSAM", sim::Error(), 1);
    // A 1 s delay makes AT+LANGSAM time out and its ERROR arrive later.
    handy.Verzoegerung_Setzen(1000);
    EXPECT_FALSE(Befehl_Senden("AT+LANGSAM", true));
    handy.Verzoegerung_Setzen(0);
    // Messages are cleared so the checks below see only the second send.
    u.Dialoge.Meldungen.clear();

    // The late ERROR comes before the next command is sent, ahead of the probe's echo.
    EXPECT_TRUE(Befehl_Senden("AT+CGMM", true));
    EXPECT_EQ(Link().Text2, "AT+CGMM\r\r\nS35\r\n\r\nOK\r\n");
    // No reader finds it or the probe in the log it parses; the log window shows them.
    EXPECT_EQ(Link().Text1, Link().Text2);
    // The log window shows the late ERROR, then the probe ATS3? with its answer, then the command
    // with its reply.
    EXPECT_EQ(u.Anzeige.Log, "\r\nERROR\r\nATS3?\r\r\n013\r\n\r\nOK\r\nAT+CGMM\r\r\nS35\r\n\r\nOK\r\n");
    EXPECT_TRUE(u.Dialoge.Meldungen.empty());
    // A single probe went out before the next command.
    EXPECT_EQ(handy.Empfangen(), "AT+LANGSAM\r\nATS3?\r\nAT+CGMM\r\n");
}

TEST_F(AustauschSim, WithoutEchoTheLineIsWaitedQuietAfterATimeOut)
{
    TimeoutFaktor = 500;
    handy.Echo_Setzen(false);
    handy.Antwort_Setzen("AT+LANGSAM", sim::Error(), 1);
    handy.Verzoegerung_Setzen(900);  // 0.4 s after the time-out
    EXPECT_FALSE(Befehl_Senden("AT+LANGSAM", true));
    handy.Verzoegerung_Setzen(0);
    u.Dialoge.Meldungen.clear();

    EXPECT_TRUE(Befehl_Senden("AT+CGMM", true));
    // Without echo, Text2 starts straight at the reply. The late ERROR, which came during the
    // quiet wait, is not part of it.
    EXPECT_EQ(Link().Text2, "\r\nS35\r\n\r\nOK\r\n");
    EXPECT_TRUE(u.Dialoge.Meldungen.empty());
}

// The same scenario runs with and without echo. Only the phone's echo differs.
TEST_F(AustauschSim, ALateOkNeverAnswersADroppedCommandWithEcho) { Bert_Kommt_Waehrend_Anna(); }

TEST_F(AustauschSim, ALateOkNeverAnswersADroppedCommandWithoutEcho)
{
    handy.Echo_Setzen(false);
    Bert_Kommt_Waehrend_Anna();
}

TEST_F(AustauschSim, AnEchoWhileBusyDoesNotLetALateOkAnswerTheNextCommand)
{
    TimeoutFaktor = 600;
    // The phone still echoes while busy, but the reply to AT+A comes 1400 ms late against a 600 ms
    // time-out.
    handy.Echo_Waehrend_Beschaeftigt(true);
    handy.Antwort_Setzen("AT+A", sim::Ok(), 1);
    handy.Verzoegerung_Setzen(1400);
    EXPECT_FALSE(Befehl_Senden("AT+A", true));
    handy.Verzoegerung_Setzen(0);
    // AT+B gets a wrong-password error of its own.
    handy.Antwort_Setzen("AT+B", sim::CmeError(16), 1);
    EXPECT_FALSE(Befehl_Senden("AT+B", true));
    // The second message is the password error, so the late OK of AT+A was not taken as AT+B's
    // answer.
    EXPECT_EQ(u.Dialoge.Texte(), (QStringList{Timeout, "Das Passwort ist falsch!"}));
}

TEST_F(AustauschSim, AQueuedProbeAnsweredLateDoesNotAnswerTheNextCommand)
{
    // A busy phone answers the timed-out write A late, just after the quiet wait that follows
    // the time-out, and the queued probe 0.6 s after that.
    const auto buch = sim::Telefonbuch_Anmelden(handy);
    TimeoutFaktor = 1000;
    handy.Echo_Setzen(false);
    handy.Verzoegerung_Setzen(800);
    // The write's own reply is lost. The late OK is sent from the message hook below.
    handy.Antwort_Verlieren_Bei("AT+CPBW=1", 1);
    bool spaet = false;
    u.Dialoge.BeiMeldung = [&](const DialogeSkript::Meldung_&) {
        // std::exchange returns the old false only once, so the late OK is queued on the first
        // message alone, 700 ms later.
        if (!std::exchange(spaet, true))
            handy.Melden_Alle(sim::Ok(), 700, 1);
    };
    EXPECT_FALSE(Befehl_Senden("AT+CPBW=1,\"030\",129,\"Anna\"", true));
    handy.Antwort_Setzen("AT+CPBW=2", sim::CmeError(21), 1);
    EXPECT_FALSE(Befehl_Senden("AT+CPBW=2,\"040\",129,\"Bert\"", true));
    // One probe, then Bert's write, then the PIN query that Bert's CME error triggers. Neither the
    // probe nor Bert took the stray OK as its answer.
    EXPECT_EQ(handy.Befehle(), (std::vector<std::string>{"AT+CPBW=1,\"030\",129,\"Anna\"", "ATS3?",
                                                          "AT+CPBW=2,\"040\",129,\"Bert\"", "AT+CPIN?"}));
    EXPECT_EQ(u.Dialoge.Texte(), (QStringList{Timeout, PinFehler}));
    // Anna is stored even though her reply was lost. Bert was refused.
    EXPECT_EQ(handy.Mit_Zustand([&](sim::SimHandy&) { return buch->Buch("SM")->Eintraege.size(); }), 1u);
}

TEST_F(AustauschSim, APhoneWithoutTheProbesQueryIsInStepOnItsErrorLine)
{
    // The phone refuses the probe query with ERROR. That error line is still enough to put the
    // exchange back in step.
    handy.Antwort_Setzen("ATS3?", sim::Error());
    handy.Schweigen_Bei("AT+CGMM", 1);
    EXPECT_FALSE(Befehl_Senden("AT+CGMM", true));
    EXPECT_TRUE(Befehl_Senden("AT+CGMM", true));
    // One probe between the two commands, and the second AT+CGMM succeeds.
    EXPECT_EQ(handy.Empfangen(), "AT+CGMM\r\nATS3?\r\nAT+CGMM\r\n");
    EXPECT_EQ(u.Dialoge.Texte(), QStringList{Timeout});
}

TEST_F(AustauschSim, WithoutEchoOneLostReplyLetsTheFollowingWritesSucceed)
{
    const auto buch = sim::Telefonbuch_Anmelden(handy);
    handy.Echo_Setzen(false);
    handy.Antwort_Verlieren_Bei("AT+CPBW", 1);
    EXPECT_FALSE(Befehl_Senden("AT+CPBW=1,\"030\",129,\"Anna\"", true));
    // After the lost reply, one probe goes out before the next write.
    std::string erwartet = "AT+CPBW=1,\"030\",129,\"Anna\"\r\nATS3?\r\n";
    for (int i = 2; i <= 5; ++i) {
        const QString befehl = QStringLiteral("AT+CPBW=%1,\"04%1\",129,\"Name%1\"").arg(i);
        EXPECT_TRUE(Befehl_Senden(befehl, true)) << i;
        erwartet += befehl.toStdString() + "\r\n";
    }
    // Each of the four following writes goes out without another probe.
    EXPECT_EQ(handy.Empfangen(), erwartet);
    EXPECT_EQ(u.Dialoge.Texte(), QStringList{Timeout});
    // Five entries, because Anna was stored even though her reply never came.
    EXPECT_EQ(handy.Mit_Zustand([&](sim::SimHandy&) { return buch->Buch("SM")->Eintraege.size(); }), 5u);
}

TEST_F(AustauschSim, ADroppedEscLeavesNoPhoneInDataMode)
{
    sim::Datenobjekte_Anmelden(handy);
    const auto buch = sim::Telefonbuch_Anmelden(handy);
    handy.Taub_Wenn_Beschaeftigt(true);
    handy.Verzoegerung_Setzen(1500);  // the prompt comes late, and the ESC comes while busy
    EXPECT_FALSE(Prompt_Senden("AT^SBNW=bmp,0,1,1", true));
    handy.Verzoegerung_Setzen(0);
    EXPECT_TRUE(Befehl_Senden("AT+CPBW=1,\"030\",129,\"Anna\"", true));
    // The ESC and ATS3? arrive while the phone is busy and are dropped, so a second ESC and a new
    // probe, ATS4?, follow before the write.
    EXPECT_EQ(handy.Empfangen(), "AT^SBNW=bmp,0,1,1\r\n\x1b" "ATS3?\r\n\x1b" "ATS4?\r\nAT+CPBW=1,\"030\",129,\"Anna\"\r\n");
    EXPECT_EQ(handy.Mit_Zustand([&](sim::SimHandy&) { return buch->Buch("SM")->Eintraege.count(1); }), 1u);
    EXPECT_EQ(u.Dialoge.Texte(), QStringList{Timeout});
}

TEST_F(AustauschSim, APhoneThatStopsEchoingIsTakenAsNotEchoingAfterTwoAnswers)
{
    ASSERT_TRUE(Befehl_Senden("ATE0", true));
    // Its first answer without an echo is not taken, nor is the first probe's, which is the second.
    EXPECT_FALSE(Befehl_Senden("AT+CGMM", true));
    EXPECT_EQ(u.Dialoge.Texte(), QStringList{Timeout});
    EXPECT_TRUE(Befehl_Senden("AT+CGMM", true));
    EXPECT_EQ(Link().Text2, "\r\nS35\r\n\r\nOK\r\n");
    EXPECT_TRUE(Befehl_Senden("AT+CGMM", true));
    // ATS3? and ATS4? both went out before the exchange took the phone as not echoing. After that,
    // both AT+CGMM commands pass without probes.
    EXPECT_EQ(handy.Empfangen(), "ATE0\r\nAT+CGMM\r\nATS3?\r\nATS4?\r\nAT+CGMM\r\nAT+CGMM\r\n");
    EXPECT_EQ(u.Dialoge.Texte(), QStringList{Timeout});
}

TEST_F(AustauschSim, APromptThatFailsIsCancelled)
{
    sim::Datenobjekte_Anmelden(handy);
    // The phone never sends the prompt for the next command.
    handy.Prompt_Verlieren();
    EXPECT_FALSE(Prompt_Senden("AT^SBNW=bmp,0,1,1", true));
    u.Dialoge.Meldungen.clear();
    EXPECT_TRUE(Befehl_Senden("AT", true));
    // The probe shows the phone out of its data mode first.
    EXPECT_EQ(handy.Empfangen(), "AT^SBNW=bmp,0,1,1\r\n\x1b" "ATS3?\r\nAT\r\n");
    EXPECT_TRUE(u.Dialoge.Meldungen.empty());
}

TEST_F(AustauschSim, TheFirstFinalLineDecidesResultAndMessage)
{
    // The phone sends OK and then ERROR.
    handy.Antwort_Setzen("AT+ZWEI", sim::Ok() + sim::Error(), 1);
    EXPECT_TRUE(Befehl_Senden("AT+ZWEI", true));
    EXPECT_TRUE(u.Dialoge.Meldungen.empty());
}

TEST_F(AustauschSim, RingingKeepsNoUnansweredCommandWaitingWhenDropped) { Ring_Waehrend_Stille(false); }

TEST_F(AustauschSim, RingingKeepsNoUnansweredCommandWaitingWhenEchoed) { Ring_Waehrend_Stille(true); }

TEST_F(AustauschSim, AGreaterSignInsideALineIsNoPrompt)
{
    // A line containing a greater-than sign arrives, but no prompt.
    handy.Antwort_Setzen("AT+CMGS", sim::Zeile("+CUSD: 0,\"Guthaben > 5 EUR\",15"), 1);
    // The prompt wait must not end on that sign, so it runs into the time-out.
    EXPECT_FALSE(Prompt_Senden("AT+CMGS=23", true));
    EXPECT_EQ(u.Dialoge.Texte(), QStringList{Timeout});
    // The ESC that cancels the failed prompt is waited for up to a second.
    EXPECT_TRUE(handy.Warten_Auf_Empfang("\x1b", 1000));
    EXPECT_EQ(handy.Empfangen(), "AT+CMGS=23\r\n\x1b");
}

TEST_F(AustauschSim, TheNetworkScanOutwaitsTheTimeOut)
{
    // A clock a hundred times fast: the phone's 0.4 s are 40 s to the exchange, its time-out 10 s.
    QElapsedTimer echt;
    echt.start();
    Link().Uhr = [echt] { return echt.elapsed() * 100; };
    TimeoutFaktor = 10000;
    handy.Antwort_Setzen("AT+COPS=?", sim::Zeile("+COPS: (2,\"Netz A\",\"NA\",\"26201\")") + sim::Ok(), 1);
    // 400 ms of delay is 40 s on this clock, four times the 10 s time-out.
    handy.Verzoegerung_Setzen(400);
    // Success shows that AT+COPS=? is waited on past the ordinary time-out.
    EXPECT_TRUE(Befehl_Senden("AT+COPS=?", true));
    EXPECT_TRUE(Link().Text2.contains("+COPS: (2,\"Netz A\""));
    EXPECT_TRUE(u.Dialoge.Meldungen.empty());
}

TEST_F(AustauschSim, ASilentPhoneEndsTheScanAfterTheOrdinaryTimeOut)
{
    // A clock fifty times fast: the scan's own bound would end the wait after 2.4 s.
    QElapsedTimer echt;
    echt.start();
    Link().Uhr = [echt] { return echt.elapsed() * 50; };
    // A mute phone, with the fixture's time-out left as it is.
    handy.Stumm_Setzen(true);
    QElapsedTimer uhr;
    uhr.start();
    EXPECT_FALSE(Befehl_Senden("AT+COPS=?", true));
    // Under 1.5 s real, the wait ends at the ordinary time-out and not at the scan's bound.
    EXPECT_LT(uhr.elapsed(), 1500);
    EXPECT_EQ(u.Dialoge.Texte(), QStringList{Timeout});
}

TEST_F(AustauschSim, OneUnsolicitedLineDoesNotStartTheScansLongBound)
{
    QElapsedTimer echt;
    echt.start();
    Link().Uhr = [echt] { return echt.elapsed() * 10; };
    TimeoutFaktor = 5000;
    // The phone drops the scan and reports its network once, a fifth into the wait; by the
    // clock, so that a loaded machine polling slowly still sends it.
    handy.Stumm_Setzen(true);
    bool gemeldet = false;
    // Abarbeiten runs during the wait, as in the other tests here, so the line is sent from inside
    // the exchange's wait.
    Link().Abarbeiten = [&] {
        // On this clock, 1000 is 100 ms real, a fifth of the 5000 time-out.
        if (!gemeldet && Link().Uhr() >= 1000) {
            gemeldet = true;
            handy.Senden("\r\n+CREG: 1\r\n");
        }
    };
    QElapsedTimer uhr;
    uhr.start();
    EXPECT_FALSE(Befehl_Senden("AT+COPS=?", true));
    // Under 1.5 s real shows that the single unsolicited line did not move the wait to the scan's
    // long bound.
    EXPECT_LT(uhr.elapsed(), 1500);
    EXPECT_TRUE(gemeldet);
    EXPECT_EQ(u.Dialoge.Texte(), QStringList{Timeout});
}

TEST_F(AustauschSim, AHangUpEndsTheWaitAtOnceAndTheDeviceIsTakenBackWhenItReturns)
{
    // The scan and an ordinary command each get a hang-up, then a replug.
    for (const QString& befehl : {QStringLiteral("AT+COPS=?"), QStringLiteral("AT+CGMM")}) {
        // The phone echoes, then the line hangs up.
        u.Handy->Schweigen_Bei(befehl.toStdString());
        Link().Abarbeiten = [&] {
            // The hang-up happens once the echo, the command followed by CR, is in Text2.
            if (u.Handy && Link().Text2.contains(befehl + QLatin1Char('\r')))
                u.Handy.reset();
        };
        QElapsedTimer uhr;
        uhr.start();
        EXPECT_FALSE(Befehl_Senden(befehl, true));
        EXPECT_LT(uhr.elapsed(), 1000) << befehl.toStdString();
        EXPECT_EQ(u.Dialoge.Texte(), QStringList{Timeout});
        // After the hang-up the port is closed.
        EXPECT_FALSE(u.Port->IstOffen());

        u.Handy = std::make_unique<sim::SimHandy>();
        // The new phone has its own device, which is stored as COM1 so the next send opens it.
        Einstellungen::Speichern("Ports", "COM1", QString::fromStdString(u.Handy->Geraet()));
        EXPECT_TRUE(Befehl_Senden("AT", true));
        EXPECT_EQ(u.Handy->Empfangen(), "AT\r\n");
        // Messages are cleared so the loop's next round again expects a single time-out.
        u.Dialoge.Meldungen.clear();
    }
}

TEST_F(AustauschSim, APhoneWithoutEchoPluggedInAfterAHangUpAnswersItsFirstCommand)
{
    handy.Echo_Setzen(false);
    u.Handy->Schweigen_Bei("AT+CGMM");
    Link().Abarbeiten = [&] {
        // A wait of 0 checks what has arrived without blocking. The line hangs up as soon as the
        // phone has the command.
        if (u.Handy && u.Handy->Warten_Auf_Empfang("AT+CGMM\r\n", 0))
            u.Handy.reset();
    };
    EXPECT_FALSE(Befehl_Senden("AT+CGMM", true));
    EXPECT_EQ(u.Dialoge.Texte(), QStringList{Timeout});
    Link().Abarbeiten = nullptr;

    u.Handy = std::make_unique<sim::SimHandy>();
    u.Handy->Echo_Setzen(false);
    Einstellungen::Speichern("Ports", "COM1", QString::fromStdString(u.Handy->Geraet()));
    // The first command to the new phone without echo succeeds.
    EXPECT_TRUE(Befehl_Senden("AT+CGMM", true));
    EXPECT_EQ(u.Handy->Empfangen(), "AT+CGMM\r\n");
    // Only the earlier time-out shows.
    EXPECT_EQ(u.Dialoge.Texte(), QStringList{Timeout});
}

TEST_F(AustauschSim, AfterAReplugThePhoneWithoutEchoHasItsFirstWriteReportedWritten)
{
    // The old phone echoes, then its line hangs up while it owes a reply.
    u.Handy->Schweigen_Bei("AT+CGMM");
    Link().Abarbeiten = [&] {
        if (u.Handy && Link().Text2.contains("AT+CGMM\r"))
            u.Handy.reset();
    };
    EXPECT_FALSE(Befehl_Senden("AT+CGMM", true));
    Link().Abarbeiten = nullptr;

    u.Handy = std::make_unique<sim::SimHandy>();
    u.Handy->Echo_Setzen(false);
    const auto buch = sim::Telefonbuch_Anmelden(*u.Handy);
    Einstellungen::Speichern("Ports", "COM1", QString::fromStdString(u.Handy->Geraet()));
    // The first write after the replug is reported written.
    EXPECT_TRUE(Befehl_Senden("AT+CPBW=1,\"030\",129,\"Anna\"", true));
    // The report matches the new phone's stored entry.
    EXPECT_EQ(u.Handy->Mit_Zustand([&](sim::SimHandy&) { return buch->Buch("SM")->Eintraege.count(1); }), 1u);
    EXPECT_EQ(u.Dialoge.Texte(), QStringList{Timeout});
}

TEST_F(AustauschSim, AHangUpInThePinPathAsksForNoPin)
{
    u.Handy->Antwort_Setzen("AT+CGMM", sim::Error(), 1);
    Link().Abarbeiten = [&] {
        // The line hangs up once the ERROR arrives, before any PIN query could be answered.
        if (u.Handy && Link().Text2.contains("ERROR"))
            u.Handy.reset();
    };
    u.Dialoge.Eingaben = {"1234"};
    EXPECT_FALSE(Befehl_Senden("AT+CGMM", true));
    // Despite the scripted input, no PIN prompt appears.
    EXPECT_TRUE(u.Dialoge.Eingabeprompts.isEmpty());
    EXPECT_EQ(u.Dialoge.Texte(), QStringList{Timeout});
}

TEST_F(AustauschSim, AnUnpluggedDeviceFailsAtOnceAndIsReopenedWhenBack)
{
    ASSERT_TRUE(Befehl_Senden("AT", true));
    // Unplugged: the device goes, and with it its node (whose number another terminal may take).
    u.Handy.reset();
    // COM1 now names a path with no device behind it.
    Einstellungen::Speichern("Ports", "COM1", "/dev/abgezogen");
    EXPECT_FALSE(Befehl_Senden("AT", true));
    ASSERT_EQ(u.Dialoge.Meldungen.size(), 1u);
    EXPECT_TRUE(u.Dialoge.Meldungen[0].text.contains("Timeout"));
    // The port stays closed after the failed open.
    EXPECT_FALSE(u.Port->IstOffen());

    QElapsedTimer uhr;
    uhr.start();
    // The second send fails at once, with no time-out to wait through.
    EXPECT_FALSE(Befehl_Senden("AT", true));
    // Under a second.
    EXPECT_LT(uhr.elapsed(), 1000);

    u.Handy = std::make_unique<sim::SimHandy>();
    // Storing the new device lets the next send reopen the port.
    Einstellungen::Speichern("Ports", "COM1", QString::fromStdString(u.Handy->Geraet()));
    EXPECT_TRUE(Befehl_Senden("AT", true));
    EXPECT_EQ(u.Handy->Empfangen(), "AT\r\n");
}

// ---- In step again: each probe known by its own answer --------------------------------

TEST_F(AustauschSim, AfterAStallAnEarlierProbesAnswerNeverAnswersARefusedWrite)
{
    TimeoutFaktor = 1000;
    // The phone stalls for 1400 ms, past the 1000 ms time-out.
    handy.Stocken(1400);
    EXPECT_FALSE(Befehl_Senden("AT+CGMM", true));
    handy.Antwort_Setzen("AT+CPBW", sim::CmeError(21));
    EXPECT_FALSE(Befehl_Senden("AT+CPBW=1,\"030\",129,\"Anna\"", true));
    // Three probes and no AT+CPBW: until one probe is answered as itself, the write is refused
    // unsent.
    EXPECT_EQ(handy.Befehle(), (std::vector<std::string>{"AT+CGMM", "ATS3?", "ATS4?", "ATS5?"}));
    // One time-out message for each send.
    EXPECT_EQ(u.Dialoge.Texte(), (QStringList{Timeout, Timeout}));
}

TEST_F(AustauschSim, ALateErrorBeforeTheProbesEchoIsNotItsAnswer)
{
    // Busy, the phone neither echoes nor answers; the dropped command's ERROR comes after the probe.
    handy.Stumm_Setzen(true);
    EXPECT_FALSE(Befehl_Senden("AT+A", true));
    QTimer spaet;
    // Polled every 5 ms: once ATS3? has arrived, the phone is unmuted and sends ERROR before
    // echoing the probe.
    QObject::connect(&spaet, &QTimer::timeout, [&] {
        if (!handy.Warten_Auf_Empfang("ATS3?\r\n", 0))
            return;
        spaet.stop();
        handy.Stumm_Setzen(false);
        handy.Senden(sim::Error());
    });
    spaet.start(5);
    EXPECT_TRUE(Befehl_Senden("AT+CGMM", true));
    // ATS4? follows, because the ERROR was not taken as ATS3?'s answer.
    EXPECT_EQ(handy.Befehle(), (std::vector<std::string>{"AT+A", "ATS3?", "ATS4?", "AT+CGMM"}));
}

TEST_F(AustauschSim, APhoneWithoutEchoThatRefusesTheProbeStaysOutOfStep)
{
    handy.Echo_Setzen(false);
    // Every probe query is refused with ERROR.
    handy.Antwort_Setzen("ATS", sim::Error());
    handy.Schweigen_Bei("AT+CGMM", 1);
    EXPECT_FALSE(Befehl_Senden("AT+CGMM", true));
    EXPECT_FALSE(Befehl_Senden("AT+CGMM", true));
    // Without echo, the refusals never put the exchange back in step. Three probes go out, and the
    // second AT+CGMM is never sent.
    EXPECT_EQ(handy.Befehle(), (std::vector<std::string>{"AT+CGMM", "ATS3?", "ATS4?", "ATS5?"}));
    EXPECT_EQ(u.Dialoge.Texte(), (QStringList{Timeout, Timeout}));
}

TEST_F(AustauschSim, ACharacterThePortCannotSendRefusesTheCommandUnsent)
{
    QElapsedTimer uhr;
    uhr.start();
    // The euro sign cannot be sent over the port.
    EXPECT_FALSE(Befehl_Senden(QStringLiteral("AT+CPBW=1,\"123\",129,\"Preis 5€\""), true));
    // The command is refused within 200 ms.
    EXPECT_LT(uhr.elapsed(), 200);
    // Nothing reaches the phone within 100 ms.
    EXPECT_FALSE(handy.Warten_Auf_Empfang("AT", 100));
    EXPECT_EQ(u.Dialoge.Texte(), QStringList{Fehler});
}

// ---- Unsolicited lines stay out of the reply -------------------------------------------

TEST_F(AustauschSim, UnsolicitedLinesInsideAReplyGoToTheLogOnly)
{
    const std::string meldungen = "\r\nRING\r\n\r\n+CMTI: \"SM\",3\r\n";
    // The RING and +CMTI lines are inserted into the AT+CGMM reply.
    handy.Einschub_Bei("AT+CGMM", "", meldungen);
    EXPECT_TRUE(Befehl_Senden("AT+CGMM", true));
    EXPECT_EQ(Link().Text2, "AT+CGMM\r\r\nS35\r\n\r\nOK\r\n");
    // Text1 keeps the raw stream with the inserted lines.
    EXPECT_EQ(Link().Text1, "AT+CGMM\r" + QString::fromStdString(meldungen) + "\r\nS35\r\n\r\nOK\r\n");
    // Zeilen still holds only S35.
    EXPECT_EQ(Link().Zeilen, QStringList{"S35"});
}

// ---- A dial and a hang-up owe their result ----------------------------------------------

TEST_F(AustauschSim, ADialsLateOkNeverAnswersTheNextCommand)
{
    TimeoutFaktor = 1000;
    sim::Telefonbuch_Anmelden(handy);
    // The dial's reply is lost.
    handy.Antwort_Verlieren_Bei("ATD", 1);
    // Waehlen returns true while the dial's OK is still owed.
    EXPECT_TRUE(Waehlen("Anna", "0301234"));
    ASSERT_TRUE(handy.Warten_Auf_Empfang("ATDT0301234;\r\n", 1000));
    // The dial's OK comes 300 ms later.
    handy.Melden_Alle(sim::Ok(), 300, 1);
    // The phone refuses the write after the dial's OK has come.
    handy.Antwort_Setzen("AT+CPBW", sim::CmeError(21), 1);
    // A 600 ms delay lets the dial's OK arrive before the write's CME error.
    handy.Verzoegerung_Setzen(600);
    EXPECT_FALSE(Befehl_Senden("AT+CPBW=1,\"030\",129,\"Anna\"", true));
    // PinFehler shows the write took its own error, not the dial's OK.
    EXPECT_EQ(u.Dialoge.Texte(), QStringList{PinFehler});
}

// ---- What ends a wait, and what does not ----------------------------------------------

TEST_F(AustauschSim, ARingRightAfterThePromptInTheSameReadLeavesThePrompt)
{
    handy.Handler_Setzen("AT+CMGW", [](sim::SimHandy&, const std::string&) {
        sim::Antwort a;
        a.text = sim::Prompt();
        a.daten = [](const std::string& daten) { return sim::Zeile("+CMGW: " + std::to_string(daten.size())) + sim::Ok(); };
        return a;
    });
    // A RING follows the prompt in the same read.
    handy.Nachsatz_Bei("AT+CMGW", "\r\nRING\r\n", 1);
    // The prompt is still found despite the RING.
    EXPECT_TRUE(Prompt_Senden("AT+CMGW=5", true));
    EXPECT_TRUE(Befehl_Senden(QStringLiteral("0011AA") + QChar(26), false));
    EXPECT_TRUE(Link().Text2.contains("+CMGW: 6"));
    EXPECT_TRUE(u.Dialoge.Meldungen.empty());
}

TEST_F(AustauschSim, InputThatNeverEndsALineKeepsNoWaitAlive)
{
    // A clock a hundred times fast: 0.6 s of noise are 60 s to the exchange, its time-out 7.5 s.
    QElapsedTimer echt;
    echt.start();
    Link().Uhr = [echt] { return echt.elapsed() * 100; };
    TimeoutFaktor = 7500;
    handy.Schweigen_Bei("AT+CGMM", 1);
    // 120 pieces of ten digits, 5 ms apart, are about 0.6 s of input with no line end.
    handy.Melden_Alle("0123456789", 5, 120);
    EXPECT_FALSE(Befehl_Senden("AT+CGMM", true));
    // Under 0.5 s real shows the endless input did not keep the wait alive.
    EXPECT_LT(echt.elapsed(), 500);
    EXPECT_EQ(u.Dialoge.Texte(), QStringList{Timeout});
}

TEST_F(AustauschSim, ChatterOutsideTheReplyKeepsNoWaitAlive)
{
    handy.Schweigen_Bei("AT+CGMM", 1);
    // 30 rounds 50 ms apart are about 1.5 s of unsolicited lines.
    handy.Melden_Alle("\r\n^SCKS: 1\r\n\r\n+CALA: \"Termin\",1\r\n\r\nNO CARRIER\r\n", 50, 30);
    QElapsedTimer uhr;
    uhr.start();
    EXPECT_FALSE(Befehl_Senden("AT+CGMM", true));
    // The wait ends under 0.9 s anyway.
    EXPECT_LT(uhr.elapsed(), 900);
    // The chatter stays out of the reply text.
    EXPECT_FALSE(Link().Text2.contains("SCKS"));
    EXPECT_EQ(u.Dialoge.Texte(), QStringList{Timeout});
}

TEST_F(AustauschSim, ALineLongerThanAnyReplyIsACommunicationError)
{
    // A single line of over 70000 characters.
    handy.Antwort_Setzen("AT+LANG", "\r\n+LANG: " + std::string(70000, 'A') + "\r\n\r\nOK\r\n", 1);
    EXPECT_FALSE(Befehl_Senden("AT+LANG", true));
    // The long line is not kept in Text2.
    EXPECT_FALSE(Link().Text2.contains("AAAA"));
    EXPECT_EQ(u.Dialoge.Texte(), QStringList{Fehler});
    EXPECT_TRUE(Befehl_Senden("AT+CGMM", true));
    // The next command works with a clean reply, so nothing of the long line was left behind.
    EXPECT_EQ(Link().Text2, "AT+CGMM\r\r\nS35\r\n\r\nOK\r\n");
}

TEST_F(AustauschSim, ThePinPathServesTheWindowsWhileItWaits)
{
    Pin2_Sperren();
    handy.Verzoegerung_Setzen(50);
    int imPinPfad = 0;
    // Adding a bool adds 1 for each call to Abarbeiten made while Text1 starts with the PIN
    // query's echo.
    Link().Abarbeiten = [&] { imPinPfad += Link().Text1.startsWith("AT+CPIN?\r"); };
    EXPECT_FALSE(Befehl_Senden("AT+CPBW=1", true));
    // A count above 0 shows the windows were served during the PIN path.
    EXPECT_GT(imPinPfad, 0);
}

TEST_F(AustauschSim, AWrongPasswordIsKnownByItsNumberInEveryForm)
{
    // The number 16 without a space, with a leading zero, and in words.
    for (const char* zeile : {"+CME ERROR:16", "+CME ERROR: 016", "+CME ERROR: INCORRECT PASSWORD"}) {
        handy.Antwort_Setzen("AT+CLCK", sim::Zeile(zeile), 1);
        EXPECT_FALSE(Befehl_Senden("AT+CLCK=\"AO\",1,\"0000\",1", true));
        EXPECT_EQ(u.Dialoge.Texte(), QStringList{"Das Passwort ist falsch!"}) << zeile;
        // Messages are cleared so each form is checked alone.
        u.Dialoge.Meldungen.clear();
    }
}

TEST(Port, ThatCannotBeOpened)
{
    // COM7 names a path with no device behind it.
    Einstellungen::Speichern("Ports", "COM7", "/dev/gibt-es-nicht");
    SerialPortKanal port;
    // Port 0 is refused. Port 7 is accepted even though its device is missing.
    EXPECT_FALSE(port.CommPort_Setzen(0));
    EXPECT_TRUE(port.CommPort_Setzen(7));
    // Opening fails, and the port stays closed.
    EXPECT_FALSE(port.Oeffnen());
    EXPECT_FALSE(port.IstOffen());
    // A closed port gives empty input.
    EXPECT_EQ(port.Input(), "");
    port.Output("AT\r\n");  // nothing happens, nothing crashes
    // The expected device for port 2 is /dev/ttyS1.
    EXPECT_EQ(Port_Geraet(2), "/dev/ttyS1");
    // The speed field must be a number.
    EXPECT_FALSE(port.Settings_Setzen("schnell,n,8,1"));
    EXPECT_TRUE(port.Settings_Setzen("57600,n,8,1"));
}

}  // namespace
