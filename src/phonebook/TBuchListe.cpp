#include "phonebook/TBuchListe.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>

const QString TBuchListe::ZiehFormat = QStringLiteral("application/x-orx-telefonbuchzeilen");

TBuchListe::TBuchListe(QWidget* parent) : QTreeWidget(parent)
{
    setDragEnabled(true);
    setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    connect(model(), &QAbstractItemModel::rowsRemoved, this, [this] {
        if (m_aktuelleEntfernt) {
            m_aktuelleEntfernt = false;
            Unmarkierte_Zeile_Abgeben();
        }
    });
}

void TBuchListe::keyPressEvent(QKeyEvent* event)
{
    QTreeWidget::keyPressEvent(event);
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        break;
    default:
        return;
    }
    // Ctrl moves the keyboard alone, to pick rows with Ctrl+Space. Otherwise a key that finds
    // the row already current (Home on the first) has not selected it yet.
    if (event->modifiers() & Qt::ControlModifier)
        return;
    Aktuelle_Zeile_Waehlen(event->modifiers() & Qt::ShiftModifier ? QItemSelectionModel::Select
                                                                   : QItemSelectionModel::ClearAndSelect);
}

void TBuchListe::focusInEvent(QFocusEvent* event)
{
    const bool ohneZeile = !currentIndex().isValid();
    // Qt makes the first row current without selecting it.
    QTreeWidget::focusInEvent(event);
    const Qt::FocusReason grund = event->reason();
    const bool perTaste =
        grund == Qt::TabFocusReason || grund == Qt::BacktabFocusReason || grund == Qt::ShortcutFocusReason;
    // Only the user's key selects: a focus given back after a command must not add a row to
    // what the command is still working through.
    if (perTaste && !selectionModel()->hasSelection())
        Aktuelle_Zeile_Waehlen(QItemSelectionModel::ClearAndSelect);
    else if (ohneZeile)
        Unmarkierte_Zeile_Abgeben();
}

void TBuchListe::rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end)
{
    // Qt then makes a neighbour current without selecting it.
    const QModelIndex aktuell = currentIndex();
    if (aktuell.isValid() && aktuell.parent() == parent && aktuell.row() >= start && aktuell.row() <= end)
        m_aktuelleEntfernt = true;
    QTreeWidget::rowsAboutToBeRemoved(parent, start, end);
}

void TBuchListe::Aktuelle_Zeile_Waehlen(QItemSelectionModel::SelectionFlags art)
{
    const QModelIndex aktuell = currentIndex();
    if (aktuell.isValid() && !selectionModel()->isSelected(aktuell))
        selectionModel()->select(aktuell, art | QItemSelectionModel::Rows);
}

void TBuchListe::Unmarkierte_Zeile_Abgeben()
{
    const QModelIndex aktuell = currentIndex();
    if (aktuell.isValid() && !selectionModel()->isSelected(aktuell))
        selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
}

void TBuchListe::mouseMoveEvent(QMouseEvent* event)
{
    m_knoepfe = event->buttons();
    QTreeWidget::mouseMoveEvent(event);
}

void TBuchListe::startDrag(Qt::DropActions) { emit Ziehen_Beginnt(m_knoepfe); }

void TBuchListe::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData()->hasFormat(ZiehFormat))
        event->acceptProposedAction();
    else
        event->ignore();
}

void TBuchListe::dragMoveEvent(QDragMoveEvent* event)
{
    if (event->mimeData()->hasFormat(ZiehFormat))
        event->acceptProposedAction();
    else
        event->ignore();
}

void TBuchListe::dropEvent(QDropEvent* event)
{
    if (!event->mimeData()->hasFormat(ZiehFormat)) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    emit Abgelegt();
}
