/*
 * Checks the settings store Einstellungen and the text file helper Textdatei. Einstellungen is
 * tested for names that ignore case, byte-for-byte agreement with files Qt's INI format wrote,
 * keeping the old file whole when a write fails, a failure message shown once a run, and the lock
 * shared with other instances, run both with flock() and with flock() failing through OhneFlock.
 * Textdatei is tested for line ends, choosing between Windows-1252 and UTF-8 with or without a
 * byte order mark, converting a file once on append, and leaving a file unchanged when a write
 * fails. Second instances are child processes started through Aufgabe_Starten, each running a task
 * registered with Aufgabe_Eintragen. Tests that point Einstellungen::Datei_Setzen at a temporary
 * file set it back to an empty string at the end, and Fehlermeldung_Zuruecksetzen lets the next
 * failure show its message again.
 */
#include "common/Datei.h"
#include "common/Einstellungen.h"
#include "common/Textdatei.h"
#include "support/Attrappen.h"
#include "support/OhneFlock.h"
#include "support/Testdateien.h"
#include "support/Zweitprozess.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QSettings>
#include <QSysInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <ctime>
#include <optional>
#include <tuple>
#include <gtest/gtest.h>
#include <unistd.h>
#include <utime.h>

// A second save that names the key in other letter cases replaces the value but keeps the first
// spelling in the file, so "SMSLOGfile=/y.txt" is present and "smslogfile" is not. A missing key
// gives the default, and Loeschen works with any case.
TEST(Einstellungen, NamesCompareWithoutCaseAndSavesReachTheDisk)
{
    Einstellungen::Speichern("Options", "SMSLOGfile", "/x/log.txt");
    EXPECT_EQ(Einstellungen::Lesen("OPTIONS", "SMSLOGFILE", "d"), "/x/log.txt");
    Einstellungen::Speichern("options", "smslogfile", "/y.txt");
    EXPECT_EQ(Einstellungen::Lesen("Options", "SMSLOGfile"), "/y.txt");

    QFile f(Einstellungen::Datei());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray inhalt = f.readAll();
    EXPECT_TRUE(inhalt.contains("SMSLOGfile=/y.txt"));
    EXPECT_FALSE(inhalt.contains("smslogfile"));

    EXPECT_EQ(Einstellungen::Lesen("Options", "fehlt", "vorgabe"), "vorgabe");
    Einstellungen::Loeschen("OPTIONS", "smslogFILE");
    EXPECT_EQ(Einstellungen::Lesen("Options", "SMSLOGfile", "weg"), "weg");
}

TEST(Einstellungen, Conversions)
{
    // "0" and "false" read as false; "1", "5" and "True" read as true.
    for (auto [text, wert] : {std::pair{"0", false}, {"1", true}, {"5", true}, {"True", true}, {"false", false}}) {
        Einstellungen::Speichern("Options", "tbROT", text);
        // The default passed is the opposite of the expected value, so a pass proves the text was
        // parsed rather than defaulted.
        EXPECT_EQ(Einstellungen::Wahrheit_Lesen("Options", "tbROT", !wert), wert) << text;
    }
    Einstellungen::Speichern("Options", "tbROT", "ja");
    EXPECT_TRUE(Einstellungen::Wahrheit_Lesen("Options", "tbROT", true));
    Einstellungen::Speichern("Options", "Timeoutzeit", "abc");
    // Text that is not a number gives the default (7500); "12000" reads as 12000.
    EXPECT_EQ(Einstellungen::Zahl_Lesen("Options", "Timeoutzeit", 7500), 7500);
    Einstellungen::Speichern("Options", "Timeoutzeit", "12000");
    EXPECT_EQ(Einstellungen::Zahl_Lesen("Options", "Timeoutzeit", 7500), 12000);
}

TEST(Einstellungen, AFullDiskKeepsTheOldFileWholeAndIsToldOnceARun)
{
    // Starts with no file and a reset message flag, so the failure below is told.
    QFile::remove(Einstellungen::Datei());
    Einstellungen::Fehlermeldung_Zuruecksetzen();
    DialogeSkript dialoge;
    // 8 ports, 30 × 4 window keys and ComPort make 129 keys, so half the file's size cannot hold a
    // rewrite of it.
    for (int n = 1; n <= 8; ++n)
        Einstellungen::Speichern("Ports", QStringLiteral("COM%1").arg(n), QStringLiteral("/dev/ttyUSB%1").arg(n));
    for (int n = 1; n <= 30; ++n)
        for (const char* kante : {"X", "Y", "W", "H"})
            Einstellungen::Speichern("Windows", QStringLiteral("Form%1").arg(n) + kante, QString::number(n * 100));
    Einstellungen::Speichern("Settings", "ComPort", "1");
    const QByteArray vorher = Datei_Lesen(Einstellungen::Datei());
    {
        Dateigrenze voll(vorher.size() / 2);
        // Both saves fail while the limit lasts, yet afterwards the file has its old bytes, the
        // old values read back and only one critical message was shown for the two failures.
        EXPECT_FALSE(Einstellungen::Speichern("Options", "Timeoutzeit", "12000"));
        EXPECT_FALSE(Einstellungen::Speichern("Settings", "ComPort", "2"));
    }
    EXPECT_EQ(Datei_Lesen(Einstellungen::Datei()), vorher);
    EXPECT_EQ(Einstellungen::Lesen("Settings", "ComPort"), "1");
    EXPECT_EQ(Einstellungen::Lesen("Ports", "COM8"), "/dev/ttyUSB8");
    ASSERT_EQ(dialoge.Texte(), QStringList{"Die Datei konnte nicht geschrieben werden!"});
    EXPECT_EQ(dialoge.Meldungen[0].symbol, Dialoge::Symbol::Kritisch);
    // No temporary copy is left next to the file: ORX2000.ini is the only name matching ORX2000*.
    EXPECT_EQ(QDir(QFileInfo(Einstellungen::Datei()).path()).entryList({"ORX2000*"}, QDir::Files),
              QStringList{"ORX2000.ini"});

    // With the limit gone, a save succeeds again and adds no second message.
    EXPECT_TRUE(Einstellungen::Speichern("Settings", "ComPort", "2"));
    EXPECT_EQ(Einstellungen::Lesen("Settings", "ComPort"), "2");
    EXPECT_EQ(dialoge.Meldungen.size(), 1u);
    Einstellungen::Fehlermeldung_Zuruecksetzen();
}

