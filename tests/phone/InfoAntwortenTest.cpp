// The replies of the identity and status commands, read as the information window reads them,
// and the report it writes.
#include "phone/Antwortteile.h"
#include "phone/InfoAntworten.h"

#include <gtest/gtest.h>

using namespace Module1;

namespace {

// Checks the helpers that pick values out of modem replies and the lines of the information
// report. It covers number reading, field splitting, the reply check and the value line, then the
// battery, signal, operator and cell readers with the pictures and texts chosen from their values.
// The table tests run their cases in a loop and name a failing input through the streamed text or
// SCOPED_TRACE. The report test fixes a header, a blank line and ten padded key lines in a set
// order.
TEST(Zahl, ReadsDigitsAfterBlanksUpToTheFirstOther)
{
    // Each case pairs an input with the number read and whether a number counts as present. Blanks
    // before the digits are skipped and reading stops at the first other character, so "  7,99"
    // reads 7.
    const struct {
        const char* text;
        int wert;
        bool vorhanden;
    } faelle[] = {
        {"31", 31, true},  {"  7,99", 7, true}, {"085", 85, true}, {"", 0, false},
        {" ", 0, false},   {"x12", 0, false},   {"-5", 0, false},  {"12345678901234", 999999999, true},
    };
    // A leading letter or minus means no number at all, so "x12" and "-5" read 0 and not present.
    // An over-long run such as "12345678901234" is expected to stop at 999999999.
    for (const auto& f : faelle) {
        EXPECT_EQ(Zahl_Lesen(QString::fromLatin1(f.text)), f.wert) << f.text;
        EXPECT_EQ(Zahl_Vorhanden(QString::fromLatin1(f.text)), f.vorhanden) << f.text;
    }
}

TEST(Felder, CommasInsideQuotesDoNotSplit)
{
    // A quoted field keeps its quotes and its comma. An empty field between two commas stays an
    // empty string, so four fields come back.
    EXPECT_EQ(Felder_Teilen(QStringLiteral("1,\"a,b\",,7")), QStringList({"1", "\"a,b\"", "", "7"}));
    // Blanks are trimmed and a surrounding pair of quotes is dropped. A lone quote is no pair and
    // comes back unchanged.
    EXPECT_EQ(Ohne_Anfuehrung(QStringLiteral(" \"x\" ")), "x");
    EXPECT_EQ(Ohne_Anfuehrung(QStringLiteral("\"")), "\"");
}

TEST(Antworttest, TestTextAnywhereAndOkAtTheEnd)
{
    // A full reply as the modem sends it: the echo, the value line, a blank line and the final OK.
    const QString imei = QStringLiteral("AT+CGSN\r\r\n350123456789012\r\n\r\nOK\r\n");
    // The third argument is the window at the end of the reply in which OK must appear. The test
    // text may sit anywhere in the reply.
    EXPECT_TRUE(Antwort_Pruefen(imei, QStringLiteral("+CGSN"), 4));
    EXPECT_FALSE(Antwort_Pruefen(imei, QStringLiteral("+CIMI"), 4));
    // An empty test text matches any reply, so only the OK check decides.
    EXPECT_TRUE(Antwort_Pruefen(imei, QString(), 4));
    // "OK" further back than the window does not count.
    EXPECT_FALSE(Antwort_Pruefen(QStringLiteral("AT+CGSN\r\r\n1\r\n\r\nOK\r\nX\r\n"), QStringLiteral("+CGSN"), 4));
    // "OK\r\nX\r\n" spans 7 characters. A window of 10 reaches the OK, while the window of 4 in
    // the case above does not.
    EXPECT_TRUE(Antwort_Pruefen(QStringLiteral("AT+CSQ\r\r\n+CSQ: 1,2\r\n\r\nOK\r\nX\r\n"), QStringLiteral("+CSQ:"), 10));
}

TEST(Wertzeile, TheFirstLineOfTheReplyWhateverComesBeforeIt)
{
    const QString befehl = QStringLiteral("AT+CGSN");
    // The expected value is the line between the echo and the blank line before OK, whatever the
    // command was.
    EXPECT_EQ(Wertzeile_Lesen(QStringLiteral("AT+CGSN\r\r\n350123456789012\r\n\r\nOK\r\n"), befehl),
              QStringLiteral("350123456789012"));
    EXPECT_EQ(Wertzeile_Lesen(QStringLiteral("AT+CGMR\r\r\nRev 4.2\r\n\r\nOK\r\n"), QStringLiteral("AT+CGMR")),
              QStringLiteral("Rev 4.2"));
    // No echo, the blank line dropped, the echo's LF echoed too, CR alone: the line all the same.
    for (const char* antwort : {"\r\n350123456789012\r\n\r\nOK\r\n", "AT+CGSN\r350123456789012\r\n\r\nOK\r\n",
                                "AT+CGSN\r\n\r\n350123456789012\r\n\r\nOK\r\n", "AT+CGSN\r\r350123456789012\r\rOK\r"})
        EXPECT_EQ(Wertzeile_Lesen(QString::fromLatin1(antwort), befehl), QStringLiteral("350123456789012")) << antwort;
    // Without a line end after the value there is no value; the final line alone is an empty one.
    EXPECT_EQ(Wertzeile_Lesen(QStringLiteral("AT+CGSN\r\r\n3501"), befehl), std::nullopt);
    // Only the echo's CR arrived, so no line follows it.
    EXPECT_EQ(Wertzeile_Lesen(QStringLiteral("AT+CGSN\r"), befehl), std::nullopt);
    // An OK right after the echo is a complete line. The result is an empty QString, not
    // std::nullopt, so callers must tell an empty value apart from a missing one.
    EXPECT_EQ(Wertzeile_Lesen(QStringLiteral("AT+CGSN\r\r\nOK\r\n"), befehl), QString());
}

TEST(Hersteller, WithAndWithoutEcho)
{
    EXPECT_EQ(Hersteller_Lesen(QStringLiteral("AT+CGMI\r\r\nACME\r\n\r\nOK\r\n")), QStringLiteral("ACME"));
    EXPECT_EQ(Hersteller_Lesen(QStringLiteral("\r\nACME\r\n\r\nOK\r\n")), QStringLiteral("ACME"));
    // Without a line end after ACME the reply is incomplete and no value is returned.
    EXPECT_EQ(Hersteller_Lesen(QStringLiteral("\r\nACME")), std::nullopt);
}

TEST(Akku, ChargeSourceAndPicture)
{
    // Each case gives the reply, the expected connection and charge fields, the picture chosen
    // from the charge, and the source text chosen from the connection.
    const struct {
        const char* antwort;
        int verbindung;
        int ladung;
        int bild;
        const char* quelle;
    } faelle[] = {
        {"AT+CBC\r\r\n+CBC: 0,29\r\n\r\nOK\r\n", 0, 29, 0, "Batteriebetrieb"},
        {"+CBC: 0,30\r\n", 0, 30, 1, "Batteriebetrieb"},
        {"+CBC: 1,49\r\n", 1, 49, 1, "Netzbetrieb"},
        {"+CBC: 1,50\r\n", 1, 50, 2, "Netzbetrieb"},
        {"+CBC: 0,69\r\n", 0, 69, 2, "Batteriebetrieb"},
        {"+CBC: 0,70\r\n", 0, 70, 3, "Batteriebetrieb"},
        {"+CBC: 0,89\r\n", 0, 89, 3, "Batteriebetrieb"},
        {"+CBC: 1,90\r\n", 1, 90, 4, "Netzbetrieb"},
        {"+CBC: 2,100\r\n", 2, 100, 4, ""},
        {"+CBC: 3,0\r\n", 3, 0, 0, ""},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.antwort);
        const std::optional<Akkustand> a = CBC_Lesen(QString::fromLatin1(f.antwort));
        // ASSERT_TRUE leaves the test before a-> could dereference an empty optional.
        ASSERT_TRUE(a);
        EXPECT_EQ(a->Verbindung, f.verbindung);
        EXPECT_EQ(a->Ladung, f.ladung);
        // The cases pin the picture bounds: 29 gives 0, 30 and 49 give 1, 50 and 69 give 2, 70 and
        // 89 give 3, and 90 and 100 give 4.
        EXPECT_EQ(Akkubild_Waehlen(a->Ladung), f.bild);
        // Only connections 0 and 1 have a source text; 2 and 3 give an empty string.
        EXPECT_EQ(Stromquelle_Text(a->Verbindung), QString::fromLatin1(f.quelle));
    }
    // Missing pieces give no value at all instead of a wrong one.
    for (const char* kaputt : {"AT+CBC\r\r\nOK\r\n", "+CBC: 0\r\n", "+CBC: 0,\r\n", "+CBC: 0,x\r\n", "+CBC:0,5\r\n"})
        EXPECT_EQ(CBC_Lesen(QString::fromLatin1(kaputt)), std::nullopt) << kaputt;
}

