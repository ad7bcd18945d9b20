// The composing window's dialogs: service-centre list, text templates and picture tokens.
#include "SMSHilfen.h"
#include "sms/Bildzeichen.h"
#include "sms/Form26.h"
#include "sms/Form7.h"
#include "sms/Form8.h"
#include "sms/Servicecenter.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTextCursor>
#include <QStringEncoder>
#include <QTextEdit>

using namespace Module1;

namespace {

// No phone: the composing window loads without reading it.
class Dialogfenster : public ::testing::Test {
protected:
    // Link_Zuruecksetzen runs here in the body, after `frisch` and `dialoge` are built, and again
    // in the destructor body, before they are destroyed. No test starts from, or leaves behind,
    // what it resets.
    Dialogfenster() { Link_Zuruecksetzen(); }
    ~Dialogfenster() override { Link_Zuruecksetzen(); }

    FrischesProgramm frisch;
    // Tests queue Eingaben and Antworten on `dialoge`, then read back the Meldungen, Texte and
    // Eingabeprompts it recorded while the forms ran.
    DialogeSkript dialoge;
};

// Collects the item texts in row order. An empty list gives an empty QStringList.
QStringList Eintraege(const QListWidget* liste)
{
    QStringList l;
    for (int i = 0; i < liste->count(); ++i)
        l << liste->item(i)->text();
    return l;
}

// Reads column 0 of each row without a null check, so every row must have an item there.
QStringList Zeilen(const QTableWidget* grid)
{
    QStringList l;
    for (int i = 0; i < grid->rowCount(); ++i)
        l << grid->item(i, 0)->text();
    return l;
}

}  // namespace

// ---- Service centres --------------------------------------------------------------------

TEST_F(Dialogfenster, ServiceCentreListLoadsWithoutEmptyLinesAndSavesOnOk)
{
    // The file has a blank line between the two numbers. Both the list and Form6's Combo2 drop it,
    // so each holds 2 entries and row 0 is selected.
    Datei_Schreiben(Servicecenter_Datei(), "+491710760000\r\n\r\n+491722270000\r\n");
    Form7 d;
    EXPECT_EQ(Eintraege(d.List1), QStringList({"+491710760000", "+491722270000"}));
    EXPECT_EQ(d.List1->currentRow(), 0);
    Servicecenter_Laden();
    EXPECT_EQ(Form6::Instanz()->Combo2->count(), 2);
    EXPECT_EQ(Form6::Instanz()->Combo2->currentIndex(), 0);

    // OK writes the list back without the blank line and stores the selected row (1) in
    // SMSCenterWahl.
    d.List1->setCurrentRow(1);
    d.Command4->click();
    EXPECT_EQ(Datei_Lesen(Servicecenter_Datei()), "+491710760000\r\n+491722270000\r\n");
    EXPECT_EQ(SMSCenterWahl, 1);
    EXPECT_EQ(d.result(), QDialog::Accepted);

    // Deleting the selected entry leaves none selected: OK gives -1; an empty list an empty file.
    Form7 leer;
    // `leer` loads the two entries just saved. It deletes row 0, and with no row selected, OK
    // stores -1 and saves the remaining number alone.
    leer.List1->setCurrentRow(0);
    leer.Command2->click();
    leer.Command4->click();
    EXPECT_EQ(SMSCenterWahl, -1);
    Form7 nichts;
    // `nichts` loads that single saved number and deletes it, so OK writes an empty file.
    nichts.List1->setCurrentRow(0);
    nichts.Command2->click();
    nichts.Command4->click();
    EXPECT_EQ(Datei_Lesen(Servicecenter_Datei()), "");
    // None of these steps showed a message.
    EXPECT_TRUE(dialoge.Meldungen.empty());
}