// Files that Qt's INI format wrote for earlier versions read the same, and a save writes what it wrote.
TEST(Einstellungen, AFileOfEarlierVersionsReadsAndRewritesByteForByte)
{
    // Values with umlauts, quotes, a backslash, spaces at both ends, a key containing a space, a
    // character outside the BMP, a negative number, and a key without a section, which Qt files
    // under [General].
    const std::vector<std::pair<QString, QString>> werte{
        {"Config/PATH7", QStringLiteral("/home/jörg/Meine Dateien/Sicherung (lokal) vom 09.12.2026.orx")},
        {"Options/SMSLOGfile", QStringLiteral("/home/jörg/Größe, neu; a=b \\ \"zitat\".txt")},
        {"Options/DIESESTBAUTOLOAD", QStringLiteral(" /führend/und hinten ")},
        {"Options/SMS SC", "1"},
        {"Settings/PATHforBMPs", QStringLiteral("@Bilder/€ 中\U0001F600")},
        {"Windows/Form1X", "-120"},
        {"Ports/COM1", "/dev/ttyUSB0"},
        {"General/x", "1"},
        {"Wurzel", "\t\x01"},
    };
    QTemporaryDir ordner;
    const QString alt = ordner.filePath("alt.ini");
    {
        // Qt itself writes the reference file; the braces end the QSettings object so the file is
        // written before it is read.
        QSettings qt(alt, QSettings::IniFormat);
        for (const auto& [schluessel, wert] : werte)
            qt.setValue(schluessel, wert);
    }
    const QByteArray datei = Datei_Lesen(alt);
    ASSERT_TRUE(datei.startsWith("[General]\nWurzel="));
    // In the reference bytes, Qt quotes a value with spaces at its ends, writes ü as raw UTF-8
    // bytes and escapes the space in "SMS SC" as %20.
    ASSERT_TRUE(datei.contains("\n[Options]\nDIESESTBAUTOLOAD=\" /f\xC3\xBChrend/und hinten \"\nSMS%20SC=1\n"));

    const QString pfad = ordner.filePath("ORX2000.ini");
    Datei_Anlegen(pfad, datei);
    Einstellungen::Datei_Setzen(pfad);
    // Only keys with a section are looked up, with the section upper-cased and the key
    // lower-cased, so each lookup must ignore case. "Wurzel" has no slash and is skipped.
    for (const auto& [schluessel, wert] : werte) {
        const qsizetype strich = schluessel.indexOf('/');
        if (strich > 0) {
            EXPECT_EQ(Einstellungen::Lesen(schluessel.left(strich).toUpper(), schluessel.mid(strich + 1).toLower()),
                      wert);
        }
    }
    // Changed and changed back: the file is what Qt wrote.
    for (const auto& [schluessel, wert] : werte) {
        const qsizetype strich = schluessel.indexOf('/');
        if (strich < 0)
            continue;
        // Saving "neu" and then the old value must give back exactly Qt's bytes after every key.
        ASSERT_TRUE(Einstellungen::Speichern(schluessel.left(strich), schluessel.mid(strich + 1), "neu"));
        ASSERT_TRUE(Einstellungen::Speichern(schluessel.left(strich), schluessel.mid(strich + 1), wert));
        EXPECT_EQ(Datei_Lesen(pfad), datei) << schluessel.toStdString();
    }
    // A new key and a removed one land where Qt puts them.
    {
        // The same new key and removal are made by Qt on its copy and by Einstellungen with other
        // letter cases, and both files must come out equal.
        QSettings qt(alt, QSettings::IniFormat);
        qt.setValue("Options/LOKTBAUTOLADEN", "0");
        qt.remove("Ports/COM1");
    }
    Einstellungen::Speichern("options", "LOKTBAUTOLADEN", "0");
    Einstellungen::Loeschen("PORTS", "com1");
    EXPECT_EQ(Datei_Lesen(pfad), Datei_Lesen(alt));
    // An empty path sets the store back to its usual file.
    Einstellungen::Datei_Setzen(QString());
}

// Another instance saving 100 keys of its own and appending 100 lines; it says when it begins.
static const bool ZweiteSchreibt = Aufgabe_Eintragen("schreiben", [](const QStringList& argumente) {
    // Only DialogeSkript is set up before the task writes, so any failure message it triggers goes
    // there.
    DialogeSkript dialoge;
    Einstellungen::Datei_Setzen(argumente.at(0));
    // "los" is flushed before any write, so the parent's waitForReadyRead returns once this
    // instance is about to start.
    std::fputs("los\n", stdout);
    std::fflush(stdout);
    for (int i = 0; i < 100; ++i)
        if (!Einstellungen::Speichern("Zweite", QStringLiteral("Wert%1").arg(i), QString::number(i)) ||
            !Textdatei::Anhaengen(argumente.at(1), {QStringLiteral("zweite %1 ä").arg(i)}))
            return 1;
    return 0;
});

