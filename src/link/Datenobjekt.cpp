/*
 * Builds the AT^SBNW and AT^SBNR command strings and converts between bytes and hexadecimal digit
 * text. It drives the Module1 link to write an object block by block, delete it or read it. For
 * each block, a write first sends the announcement through Prompt_Senden, then sends the block's
 * digits ended by Ctrl-Z through Befehl_Senden. Antwort_Schneiden takes the digits out of a read
 * reply, and Datei_Schreiben turns such digits into a file.
 */
#include "link/Datenobjekt.h"

#include "common/Datei.h"
#include "common/Hex.h"
#include "link/Antwortzeilen.h"
#include "link/LinkAnzeige.h"
#include "link/Module1.h"

namespace Datenobjekt {

namespace {

const QString Kopfzeile = QStringLiteral("^SBNR:");
const QChar CtrlZ(26);

// Progress goes to the link's display only when one is attached; without one, these calls change
// nothing.
void Fortschritt_Zeigen(int wert, int maximum)
{
    if (Module1::Link().Anzeige)
        Module1::Link().Anzeige->Fortschritt_Setzen(wert, maximum);
}

}  // namespace

QString Hex_Kodieren(const QByteArray& bytes) { return QString::fromLatin1(bytes.toHex().toUpper()); }

// toLatin1 turns every character outside ISO 8859-1 into "?", which is why Telefontext shows the
// same loss.
QString Text_Kodieren(const QString& text) { return Hex_Kodieren(text.toLatin1()); }

QString Telefontext(const QString& text) { return QString::fromLatin1(text.toLatin1()); }

std::optional<QByteArray> Hex_Dekodieren(const QString& hex)
{
    qsizetype gelesen = 0;
    // Hex_Bytes reports how many characters it used, so anything short of the whole text rejects
    // it.
    const QByteArray bytes = Hex_Bytes(hex, &gelesen);
    if (gelesen != hex.size())
        return std::nullopt;  // odd length or a character that is no digit
    return bytes;
}

QStringList Bloecke_Schneiden(const QString& hex, int ziffernJeBlock, int hoechstens)
{
    QStringList bloecke;
    if (ziffernJeBlock <= 0)
        return bloecke;
    // With 10 digits and 4 per block, blocks start at 0, 4 and 8: two full blocks and a last one
    // of 2 digits.
    for (qsizetype pos = 0; pos < hex.size(); pos += ziffernJeBlock) {
        if (hoechstens > 0 && bloecke.size() >= hoechstens)
            break;
        bloecke << hex.mid(pos, ziffernJeBlock);
    }
    return bloecke;
}

QString Ankuendigung(const QString& typ, int platz, int block, int anzahl)
{
    return QStringLiteral("AT^SBNW=%1,%2,%3,%4").arg(typ).arg(platz).arg(block).arg(anzahl);
}

QString Loeschbefehl(const QString& typ, int platz) { return QStringLiteral("AT^SBNW=%1,%2,0").arg(typ).arg(platz); }

QString Lesebefehl(const QString& typ, int platz) { return QStringLiteral("AT^SBNR=%1,%2").arg(typ).arg(platz); }

bool Objekt_Schreiben(const QString& typ, int platz, const QStringList& bloecke, Fortschritt fortschritt,
                      const QString& status, bool absageStill)
{
    Module1::Status_Setzen(status);
    const int anzahl = static_cast<int>(bloecke.size());
    Fortschritt_Zeigen(0, anzahl);
    const QString absage = absageStill ? Module1::JedeAbsage : QString();
    // Blocks are numbered from 1 in the announcement, so block k is bloecke[k-1]; with three
    // blocks the announcements end in 1,3, then 2,3, then 3,3.
    for (int k = 1; k <= anzahl; ++k) {
        if (fortschritt == Fortschritt::VorAnkuendigung)
            Fortschritt_Zeigen(k, anzahl);
        if (Module1::Prompt_Senden(Ankuendigung(typ, platz, k, anzahl), true, absage) != Module1::Ausgang::Ok)
            return false;
        if (Module1::Befehl_Senden(bloecke.at(k - 1) + CtrlZ, false, absage) != Module1::Ausgang::Ok)
            return false;
        if (fortschritt == Fortschritt::NachBlock)
            Fortschritt_Zeigen(k, anzahl);
    }
    // Reached only when every block went through, because an early return leaves the bar where it
    // stood.
    Fortschritt_Zeigen(0, anzahl);
    return true;
}

bool Objekt_Loeschen(const QString& typ, int platz) { return Module1::Befehl_Senden(Loeschbefehl(typ, platz), true); }

bool Objekt_Lesen(const QString& typ, int platz) { return Module1::Befehl_Senden(Lesebefehl(typ, platz), true); }

bool Objekt_Lesen_Direkt(const QString& typ, int platz, const QString& status)
{
    if (!Module1::Befehl_Schreiben(Lesebefehl(typ, platz), true))
        return false;
    // The status is shown only after the command was written; a failed write returns before it.
    Module1::Status_Setzen(status);
    return Module1::Antwort_Warten();
}

std::optional<QString> Antwort_Schneiden(const QString& antwort, const Schnitt& schnitt)
{
    const Module1::Antwortzeilen a = Module1::Antwort_Zeilen(antwort);
    if (a.endzeile != QLatin1String("OK"))
        return std::nullopt;
    // The object's lines follow its first header line; a header ends the line it begins in.
    QString text;
    bool kopf = false;
    for (const QString& zeile : a.zeilen) {
        const qsizetype k = zeile.indexOf(Kopfzeile);
        // The first header line adds nothing, because kopf is still false there. A later header
        // line adds only the text before its "^SBNR:".
        if (kopf)
            text += k < 0 ? zeile : zeile.left(k);
        kopf = kopf || k >= 0;
    }
    if (!kopf)
        return std::nullopt;
    // Drops the comma and the one character after it, so ",1ABCD" becomes "ABCD".
    if (schnitt.KommaPaar && text.startsWith(QLatin1Char(',')))
        text.remove(0, 2);
    return text;
}

bool Datei_Schreiben(const QString& pfad, const QString& hex)
{
    const std::optional<QByteArray> bytes = Hex_Dekodieren(hex);
    if (!bytes)
        return false;
    return Datei_Sichern(pfad, *bytes);
}

}  // namespace Datenobjekt