TEST_F(Dialogfenster, ServiceCentreNumbersAreCheckedUntilAcceptedOrCancelled)
{
    Form7 d;
    const QString ziffern = QStringLiteral("Die Nummer darf nur aus Ziffern (0-9) und '+' bestehen!");
    const QString format =
        QStringLiteral("Die Nummer muß im internatinalen Format (z.B. '+4917xxxxxxxx') angegeben werden!");
    // The dialog asks again until an input passes. "0171 234" fails the digit check because of its
    // space, and "0171234" fails the format check for lacking '+'. "+" passes, which gives three
    // prompts and two messages.
    dialoge.Eingaben = {"0171 234", "0171234", "+"};
    d.Command1->click();
    EXPECT_EQ(dialoge.Texte(), QStringList({ziffern, format}));
    EXPECT_EQ(dialoge.Meldungen[0].symbol, Dialoge::Symbol::Kritisch);
    EXPECT_EQ(dialoge.Eingabeprompts, QStringList(3, "Neue Servicecenter-Nummer:"));
    EXPECT_EQ(Eintraege(d.List1), QStringList{"+"});

    // An empty input or cancel ends without change.
    dialoge.Eingaben = {""};
    // The first click takes the empty input. The second finds no scripted input left, so the list
    // stays at one entry.
    d.Command1->click();
    d.Command1->click();
    EXPECT_EQ(d.List1->count(), 1);

    // Change: nothing without a selection; else the entry is replaced where it stands.
    d.List1->clearSelection();
    // Change without a selection asks nothing: the prompt count is 3 plus the 2 above, so 5.
    d.Command3->click();
    EXPECT_EQ(dialoge.Eingabeprompts.size(), 5);
    d.List1->setCurrentRow(0);
    // "49" is refused and asked again. "+4930" then replaces row 0 in place.
    dialoge.Eingaben = {"49", "+4930"};
    d.Command3->click();
    EXPECT_EQ(Eintraege(d.List1), QStringList{"+4930"});
    EXPECT_EQ(dialoge.Eingabeprompts.last(), "Servicecenter-Nummer ändern:");
    EXPECT_FALSE(QFile::exists(Servicecenter_Datei()));  // only OK writes
}

TEST_F(Dialogfenster, UnwritableServiceCentreListSaysSoAndStaysOpen)
{
    // A directory at the file's path makes the write fail. SMSCenterWahl starts at 0 so the test
    // can see OK left it unchanged.
    ASSERT_TRUE(QDir().mkpath(Servicecenter_Datei()));  // a folder where the file should be
    SMSCenterWahl = 0;
    Form7 d;
    dialoge.Eingaben = {"+491710760000"};
    d.Command1->click();
    d.Command4->click();
    ASSERT_EQ(dialoge.Texte(), QStringList{"Die Datei konnte nicht geschrieben werden!"});
    EXPECT_EQ(dialoge.Meldungen[0].symbol, Dialoge::Symbol::Kritisch);
    // A failed save keeps the dialog open with the new entry still in its list.
    EXPECT_NE(d.result(), QDialog::Accepted);
    EXPECT_EQ(SMSCenterWahl, 0);
    EXPECT_EQ(Eintraege(d.List1), QStringList{"+491710760000"});
}

TEST_F(Dialogfenster, OverwriteQuestion)
{
    // With no file there, the function returns false without asking anything.
    const QString datei = Programmdatei("x.txt");
    EXPECT_FALSE(Ueberschreiben_Fragen(datei));
    EXPECT_TRUE(dialoge.Meldungen.empty());
    Datei_Schreiben(datei, "x");
    // Answer Ja makes the call return false, and Nein makes it return true. The question's default
    // button is Nein.
    dialoge.Antworten = {Dialoge::Antwort::Ja, Dialoge::Antwort::Nein};
    EXPECT_FALSE(Ueberschreiben_Fragen(datei));
    EXPECT_TRUE(Ueberschreiben_Fragen(datei));
    EXPECT_EQ(dialoge.Meldungen[0].standard, Dialoge::Antwort::Nein);
    EXPECT_EQ(dialoge.Meldungen[0].titel, "ORX 2000");
}

// ---- Templates --------------------------------------------------------------------------

