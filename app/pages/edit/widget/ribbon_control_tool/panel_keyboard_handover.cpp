#include "pages/edit/widget/ribbon_control_tool/panel_keyboard_handover.h"

#include "keyboard/keyboard_focus.h"

#include <QEvent>
#include <QWidget>

void PanelKeyboardHandover::install(QWidget* field)
{
    if (field)
        field->installEventFilter(new PanelKeyboardHandover(field));
}

bool PanelKeyboardHandover::eventFilter(QObject*, QEvent* event)
{
    if (event->type() == QEvent::FocusIn)
        keyboardInEditorBoardFocusProvider().read()->unfocus();
    else if (event->type() == QEvent::FocusOut)
        keyboardInEditorBoardFocusProvider().read()->requestFocus();
    return false;
}
