#pragma once
#include <QString>
#include <QStringList>

// A reply as the link keeps it in Text2, read as lines. Readers take the line they need from
// here instead of counting characters from the echo or the reply's start, which an unsolicited
// line, a dropped blank line or an echoed LF would shift.
namespace Module1 {

struct Antwortzeilen {
    QStringList zeilen;  // the reply's own lines, as the phone wrote them
    QString endzeile;    // its final line ("OK", an error line); "" when none came
};

// CR, LF and CR LF each end a line; a line not ended yet is none. Blank lines are left out, and
// so is the echo of `befehl` when it is given. The final line is handed over apart; what follows
// it belongs to no reply.
Antwortzeilen Antwort_Zeilen(const QString& antwort, const QString& befehl = QString());

}  // namespace Module1