// Also where flock() fails, as on network and FUSE file systems.
TEST(Dateisperre, TwoInstancesSavingAndAppendingAtOnceLoseNothing)
{
    // Every round runs twice, the second time with OhneFlock active for the round only, through
    // the optional's scope.
    for (const bool mitFlock : {true, false}) {
        std::optional<OhneFlock> ohne;
        if (!mitFlock)
            ohne.emplace();
        QTemporaryDir ordner;
        const QString pfad = ordner.filePath("ORX2000.ini");
        const QString log = ordner.filePath("debug.log");
        // The log starts as one Windows-1252 line, so the first append of the parent process
        // converts the file while the child is appending.
        Datei_Anlegen(log, "Gr\xFC\xDF\x65\r\n");
        Einstellungen::Datei_Setzen(pfad);
        DialogeSkript dialoge;
        QProcess zweite;
        Aufgabe_Starten(zweite, "schreiben", {pfad, log});
        ASSERT_TRUE(zweite.waitForReadyRead(10000));
        for (int i = 0; i < 100; ++i) {
            ASSERT_TRUE(Einstellungen::Speichern("Erste", QStringLiteral("Wert%1").arg(i), QString::number(i)));
            // The first line turns the log into UTF-8 while the other instance appends.
            ASSERT_TRUE(Textdatei::Anhaengen(log, {i == 0 ? QStringLiteral("ΩΔ") : QStringLiteral("erste %1").arg(i)}));
        }
        ASSERT_TRUE(zweite.waitForFinished(30000));
        EXPECT_EQ(zweite.exitCode(), 0);
        // 100 keys per instance in two sections must give 200 kept values. The log must hold 1 +
        // 100 + 100 = 201 lines.
        int behalten = 0;
        for (int i = 0; i < 100; ++i)
            for (const char* sektion : {"Erste", "Zweite"})
                behalten += Einstellungen::Lesen(sektion, QStringLiteral("Wert%1").arg(i)) == QString::number(i);
        EXPECT_EQ(behalten, 200) << mitFlock;
        const QStringList zeilen = *Textdatei::Lesen(log);
        EXPECT_EQ(zeilen.size(), 201) << mitFlock;
        for (int i = 0; i < 100; ++i)
            EXPECT_TRUE(zeilen.contains(QStringLiteral("zweite %1 ä").arg(i))) << mitFlock << i;
    }
    Einstellungen::Datei_Setzen(QString());
}

// A lock held by a Dateisperre in this process makes the save fail with the message and leaves the
// file's bytes as they were.
TEST(Einstellungen, ALockHeldElsewhereFailsTheSaveAndIsTold)
{
    QTemporaryDir ordner;
    const QString pfad = ordner.filePath("ORX2000.ini");
    Einstellungen::Datei_Setzen(pfad);
    Einstellungen::Fehlermeldung_Zuruecksetzen();
    ASSERT_TRUE(Einstellungen::Speichern("Settings", "ComPort", "1"));
    const QByteArray vorher = Datei_Lesen(pfad);
    DialogeSkript dialoge;
    {
        // The lock is held only inside this scope, so the checks after it run unlocked.
        const Dateisperre andere(pfad);
        ASSERT_TRUE(andere.Gesperrt());
        EXPECT_FALSE(Einstellungen::Speichern("Settings", "ComPort", "2"));
    }
    EXPECT_EQ(Datei_Lesen(pfad), vorher);
    EXPECT_EQ(dialoge.Texte(), QStringList{"Die Datei konnte nicht geschrieben werden!"});
    Einstellungen::Fehlermeldung_Zuruecksetzen();
    Einstellungen::Datei_Setzen(QString());
}

// Qt reads the keys under such a section, but writes them back under other names.
TEST(Einstellungen, AHandWrittenSectionQtCannotWriteBackDoesNotStopSaves)
{
    QTemporaryDir ordner;
    const QString pfad = ordner.filePath("ORX2000.ini");
    Einstellungen::Datei_Setzen(pfad);
    DialogeSkript dialoge;
    // For each of the three hand-written sections, a save to [Settings] must succeed and read back
    // "2", with no message at all.
    for (const char* sektion : {"[]", "[ ]", "[/]"}) {
        Datei_Anlegen(pfad, QByteArray(sektion) + "\r\nFarbe=blau\r\n[Settings]\r\nComPort=1\r\n");
        EXPECT_TRUE(Einstellungen::Speichern("Settings", "ComPort", "2")) << sektion;
        EXPECT_EQ(Einstellungen::Lesen("Settings", "ComPort"), "2") << sektion;
    }
    EXPECT_EQ(dialoge.Texte(), QStringList{});
    Einstellungen::Fehlermeldung_Zuruecksetzen();
    Einstellungen::Datei_Setzen(QString());
}

// Another instance holding a file's lock until it is killed.
static const bool ZweiteSperrt = Aufgabe_Eintragen("sperren", [](const QStringList& argumente) {
    // The lock is held until the process is killed; "gesperrt" or "frei" tells the parent whether
    // the lock was taken.
    const Dateisperre sperre(argumente.at(0));
    std::fputs(sperre.Gesperrt() ? "gesperrt\n" : "frei\n", stdout);
    std::fflush(stdout);
    // pause() waits for a signal, so only the kill ends the task and the return is never reached.
    for (;;)
        pause();
    return 0;
});

