/*
 * Converts between text and SMS septets: each character has one code from the base table, or an
 * escape plus a code from the extension table, and a character with no code is sent as "?".
 * Kodetabelle builds the reverse map once, and Je_Zeichen walks the text through it. Counting,
 * checking, cutting and encoding all go through that walk, so they agree on every length. SMS_Text
 * decodes septets straight from the two tables.
 */
#include "sms/SMSAlphabet.h"

#include <QHash>

#include <algorithm>

namespace Module1 {
namespace {

constexpr uint8_t Escape = 0x1B;

// The default alphabet by code; the escape itself shows as a blank.
constexpr char16_t Grundtabelle[128] = {
    u'@',  u'£', u'$', u'¥', u'è', u'é', u'ù', u'ì', u'ò', u'Ç', u'\n', u'Ø', u'ø', u'\r', u'Å', u'å',
    u'Δ',  u'_', u'Φ', u'Γ', u'Λ', u'Ω', u'Π', u'Ψ', u'Σ', u'Θ', u'Ξ',  u' ', u'Æ', u'æ',  u'ß', u'É',
    u' ',  u'!', u'"', u'#', u'¤', u'%', u'&', u'\'', u'(', u')', u'*', u'+', u',', u'-',  u'.', u'/',
    u'0',  u'1', u'2', u'3', u'4', u'5', u'6', u'7', u'8', u'9', u':',  u';', u'<', u'=',  u'>', u'?',
    u'¡',  u'A', u'B', u'C', u'D', u'E', u'F', u'G', u'H', u'I', u'J',  u'K', u'L', u'M',  u'N', u'O',
    u'P',  u'Q', u'R', u'S', u'T', u'U', u'V', u'W', u'X', u'Y', u'Z',  u'Ä', u'Ö', u'Ñ',  u'Ü', u'§',
    u'¿',  u'a', u'b', u'c', u'd', u'e', u'f', u'g', u'h', u'i', u'j',  u'k', u'l', u'm',  u'n', u'o',
    u'p',  u'q', u'r', u's', u't', u'u', u'v', u'w', u'x', u'y', u'z',  u'ä', u'ö', u'ñ',  u'ü', u'à',
};

struct Erweiterung {
    uint8_t code;
    char16_t zeichen;
};

constexpr Erweiterung Erweiterungstabelle[] = {
    {0x0A, u'\f'}, {0x14, u'^'}, {0x28, u'{'}, {0x29, u'}'}, {0x2F, u'\\'},
    {0x3C, u'['},  {0x3D, u'~'}, {0x3E, u']'}, {0x40, u'|'}, {0x65, u'€'},
};

// A linear search; 0 means the code has no extended character.
char16_t Erweitert(uint8_t code)
{
    for (const Erweiterung& e : Erweiterungstabelle)
        if (e.code == code)
            return e.zeichen;
    return 0;
}

// Character to its septets: the code, or escape and code shifted by 8 bits.
const QHash<char16_t, uint16_t>& Kodetabelle()
{
    // Built on first use and then kept. The escape code is skipped so that its blank cannot stand
    // for it. Extended characters get escape and code in one value: escape with 0x65 gives 0x1B65.
    static const QHash<char16_t, uint16_t> tabelle = [] {
        QHash<char16_t, uint16_t> t;
        for (uint16_t code = 0; code < 128; ++code)
            if (code != Escape)
                t.insert(Grundtabelle[code], code);
        for (const Erweiterung& e : Erweiterungstabelle)
            t.insert(e.zeichen, uint16_t(Escape << 8 | e.code));
        return t;
    }();
    return tabelle;
}

constexpr uint16_t OhneKode = 0xFFFF;

// A character beyond the 16-bit range (two halves in the text) is one character without code.
// `tun` gets the septets of a character (OhneKode for none) and its length in the text.
template <class Tun>
void Je_Zeichen(QStringView text, Tun tun)
{
    const QHash<char16_t, uint16_t>& tabelle = Kodetabelle();
    // A high half followed by a low half counts as one character of length 2 and is never looked
    // up; a lone half is looked up by itself and finds no code.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        qsizetype laenge = 1;
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            laenge = 2;
        const auto it = laenge == 1 ? tabelle.constFind(c.unicode()) : tabelle.constEnd();
        tun(it == tabelle.constEnd() ? OhneKode : it.value(), laenge);
        i += laenge - 1;
    }
}

// The septets that go out for a character: a character without code is sent as "?".
uint16_t Gesendet(uint16_t kode) { return kode == OhneKode ? uint16_t('?') : kode; }
// Values above 0xFF carry the escape in their high byte and take two septets; a character without
// code takes one, for its "?".
int Septette(uint16_t kode) { return Gesendet(kode) > 0xFF ? 2 : 1; }

}  // namespace

