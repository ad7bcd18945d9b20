/*
 * Walks the reply once and splits it at CR, LF or CR LF. Blank lines and the trimmed echo of
 * `befehl` (in any letter case) are dropped. The first line that Endergebnis, given the trimmed
 * line plus a CR, rates as anything but Keins becomes `endzeile`, and nothing after it is looked
 * at.
 */
#include "link/Antwortzeilen.h"

#include "link/Module1.h"

namespace Module1 {

Antwortzeilen Antwort_Zeilen(const QString& antwort, const QString& befehl)
{
    Antwortzeilen a;
    const QString echo = befehl.trimmed();
    qsizetype anfang = 0;
    for (qsizetype i = 0; i < antwort.size(); ++i) {
        const QChar c = antwort.at(i);
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n'))
            continue;
        const QString zeile = antwort.mid(anfang, i - anfang);
        anfang = i + 1;
        // A CR followed by an LF ends one line only: both characters are stepped over, so the LF
        // adds no empty line of its own.
        if (c == QLatin1Char('\r') && anfang < antwort.size() && antwort.at(anfang) == QLatin1Char('\n')) {
            ++anfang;
            ++i;
        }
        const QString bloss = zeile.trimmed();
        if (bloss.isEmpty() || (!echo.isEmpty() && bloss.compare(echo, Qt::CaseInsensitive) == 0))
            continue;
        if (Endergebnis(bloss + QLatin1Char('\r')) != Ergebnis::Keins) {
            a.endzeile = bloss;
            break;
        }
        a.zeilen << zeile;
    }
    return a;
}

}  // namespace Module1