TEST(Pegel, DbmTextAndPicture)
{
    // The dBm text is -113 + 2 × rssi, so 18 gives -77, 31 gives -51 and 60 gives 7. An rssi of 99
    // reads as unknown.
    const struct {
        const char* antwort;
        int rssi;
        const char* text;
        int bild;
    } faelle[] = {
        {"AT+CSQ\r\r\n+CSQ: 31,99\r\n\r\nOK\r\n", 31, "-51 dBm", 5},
        {"+CSQ: 0,0", 0, "-113 dBm", 1},
        {"+CSQ: 1,0", 1, "-111 dBm", 2},
        {"+CSQ: 2,0", 2, "-109 dBm", 3},
        {"+CSQ: 18,0", 18, "-77 dBm", 3},
        {"+CSQ: 19,0", 19, "-75 dBm", 4},
        {"+CSQ: 30,0", 30, "-53 dBm", 4},
        {"+CSQ: 40,0", 40, "-33 dBm", -1},
        {"+CSQ: 60,0", 60, "7 dBm", -1},
        {"+CSQ: 99,99", 99, "unbekannt", 0},
        {"+CSQ:  5,3", 5, "-103 dBm", 3},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.antwort);
        const std::optional<int> rssi = CSQ_Pegel_Lesen(QString::fromLatin1(f.antwort));
        ASSERT_EQ(rssi, f.rssi);
        EXPECT_EQ(Pegel_Text(*rssi), QString::fromLatin1(f.text));
        // The pictures are 1 for rssi 0, 2 for 1, 3 for 2 to 18, 4 for 19 to 30 and 5 for 31. The
        // value 99 gives 0, and 40 or 60 give -1.
        EXPECT_EQ(Pegelbild_Waehlen(*rssi), f.bild);
    }
    // No value comes back for a line end before the comma, an empty first field, or a reply with
    // no +CSQ line.
    for (const char* kaputt : {"+CSQ: 31\r\n,5", "+CSQ: ,99", "AT+CSQ\r\r\nOK"})
        EXPECT_EQ(CSQ_Pegel_Lesen(QString::fromLatin1(kaputt)), std::nullopt) << kaputt;
}