QByteArray SMS_Septette(QStringView text)
{
    QByteArray septette;
    septette.reserve(text.size());
    Je_Zeichen(text, [&](uint16_t kode, qsizetype) {
        kode = Gesendet(kode);
        if (kode > 0xFF)
            septette.append(char(kode >> 8));
        septette.append(char(kode & 0x7F));
    });
    return septette;
}

int SMS_Septettzahl(QStringView text)
{
    int anzahl = 0;
    Je_Zeichen(text, [&](uint16_t kode, qsizetype) { anzahl += Septette(kode); });
    return anzahl;
}

bool SMS_Kodierbar(QStringView text)
{
    bool alle = true;
    Je_Zeichen(text, [&](uint16_t kode, qsizetype) { alle = alle && kode != OhneKode; });
    return alle;
}

// Takes whole characters until the first one that does not fit, and voll keeps later, shorter ones
// out, so the result is always a prefix. With a limit of 3, "ab€c" gives "ab", because € needs 2
// and 2 + 2 > 3. A limit of 0 or below gives an empty string.
QString SMS_Kuerzen(const QString& text, int septette)
{
    int anzahl = 0;
    qsizetype zeichen = 0;
    bool voll = false;
    Je_Zeichen(text, [&](uint16_t kode, qsizetype laenge) {
        const int n = Septette(kode);
        if (voll || anzahl + n > septette) {
            voll = true;
            return;
        }
        anzahl += n;
        zeichen += laenge;
    });
    return text.left(zeichen);
}

// Keeps the text behind `ende` and shortens only the part before it; the second value is the new
// cursor. With a limit of 5, "abcdef" and ende 4: "ef" takes 2, "abcd" is cut to "abc", which
// gives "abcef" and cursor 3.
SMSBegrenzung SMS_Begrenzen(const QString& text, qsizetype ende, int septette)
{
    ende = std::clamp<qsizetype>(ende, 0, text.size());
    const QStringView dahinter = QStringView(text).mid(ende);
    const QString davor = SMS_Kuerzen(text.left(ende), septette - SMS_Septettzahl(dahinter));
    QString neu = davor + dahinter.toString();
    // Happens only when the part behind the cursor is over the limit by itself; its end is then
    // cut too, and the cursor is held inside the new text.
    if (SMS_Septettzahl(neu) > septette)
        neu = SMS_Kuerzen(neu, septette);
    return {neu, std::min(davor.size(), neu.size())};
}

QString SMS_Text(const uint8_t* septette, qsizetype anzahl)
{
    QString text;
    text.reserve(anzahl);
    for (qsizetype i = 0; i < anzahl; ++i) {
        const uint8_t code = septette[i] & 0x7F;
        // An escape before a different code reads the extension table, and falls back to the base
        // character of that code.
        if (code == Escape && i + 1 < anzahl && (septette[i + 1] & 0x7F) != Escape) {
            const uint8_t folge = septette[++i] & 0x7F;
            const char16_t e = Erweitert(folge);
            text += QChar(e ? e : Grundtabelle[folge]);
            continue;
        }
        // An escape before another escape: the two are one blank.
        if (code == Escape && i + 1 < anzahl)
            ++i;
        // An escape as the last byte shows as a single blank.
        text += QChar(Grundtabelle[code]);
    }
    return text;
}

}  // namespace Module1
