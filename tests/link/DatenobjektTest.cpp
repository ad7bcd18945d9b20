// The data-object frame: hexadecimal text, blocks, commands, the cut of read replies, and the
// write, delete and read sequences on the simulated phone.
#include "link/Datenobjekt.h"
#include "support/DatenobjektSim.h"
#include "support/Testdateien.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Datenobjekt;

namespace {

const QString CtrlZ = QString(QChar(26));

// ---- Hexadecimal text ------------------------------------------------------------------

TEST(Hextext, BytesBecomeTwoUpperCaseDigitsEach)
{
    // Each case is checked both ways. Encoding must give exactly these upper-case digits, and
    // decoding those digits must give back the same bytes. So 0x00 in the middle survives as "00",
    // and an empty array maps to an empty string and back.
    const struct {
        QByteArray bytes;
        const char* hex;
    } faelle[] = {
        {QByteArray("\x41\x42\x0D\x0A\x00\xFF\x0A", 7), "41420D0A00FF0A"},
        {QByteArray("\x0A", 1), "0A"},
        {QByteArray("\xFF", 1), "FF"},
        {QByteArray(), ""},
    };
    for (const auto& f : faelle) {
        EXPECT_EQ(Hex_Kodieren(f.bytes), QLatin1String(f.hex));
        EXPECT_EQ(Hex_Dekodieren(QLatin1String(f.hex)), f.bytes);
    }
    // Appointment text travels one character a byte, umlauts as their 8-bit code.
    EXPECT_EQ(Text_Kodieren(QStringLiteral("Bü\r\n")), "42FC0D0A");
    // Decoding yields either every byte or no value at all. An odd digit count ("4142F"), a
    // non-hex digit, a space or a "0x" prefix each leave the optional empty rather than giving a
    // partial result.
    for (const char* hex : {"4142F", "41G2", "4 42", "0x41"})
        EXPECT_FALSE(Hex_Dekodieren(QLatin1String(hex)).has_value()) << hex;
}

// Datei_Schreiben decodes the hex text and writes the bytes only when decoding succeeds.
// "41420D0A" becomes the four bytes A, B, CR, LF, with nothing added.
TEST(Hextext, TheFileHoldsExactlyTheBytesAndABadTextLeavesItAlone)
{
    QTemporaryDir ordner;
    const QString pfad = ordner.filePath(QStringLiteral("vcs2.pvp"));
    ASSERT_TRUE(Datei_Schreiben(pfad, QStringLiteral("41420D0A")));
    EXPECT_EQ(Datei_Lesen(pfad), QByteArray("AB\r\n"));

    // Text that fails to decode makes the write return false, and the file written above must keep
    // its four bytes.
    for (const char* schlecht : {"4142F", "41G2"}) {
        EXPECT_FALSE(Datei_Schreiben(pfad, QLatin1String(schlecht)));
        EXPECT_EQ(Datei_Lesen(pfad), QByteArray("AB\r\n"));
    }
    // A single digit is an odd count, so the write fails before the file is ever created.
    EXPECT_FALSE(Datei_Schreiben(ordner.filePath(QStringLiteral("neu.pvp")), QStringLiteral("4")));
    EXPECT_FALSE(QFile::exists(ordner.filePath(QStringLiteral("neu.pvp"))));

    // While this Dateigrenze object lives, writing 32 digits (16 bytes) fails, and the earlier
    // four-byte contents must remain.
    Dateigrenze voll;
    EXPECT_FALSE(Datei_Schreiben(pfad, QStringLiteral("434445464748494A4B4C4D4E4F505152")));
    EXPECT_EQ(Datei_Lesen(pfad), QByteArray("AB\r\n"));
}

// ---- Blocks and commands ---------------------------------------------------------------

TEST(Bloecke, AppointmentBlocksOf176DigitsAtMostSix)
{
    // Each case pairs a digit count with the block lengths Bloecke_Schneiden(hex, 176, 6) must
    // return. 360 digits give 176 + 176 + 8, 1056 fills six blocks exactly, and 1100 still gives
    // six. Zero digits give no blocks.
    const struct {
        int ziffern;
        std::vector<int> laengen;
    } faelle[] = {
        {176, {176}},
        {178, {176, 2}},
        {360, {176, 176, 8}},
        {1056, {176, 176, 176, 176, 176, 176}},
        {1100, {176, 176, 176, 176, 176, 176}},  // the last 44 digits are not sent
        {8, {8}},
        {0, {}},
    };
    for (const auto& f : faelle) {
        // The digits cycle through 0 to 9, so a reordered or skipped block would break the prefix
        // check below.
        QString hex;
        for (int i = 0; i < f.ziffern; ++i)
            hex += QChar(u'0' + i % 10);
        const QStringList bloecke = Bloecke_Schneiden(hex, 176, 6);
        std::vector<int> laengen;
        for (const QString& b : bloecke)
            laengen.push_back(static_cast<int>(b.size()));
        EXPECT_EQ(laengen, f.laengen) << f.ziffern;
        // The joined blocks must be a prefix of the input: blocks keep their order, and only a
        // tail beyond the cap may go missing.
        EXPECT_TRUE(hex.startsWith(bloecke.join(QString()))) << f.ziffern;
    }
    // Logo and melody blocks are 176 bytes with no cap: 5000 bytes make 29 blocks.
    EXPECT_EQ(Bloecke_Schneiden(Hex_Kodieren(QByteArray(5000, 'x')), 352).size(), 29);
}

TEST(Befehle, NumbersInDecimalWithoutLeadingZeros)
{
    // Ankuendigung puts kind, slot, block number and block count after AT^SBNW= in that order, as
    // the upload below shows with "vcs,3,1,3". Loeschbefehl ends with ",0", and Lesebefehl uses
    // AT^SBNR= with kind and slot alone.
    EXPECT_EQ(Ankuendigung("vcs", 7, 2, 3), "AT^SBNW=vcs,7,2,3");
    EXPECT_EQ(Ankuendigung("bmp", 0, 1, 1), "AT^SBNW=bmp,0,1,1");
    EXPECT_EQ(Ankuendigung("mid", 0, 29, 29), "AT^SBNW=mid,0,29,29");
    EXPECT_EQ(Loeschbefehl("vcs", 5), "AT^SBNW=vcs,5,0");
    EXPECT_EQ(Loeschbefehl("bmp", 0), "AT^SBNW=bmp,0,0");
    EXPECT_EQ(Lesebefehl("vcs", 12), "AT^SBNR=vcs,12");
    EXPECT_EQ(Lesebefehl("mid", 0), "AT^SBNR=mid,0");
}

// ---- Read replies ----------------------------------------------------------------------

TEST(Antwortschnitt, AppointmentReplies)
{
    // With TerminSchnitt, Antwort_Schneiden joins the data lines of every ^SBNR block and drops
    // the echo, headers and OK. A stray ",1" line is skipped, and data without its CR ends where
    // the next "^SBNR" begins. A reply with no header gives no value, while a header with no data
    // gives an empty string, so the two outcomes differ.
    const struct {
        const char* name;
        QString antwort;
        std::optional<QString> hex;
    } faelle[] = {
        {"two blocks joined", QStringLiteral("AT^SBNR=vcs,2\r\r\n^SBNR: \"vcs\",2,1,2\r\n4142\r\n^SBNR: \"vcs\",2,2,2\r\n0D0A\r\nOK\r\n"),
         QStringLiteral("41420D0A")},
        {"two-digit slot", QStringLiteral("AT^SBNR=vcs,12\r\r\n^SBNR: \"vcs\",12,1,1\r\n41420D0A\r\nOK\r\n"),
         QStringLiteral("41420D0A")},
        {"leading comma pair", QStringLiteral("AT^SBNR=vcs,2\r\r\n^SBNR: \"vcs\",2,1,2\r\n,1\r\n41420D0A\r\nOK\r\n"),
         QStringLiteral("41420D0A")},
        {"header without CR", QStringLiteral("AT^SBNR=vcs,2\r\r\n^SBNR: \"vcs\",2,1,1\r\n4142^SBNR: xy\nOK\r\n"),
         QStringLiteral("4142")},
        // The header's length follows the digits of slot and block count.
        {"ten blocks in slot 10", QStringLiteral("AT^SBNR=vcs,10\r\r\n^SBNR: \"vcs\",10,1,10\r\n4142\r\n^SBNR: \"vcs\",10,10,10\r\n0D0A\r\nOK\r\n"),
         QStringLiteral("41420D0A")},
        {"no header line", QString(36, QLatin1Char('x')) + QStringLiteral("OK\r\n"), std::nullopt},
        {"a header alone", QStringLiteral("AT^SBNR=vcs,1\r\r\n^SBNR: \"vcs\",1\r\nOK\r\n"), QString()},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(Antwort_Schneiden(f.antwort, TerminSchnitt), f.hex) << f.name;
}

// KommaSchnitt cuts the logo and melody replies. The 40-digit first block still comes out whole,
// and a RING after the OK is ignored. Lines ended by a bare CR cut the same as CR LF, and a reply
// of only "AT" gives no value.
TEST(Antwortschnitt, LogoAndMelodyReplies)
{
    // A block is longer than the window in which header fields are cut.
    const QString Melodie = QStringLiteral("4D546864").repeated(5);
    const struct {
        const char* name;
        QString antwort;
        std::optional<QString> hex;
    } faelle[] = {
        {"one block", QStringLiteral("AT^SBNR=bmp,0\r\r\n^SBNR: \"bmp\",0,1,1\r\n424D0A\r\nOK\r\n"),
         QStringLiteral("424D0A")},
        {"two blocks", QStringLiteral("AT^SBNR=mid,0\r\r\n^SBNR: \"mid\",0,1,2\r\n") + Melodie +
                           QStringLiteral("\r\n^SBNR: \"mid\",0,2,2\r\nFF\r\nOK\r\n"),
         Melodie + QStringLiteral("FF")},
        // A header with neither a comma nor a line end must not stop the cut from ending.
        {"endless header", QStringLiteral("AT^SBNR=bmp,0\r\r\n^SBNR: \"bmp\",0,1,1\r\n4142\r\n^SBNR: xyz\rOK\r\n"),
         QStringLiteral("4142")},
        {"a line after the OK", QStringLiteral("AT^SBNR=bmp,0\r\r\n^SBNR: \"bmp\",0,1,1\r\n424D0A\r\nOK\r\n\r\nRING\r\n"),
         QStringLiteral("424D0A")},
        {"nothing left to drop", QStringLiteral("AT"), std::nullopt},
        {"lines ended by CR alone", QStringLiteral("AT^SBNR=bmp,0\r\r^SBNR: \"bmp\",0,1,1\r424D0A\r\rOK\r"),
         QStringLiteral("424D0A")},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(Antwort_Schneiden(f.antwort, KommaSchnitt), f.hex) << f.name;
}

// ---- On the simulated phone ------------------------------------------------------------

class Objektaustausch : public ::testing::Test, protected DatenobjektSim {
protected:
    // A logo kind besides the appointments, as the picture window will use it.
    void Logo_Anmelden()
    {
        // Mit_Zustand runs the lambda on the simulated phone's state. Registering a bmp kind with
        // LeseBlock set to 176 lets the phone accept and answer bmp commands.
        u.Handy->Mit_Zustand([&](sim::SimHandy&) {
            sim::SimObjektart bmp;
            bmp.LeseBlock = 176;
            objekte->Arten["bmp"] = bmp;
        });
    }
};

// 180 bytes of 'A' are 360 digits, cut into 176, 176 and 8. Each block follows its own
// announcement and ends with Ctrl-Z (0x1A), and all 180 bytes must land in slot 3. With
// VorAnkuendigung the bar takes 1, 2 and 3 as each block is announced, then drops back to 0.
TEST_F(Objektaustausch, ThreeBlocksAnnouncedAndSentInTurn)
{
    const QString hex = Hex_Kodieren(QByteArray(180, 'A'));
    ASSERT_TRUE(Objekt_Schreiben("vcs", 3, Bloecke_Schneiden(hex, 176, 6), Fortschritt::VorAnkuendigung,
                                 "Schreibe Termin..."));
    const QByteArray erwartet = "AT^SBNW=vcs,3,1,3\r\n" + QByteArray("41").repeated(88) + "\x1A" +
                                "AT^SBNW=vcs,3,2,3\r\n" + hex.mid(176, 176).toLatin1() + "\x1A" +
                                "AT^SBNW=vcs,3,3,3\r\n" + "41414141" + "\x1A";
    EXPECT_EQ(Empfangen(), erwartet);
    EXPECT_EQ(Termin(3), std::string(180, 'A'));
    EXPECT_EQ(anzeige.Werte, (std::vector<int>{0, 1, 2, 3, 0}));
    EXPECT_EQ(anzeige.Maximum, 3);
    EXPECT_EQ(anzeige.Status.first(), "Schreibe Termin...");
    EXPECT_TRUE(u.Dialoge.Meldungen.empty());
}

TEST_F(Objektaustausch, AMissingPromptEndsTheUploadWhereItStood)
{
    // The phone stays silent after the second announcement, so the write returns false with the
    // bar at 2, because VorAnkuendigung counted block 2 when it was announced.
    u.Handy->Schweigen_Bei("AT^SBNW=vcs,3,2");
    const QStringList bloecke = Bloecke_Schneiden(Hex_Kodieren(QByteArray(180, 'A')), 176, 6);
    EXPECT_FALSE(Objekt_Schreiben("vcs", 3, bloecke, Fortschritt::VorAnkuendigung, "Schreibe Termin..."));
    EXPECT_EQ(anzeige.Wert(), 2);
    // The waiting prompt is cancelled with ESC, and neither block 3 nor any delete command follows
    // it.
    ASSERT_TRUE(u.Handy->Warten_Auf_Empfang("\x1b", 3000));  // the lost prompt is cancelled
    const QByteArray wire = Empfangen();
    EXPECT_TRUE(wire.endsWith("AT^SBNW=vcs,3,2,3\r\n\x1b"));
    EXPECT_FALSE(wire.contains("AT^SBNW=vcs,3,3,3"));
    EXPECT_FALSE(wire.contains("AT^SBNW=vcs,3,0"));
    EXPECT_EQ(u.Dialoge.Meldungen.size(), 1u);  // the link's time-out message alone
    EXPECT_FALSE(anzeige.Status.contains("Fertig."));

    // The logo counts a block once the phone took it.
    Logo_Anmelden();
    anzeige.Werte.clear();
    u.Handy->Schweigen_Bei("AT^SBNW=bmp,0,2");
    EXPECT_FALSE(Objekt_Schreiben("bmp", 0, bloecke, Fortschritt::NachBlock, "Schreibe Bitmap..."));
    // Only block 1 was taken before the silent second announcement, so with NachBlock the bar
    // reads 1.
    EXPECT_EQ(anzeige.Wert(), 1);
}

TEST_F(Objektaustausch, AnAppointmentIsReadStraightFromThePort)
{
    // LetzterBefehl is preset to a delete so the check below shows that the direct read overwrote
    // it. The stored command has no CR LF, although CR LF went out on the wire.
    Module1::LetzterBefehl = QStringLiteral("AT^SBNW=vcs,5,0");
    ASSERT_TRUE(Objekt_Lesen_Direkt("vcs", 2, "Lese Termine vom Handy (Platz 2)..."));
    EXPECT_EQ(Empfangen(), "AT^SBNR=vcs,2\r\n");
    // A PIN resend repeats this read, not the delete before it.
    EXPECT_EQ(Module1::LetzterBefehl, "AT^SBNR=vcs,2");
    EXPECT_EQ(anzeige.Status.last(), "Lese Termine vom Handy (Platz 2)...");
}

TEST_F(Objektaustausch, ALogoIsReadThroughTheCommandExchange)
{
    Logo_Anmelden();
    // These are 402 bytes, most of them LF (0x0A). The reply in Text1, cut with KommaSchnitt and
    // decoded, must equal them byte for byte, so no line-end byte inside the data is lost.
    const std::string logo = "BM" + std::string(400, '\x0A');
    u.Handy->Mit_Zustand([&](sim::SimHandy&) { objekte->Art("bmp")->Objekte[0] = logo; });
    ASSERT_TRUE(Objekt_Lesen("bmp", 0));
    EXPECT_EQ(Empfangen(), "AT^SBNR=bmp,0\r\n");
    const std::optional<QString> hex = Antwort_Schneiden(Module1::Link().Text1, KommaSchnitt);
    ASSERT_TRUE(hex.has_value());
    EXPECT_EQ(Hex_Dekodieren(*hex), QByteArray::fromStdString(logo));
}

// ---- The simulated phone's own rules -------------------------------------------------------

TEST_F(Objektaustausch, ThePhoneRefusesWhatItCannotKeep)
{
    using Module1::Befehl_Senden;
    using Module1::Prompt_Senden;

    // The simulated phone refuses slot 31 and the unknown kind abc. A delete of an empty slot
    // succeeds.
    EXPECT_FALSE(Befehl_Senden("AT^SBNR=vcs,31", true));
    EXPECT_FALSE(Befehl_Senden("AT^SBNR=abc,1", true));
    EXPECT_FALSE(Prompt_Senden("AT^SBNW=vcs,1,2,2", true));  // block 2 of an object never begun
    EXPECT_TRUE(Befehl_Senden("AT^SBNW=vcs,9,0", true));     // an empty slot deletes fine
    // The kind is also accepted quoted and in capitals. For the empty slot, Text2 holds the echo
    // with CR CR LF and then OK, with no ^SBNR line.
    EXPECT_TRUE(Befehl_Senden("AT^SBNR=\"VCS\",9", true));   // and reads back as OK alone
    EXPECT_EQ(Module1::Link().Text2, "AT^SBNR=\"VCS\",9\r\r\nOK\r\n");

    // An object beyond the kind's size is refused after its last block.
    u.Handy->Mit_Zustand([&](sim::SimHandy&) { objekte->Art("vcs")->Hoechstens = 2; });
    // With Hoechstens at 2, the announcement of a three-byte object succeeds, but the block is
    // refused when its Ctrl-Z arrives. Slot 1 stays empty, while the phone's Bloecke still records
    // the digits it received.
    ASSERT_TRUE(Prompt_Senden("AT^SBNW=vcs,1,1,1", true));
    EXPECT_FALSE(Befehl_Senden("414243" + QString(QChar(26)), false));
    EXPECT_EQ(Termin(1), "");
    EXPECT_EQ(u.Handy->Mit_Zustand([&](sim::SimHandy&) { return objekte->Bloecke; }),
              (std::vector<std::string>{"414243"}));
}

}  // namespace
