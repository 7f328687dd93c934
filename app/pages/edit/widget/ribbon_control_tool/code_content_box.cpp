/*
 * Keeps one text field in step with the element. refresh runs at construction and on each change
 * of the model or of the in-place editing state. It updates the error colour each time, but
 * rebuilds the field just when the bound file name or the editing state differs, so typing does
 * not replace the field being typed in.
 */
#include "pages/edit/widget/ribbon_control_tool/code_content_box.h"

#include "keyboard/keyboard_focus.h"
#include "manager/screen/screen_manage.h"
#include "pages/edit/widget/ribbon/edit_ribbon_base_widget.h"
#include "pages/edit/widget/ribbon_control_tool/tool_public.h"

#include <QPainter>
#include <QVBoxLayout>

CodeContentBox::CodeContentBox(std::shared_ptr<EditRibbonBaseWidget> view, Hooks hooks, QWidget* parent)
    : QWidget(parent)
    , m_view(std::move(view))
    , m_hooks(std::move(hooks))
{
    m_layout = new QVBoxLayout(this);
    // At least 1, so the frame keeps its room when the scaled width rounds to 0.
    const int border = std::max(1, int(std::round(uiRatio(1))));
    m_layout->setContentsMargins(border, border, border, border);
    refresh();
    m_modelWatch = m_view->ribbonViewModel->watchModel([this] { refresh(); });
    m_editingWatch = m_view->doubleTapRibbonViewModelProvider->watch([this](const bool&) { refresh(); });
}

void CodeContentBox::refresh()
{
    // The hooks invalid, boundFileName and content are called unchecked and must be set; changed
    // and left may be empty.
    const bool error = m_hooks.invalid();
    if (error != m_error) {
        m_error = error;
        update();
    }
    const QString fileName = m_hooks.boundFileName();
    const bool editing = m_view->doubleTapRibbonViewModelProvider->state();
    // m_built lets the first call through, whose values may equal the initial ones.
    if (m_built && fileName == m_fileName && editing == m_editing)
        return;
    m_built = true;
    m_fileName = fileName;
    m_editing = editing;
    if (m_box) {
        m_box->hide();
        // Deleted later because a callback of this very field may have led here; hiding it takes
        // it off the screen at once.
        m_box->deleteLater();
        m_box = nullptr;
    }
    if (!fileName.isEmpty() || editing) {
        setVisible(false);
        return;
    }
    setVisible(true);
    auto* controller = new TextController(m_hooks.content());
    const bool autofocus = !keyboardInEditorBoardFocusProvider().read()->boardHasKeyboard();
    m_box = toolInputText(
        autofocus, controller, [] { keyboardInEditorBoardFocusProvider().read()->unfocus(); },
        [this](const QString& text) {
            if (m_hooks.changed)
                m_hooks.changed(text);
        },
        [this] {
            keyboardInEditorBoardFocusProvider().read()->requestFocus();
            if (m_hooks.left)
                m_hooks.left();
        },
        {.onTapOutside = [](const QString&) { keyboardInEditorBoardFocusProvider().read()->requestFocus(); },
         .placeholder = QStringLiteral("1234567")},
        this);
    // The controller is created without a parent; tied to the field, it goes when the field is
    // deleted.
    controller->setParent(m_box);
    m_layout->addWidget(m_box);
}

void CodeContentBox::paintEvent(QPaintEvent*)
{
    if (!m_box)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double border = std::max(1.0, uiRatio(1));
    const double radius = uiRatio(8);
    p.setPen(QPen(m_error ? QColor(Qt::red) : QColor(Qt::white), border));
    p.setBrush(Qt::NoBrush);
    // A pen is centred on its path, so the path lies half a border inside: with a border of 2 it
    // runs 1 from each edge and the stroke is not cut off.
    p.drawRoundedRect(QRectF(rect()).adjusted(border / 2, border / 2, -border / 2, -border / 2), radius, radius);
}
