#include "pages/edit/widget/ribbon_control_tool/panel_keyboard_handover.h"

#include "keyboard/keyboard_focus.h"
#include "widget/input/text_entry.h"

#include <QApplication>
#include <QEvent>
#include <QScrollArea>
#include <QWidget>

namespace {

// The panel a field sits in: its nearest scroll area.
const QWidget* panelOf(const QWidget* field)
{
    for (const QWidget* w = field ? field->parentWidget() : nullptr; w; w = w->parentWidget())
        if (qobject_cast<const QScrollArea*>(w))
            return w;
    return nullptr;
}

bool handsOver(const QWidget* field)
{
    return field->findChild<PanelKeyboardHandover*>(QString(), Qt::FindDirectChildrenOnly) != nullptr;
}

} // namespace

void PanelKeyboardHandover::install(QWidget* field)
{
    if (field && !handsOver(field))
        field->installEventFilter(new PanelKeyboardHandover(field));
}

bool PanelKeyboardHandover::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        keyboardInEditorBoardFocusProvider().read()->unfocus();
    } else if (event->type() == QEvent::FocusOut) {
        // The focus has already moved on. A click into another box of the same panel keeps the
        // keys from the board: handing them back now would take the focus from that box before
        // it has it. That box gives them back when the user leaves it.
        const auto* field = qobject_cast<QWidget*>(watched);
        QWidget* next = QApplication::focusWidget();
        if (next && next != field && isTextEntry(next) && panelOf(field) && panelOf(next) == panelOf(field)) {
            install(next);
            return false;
        }
        keyboardInEditorBoardFocusProvider().read()->requestFocus();
    }
    return false;
}
