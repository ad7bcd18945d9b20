/*
 * Dials the number of the selected row in one of the phone-book window's two lists, or hangs up,
 * by handing a command string to Befehl_Absetzen while the status line reports each step.
 * Nummer_Waehlen and Lokal_Waehlen do nothing unless the phone-book window is loaded and a row of
 * their list is selected.
 */
#include "phonebook/Waehlen.h"

#include "common/Dialoge.h"
#include "common/Module3.h"
#include "link/Module1.h"
#include "phonebook/Form1.h"

#include <QTreeWidget>

namespace Module1 {

// For "0171" the result is ATDT0171; followed by carriage return and line feed.
QString Waehlbefehl(const QString& nummer) { return QStringLiteral("ATDT") + nummer + QStringLiteral(";\r\n"); }

// Rejects semicolons, double quotes, control characters below 0x20 and DEL; every other character
// passes, including ones the error message does not name.
bool Waehlnummer_Pruefen(const QString& nummer)
{
    // A quote or a semicolon would end the dial string and let a second command follow.
    for (const QChar c : nummer)
        if (c == QLatin1Char(';') || c == QLatin1Char('"') || c.unicode() < 0x20 || c.unicode() == 0x7F)
            return false;
    return true;
}

// When the check fails, a critical message box is shown, nothing is sent and the result is false;
// `anzeige` only goes into the status text.
bool Waehlen(const QString& anzeige, const QString& nummer)
{
    if (!Waehlnummer_Pruefen(nummer)) {
        MsgBox(QStringLiteral("Für die Rufnummer bitte nur 0-9, '*', '#' und '+' verwenden! Bitte ändern."),
               Dialoge::Symbol::Kritisch);
        return false;
    }
    Status_Setzen(QStringLiteral("Wähle Nummer ") + anzeige + QStringLiteral("..."));
    Befehl_Absetzen(Waehlbefehl(nummer));
    return true;
}

void Nummer_Waehlen()
{
    if (!Form1::Geladen())
        return;
    const QTreeWidget* liste = Form1::Instanz()->TBuch1;
    if (!Form1::Zeile_Gewaehlt(liste))
        return;
    if (const QTreeWidgetItem* zeile = Module3::Ausgewaehlte_Zeile(liste))
        Waehlen(zeile->text(2), zeile->text(3));
}

void Lokal_Waehlen()
{
    if (!Form1::Geladen())
        return;
    const QTreeWidget* liste = Form1::Instanz()->TBuch2;
    if (!Form1::Zeile_Gewaehlt(liste))
        return;
    if (const QTreeWidgetItem* zeile = Module3::Ausgewaehlte_Zeile(liste))
        Waehlen(zeile->text(2), zeile->text(2));
}

// The status is set once before and once after the command is handed over.
void Anruf_Beenden()
{
    Status_Setzen(QStringLiteral("Auflegen..."));
    Befehl_Absetzen(QStringLiteral("AT\r\n"));
    Status_Setzen(QStringLiteral("Fertig."));
}

}  // namespace Module1