TEST_F(Dialogfenster, TemplatesLoadCutAndCount)
{
    // The 170-character line is cut to 159, and unlike the service-centre list, the empty line
    // stays as a row.
    Datei_Schreiben(Form8::Vorlagen_Datei(), "Bin gleich da\r\n\r\n" + QByteArray(170, 'a') + "\r\n");
    Form8 d;
    EXPECT_EQ(Zeilen(d.MSFlexGrid1), QStringList({"Bin gleich da", "", QString(159, 'a')}));
    EXPECT_EQ(d.Aktuelle_Zeile(), 0);
    EXPECT_EQ(d.Label1->text(), "159 von 159 Zeichen übrig");
    d.Text1->setText(QString(159, 'b'));
    EXPECT_EQ(d.Label1->text(), "0 von 159 Zeichen übrig");
    // Septets as they are sent: a euro sign takes two, so five of ten do not fit.
    const QString euro = QStringLiteral("€");
    // 149 plus 10 × 2 septets is 169, over 159. Only five euro signs are kept, which gives 149 +
    // 10 = 159.
    d.Text1->setText(QString(149, 'e') + euro.repeated(10));
    EXPECT_EQ(d.Text1->text(), QString(149, 'e') + euro.repeated(5));
    EXPECT_EQ(d.Label1->text(), "0 von 159 Zeichen übrig");
    // Inserting at position 0 into the full text is refused, and the cursor stays where it was.
    d.Text1->setCursorPosition(0);
    d.Text1->insert("x");  // typing into a full text changes nothing
    EXPECT_EQ(d.Text1->text(), QString(149, 'e') + euro.repeated(5));
    EXPECT_EQ(d.Text1->cursorPosition(), 0);
    // With four euro signs, 149 + 8 = 157 septets, which leaves 2.
    d.Text1->setText(QString(149, 'e') + euro.repeated(4));
    EXPECT_EQ(d.Label1->text(), "2 von 159 Zeichen übrig");

    // An empty text gives a message with no symbol. Adding "X" twice appends it twice, because
    // duplicates are kept. The saved file has the long line already cut to 159.
    d.Text1->clear();
    d.Command1->click();
    EXPECT_EQ(dialoge.Texte(), QStringList{"Sie haben keinen Text eingegeben!"});
    EXPECT_EQ(dialoge.Meldungen[0].symbol, Dialoge::Symbol::Keins);
    d.Text1->setText("X");
    d.Command1->click();
    d.Command1->click();
    EXPECT_EQ(Datei_Lesen(Form8::Vorlagen_Datei()),
              "Bin gleich da\r\n\r\n" + QByteArray(159, 'a') + "\r\nX\r\nX\r\n");
}

TEST_F(Dialogfenster, ChangedTemplateStaysTheOneTakenOver)
{
    Datei_Schreiben(Form8::Vorlagen_Datei(), "eins\r\nzwei\r\ndrei\r\nvier\r\nfuenf\r\n");
    Form8 d;
    // Clicking row 1 loads "zwei" into Text1. Command3 then replaces that row in the file, and
    // Command4 hands the text to Form6 and accepts.
    d.MSFlexGrid1->setCurrentCell(1, 0);
    emit d.MSFlexGrid1->cellClicked(1, 0);
    EXPECT_EQ(d.Text1->text(), "zwei");
    d.Text1->setText("neu");
    d.Command3->click();
    EXPECT_EQ(Datei_Lesen(Form8::Vorlagen_Datei()), "eins\r\nneu\r\ndrei\r\nvier\r\nfuenf\r\n");
    d.Command4->click();
    EXPECT_EQ(Form6::Instanz()->Text6->toPlainText(), "neu");
    EXPECT_EQ(d.result(), QDialog::Accepted);

    // Deleting keeps the position; the empty template empties the text.
    Datei_Schreiben(Form8::Vorlagen_Datei(), "eins\r\n\r\ndrei\r\n");
    Form8 e;
    // The deletion is confirmed with Ja. Row 0 stays current and now holds the empty template, so
    // taking it over empties Form6's text.
    e.MSFlexGrid1->setCurrentCell(0, 0);
    dialoge.Antworten = {Dialoge::Antwort::Ja};
    e.Command2->click();
    EXPECT_EQ(dialoge.Texte(), QStringList{"Eintrag / Einträge wirklich löschen?"});
    EXPECT_EQ(dialoge.Meldungen[0].titel, "LÖSCHEN");
    EXPECT_EQ(Zeilen(e.MSFlexGrid1), QStringList({"", "drei"}));
    e.Command4->click();
    EXPECT_EQ(Form6::Instanz()->Text6->toPlainText(), "");
}

TEST_F(Dialogfenster, FirstTemplateCanBeTakenOverAndChangedAtOnce)
{
    // With no file, adding the first template makes it row 0. Command3 can then change it at once,
    // leaving the file with only the changed text.
    Form8 d;
    d.Text1->setText("Bin gleich da");
    d.Command1->click();
    EXPECT_EQ(d.Aktuelle_Zeile(), 0);
    d.Text1->setText("Komme gleich");
    d.Command3->click();
    EXPECT_EQ(Datei_Lesen(Form8::Vorlagen_Datei()), "Komme gleich\r\n");
    d.Command4->click();
    EXPECT_TRUE(dialoge.Meldungen.empty());
    EXPECT_EQ(Form6::Instanz()->Text6->toPlainText(), "Komme gleich");
}

