/*
 * Parses the phone's replies to the message-list, read, storage, send and service-centre commands,
 * compares phone numbers and looks up a sender's name. The parsers work on the lines
 * Antwort_Zeilen gives up to the final line. When a field is missing or unreadable, they return
 * nothing rather than guess. Absendername_Suchen matches a message's number with
 * Nummern_Vergleichen, first against the sender file and then against the phone-book entries.
 */
#include "sms/SMSAntworten.h"

#include "common/Zeichen.h"
#include "link/Antwortzeilen.h"

namespace Module1 {
namespace {

// A whole number, blanks around it allowed; nothing for anything else.
std::optional<int> Zahl_Lesen(QStringView feld)
{
    bool gut = false;
    const int wert = feld.trimmed().toInt(&gut);
    // Negative numbers count as unreadable too.
    if (!gut || wert < 0)
        return std::nullopt;
    return wert;
}

std::optional<CMGLEintrag> Kopf_Lesen(const QString& zeile)
{
    // Without a colon, indexOf gives -1, and the whole line is split.
    const QStringView felder = QStringView(zeile).mid(zeile.indexOf(QLatin1Char(':')) + 1);
    const auto teile = felder.split(QLatin1Char(','));
    if (teile.size() < 2)
        return std::nullopt;
    // Only the first two fields are read, as index and status; the lines after the header fill the
    // PDU.
    const auto index = Zahl_Lesen(teile[0]);
    const auto status = Zahl_Lesen(teile[1]);
    if (!index || !status)
        return std::nullopt;
    return CMGLEintrag{*index, *status, QString()};
}

// The reply's lines up to its final line, trimmed, empty ones left out.
QStringList Getrimmte_Zeilen(const QString& antwort)
{
    QStringList zeilen;
    for (const QString& zeile : Antwort_Zeilen(antwort).zeilen)
        zeilen << zeile.trimmed();
    return zeilen;
}

// The rest of the first line that holds `marke`, behind it; nothing without such a line.
std::optional<QString> Zeile_Mit(const QString& antwort, QLatin1String marke)
{
    for (const QString& zeile : Antwort_Zeilen(antwort).zeilen)
        if (const qsizetype p = zeile.indexOf(marke); p >= 0)
            return zeile.mid(p + marke.size());
    return std::nullopt;
}

}  // namespace

QVector<CMGLEintrag> CMGL_Antwort_Zerlegen(const QString& antwort)
{
    QVector<CMGLEintrag> eintraege;
    bool pduFolgt = false;
    for (const QString& zeile : Getrimmte_Zeilen(antwort)) {
        if (zeile.startsWith(QLatin1String("+CMGL:"))) {
            const auto kopf = Kopf_Lesen(zeile);
            // An unreadable header stops the following lines from being added to the entry before
            // it.
            pduFolgt = kopf.has_value();
            if (kopf)
                eintraege.append(*kopf);
        } else if (pduFolgt) {
            // pduFolgt is only true after an append, so last() always has an entry; a PDU spread
            // over several lines is joined without a separator.
            eintraege.last().PDU += zeile;
        }
    }
    return eintraege;
}

std::optional<QString> CMGR_PDU_Lesen(const QString& antwort)
{
    QString pdu;
    bool kopf = false;
    // Every line after the first +CMGR header goes into the PDU, so a reply without such a header
    // gives nothing.
    for (const QString& zeile : Getrimmte_Zeilen(antwort)) {
        if (zeile.startsWith(QLatin1String("+CMGR:")))
            kopf = true;
        else if (kopf)
            pdu += zeile;
    }
    if (pdu.isEmpty())
        return std::nullopt;
    return pdu;
}

std::optional<SMSSpeicherstand> CPMS_Zaehler_Lesen(const QString& antwort)
{
    const std::optional<QString> zeile = Zeile_Mit(antwort, QLatin1String("+CPMS:"));
    if (!zeile)
        return std::nullopt;
    // The text behind "+CPMS:" is split, so for "+CPMS: "SM",3,20" the used count is 3 and the
    // total is 20; the first field is not read.
    const auto felder = QStringView(*zeile).split(QLatin1Char(','));
    if (felder.size() < 3)
        return std::nullopt;
    const auto belegt = Zahl_Lesen(felder[1]);
    const auto gesamt = Zahl_Lesen(felder[2]);
    if (!belegt || !gesamt)
        return std::nullopt;
    return SMSSpeicherstand{*belegt, *gesamt};
}

QString Speicher_Beschriftung(const SMSSpeicherstand& stand)
{
    return QStringLiteral("SMS-Speicher: %1 von %2 frei").arg(stand.Frei()).arg(stand.Gesamt);
}

Speicherbalken Speicherbalken_Berechnen(const SMSSpeicherstand& stand)
{
    constexpr int volleBreite = 2175;
    constexpr int rechterRand = 2295;
    // A total of 0 gives an empty bar. With 20 of 50 free, the width is 20 * 2175 / 50 = 870 and
    // the second value is 2295 - 870 = 1425; qint64 keeps the product from overflowing int.
    const int breite = stand.Gesamt > 0 ? int(qint64(stand.Frei()) * volleBreite / stand.Gesamt) : 0;
    return {breite, rechterRand - breite};
}

std::optional<QString> CMGS_Referenz_Lesen(const QString& antwort)
{
    // The reference is the rest of the line after the 7 characters of "+CMGS: ".
    for (const QString& zeile : Antwort_Zeilen(antwort).zeilen)
        if (zeile.startsWith(QLatin1String("+CMGS: ")))
            return zeile.mid(7);
    return std::nullopt;
}

CSCAAntwort CSCA_Antwort_Lesen(const QString& antwort)
{
    // The service centre's own line; a line not ended yet counts, so that a cut-off number
    // shows as unusable rather than as missing.
    const qsizetype kopf = antwort.indexOf(QLatin1String("CSCA:"));
    if (kopf < 0)
        return {};
    qsizetype ende = kopf;
    // Stops at the first carriage return or line feed, or at the end of the reply.
    while (ende < antwort.size() && antwort[ende] != u'\r' && antwort[ende] != u'\n')
        ++ende;
    const QString zeile = antwort.mid(kopf + 5, ende - kopf - 5);
    if (zeile.contains(QLatin1String("EMPTY")))
        return {CSCAAntwort::Leer, QString(), QString()};
    // A missing opening or closing quote makes the entry unusable.
    const qsizetype auf = zeile.indexOf(QLatin1Char('"'));
    const qsizetype zu = auf < 0 ? -1 : zeile.indexOf(QLatin1Char('"'), auf + 1);
    if (zu < 0)
        return {CSCAAntwort::Ungueltig, QString(), QString()};
    QString nummer = zeile.mid(auf + 1, zu - auf - 1).trimmed();
    if (nummer.isEmpty())
        return {CSCAAntwort::Leer, QString(), QString()};
    // The type is the rest of the line behind one comma; anything else there makes it unreadable.
    const QString rest = zeile.mid(zu + 1).trimmed();
    QString typ;
    if (rest.startsWith(QLatin1Char(',')) && Ziffern_Pruefen(rest.mid(1).trimmed()))
        typ = rest.mid(1).trimmed();
    // With type 145, "4917212345" becomes "+4917212345"; a number that already starts with "+"
    // stays as it is.
    if (typ == QLatin1String("145") && !nummer.startsWith(QLatin1Char('+')))
        nummer.prepend(QLatin1Char('+'));
    // Only the digits after an optional "+" are checked: there must be 1 to 20 of them.
    const QString ziffern = nummer.startsWith(QLatin1Char('+')) ? nummer.mid(1) : nummer;
    if (ziffern.isEmpty() || ziffern.size() > 20 || !Ziffern_Pruefen(ziffern))
        return {CSCAAntwort::Ungueltig, QString(), QString()};
    return {CSCAAntwort::Eingetragen, nummer, typ};
}

bool Nummern_Vergleichen(const QString& nachricht, const QString& eintrag)
{
    // An empty message number matches nothing, not even an empty entry.
    if (nachricht.isEmpty())
        return false;
    // When the first three characters are equal, only exact equality counts.
    if (nachricht.left(3) == eintrag.left(3))
        return nachricht == eintrag;
    // Tails after the international prefix; a tail of no characters would match anything.
    const auto gleicheEnden = [&](qsizetype k) { return k > 0 && nachricht.right(k) == eintrag.right(k); };
    const bool nPlus = nachricht.startsWith(QLatin1Char('+'));
    const bool ePlus = eintrag.startsWith(QLatin1Char('+'));
    const bool nNull = nachricht.startsWith(QLatin1String("00"));
    const bool eNull = eintrag.startsWith(QLatin1String("00"));
    // The side with "+" drops 3 characters and the side with "00" drops 4, and the remaining tails
    // must match. "+491711234" and "01711234" share the 7-character tail "1711234", and
    // "00491711234" matches "01711234" the same way.
    if (nPlus && !ePlus && gleicheEnden(nachricht.size() - 3))
        return true;
    if (ePlus && !nPlus && gleicheEnden(eintrag.size() - 3))
        return true;
    if (nNull && nachricht.size() > 3 && !eNull && gleicheEnden(nachricht.size() - 4))
        return true;
    if (eNull && !nNull && gleicheEnden(eintrag.size() - 4))
        return true;
    return false;
}

QVector<NameNummer> Absenderdatei_Zerlegen(const QStringList& zeilen)
{
    QVector<NameNummer> eintraege;
    for (const QString& zeile : zeilen) {
        // Lines are split at tabs. The third and fourth fields are taken as name and number, and
        // lines with fewer than four fields are skipped.
        const QStringList felder = zeile.split(QLatin1Char('\t'));
        if (felder.size() >= 4)
            eintraege.append({felder[2], felder[3]});
    }
    return eintraege;
}

// The sender file is searched before the phone book, and the first match wins. With no match the
// number itself is returned, and an empty number gives an empty name.
QString Absendername_Suchen(const QString& nummer, const QVector<NameNummer>& buchEintraege,
                            const QVector<NameNummer>& dateiEintraege)
{
    if (nummer.isEmpty())
        return QString();
    for (const NameNummer& e : dateiEintraege)
        if (Nummern_Vergleichen(nummer, e.Nummer))
            return e.Name;
    for (const NameNummer& e : buchEintraege)
        if (Nummern_Vergleichen(nummer, e.Nummer))
            return e.Name;
    return nummer;
}

}  // namespace Module1
