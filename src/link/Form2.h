#pragma once
#include <QWidget>
#include <QTimer>
#include <memory>

namespace Ui {
class Form2;
}

// Debug window holding a copy of the communication log; loaded hidden by the first copy,
// never shown by the program.
class Form2 : public QWidget {
    Q_OBJECT
public:
    static Form2* Instanz();  // created hidden on first use
    static bool Geladen();
    ~Form2() override;

    void Log_Setzen(const QString& log);
    // At the end of the text, without a line break of its own: a line may come in pieces.
    void Log_Anhaengen(const QString& neu);
    QString Text1() const;

private:
    Form2();
    // Puts what came since the last showing at the end of the text.
    void Anstehendes_Zeigen() const;

    std::unique_ptr<Ui::Form2> ui;
    QTimer m_takt;
    mutable QString m_anstehend;  // came, not shown yet
    mutable bool m_nachCR = false;  // the text ends with a CR whose LF may still come
};