// After the holder is killed, the save must take the lock over in under 3000 ms, with and without
// flock().
TEST(Dateisperre, TheLockOfAKilledInstanceIsTakenOverWithinTheWait)
{
    QTemporaryDir ordner;
    const QString pfad = ordner.filePath("ORX2000.ini");
    Einstellungen::Datei_Setzen(pfad);
    DialogeSkript dialoge;
    // Without flock() Qt does not take it over itself.
    for (const bool mitFlock : {true, false}) {
        std::optional<OhneFlock> ohne;
        if (!mitFlock)
            ohne.emplace();
        QProcess zweite;
        Aufgabe_Starten(zweite, "sperren", {pfad});
        ASSERT_TRUE(zweite.waitForReadyRead(10000));
        ASSERT_EQ(zweite.readAll(), "gesperrt\n");
        zweite.kill();
        ASSERT_TRUE(zweite.waitForFinished(10000));
        // Each round writes its own value, so the second round's read proves its own save landed.
        const QString wert = mitFlock ? "1" : "2";
        QElapsedTimer uhr;
        uhr.start();
        EXPECT_TRUE(Einstellungen::Speichern("Settings", "ComPort", wert)) << mitFlock;
        EXPECT_LT(uhr.elapsed(), 3000) << mitFlock;
        EXPECT_EQ(Einstellungen::Lesen("Settings", "ComPort"), wert) << mitFlock;
    }
    EXPECT_EQ(dialoge.Texte(), QStringList{});
    Einstellungen::Fehlermeldung_Zuruecksetzen();
    Einstellungen::Datei_Setzen(QString());
}

namespace {

// Sets the file's modification time back by the given seconds. Opening ReadWrite creates the file
// if it does not exist yet.
void Alt_Machen(const QString& pfad, int sekunden)
{
    QFile f(pfad);
    f.open(QIODevice::ReadWrite);
    f.setFileTime(QDateTime::currentDateTime().addSecs(-sekunden), QFileDevice::FileModificationTime);
}

// A lock file as Qt writes it (process, program, machine name), written the given seconds ago.
void Sperre_Hinterlassen(const QString& pfad, const QByteArray& inhalt, int alter = 0)
{
    Datei_Anlegen(pfad, inhalt);
    Alt_Machen(pfad, alter);
}

// Three lines: the process id, this program's file name and a machine name, which defaults to this
// machine.
QByteArray Sperrinhalt(qint64 pid, const QString& rechner = QSysInfo::machineHostName())
{
    return QByteArray::number(pid) + '\n' + QFileInfo(QCoreApplication::applicationFilePath()).fileName().toUtf8() +
           '\n' + rechner.toUtf8() + '\n';
}

}  // namespace

// Left by a kill at any moment, or on a machine started again since: the next write takes such a
// lock over at once, without flock() too.
TEST(Dateisperre, ALockWhoseHolderIsGoneIsTakenOverWithinTheWait)
{
    QTemporaryDir ordner;
    const QString pfad = ordner.filePath("ORX2000.ini");
    const QString log = ordner.filePath("SMSLOG.TXT");
    Einstellungen::Datei_Setzen(pfad);
    DialogeSkript dialoge;
    // "sleep" gives a process id that is alive but belongs to another program.
    QProcess anderes;  // a live process of another program
    anderes.start("sleep", {"30"});
    ASSERT_TRUE(anderes.waitForStarted());
    QProcess beendet;
    beendet.start("sleep", {"30"});
    ASSERT_TRUE(beendet.waitForStarted());
    // The id of a process that was killed and waited for, so no process of that id is running when
    // the cases are checked.
    const qint64 fort = beendet.processId();
    beendet.kill();
    ASSERT_TRUE(beendet.waitForFinished());
    QTemporaryDir anderer;
    // A live instance of this program whose lock is on another file, so its id points to a holder
    // that does not hold these files.
    QProcess instanz;  // an instance of this program that holds another file
    Aufgabe_Starten(instanz, "sperren", {anderer.filePath("andere.txt")});
    ASSERT_TRUE(instanz.waitForReadyRead(10000));

    // The third value is the age in seconds given to Alt_Machen: the empty file, the other machine
    // and the live instance are 5 s old, the others new.
    const std::vector<std::tuple<const char*, QByteArray, int>> faelle{
        {"leer", QByteArray(), 5},
        {"anderes Programm", Sperrinhalt(anderes.processId()), 0},
        {"anderer Rechner", Sperrinhalt(instanz.processId(), "anderswo"), 5},
        {"Waechter", Sperrinhalt(fort), 0},
        {"Instanz", Sperrinhalt(instanz.processId()), 5},
    };
    for (const bool mitFlock : {true, false}) {
        std::optional<OhneFlock> ohne;
        if (!mitFlock)
            ohne.emplace();
        int wert = 0;
        for (const auto& [fall, inhalt, alter] : faelle) {
            // Only flock() tells whether a live instance of the program still holds the lock.
            if (!mitFlock && std::string(fall) == "Instanz")
                continue;
            for (const QString& datei : {pfad, log}) {
                Sperre_Hinterlassen(datei + ".lock", inhalt, alter);
                // A kill during each removal leaves one more removal guard.
                if (std::string(fall) == "Waechter")
                    for (const char* waechter : {".lock.rmlock", ".lock.rmlock.rmlock"})
                        Sperre_Hinterlassen(datei + waechter, Sperrinhalt(instanz.processId()), 5);
            }
            QElapsedTimer uhr;
            uhr.start();
            // ++wert gives each case a new value, 1 to 5 with flock() and 1 to 4 without, so the
            // read-back shows this case's own save.
            EXPECT_TRUE(Einstellungen::Speichern("Settings", "ComPort", QString::number(++wert))) << fall << mitFlock;
            EXPECT_TRUE(Textdatei::Anhaengen(log, {fall})) << fall << mitFlock;
            EXPECT_LT(uhr.elapsed(), 3000) << fall << mitFlock;
            EXPECT_EQ(Einstellungen::Lesen("Settings", "ComPort"), QString::number(wert)) << fall << mitFlock;
            // value_or and value(size - 1) give an empty list or string instead of failing when
            // the log is missing or empty.
            const QStringList zeilen = Textdatei::Lesen(log).value_or(QStringList());
            EXPECT_EQ(zeilen.value(zeilen.size() - 1), fall) << mitFlock;
            const QStringList sperren = QDir(ordner.path()).entryList({"*.lock*"}, QDir::Files | QDir::Hidden);
            // The joined names are compared with an empty string, so a failure prints the leftover
            // lock files.
            EXPECT_EQ(sperren.join(' ').toStdString(), "") << fall << mitFlock;
        }
    }
    EXPECT_EQ(dialoge.Texte(), QStringList{});
    anderes.kill();
    instanz.kill();
    anderes.waitForFinished();
    instanz.waitForFinished();
    Einstellungen::Datei_Setzen(QString());
}

