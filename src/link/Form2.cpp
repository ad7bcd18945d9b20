#include "link/Form2.h"

#include "ui_Form2.h"

#include <QTextCursor>

// What comes within this time is shown as one piece: a text box laid out anew for every few
// characters of a long reply would cost more than the whole wait.
constexpr int Anzeigetakt = 50;

namespace {
Form2*& Zeiger()
{
    static Form2* form = nullptr;
    return form;
}
}  // namespace

Form2::Form2() : ui(std::make_unique<Ui::Form2>())
{
    ui->setupUi(this);
    // The log grows by appending all session long; an undo step for each piece would pile up.
    ui->Text1->setUndoRedoEnabled(false);
    m_takt.setSingleShot(true);
    m_takt.setInterval(Anzeigetakt);
    connect(&m_takt, &QTimer::timeout, this, [this] { Anstehendes_Zeigen(); });
    connect(ui->Command1, &QPushButton::clicked, this, [this] {
        Anstehendes_Zeigen();
        ui->Text1->clear();
        m_nachCR = false;
    });
}

Form2::~Form2()
{
    if (Zeiger() == this)
        Zeiger() = nullptr;
}

Form2* Form2::Instanz()
{
    if (!Zeiger()) {
        Zeiger() = new Form2();
        Zeiger()->setAttribute(Qt::WA_DeleteOnClose, false);
    }
    return Zeiger();
}

bool Form2::Geladen() { return Zeiger() != nullptr; }

void Form2::Log_Setzen(const QString& log)
{
    m_anstehend.clear();
    m_takt.stop();
    ui->Text1->setPlainText(log);
    m_nachCR = log.endsWith(QLatin1Char('\r'));
}

void Form2::Log_Anhaengen(const QString& neu)
{
    m_anstehend += neu;
    if (!m_takt.isActive())
        m_takt.start();
}

void Form2::Anstehendes_Zeigen() const
{
    if (m_anstehend.isEmpty())
        return;
    const QString neu = std::exchange(m_anstehend, QString());
    // A CR LF is one line end to the text box; split between two pieces it would be two.
    const QStringView rest = m_nachCR && neu.startsWith(QLatin1Char('\n')) ? QStringView(neu).mid(1) : QStringView(neu);
    m_nachCR = neu.endsWith(QLatin1Char('\r'));
    QTextCursor ende(ui->Text1->document());
    ende.movePosition(QTextCursor::End);
    ende.insertText(rest.toString());
}

QString Form2::Text1() const
{
    Anstehendes_Zeigen();
    return ui->Text1->toPlainText();
}