TEST_F(Dialogfenster, Utf8TemplatesStayUtf8WithTheirMark)
{
    // The file starts with the UTF-8 byte order mark. Appending keeps the mark and the UTF-8 bytes
    // as they were.
    const QByteArray lodz = "\xEF\xBB\xBF\xC5\x81\xC3\xB3" "d\xC5\xBA\r\n";  // "Łódź"
    Datei_Schreiben(Form8::Vorlagen_Datei(), lodz);
    Form8 d;
    d.Text1->setText("X");
    d.Command1->click();
    EXPECT_EQ(Datei_Lesen(Form8::Vorlagen_Datei()), lodz + "X\r\n");
}

TEST_F(Dialogfenster, TemplatesBeyondTheCodePageAreSavedAndReadBackWhole)
{
    Form8 d;
    // Text the code page cannot hold is saved as UTF-8 after the mark, and a fresh Form8 reads it
    // back whole.
    d.Text1->setText(QStringLiteral("ΔΩ neu"));
    d.Command1->click();
    EXPECT_EQ(Datei_Lesen(Form8::Vorlagen_Datei()), "\xEF\xBB\xBF" + QStringLiteral("ΔΩ neu\r\n").toUtf8());
    Form8 wieder;
    EXPECT_EQ(Zeilen(wieder.MSFlexGrid1), QStringList{QStringLiteral("ΔΩ neu")});

    // A file in UTF-8 without the mark, as a Linux editor leaves it, stays so.
    const QByteArray ohne = QStringLiteral("Привет\r\n").toUtf8();
    // A UTF-8 file without the mark is detected on reading, and appending keeps it UTF-8 without
    // the mark.
    Datei_Schreiben(Form8::Vorlagen_Datei(), ohne);
    Form8 e;
    EXPECT_EQ(Zeilen(e.MSFlexGrid1), QStringList{QStringLiteral("Привет")});
    e.Text1->setText(QStringLiteral("Köln"));
    e.Command1->click();
    EXPECT_EQ(Datei_Lesen(Form8::Vorlagen_Datei()), ohne + QStringLiteral("Köln\r\n").toUtf8());
    EXPECT_TRUE(dialoge.Meldungen.empty());
}

// Windows editors save "Unicode" as UTF-16 after its mark; a save writes it as UTF-8 with the mark.
TEST_F(Dialogfenster, Utf16TemplatesReadAsWritten)
{
    const QString text = QStringLiteral("Bin gleich da\r\nKöln €\r\n");
    // Each byte order is tried on a freshly written file with its mark. In both cases, saving
    // turns the whole file into UTF-8 with the mark.
    for (const auto kodierung : {QStringConverter::Utf16LE, QStringConverter::Utf16BE}) {
        QStringEncoder utf16(kodierung, QStringEncoder::Flag::WriteBom);
        Datei_Schreiben(Form8::Vorlagen_Datei(), utf16(text));
        Form8 d;
        EXPECT_EQ(Zeilen(d.MSFlexGrid1), (QStringList{"Bin gleich da", QStringLiteral("Köln €")}));
        d.Text1->setText("X");
        d.Command1->click();
        EXPECT_EQ(Datei_Lesen(Form8::Vorlagen_Datei()), "\xEF\xBB\xBF" + (text + "X\r\n").toUtf8());
    }
    EXPECT_TRUE(dialoge.Meldungen.empty());
}

TEST_F(Dialogfenster, TemplatesWhoseCodePageBytesLookLikeUtf8ReadBackAsSaved)
{
    // Each text, saved into a file that starts in plain ASCII, must read back unchanged, so the
    // loader must not take the saved bytes for UTF-8.
    for (const QString& text : {QStringLiteral("Viel Spaß…"), QStringLiteral("Gruß“")}) {
        Datei_Schreiben(Form8::Vorlagen_Datei(), "Bin gleich da\r\n");
        Form8 d;
        d.Text1->setText(text);
        d.Command1->click();
        Form8 wieder;
        EXPECT_EQ(Zeilen(wieder.MSFlexGrid1), (QStringList{"Bin gleich da", text}));
    }
}

TEST_F(Dialogfenster, UnwritableTemplatesSaySo)
{
    // As with the service-centre list, a directory at the file's path makes the save fail.
    ASSERT_TRUE(QDir().mkpath(Form8::Vorlagen_Datei()));
    Form8 d;
    d.Text1->setText("X");
    d.Command1->click();
    ASSERT_EQ(dialoge.Texte(), QStringList{"Die Datei konnte nicht geschrieben werden!"});
    EXPECT_EQ(dialoge.Meldungen[0].symbol, Dialoge::Symbol::Kritisch);
}