// However old its lock, another instance that holds it keeps it: the save waits and fails.
TEST(Dateisperre, ALockHeldByALiveInstanceIsNeverTakenOver)
{
    QTemporaryDir ordner;
    const QString pfad = ordner.filePath("ORX2000.ini");
    Einstellungen::Datei_Setzen(pfad);
    DialogeSkript dialoge;
    for (const bool mitFlock : {true, false}) {
        std::optional<OhneFlock> ohne;
        if (!mitFlock)
            ohne.emplace();
        // Reset each round, so each round shows its own message, two in total.
        Einstellungen::Fehlermeldung_Zuruecksetzen();
        QProcess zweite;
        Aufgabe_Starten(zweite, "sperren", {pfad});
        ASSERT_TRUE(zweite.waitForReadyRead(10000));
        ASSERT_EQ(zweite.readAll(), "gesperrt\n");
        // Aging the lock by 60 s makes sure its age alone does not lead to a takeover.
        Alt_Machen(pfad + ".lock", 60);
        EXPECT_FALSE(Einstellungen::Speichern("Settings", "ComPort", "1")) << mitFlock;
        EXPECT_FALSE(QFile::exists(pfad)) << mitFlock;
        zweite.kill();
        zweite.waitForFinished();
        // The killed holder's lock file is removed, so the next round starts without it.
        QFile::remove(pfad + ".lock");
    }
    EXPECT_EQ(dialoge.Texte(), QStringList(2, "Die Datei konnte nicht geschrieben werden!"));
    Einstellungen::Fehlermeldung_Zuruecksetzen();
    Einstellungen::Datei_Setzen(QString());
}

// Written by hand in the code page the Windows program used.
TEST(Einstellungen, AWindows1252FileKeepsItsUmlautsThroughASave)
{
    QTemporaryDir ordner;
    const QString pfad = ordner.filePath("ORX2000.ini");
    Datei_Anlegen(pfad, "[Kunde]\r\nName=M\xFCller\r\n");
    Einstellungen::Datei_Setzen(pfad);
    EXPECT_EQ(Einstellungen::Lesen("Kunde", "Name"), QStringLiteral("Müller"));
    ASSERT_TRUE(Einstellungen::Speichern("Settings", "ComPort", "1"));
    EXPECT_TRUE(Datei_Lesen(pfad).contains("Name=M\xC3\xBCller\n"));
    EXPECT_EQ(Einstellungen::Lesen("Kunde", "Name"), QStringLiteral("Müller"));
    Einstellungen::Datei_Setzen(QString());
}

