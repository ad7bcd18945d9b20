// The command exchange against a scripted port: results, messages and the bytes written.
#include "common/Einstellungen.h"
#include "link/Module1.h"
#include "support/Attrappen.h"

#include <QDir>
#include <QFile>
#include <QTimer>
#include <gtest/gtest.h>

using namespace Module1;

namespace {

// Expected message texts, compared word for word against what the dialog stub records. Busy is
// expected when a second command starts while another exchange is still waiting (see
// CommandRefusedWhileTheLampIsRed).
const QString Busy = QStringLiteral(
    "Die Schnittstelle wird gerade von einer anderen Funktion benutzt - bitte warten Sie, bis diese abgeschlossen ist!");
const QString Fehler = QStringLiteral(
    "Bei der Kommunikation mit dem Handy ist ein Fehler aufgetreten. Bitte versuchen Sie es erneut.");
// Timeout is expected whenever a wait runs out of polls: the main wait, the PIN query's sub-wait,
// a resend and the prompt wait.
const QString Timeout = QStringLiteral(
    "Bei der Kommunikation mit dem Handy ist es zum Timeout gekommen - bitte prüfen Sie, ob das Handy verfügbar "
    "ist. Setzen Sie ggf. die Timeoutzeit höher!");
// PinFehler is Fehler plus a note. It is expected when the PIN query after an error answers READY.
const QString PinFehler = QStringLiteral(
    "Bei der Kommunikation mit dem Handy ist ein Fehler aufgetreten. Bitte versuchen Sie es erneut. (Eine PIN(2) "
    "war nicht nötig.)");

// Each test gets a fresh environment, so scripted replies, the written bytes, poll counts and
// dialog records all start empty.
class Austausch : public ::testing::Test {
protected:
    LinkUmgebung u;
};

TEST_F(Austausch, OkReplySplitAcrossPollsEndsWithSuccess)
{
    // The reply comes in four polls, one of them empty and the OK split across two. The wait must
    // join the chunks before the final line counts.
    u.Port.Bei("AT+CGMM", {"AT+CGMM\r\r\nS35\r\n", "", "\r\nO", "K\r\n"});
    EXPECT_TRUE(Befehl_Senden("AT+CGMM", true));
    // A line end is appended because the second argument is true. Compare
    // ResendWithoutLineEndGetsOne, where false writes none.
    EXPECT_EQ(u.Port.Gesendet, "AT+CGMM\r\n");
    EXPECT_EQ(Link().Text2, "AT+CGMM\r\r\nS35\r\n\r\nOK\r\n");
    // Both buffers hold every chunk joined. The 15 checked next is the length of the first chunk
    // "AT+CGMM\r\r\nS35\r\n": 7 + 3 + 3 + 2.
    EXPECT_EQ(Link().Text1, Link().Text2);
    // The reply buffer takes complete lines.
    EXPECT_EQ(u.Anzeige.Panels[3], "Eingangspuffer: 15");
    // After success the red lamp is off, the windows are enabled again and the meter is back at 0.
    EXPECT_FALSE(u.Anzeige.LampeRot);
    EXPECT_FALSE(u.Anzeige.Gesperrt);
    EXPECT_EQ(u.Anzeige.MeterWert, 0);
    EXPECT_TRUE(u.Dialoge.Meldungen.empty());
    EXPECT_EQ(LetzterBefehl, "AT+CGMM");
    // The output buffer is flushed once for the one command.
    EXPECT_EQ(u.Port.OutBufferLeerungen, 1);
}

// No reply is scripted, so every poll is empty and the wait gives up after 1000 of them.
TEST_F(Austausch, SilentPhoneTimesOutAfterExactlyTimeoutFaktorEmptyPolls)
{
    EXPECT_FALSE(Befehl_Senden("AT", true));
    // One poll is the discard before the send.
    EXPECT_EQ(u.Port.Polls, 1 + 1000);
    // Each of the 1000 wait polls serves the event loop once; the discard poll does not.
    EXPECT_EQ(u.Yields, 1000);
    EXPECT_EQ(u.Dialoge.Texte(), QStringList{Timeout});
    EXPECT_EQ(u.Dialoge.Meldungen[0].symbol, Dialoge::Symbol::Kritisch);
    EXPECT_EQ(u.Dialoge.Meldungen[0].titel, "ORX 2000");
    EXPECT_EQ(u.Anzeige.MeterWert, 0);
    EXPECT_FALSE(u.Anzeige.LampeRot);
}

TEST_F(Austausch, InputWithoutALineEndDoesNotRestartTheCounter)
{
    // Five empty polls, then "abc" without a line end. The total stays 1001, so partial input does
    // not restart the count, and Text2 keeps the fragment.
    u.Port.Bei("AT", {"", "", "", "", "", "abc"});
    EXPECT_FALSE(Befehl_Senden("AT", true));
    EXPECT_EQ(u.Port.Polls, 1 + 1000);
    EXPECT_EQ(Link().Text2, "abc");
}

TEST_F(Austausch, OkInsideEchoedNameDoesNotEndTheWait)
{
    // The echo contains BOOKER, and so "OK", but it ends in a lone "\r" and is no complete final
    // line. The CME ERROR then ends the wait and the PIN query follows.
    u.Port.Bei("CPBW", {"AT+CPBW=1,\"0301\",129,\"BOOKER\"\r", "\r\n+CME ERROR: 20\r\n"});
    u.Port.Bei("AT+CPIN?", {"AT+CPIN?\r\r\n+CPIN: SIM PIN2\r\n\r\nOK\r\n"});
    // The user cancels the PIN box: no resend.
    EXPECT_FALSE(Befehl_Senden("AT+CPBW=1,\"0301\",129,\"BOOKER\"", true));
    EXPECT_EQ(u.Port.Gesendet, "AT+CPBW=1,\"0301\",129,\"BOOKER\"\r\nAT+CPIN?\r\n");
    EXPECT_EQ(u.Dialoge.Eingabeprompts, QStringList{"PIN2 erforderlich:"});
    EXPECT_TRUE(u.Dialoge.Meldungen.empty());
}

TEST_F(Austausch, AnOkBeforeAnEchoNotAwaitedIsNoAnswer)
{
    // Nothing is known of the phone's echo yet; a stale "OK" comes with the echo.
    u.Port.Bei("AT+B", {"\r\nOK\r\nAT+B\r\r\n+CME ERROR: 3\r\n"});
    // The OK before the echo is not taken as the answer; the error line after the echo starts the
    // PIN query.
    EXPECT_FALSE(Befehl_Senden("AT+B", true));
    EXPECT_EQ(u.Port.Gesendet, "AT+B\r\nAT+CPIN?\r\n");  // the error line decided
}

TEST_F(Austausch, ErrorWordInsideDataIsNoError)
{
    // ERROR and OK appear only inside a quoted data line, so the wait continues until the OK line
    // in the next poll.
    u.Port.Bei("AT+X", {"\r\n+X: \"ERROR 5 OK\"\r\n", "\r\nOK\r\n"});
    EXPECT_TRUE(Befehl_Senden("AT+X", true));
    EXPECT_EQ(u.Port.Gesendet, "AT+X\r\n");
}

TEST_F(Austausch, ErrorWithPinReadyGivesThePinNote)
{
    // The error starts the PIN query. READY means no PIN was needed, so PinFehler is shown while
    // the status panel shows the check.
    u.Port.Bei("AT+CPBR=300", {"\r\n+CME ERROR: 21\r\n"});
    u.Port.Bei("AT+CPIN?", {"\r\n+CPIN: READY\r\n\r\nOK\r\n"});
    EXPECT_FALSE(Befehl_Senden("AT+CPBR=300", true));
    EXPECT_EQ(u.Port.Gesendet, "AT+CPBR=300\r\nAT+CPIN?\r\n");
    EXPECT_EQ(u.Anzeige.Panels[2], "Passwortprüfung....");
    EXPECT_EQ(u.Dialoge.Texte(), QStringList{PinFehler});
    EXPECT_FALSE(u.Anzeige.LampeRot);
}

TEST_F(Austausch, ErrorWhenPinQueryFailsToo)
{
    u.Port.Bei("AT+Y", {"\r\nERROR\r\n"});
    // When the PIN query fails as well, only the plain Fehler is shown and no PIN is asked for.
    u.Port.Bei("AT+CPIN?", {"\r\n+CME ERROR: 10\r\n"});
    EXPECT_FALSE(Befehl_Senden("AT+Y", true));
    EXPECT_EQ(u.Dialoge.Texte(), QStringList{Fehler});
    EXPECT_TRUE(u.Dialoge.Eingabeprompts.isEmpty());
}

TEST_F(Austausch, SilentPinQueryAsksNothingAndShowsTheTimeout)
{
    // Only AT+Y is scripted, so the PIN query that follows gets silence.
    u.Port.Bei("AT+Y", {"\r\nERROR\r\n"});
    EXPECT_FALSE(Befehl_Senden("AT+Y", true));
    // The sub-wait runs one poll longer than the main wait.
    EXPECT_EQ(u.Port.Polls, 1 + 1 + 1001);
    EXPECT_TRUE(u.Dialoge.Eingabeprompts.isEmpty());
    EXPECT_EQ(u.Dialoge.Texte(), QStringList{Timeout});
}

TEST_F(Austausch, Pin2AcceptedAndCommandResent)
{
    // The command is scripted twice. The test relies on the first script answering the first send
    // and the second answering the resend.
    u.Port.Bei("AT+CPBW=1", {"\r\n+CME ERROR: 17\r\n"});
    u.Port.Bei("AT+CPIN?", {"\r\n+CPIN: SIM PIN2\r\n", "\r\nO", "K\r\n"});
    u.Port.Bei("AT+CPIN=1234", {"\r\nO", "K\r\n"});
    u.Port.Bei("AT+CPBW=1", {"\r\nOK\r\n"});
    // Eingaben holds the answer typed into the PIN box.
    u.Dialoge.Eingaben = {"1234"};
    EXPECT_TRUE(Befehl_Senden("AT+CPBW=1", true));
    // The order is command, PIN query, PIN, then the command again.
    EXPECT_EQ(u.Port.Gesendet, "AT+CPBW=1\r\nAT+CPIN?\r\nAT+CPIN=1234\r\nAT+CPBW=1\r\n");
    EXPECT_TRUE(u.Dialoge.Meldungen.empty());
    EXPECT_EQ(u.Anzeige.Panels[2], "Sende Befehl erneut...");
    // The reply buffer keeps the PIN query's reply before the rest.
    EXPECT_TRUE(Link().Text2.startsWith("\r\n+CPIN: SIM PIN2"));
    // Text1 ends with two OKs: the PIN reply joined from "\r\nO" and "K\r\n", then the resend's
    // OK.
    EXPECT_EQ(Link().Text1, "\r\nOK\r\n\r\nOK\r\n");
}

TEST_F(Austausch, ResendWithoutLineEndGetsOne)
{
    u.Port.Bei("DATA", {"\r\nERROR\r\n"});
    u.Port.Bei("AT+CPIN?", {"\r\n+CPIN: SIM PIN2\r\n\r\nOK\r\n"});
    u.Port.Bei("AT+CPIN=", {"\r\nOK\r\n"});
    u.Port.Bei("DATA", {"\r\nERROR\r\n"});
    u.Dialoge.Eingaben = {"99"};
    // With false the first send has no line end, so "DATA" runs straight into "AT+CPIN?". The
    // resend still gets "\r\n". Its second ERROR gives Fehler, with no second PIN round.
    EXPECT_FALSE(Befehl_Senden("DATA", false));
    EXPECT_EQ(u.Port.Gesendet, "DATAAT+CPIN?\r\nAT+CPIN=99\r\nDATA\r\n");
    EXPECT_EQ(u.Dialoge.Texte(), QStringList{Fehler});
}

TEST_F(Austausch, WrongPin2)
{
    u.Port.Bei("AT+Z", {"\r\nERROR\r\n"});
    u.Port.Bei("AT+CPIN?", {"\r\n+CPIN: SIM PIN2\r\n\r\nOK\r\n"});
    // The PIN is rejected. That message has no symbol, Fehler follows, and the command is not
    // resent.
    u.Port.Bei("AT+CPIN=", {"\r\n+CME ERROR: 16\r\n"});
    u.Dialoge.Eingaben = {"0000"};
    EXPECT_FALSE(Befehl_Senden("AT+Z", true));
    EXPECT_EQ(u.Dialoge.Texte(), (QStringList{"PIN nicht richtig!", Fehler}));
    EXPECT_EQ(u.Dialoge.Meldungen[0].symbol, Dialoge::Symbol::Keins);
    EXPECT_EQ(u.Port.Gesendet.count("AT+Z"), 1);
}

TEST_F(Austausch, Pin2WithOtherThanDigitsIsNeverSent)
{
    u.Port.Bei("AT+Z", {"\r\nERROR\r\n"});
    u.Port.Bei("AT+CPIN?", {"\r\n+CPIN: SIM PIN2\r\n\r\nOK\r\n"});
    // Input with characters other than digits is refused before anything is written. Only the PIN
    // message appears, with no Fehler after it.
    u.Dialoge.Eingaben = {"12;+CPBW=1"};
    EXPECT_FALSE(Befehl_Senden("AT+Z", true));
    EXPECT_FALSE(u.Port.Gesendet.contains("AT+CPIN="));
    EXPECT_EQ(u.Dialoge.Texte(), QStringList{"PIN nicht richtig!"});
}

TEST_F(Austausch, ResendThatTimesOut)
{
    u.Port.Bei("AT+Z", {"\r\nERROR\r\n"});
    u.Port.Bei("AT+CPIN?", {"\r\n+CPIN: SIM PIN2\r\n\r\nOK\r\n"});
    // The resend of AT+Z is unscripted, so it meets silence and only Timeout is shown.
    u.Port.Bei("AT+CPIN=", {"\r\nOK\r\n"});
    u.Dialoge.Eingaben = {"1234"};
    EXPECT_FALSE(Befehl_Senden("AT+Z", true));
    EXPECT_EQ(u.Dialoge.Texte(), QStringList{Timeout});
}

TEST_F(Austausch, CommandRefusedWhileTheLampIsRed)
{
    bool innerErgebnis = true;
    int polls = 0;
    // This hook runs on every poll of the outer wait. On the third poll it starts a second
    // command, which must be refused with Busy and write nothing, while the outer command still
    // succeeds.
    u.Port.BeiPoll = [&] {
        if (++polls == 3)
            innerErgebnis = Befehl_Senden("AT+INNER", true);
    };
    u.Port.Bei("AT+OUTER", {"", "", "", "\r\nOK\r\n"});
    EXPECT_TRUE(Befehl_Senden("AT+OUTER", true));
    EXPECT_FALSE(innerErgebnis);
    EXPECT_EQ(u.Port.Gesendet, "AT+OUTER\r\n");
    EXPECT_EQ(u.Dialoge.Texte(), QStringList{Busy});
    EXPECT_EQ(u.Dialoge.Meldungen[0].symbol, Dialoge::Symbol::Kritisch);
}

TEST_F(Austausch, MessagesShowWhileTheWindowsAreStillDisabled)
{
    bool gesperrtBeiMeldung = false;
    // The hook records whether the windows are disabled when a message appears. That must be true,
    // and they must be enabled again after the call returns.
    u.Dialoge.BeiMeldung = [&](const DialogeSkript::Meldung_&) { gesperrtBeiMeldung = u.Anzeige.Gesperrt; };
    EXPECT_FALSE(Befehl_Senden("AT", true));
    EXPECT_TRUE(gesperrtBeiMeldung);
    EXPECT_FALSE(u.Anzeige.Gesperrt);
}

TEST_F(Austausch, StaleInputIsDiscardedBeforeTheSend)
{
    // Input queued before any command, as from an unsolicited line. The discard before the send
    // drops it, so Text2 holds only the OK.
    u.Port.Liefern({"\r\nRING\r\n"});
    u.Port.Bei("AT", {"\r\nOK\r\n"});
    EXPECT_TRUE(Befehl_Senden("AT", true));
    EXPECT_EQ(Link().Text2, "\r\nOK\r\n");
}

TEST_F(Austausch, PromptWait)
{
    // Prompt_Senden ends on the "> " prompt rather than on OK, and takes 2 polls here.
    u.Port.Bei("AT+CMGS=23", {"AT+CMGS=23\r", "\r\n> "});
    EXPECT_TRUE(Prompt_Senden("AT+CMGS=23", true));
    EXPECT_EQ(u.Port.Gesendet, "AT+CMGS=23\r\n");
    EXPECT_EQ(u.Yields, 2);  // the prompt wait serves events at every poll, as every wait
    EXPECT_FALSE(u.Anzeige.LampeRot);

    // A CMS ERROR ends the prompt wait with Fehler. An unscripted command then ends with Timeout,
    // which is appended last.
    u.Port.Bei("AT+CMGS=99", {"AT+CMGS=99\r\r\n+CMS ERROR: 304\r\n"});
    EXPECT_FALSE(Prompt_Senden("AT+CMGS=99", true));
    EXPECT_EQ(u.Dialoge.Texte(), QStringList{Fehler});

    EXPECT_FALSE(Prompt_Senden("AT^SBNW=x", true));
    EXPECT_EQ(u.Dialoge.Texte().last(), Timeout);
}

TEST_F(Austausch, UnsolicitedLinesAfterTheEchoKeepNoWaitAlive)
{
    // The phone echoes, then only reports its network every 300 polls.
    QStringList chunks{"AT+B\r\r\n+CREG: 1\r\n"};
    // The result is 20 gaps of 299 empty polls, each followed by a CREG line. Each gap is under
    // 1000, yet the total is still 1001 polls, so these lines restart no count.
    for (int i = 0; i < 20; ++i)
        chunks << QStringList(299, QString()) << "\r\n+CREG: 1\r\n";
    u.Port.Bei("AT+B", chunks);
    EXPECT_FALSE(Befehl_Senden("AT+B", true));
    EXPECT_EQ(u.Port.Polls, 1 + 1000);
    EXPECT_EQ(u.Dialoge.Texte(), QStringList{Timeout});
}

TEST_F(Austausch, TheQuietWaitBeforeACommandServesTheWindows)
{
    // The clock is tied to the poll count, so time moves only when the port is polled.
    Link().Uhr = [this] { return qint64(u.Port.Polls); };
    u.Port.CommPort_Setzen(1);
    ASSERT_TRUE(u.Port.Oeffnen());
    EXPECT_FALSE(Befehl_Senden("AT+A", true));  // a time-out: the next command waits for quiet
    QString gesendet;
    // This zero-delay timer fires only when events are served. It captures "AT+A\r\n", before
    // ATS3? was written, so the wait for quiet served events.
    QTimer::singleShot(0, [&] { gesendet = u.Port.Gesendet; });
    u.Port.Bei("ATS3?\r\n", {"\r\n013\r\n\r\nOK\r\n"});
    u.Port.Bei("AT+B", {"AT+B\r\r\nOK\r\n"});
    EXPECT_TRUE(Befehl_Senden("AT+B", true));
    EXPECT_EQ(gesendet, "AT+A\r\n");
    EXPECT_EQ(u.Port.Gesendet, "AT+A\r\nATS3?\r\nAT+B\r\n");
}

TEST_F(Austausch, BefehlSchreibenRecordsTheCommandForTheResend)
{
    // Befehl_Schreiben appends the line end when writing and records the command without it.
    Befehl_Schreiben("AT^SBNR=vcs,3", true);
    EXPECT_EQ(LetzterBefehl, "AT^SBNR=vcs,3");
    EXPECT_EQ(u.Port.Gesendet, "AT^SBNR=vcs,3\r\n");
}

TEST(Debuglog, WrittenOnlyForExactlyTheDebugArgument)
{
    const QString datei = QDir(Programmordner()).filePath("debug.log");
    // Upper case, an extra argument and no argument each produce no log file.
    for (const QStringList& argumente : {QStringList{"-DEBUG/ALL"}, QStringList{"-debug/all", "x"}, QStringList{}}) {
        QFile::remove(datei);
        // A fresh environment for each argument list.
        LinkUmgebung u;
        Link().Argumente = argumente;
        u.Port.Bei("AT", {"\r\nOK\r\n"});
        Befehl_Senden("AT", true);
        EXPECT_FALSE(QFile::exists(datei)) << argumente.join(' ').toStdString();
    }

    QFile::remove(datei);
    LinkUmgebung u;
    Link().Argumente = {"-debug/all"};
    u.Port.Bei("AT+A", {"A\r\nOK\r\n"});
    u.Port.Bei("AT+B", {"B\r\nOK\r\n"});
    Befehl_Senden("AT+A", true);
    Befehl_Senden("AT+B", true);
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Each reply is logged followed by one extra "\r\n".
    EXPECT_EQ(f.readAll(), QByteArray("A\r\nOK\r\n\r\nB\r\nOK\r\n\r\n"));
}

TEST(Antwort_Bereinigen, KeepsPairsDropsLoneLineBreaks)
{
    QString t = "a\r\r\nb\n\rc";
    // The string is changed in place and returned. "\r\r\n" keeps only the pair "\r\n", and "\n\r"
    // is dropped entirely.
    EXPECT_EQ(Antwort_Bereinigen(t), "a\r\nbc");
    EXPECT_EQ(t, "a\r\nbc");
    t = "abc";
    EXPECT_EQ(Antwort_Bereinigen(t), "abc");
    t = "\n\r";
    EXPECT_EQ(Antwort_Bereinigen(t), "");
    // Code 8 is a letter on the phone, not a line break.
    t = QString("x") + QChar(8) + "y\r\n";
    EXPECT_EQ(Antwort_Bereinigen(t), QString("x") + QChar(8) + "y\r\n");
}

TEST(CPIN_Zustand_Lesen, TheStateAsThePhoneWroteIt)
{
    // The state is the text after "+CPIN: " up to the line end, spaces and hyphens kept. Empty
    // when there is no such line; a lone "\r" also ends a line.
    EXPECT_EQ(CPIN_Zustand_Lesen("AT+CPIN?\r\r\n+CPIN: SIM PIN2\r\n\r\nOK\r\n"), "SIM PIN2");
    EXPECT_EQ(CPIN_Zustand_Lesen("\r\n+CPIN: READY\r\n\r\nOK\r\n"), "READY");
    EXPECT_EQ(CPIN_Zustand_Lesen("\r\n+CPIN: PH-SIM PIN\r\n"), "PH-SIM PIN");
    EXPECT_EQ(CPIN_Zustand_Lesen("\r\nOK\r\n"), "");
    EXPECT_EQ(CPIN_Zustand_Lesen("AT+CPIN?\r\r+CPIN: READY\r\rOK\r"), "READY");
}

TEST(Endergebnis, OnlyCompleteFinalLinesCount)
{
    // A result counts only when its line is complete. "NO ERROR" is no error line, a bare "\n"
    // ends a CMS line, and an OK that does not begin a line is no result.
    EXPECT_EQ(Endergebnis("\r\nOK\r\n"), Ergebnis::Ok);
    EXPECT_EQ(Endergebnis("\r\nOK"), Ergebnis::Keins);
    EXPECT_EQ(Endergebnis("AT+CPBW=1,\"BOOKER\"\r"), Ergebnis::Keins);
    EXPECT_EQ(Endergebnis("\r\n+CME ERROR: 21\r\n"), Ergebnis::Fehler);
    EXPECT_EQ(Endergebnis("\r\n+CMS ERROR: 500\n"), Ergebnis::Fehler);
    EXPECT_EQ(Endergebnis("\r\nERROR\r\n"), Ergebnis::Fehler);
    EXPECT_EQ(Endergebnis("\r\nNO ERROR\r\nOK\r\n"), Ergebnis::Ok);
    EXPECT_EQ(Endergebnis(QString::fromLatin1("\0\0OK\r\n", 6)), Ergebnis::Keins);
}

}  // namespace