TEST_F(Dialogfenster, DeletingTheOnlyTemplateLeavesNothing)
{
    Datei_Schreiben(Form8::Vorlagen_Datei(), "eins\r\n");
    // With the confirmation switched off, Command2 deletes without asking, so no scripted answer
    // is needed and no question shows up in Texte.
    LoeschenRueckfrage = false;
    Form8 d;
    d.Command2->click();
    EXPECT_EQ(d.MSFlexGrid1->rowCount(), 0);
    EXPECT_EQ(Datei_Lesen(Form8::Vorlagen_Datei()), "");
    // With the grid empty, delete does nothing silently. Change and take-over each show their own
    // "nothing selected" message, and the dialog is not accepted.
    d.Command2->click();  // nothing left: nothing happens
    d.Command3->click();
    d.Command4->click();
    EXPECT_EQ(dialoge.Texte(), QStringList({"Sie haben keinen Eintrag ausgewählt!", "Sie haben keinen Text ausgewählt!"}));
    EXPECT_NE(d.result(), QDialog::Accepted);
}

// ---- Picture tokens ---------------------------------------------------------------------

TEST(Bildzeichen, TokenAtTheCursorCutAtTheLimit)
{
    // One case per row: the text, the insert position, the token index, and the expected text and
    // cursor, all with a limit of 159.
    struct Fall {
        QString text;
        int position, index;
        QString ergebnis;
        int cursor;
    };
    // The cursor lands after the insert, for example 0 + 6 for "\"%Yes\"". In the cut case, 155 +
    // 4 reaches exactly 159, so only "\"%Fl" is kept and the cursor ends at 159.
    const Fall faelle[] = {
        {"abc", 0, 9, "\"%Yes\"abc", 6},
        {"abc", 3, 16, "abc\"%No\"", 8},
        {"abcd", 2, 13, "ab\"%Kiss\"cd", 9},
        {QString(155, 'x'), 155, 0, QString(155, 'x') + "\"%Fl", 159},
        {"", 0, 5, "\"%Halloween\"", 12},
        {"", 0, 24, "\"%Holiday\"", 10},
    };
    for (const Fall& f : faelle) {
        const Bildeinfuegung e = Bildzeichen_Einfuegen(f.text, f.position, f.index, 159);
        EXPECT_EQ(e.Text, f.ergebnis);
        EXPECT_EQ(e.Cursor, f.cursor);
    }
    // Token 0 is 10 characters long, of which only 4 fit in the cut case above. A button's label
    // may differ from its token, as index 5 shows.
    EXPECT_EQ(Bildzeichen(0).size(), 10);
    EXPECT_EQ(Bildzeichen_Beschriftung(5), "Helloween");
    EXPECT_EQ(Bildzeichen_Beschriftung(21), QString::fromUtf8("Schildkröte"));
}

TEST_F(Dialogfenster, PictureButtonInsertsAtTheComposingCursor)
{
    QTextEdit* text6 = Form6::Instanz()->Text6;
    text6->setPlainText("abcd");
    // The selection runs from 2 to 4. The result keeps "cd", so the token goes in at the selection
    // start without replacing the selected text, and the cursor ends at 2 + 7 = 9.
    QTextCursor auswahl = text6->textCursor();
    auswahl.setPosition(2);
    auswahl.setPosition(4, QTextCursor::KeepAnchor);
    text6->setTextCursor(auswahl);
    Form26 d;
    EXPECT_EQ(d.Command1[13]->text(), "Kuss");
    // The designed grid of five by five, each button 4 px wider so that "Liebeskummer" fits.
    EXPECT_EQ(d.Command1[24]->geometry(), QRect(8 + 4 * 84, 3000 / 15, 85, 49));
    d.Command1[13]->click();
    EXPECT_EQ(text6->toPlainText(), "ab\"%Kiss\"cd");
    EXPECT_EQ(text6->textCursor().position(), 9);
    EXPECT_EQ(d.result(), QDialog::Accepted);

    // 155 characters plus the 4 that fit of token 0 reach the 159 limit, and Form6's frame title
    // reports 0 left.
    text6->setPlainText(QString(155, 'x'));
    text6->moveCursor(QTextCursor::End);
    Form26 e;
    e.Command1[0]->click();
    EXPECT_EQ(text6->toPlainText(), QString(155, 'x') + "\"%Fl");
    EXPECT_EQ(Form6::Instanz()->Frame1->title(), "SMS-Text (0 Zeichen verbleiben):");
}