// A hidden copy directory two minutes old is left next to the file, and TMPDIR names a regular
// file instead of a folder.
TEST(Einstellungen, NoTemporaryFolderIsNeeded)
{
    QTemporaryDir ordner;
    const QString pfad = ordner.filePath("ORX2000.ini");
    Datei_Anlegen(pfad, "[Settings]\r\nComPort=7\r\n");
    // Copies beside the file that a kill left behind go with a save.
    QDir(ordner.path()).mkdir(".ORX2000.ini-AbCdEf");
    const utimbuf frueher{std::time(nullptr) - 120, std::time(nullptr) - 120};
    ASSERT_EQ(utime(ordner.filePath(".ORX2000.ini-AbCdEf").toLocal8Bit().constData(), &frueher), 0);
    Einstellungen::Datei_Setzen(pfad);
    DialogeSkript dialoge;
    const QByteArray temp = qgetenv("TMPDIR");
    // A file where the folder should be: not even root can write there.
    const QString keinOrdner = ordner.filePath("kein Ordner");
    Datei_Anlegen(keinOrdner, "x");
    qputenv("TMPDIR", keinOrdner.toLocal8Bit());
    EXPECT_EQ(Einstellungen::Lesen("Settings", "ComPort"), "7");
    // Reading and saving must still work with that TMPDIR and show no message.
    EXPECT_TRUE(Einstellungen::Speichern("Settings", "ComPort", "8"));
    EXPECT_EQ(Einstellungen::Lesen("Settings", "ComPort"), "8");
    // TMPDIR is restored, or unset if it was unset before the test.
    temp.isNull() ? qunsetenv("TMPDIR") : qputenv("TMPDIR", temp);
    EXPECT_EQ(dialoge.Texte(), QStringList{});
    // Afterwards the folder holds only the two entries it should: the leftover copy is gone and
    // nothing new was created.
    EXPECT_EQ(QDir(ordner.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              (QStringList{"kein Ordner", "ORX2000.ini"}));
    Einstellungen::Fehlermeldung_Zuruecksetzen();
    Einstellungen::Datei_Setzen(QString());
}

TEST(Textdatei, ReadsEveryLineEndAndWritesCrLf)
{
    // CRLF, LF and a lone CR each end a line. A final line end adds no empty line, and empty text
    // gives no lines.
    EXPECT_EQ(Textdatei::Zeilen("a\r\nb\nc\rd"), (QStringList{"a", "b", "c", "d"}));
    EXPECT_EQ(Textdatei::Zeilen("a\r\n\r\nb\r\n"), (QStringList{"a", "", "b"}));
    EXPECT_EQ(Textdatei::Zeilen(""), QStringList{});

    QTemporaryDir dir;
    const QString pfad = dir.filePath("t.txt");
    ASSERT_TRUE(Textdatei::Schreiben(pfad, {QStringLiteral("Müller"), ""}));
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // By default a line is written one byte per character in Windows-1252, and each line ends in
    // CRLF.
    EXPECT_EQ(f.readAll(), QByteArray("M\xfcller\r\n\r\n"));
    f.close();
    ASSERT_TRUE(Textdatei::Anhaengen(pfad, {"x"}));
    EXPECT_EQ(*Textdatei::Lesen(pfad), (QStringList{QStringLiteral("Müller"), "", "x"}));
    // A missing file reads as no value, not as an empty list, and Schreiben fails where the folder
    // does not exist.
    EXPECT_FALSE(Textdatei::Lesen(dir.filePath("fehlt")).has_value());
    EXPECT_FALSE(Textdatei::Schreiben(dir.filePath("kein/ordner/x.txt"), {"x"}));
}

// Edited by hand, or the old program stopped in the middle of a line.
TEST(Textdatei, AnAppendToAFileWithoutAFinalLineEndStartsOnALineOfItsOwn)
{
    QTemporaryDir dir;
    const QString pfad = dir.filePath("SMSLOG.TXT");
    const QByteArray alt = "01.03.2001\t+4917\tM\xFCller\r\n01.03.2001\t+4917\tHallo";
    Datei_Anlegen(pfad, alt);
    ASSERT_TRUE(Textdatei::Anhaengen(pfad, {"02.03.2001\t+4917\tTsch\u00fcss"}));
    // The old last line gets its CRLF before the new line is added, so neither line is joined to
    // the other.
    EXPECT_EQ(Datei_Lesen(pfad), alt + "\r\n02.03.2001\t+4917\tTsch\xFCss\r\n");
}

// A line of Sperrdatei_Platz characters does not fit under the limit. Both Schreiben and Anhaengen
// fail, the old bytes stay, and no other file is left in the folder.
TEST(Textdatei, AFullDiskKeepsTheOldFileAndFails)
{
    QTemporaryDir dir;
    const QString pfad = dir.filePath("t.txt");
    Datei_Anlegen(pfad, "alt\r\n");
    const QString zuLang(Sperrdatei_Platz, QLatin1Char('x'));
    {
        Dateigrenze voll(Sperrdatei_Platz);
        EXPECT_FALSE(Textdatei::Schreiben(pfad, {zuLang}));
        EXPECT_EQ(Datei_Lesen(pfad), "alt\r\n");
        EXPECT_FALSE(Textdatei::Anhaengen(pfad, {zuLang}));
    }
    EXPECT_EQ(Datei_Lesen(pfad), "alt\r\n");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"t.txt"});
}

TEST(Textdatei, AnAppendGoesOnInTheFilesOwnEncodingANewFileInTheOneAskedFor)
{
    QTemporaryDir dir;
    const QString pfad = dir.filePath("neu.txt");
    // A file that does not exist yet takes the encoding asked for, so the first append writes the
    // UTF-8 mark and the next one, without an encoding, goes on in UTF-8.
    EXPECT_EQ(Textdatei::Dateikodierung(pfad, Textdatei::Kodierung::Utf8), Textdatei::Kodierung::Utf8);
    ASSERT_TRUE(Textdatei::Anhaengen(pfad, {QStringLiteral("ü")}, Textdatei::Kodierung::Utf8));
    ASSERT_TRUE(Textdatei::Anhaengen(pfad, {QStringLiteral("ä")}));
    EXPECT_EQ(Datei_Lesen(pfad), "\xEF\xBB\xBF\xC3\xBC\r\n\xC3\xA4\r\n");
    Datei_Anlegen(pfad, "x\r\n");
    // An existing single-byte file keeps its own encoding even when UTF-8 is asked for.
    ASSERT_TRUE(Textdatei::Anhaengen(pfad, {QStringLiteral("ü")}, Textdatei::Kodierung::Utf8));
    EXPECT_EQ(Datei_Lesen(pfad), "x\r\n\xFC\r\n");
}

