#include "common/Datei.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QSaveFile>
#include <QSysInfo>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <thread>
#include <unistd.h>

bool Datei_Sichern(const QString& pfad, const QByteArray& daten)
{
    QSaveFile f(pfad);
    if (pfad.isEmpty() || !f.open(QIODevice::WriteOnly))
        return false;
    // Small writes only fill Qt's buffer: a full disk shows first in the flush, and commit()
    // would still put the short file in place of the old one.
    if (f.write(daten) != daten.size() || !f.flush()) {
        f.cancelWriting();
        return false;
    }
    return f.commit();
}

namespace {

constexpr std::chrono::seconds Sperrfrist{3};
constexpr std::chrono::milliseconds Takt{1};

// Whether the file was last written longer ago than a writer waits; a time ahead of the clock
// counts as well, as with Qt's stale locks.
bool Aelter_Als_Frist(const QString& datei)
{
    const QDateTime geschrieben = QFileInfo(datei).lastModified();
    return geschrieben.isValid() &&
           std::abs(geschrieben.msecsTo(QDateTime::currentDateTime())) >
               std::chrono::milliseconds(Sperrfrist).count();
}

// The program a process of this machine runs, named as Qt names it in its lock: the file name of
// its executable, also when that was replaced meanwhile. Where the executable cannot be read (a
// process of another user), the kernel's short name; empty when the process is gone.
QString Programmname(qint64 pid)
{
    const QByteArray proc = "/proc/" + QByteArray::number(pid);
    char ziel[4096];
    const ssize_t n = ::readlink(proc + "/exe", ziel, sizeof ziel);
    if (n > 0) {
        QByteArray pfad(ziel, n);
        const QByteArray ersetzt = " (deleted)";
        if (pfad.endsWith(ersetzt))
            pfad.chop(ersetzt.size());
        return QFileInfo(QFile::decodeName(pfad)).fileName();
    }
    QFile kurz(QString::fromLatin1(proc + "/comm"));
    return kurz.open(QIODevice::ReadOnly) ? QString::fromUtf8(kurz.readAll().trimmed()) : QString();
}

bool Gleicher_Name(const QString& laufend, const QString& eingetragen)
{
    // The kernel's short name keeps 15 bytes of it.
    return laufend == eingetragen || (laufend.size() == 15 && eingetragen.startsWith(laufend));
}

// Whether the holder of a lock file is gone for good. Qt writes the process, its program, the
// machine's name, id and start. A lock that says nothing of its holder (empty: a kill between
// making and writing it) or that names another machine is gone once older than the wait; one of
// this machine is gone when its process is, when the machine was started again since, or when
// its process number now runs another program. A live instance of this program holds it.
bool Halter_Fort(const QString& datei)
{
    QFile f(datei);
    if (!f.exists())
        return false;
    if (!f.open(QIODevice::ReadOnly))
        return Aelter_Als_Frist(datei);
    const QList<QByteArray> zeilen = f.read(4096).split('\n');
    bool zahl = false;
    const qint64 pid = zeilen.value(0).toLongLong(&zahl);
    if (!zahl || pid <= 0 || zeilen.size() < 4 || QString::fromUtf8(zeilen.at(2)) != QSysInfo::machineHostName())
        return Aelter_Als_Frist(datei);
    const QByteArray start = zeilen.value(4);
    if (!start.isEmpty() && zeilen.at(3) == QSysInfo::machineUniqueId() && start != QSysInfo::bootUniqueId())
        return true;
    if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH)
        return true;
    const QString name = Programmname(pid);
    return !name.isEmpty() && !Gleicher_Name(name, QString::fromUtf8(zeilen.at(1)));
}

// Qt removes a lock only where flock() works and, with it, only what it finds stale. Here a lock
// whose holder is gone goes, wherever the file lies, under the removal guard Qt takes as well
// (the name with ".rmlock"), so that no two instances remove one and the second the new lock of
// the first. A guard is held for an instant: one older than the wait was left by a kill and
// goes the same way, under a guard of its own.
bool Verwaiste_Entfernen(const QString& datei, bool waechter = false)
{
    const auto verwaist = [&datei, waechter] { return Halter_Fort(datei) || (waechter && Aelter_Als_Frist(datei)); };
    if (!verwaist())
        return false;
    QLockFile entfernen(datei + QStringLiteral(".rmlock"));
    entfernen.setStaleLockTime(Sperrfrist);
    if (!entfernen.tryLock(0) && (entfernen.error() != QLockFile::LockFailedError ||
                                  !Verwaiste_Entfernen(entfernen.fileName(), true) || !entfernen.tryLock(0)))
        return false;
    return verwaist() && QFile::remove(datei);
}

}  // namespace

Dateisperre::Dateisperre(const QString& pfad) : m_sperre(pfad + QStringLiteral(".lock"))
{
    if (pfad.isEmpty())
        return;
    // Where flock() works, Qt itself takes over a lock that no process holds once it is older
    // than the wait: one left empty, or whose process number another instance got since.
    m_sperre.setStaleLockTime(Sperrfrist);
    // Qt's own wait sleeps longer at each try: against an instance that appends line after
    // line, short tries are what gets a turn.
    const QDeadlineTimer frist(Sperrfrist);
    while (!m_sperre.tryLock(0)) {
        if (m_sperre.error() != QLockFile::LockFailedError || frist.hasExpired())
            return;
        Verwaiste_Entfernen(m_sperre.fileName());
        std::this_thread::sleep_for(Takt);
    }
}
