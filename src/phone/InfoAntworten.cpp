/*
 * Turns the replies of the identity and status commands into the values, picture numbers and texts
 * the information window shows, and builds its report. Each function reads one reply on its own
 * and keeps no state, using the line and number helpers of Antwortteile and Antwortzeilen.
 */
#include "phone/InfoAntworten.h"

#include "link/Antwortzeilen.h"
#include "phone/Antwortteile.h"

namespace Module1 {

bool Antwort_Pruefen(const QString& antwort, const QString& testtext, int fenster)
{
    // Only an "OK" within the last `fenster` characters counts, so an "OK" earlier in the reply
    // does not pass; an empty test text is contained in any reply.
    return antwort.contains(testtext) && antwort.right(fenster).contains(QLatin1String("OK"));
}

std::optional<QString> Wertzeile_Lesen(const QString& antwort, const QString& befehl)
{
    const Antwortzeilen a = Antwort_Zeilen(antwort, befehl);
    if (!a.zeilen.isEmpty())
        return a.zeilen.first();
    // A reply that reached its final line without a value line yields an empty value rather than
    // nothing, so a caller can tell an empty value from a missing answer.
    if (!a.endzeile.isEmpty())
        return QString();
    return std::nullopt;
}

std::optional<QString> Hersteller_Lesen(const QString& antwort)
{
    return Wertzeile_Lesen(antwort, QStringLiteral("AT+CGMI"));
}

std::optional<Akkustand> CBC_Lesen(const QString& antwort)
{
    const std::optional<QString> zeile = Zeile_Hinter(antwort, QStringLiteral("+CBC: "));
    if (!zeile)
        return std::nullopt;
    const qsizetype komma = zeile->indexOf(QLatin1Char(','));
    if (komma < 0)
        return std::nullopt;
    // Example: "+CBC: 0,75" gives connection 0 and charge 75; with no number before the comma the
    // connection becomes -1, which Stromquelle_Text turns into "".
    const QStringView ladung = QStringView(*zeile).mid(komma + 1);
    if (!Zahl_Vorhanden(ladung))
        return std::nullopt;
    const QStringView verbindung = QStringView(*zeile).left(komma);
    return Akkustand{Zahl_Vorhanden(verbindung) ? Zahl_Lesen(verbindung) : -1, Zahl_Lesen(ladung)};
}

int Akkubild_Waehlen(int ladung)
{
    // Example: 95 gives 4, 75 gives 3, 29 and any negative charge give 0.
    if (ladung > 89)
        return 4;
    if (ladung >= 70)
        return 3;
    if (ladung >= 50)
        return 2;
    if (ladung >= 30)
        return 1;
    return 0;
}

QString Stromquelle_Text(int verbindung)
{
    switch (verbindung) {
    case 0: return QStringLiteral("Batteriebetrieb");
    case 1: return QStringLiteral("Netzbetrieb");
    default: return QString();
    }
}

std::optional<int> CSQ_Pegel_Lesen(const QString& antwort)
{
    const std::optional<QString> zeile = Zeile_Hinter(antwort, QStringLiteral("+CSQ:"));
    if (!zeile)
        return std::nullopt;
    const qsizetype komma = zeile->indexOf(QLatin1Char(','));
    if (komma < 0 || !Zahl_Vorhanden(QStringView(*zeile).left(komma)))
        return std::nullopt;
    return Zahl_Lesen(QStringView(*zeile).left(komma));
}

QString Pegel_Text(int rssi)
{
    if (rssi == 99)
        return QStringLiteral("unbekannt");
    // Example: rssi 0 gives -113 dBm, 10 gives -93 dBm and 31 gives -51 dBm.
    return QString::number(2 * rssi - 113) + QStringLiteral(" dBm");
}

int Pegelbild_Waehlen(int rssi)
{
    if (rssi == 0)
        return 1;
    if (rssi == 1)
        return 2;
    if (rssi >= 2 && rssi <= 18)
        return 3;
    if (rssi >= 19 && rssi <= 30)
        return 4;
    if (rssi == 31)
        return 5;
    // 99 and above give picture 0; 32 to 98 and negative values fall through to -1.
    if (rssi > 98)
        return 0;
    return -1;
}

QString COPS_Betreiber_Lesen(const QString& antwort)
{
    const qsizetype auf = antwort.indexOf(QLatin1Char('"'));
    // The closing quote is searched only after the opening one, so a reply with a single quote
    // yields "".
    const qsizetype zu = auf < 0 ? -1 : antwort.indexOf(QLatin1Char('"'), auf + 1);
    if (zu < 0)
        return QString();
    return Einzeilig(antwort.mid(auf + 1, zu - auf - 1));
}

QString CREG_Zelle_Lesen(const QString& antwort)
{
    const std::optional<QString> zeile = Zeile_Hinter(antwort, QStringLiteral("+CREG:"));
    if (!zeile)
        return QString();
    const QStringList felder = Felder_Teilen(zeile->trimmed());
    if (felder.size() < 4) {
        // Without location and cell the status alone tells whether the phone is registered.
        const int status = felder.size() >= 2 ? Zahl_Lesen(felder.at(1)) : -1;
        // Status 1 (home) and 5 (roaming) mean registered without a cell being named, so the cell
        // stays empty.
        return status == 1 || status == 5 ? QString() : QStringLiteral("nicht eingebucht.");
    }
    return Ohne_Anfuehrung(felder.at(3));
}

QStringList Infobericht_Zeilen(const QStringList& werte, const QDateTime& zeitpunkt)
{
    static const char* const schluessel[] = {"IMEI",         "IMSI",    "Hersteller",    "MODELL", "SOFTWAREVERSION",
                                             "BATTERIESTAND", "STROMQUELLE", "EMPFANG", "NETZBETREIBER", "ZELLE"};
    QStringList zeilen;
    zeilen << QStringLiteral("Daten aufgenommen am ") + zeitpunkt.toString(QStringLiteral("dd.MM.yyyy")) +
                  QStringLiteral(" um ") + zeitpunkt.toString(QStringLiteral("HH:mm:ss"))
           << QString();
    // Missing values give empty text through value(i); the keys are padded to 16 characters, so
    // the colons line up.
    for (int i = 0; i < 10; ++i)
        zeilen << QString::fromLatin1(schluessel[i]).leftJustified(16) + QStringLiteral(": ") +
                      Einzeilig(werte.value(i));
    return zeilen;
}

}  // namespace Module1