TEST(Textdatei, Utf8WithoutTheMarkStaysSoAndNoCharacterBecomesAQuestionMark)
{
    using K = Textdatei::Kodierung;
    QTemporaryDir dir;
    const QString pfad = dir.filePath("t.txt");
    // Valid UTF-8 with a character beyond ASCII is UTF-8; Windows-1252 text, ASCII and a cut
    // sequence are not.
    const QByteArray ohne = QStringLiteral("Старое äöü €\r\n").toUtf8();
    // Examples of Erkennen: Cyrillic and umlauts in UTF-8 give Utf8OhneMarke; the Windows-1252
    // bytes, pure ASCII and a cut-off sequence give Ansi.
    EXPECT_EQ(Textdatei::Erkennen(ohne), K::Utf8OhneMarke);
    EXPECT_EQ(Textdatei::Erkennen("Gr\xFC\xDF\x65\r\n"), K::Ansi);
    EXPECT_EQ(Textdatei::Erkennen("abc"), K::Ansi);
    EXPECT_EQ(Textdatei::Erkennen("ab\xC3"), K::Ansi);
    Datei_Anlegen(pfad, ohne);
    K gefunden = K::Ansi;
    // Lesen reports the encoding it found through the last argument, even though Ansi was passed
    // as the guess.
    EXPECT_EQ(*Textdatei::Lesen(pfad, K::Ansi, &gefunden), QStringList{QStringLiteral("Старое äöü €")});
    EXPECT_EQ(gefunden, K::Utf8OhneMarke);
    ASSERT_TRUE(Textdatei::Anhaengen(pfad, {QStringLiteral("ü")}));
    EXPECT_EQ(Datei_Lesen(pfad), ohne + "\xC3\xBC\r\n");
    // Passing Dateikodierung(pfad) keeps a rewrite in UTF-8 without the mark.
    ASSERT_TRUE(Textdatei::Schreiben(pfad, {QStringLiteral("ß")}, Textdatei::Dateikodierung(pfad)));
    EXPECT_EQ(Datei_Lesen(pfad), "\xC3\x9F\r\n");

    // Text that Windows-1252 cannot hold is written as UTF-8 with the mark, text that fits as before.
    ASSERT_TRUE(Textdatei::Schreiben(pfad, {QStringLiteral("ΔΩ neu")}));
    EXPECT_EQ(Datei_Lesen(pfad), "\xEF\xBB\xBF" + QStringLiteral("ΔΩ neu\r\n").toUtf8());
    ASSERT_TRUE(Textdatei::Schreiben(pfad, {QStringLiteral("Köln €")}));
    EXPECT_EQ(Datei_Lesen(pfad), "K\xF6ln \x80\r\n");
    // An append converts a Windows-1252 file once, whole.
    ASSERT_TRUE(Textdatei::Anhaengen(pfad, {QStringLiteral("ΩΔ")}));
    EXPECT_EQ(Datei_Lesen(pfad), "\xEF\xBB\xBF" + QStringLiteral("Köln €\r\nΩΔ\r\n").toUtf8());
}

TEST(Textdatei, CodePageBytesThatWouldReadAsUtf8AreWrittenAsUtf8WithTheMark)
{
    // "ß…" and "ß“" are DF 85 and DF 93 in Windows-1252: valid UTF-8 as well.
    QTemporaryDir dir;
    const QString pfad = dir.filePath("t.txt");
    const QStringList vorlagen{"Bin gleich da", QStringLiteral("Viel Spaß…")};
    ASSERT_TRUE(Textdatei::Schreiben(pfad, vorlagen));
    EXPECT_EQ(*Textdatei::Lesen(pfad), vorlagen);
    ASSERT_TRUE(Textdatei::Schreiben(pfad, {QStringLiteral("Gruß“")}));
    EXPECT_EQ(*Textdatei::Lesen(pfad), QStringList{QStringLiteral("Gruß“")});

    // An append to an ASCII log converts it once; later lines go on in UTF-8.
    Datei_Anlegen(pfad, "alt\r\n");
    // The first append converts the ASCII log to UTF-8 with the mark, and the second goes on in
    // UTF-8.
    ASSERT_TRUE(Textdatei::Anhaengen(pfad, {QStringLiteral("Viel Spaß…")}));
    ASSERT_TRUE(Textdatei::Anhaengen(pfad, {QStringLiteral("Gruß“")}));
    EXPECT_EQ(Datei_Lesen(pfad), "\xEF\xBB\xBF" + QStringLiteral("alt\r\nViel Spaß…\r\nGruß“\r\n").toUtf8());
}

TEST(Textdatei, AnAppendToAWindowsFileThatStillReadsBackStaysWindows1252)
{
    // "ß…" alone is DF 85, valid UTF-8; behind "Müller" the file reads as Windows-1252.
    QTemporaryDir dir;
    const QString pfad = dir.filePath("SMSLOG.TXT");
    Datei_Anlegen(pfad, "M\xFCller\r\n");
    ASSERT_TRUE(Textdatei::Anhaengen(pfad, {QStringLiteral("Viel Spaß…")}));
    // The file still reads back as Windows-1252 after the append, so the new line is written in
    // Windows-1252 too.
    EXPECT_EQ(Datei_Lesen(pfad), "M\xFCller\r\nViel Spa\xDF\x85\r\n");
    EXPECT_EQ(*Textdatei::Lesen(pfad), (QStringList{QStringLiteral("Müller"), QStringLiteral("Viel Spaß…")}));
}