TEST(Betreiber, NameBetweenTheFirstQuotes)
{
    // The operator name is read between the first pair of quotes. With no quotes, or a quote not
    // closed on its line, the result is an empty string, not a missing value.
    EXPECT_EQ(COPS_Betreiber_Lesen(QStringLiteral("AT+COPS?\r\r\n+COPS: 0,0,\"Orion\"\r\n\r\nOK\r\n")), "Orion");
    EXPECT_EQ(COPS_Betreiber_Lesen(QStringLiteral("AT+COPS?\r\r\n+COPS: 0\r\n\r\nOK\r\n")), "");
    EXPECT_EQ(COPS_Betreiber_Lesen(QStringLiteral("+COPS: 0,0,\"Netz\r\nOK\r\n")), "");
}

TEST(Zelle, CellFieldOrRegistrationState)
{
    // The cell is the fourth field without its quotes, quoted or bare and of any length. Without
    // that field, states 1 and 5 give an empty string, while 0 and 2 give the not-registered text.
    const struct {
        const char* antwort;
        const char* zelle;
    } faelle[] = {
        {"AT+CREG?\r\r\n+CREG: 2,1,\"00C3\",\"0010\"\r\n\r\nOK\r\n", "0010"},
        {"+CREG: 2,5,\"00C3\",\"A1B2C3\"\r\n", "A1B2C3"},
        {"+CREG: 2,1,\"00C3\",\"01A2B3C4\"\r\n", "01A2B3C4"},  // 3G and 4G cells
        {"+CREG: 2,1,00C3,0010\r\n", "0010"},
        {"+CREG: 0,1\r\n\r\nOK\r\n", ""},
        {"+CREG: 0,5\r\n\r\nOK\r\n", ""},
        {"+CREG: 0,0\r\n\r\nOK\r\n", "nicht eingebucht."},
        {"+CREG: 2,2\r\n\r\nOK\r\n", "nicht eingebucht."},
        {"AT+CREG?\r\r\nOK\r\n", ""},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(CREG_Zelle_Lesen(QString::fromLatin1(f.antwort)), QString::fromLatin1(f.zelle)) << f.antwort;
}

TEST(Infobericht, HeaderEmptyLineAndTenPaddedKeys)
{
    // The timestamp fills the header as day.month.year and hours:minutes:seconds, each with two
    // digits.
    const QDateTime zeitpunkt(QDate(2001, 3, 5), QTime(12, 34, 56));
    // With no values every key still appears, padded to one width and followed by " : " and
    // nothing.
    EXPECT_EQ(Infobericht_Zeilen(QStringList(), zeitpunkt),
              QStringList({"Daten aufgenommen am 05.03.2001 um 12:34:56", "", "IMEI            : ",
                           "IMSI            : ", "Hersteller      : ", "MODELL          : ", "SOFTWAREVERSION : ",
                           "BATTERIESTAND   : ", "STROMQUELLE     : ", "EMPFANG         : ", "NETZBETREIBER   : ",
                           "ZELLE           : "}));
    // Ten values, one per key in the order above; index 9 is the cell.
    QStringList werte(10);
    werte[0] = QStringLiteral("350123456789012");
    werte[9] = QStringLiteral("00\r\n10");  // a line break never splits a report line
    const QStringList zeilen = Infobericht_Zeilen(werte, zeitpunkt);
    EXPECT_EQ(zeilen.at(2), "IMEI            : 350123456789012");
    EXPECT_EQ(zeilen.at(11), "ZELLE           : 0010");
}

}  // namespace