TEST(Textdatei, AFailedAppendLeavesTheFileByteForByte)
{
    QTemporaryDir dir;
    const QString pfad = dir.filePath("t.txt");
    const QByteArray alt = QStringLiteral("Привет\r\n").repeated(12).toUtf8();
    // The file must be at least Sperrdatei_Platz bytes long.
    ASSERT_GE(alt.size(), Sperrdatei_Platz);
    Datei_Anlegen(pfad, alt);
    {
        // Three bytes of room are too few for the new line, and the append fails instead of
        // writing part of it. A new file that does not fit is not created at all.
        Dateigrenze grenze(alt.size() + 3);
        // The cut would have split the second character.
        EXPECT_FALSE(Textdatei::Anhaengen(pfad, {QStringLiteral("мир")}));
        EXPECT_FALSE(Textdatei::Anhaengen(dir.filePath("neu.txt"), {QString(alt.size() + 3, QLatin1Char('x'))}));
    }
    EXPECT_EQ(Datei_Lesen(pfad), alt);
    EXPECT_FALSE(QFile::exists(dir.filePath("neu.txt")));
}

// Another instance appending 3,000 Windows-1252 lines; it says when half of them are in.
static const bool ZweiteHaengtAn = Aufgabe_Eintragen("anhaengen", [](const QStringList& argumente) {
    for (int i = 0; i < 3000; ++i) {
        if (!Textdatei::Anhaengen(argumente.at(0), {QStringLiteral("hällo %1").arg(i)}))
            return 1;
        if (i == 1500) {
            std::fputs("halb\n", stdout);
            std::fflush(stdout);
        }
    }
    return 0;
});

// While the other instance appends, this one appends Greek, which converts the file. The result
// must start with the UTF-8 mark, be valid UTF-8 throughout, begin with the original line, hold
// the Greek line once and the child's 3000 lines in order.
TEST(Textdatei, AnAppendOfAnotherInstanceDuringTheConversionLosesNoLineAndMixesNoEncoding)
{
    QTemporaryDir dir;
    const QString pfad = dir.filePath("sms.log");
    Datei_Anlegen(pfad, "Gr\xFC\xDF\x65\r\n");
    QProcess zweite;
    Aufgabe_Starten(zweite, "anhaengen", {pfad});
    ASSERT_TRUE(zweite.waitForReadyRead(30000));
    ASSERT_TRUE(Textdatei::Anhaengen(pfad, {QStringLiteral("ΩΔ")}));
    ASSERT_TRUE(zweite.waitForFinished(30000));
    EXPECT_EQ(zweite.exitCode(), 0);

    const QByteArray bytes = Datei_Lesen(pfad);
    ASSERT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    // Decoding and re-encoding give the same bytes only if no invalid sequence had to be replaced.
    EXPECT_EQ(QString::fromUtf8(bytes.mid(3)).toUtf8(), bytes.mid(3));  // nothing that is not UTF-8
    QStringList zeilen = *Textdatei::Lesen(pfad);
    EXPECT_EQ(zeilen.takeFirst(), QStringLiteral("Grüße"));
    EXPECT_EQ(zeilen.removeAll(QStringLiteral("ΩΔ")), 1);
    QStringList erwartet;
    for (int i = 0; i < 3000; ++i)
        erwartet << QStringLiteral("hällo %1").arg(i);
    EXPECT_EQ(zeilen, erwartet);
}

// Both converters behind the files must agree byte for byte.
class TextdateiAnsi : public ::testing::TestWithParam<Textdatei::Wandler> {
protected:
    // Each test runs with the converter given as its parameter; the destructor sets Icu back for
    // the tests that follow.
    TextdateiAnsi() { Textdatei::Wandler_Setzen(GetParam()); }
    ~TextdateiAnsi() override { Textdatei::Wandler_Setzen(Textdatei::Wandler::Icu); }
};

TEST_P(TextdateiAnsi, WindowsCodePageWithQuestionMarksAndUtf8AfterAByteOrderMark)
{
    // The three question marks are for 中, for the emoji (one mark, though it takes two UTF-16
    // units) and for U+0080, which is not byte 0x80. U+0081 becomes byte 0x81.
    EXPECT_EQ(Textdatei::Kodieren(QStringLiteral("Müller €uro „Zitat“ – 中\U0001F600\u0080\u0081")),
              QByteArray("M\xfcller \x80uro \x84Zitat\x93 \x96 ???\x81"));
    QByteArray windows;
    for (int b = 0x80; b < 0xA0; ++b)
        windows += char(b);
    // Decoding all 32 bytes from 0x80 to 0x9F and encoding the result again must give the same
    // bytes back, including those with no printable character.
    const QString gelesen = Textdatei::Dekodieren(windows);
    EXPECT_EQ(gelesen.left(6), QStringLiteral("€\u0081‚ƒ„…"));
    EXPECT_EQ(gelesen.right(3), QStringLiteral("\u009džŸ"));
    EXPECT_EQ(Textdatei::Kodieren(gelesen), windows);

    QTemporaryDir dir;
    const QString pfad = dir.filePath("utf8.txt");
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // A file with the UTF-8 mark reads as UTF-8, and an append keeps it in UTF-8.
    f.write("\xEF\xBB\xBF\xE2\x82\xAC \xE4\xB8\xAD\r\n");
    f.close();
    EXPECT_EQ(*Textdatei::Lesen(pfad), QStringList{QStringLiteral("€ 中")});
    // Appending keeps such a file in UTF-8.
    ASSERT_TRUE(Textdatei::Anhaengen(pfad, {QStringLiteral("ü")}));
    EXPECT_EQ(*Textdatei::Lesen(pfad), (QStringList{QStringLiteral("€ 中"), QStringLiteral("ü")}));
}

// Every TextdateiAnsi test runs once with each converter.
INSTANTIATE_TEST_SUITE_P(Wandler, TextdateiAnsi,
                         ::testing::Values(Textdatei::Wandler::Icu, Textdatei::Wandler::Tabelle));
