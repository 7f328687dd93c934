/*
 * Wraps a frameless plain text editor in a painted border and turns its events into the callbacks
 * of the arguments. The controller is bound to the editor, while an event filter on the editor and
 * its viewport follows focus, keys and presses. Gaining focus puts a press watcher on the whole
 * application and losing it takes the watcher off, so a press outside can end the entry. The kind
 * of the last input decides whether a selection shows its handles.
 */
#include "widget/input/text_input_box.h"

#include "widget/input/press_watcher.h"
#include "common/color/app_colors.h"
#include "widget/input/plain_text_box.h"
#include "widget/kit_text.h"

#include <QApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTextCursor>

namespace {


// The editor paints the placeholder under its text while the text is empty.
class BoxEditor : public PlainTextBox {
public:
    // Keeps a pointer to the arguments held by the owning box, not a copy, so the pointer must
    // stay valid while the editor paints.
    BoxEditor(TextInputBoxArgs* args, QWidget* parent)
        : PlainTextBox(parent)
        , m_args(args)
    {
    }

protected:
    void paintEvent(QPaintEvent* e) override
    {
        if (document()->isEmpty() && !m_args->placeholder.isEmpty()) {
            QPainter p(viewport());
            AppTextStyle s = m_args->style;
            s.fontWeight = 400;
            p.setFont(s.font());
            p.setPen(QColor(0xFF9E9E9E));
            const QRect r = viewport()->rect();
            p.drawText(r, Qt::AlignLeft | Qt::AlignTop, p.fontMetrics().elidedText(kitText(m_args->placeholder), Qt::ElideRight, r.width()));
        }
        // Runs after the placeholder, so that the caret is drawn over it.
        PlainTextBox::paintEvent(e);
    }

private:
    TextInputBoxArgs* m_args;
};

} // namespace

TextInputBox::TextInputBox(TextInputBoxArgs args, QWidget* parent)
    : QWidget(parent)
    , m_args(std::move(args))
{
    setMinimumHeight(32);
    // Takes the address of the member, since the constructor's parameter has been moved from and
    // ends with this call.
    m_editor = new BoxEditor(&m_args, this);
    m_editor->setFrameShape(QFrame::NoFrame);
    m_editor->setFont(m_args.style.font());
    m_editor->setCursorWidth(std::max(1, qRound(m_args.cursorWidth)));
    const QColor selection = QColor::fromRgba(kNattierThemeColor);
    m_editor->setStyleSheet(QStringLiteral("QPlainTextEdit { background: transparent; color: %1; selection-background-color: %2; selection-color: %1; }")
                                .arg(QColor::fromRgba(m_args.style.color).name(), selection.name()));
    m_editor->document()->setDocumentMargin(0);
    // Binding comes before onChanged is connected, so the controller's initial text is not
    // reported as an edit.
    if (m_args.controller)
        m_args.controller->bind(m_editor);
    m_editor->viewport()->installEventFilter(this);
    m_editor->installEventFilter(this);
    onLanguageChanged(m_editor, [this] { m_editor->viewport()->update(); });

    connect(m_editor, &QPlainTextEdit::textChanged, this, [this] {
        if (m_args.onChanged)
            m_args.onChanged(m_editor->toPlainText());
    });
    connect(m_editor, &QPlainTextEdit::selectionChanged, this, &TextInputBox::onSelectionChanged);
    connect(m_editor, &QPlainTextEdit::cursorPositionChanged, this, &TextInputBox::onSelectionChanged);

    m_pressWatcher = new PressWatcher(
        [this](QMouseEvent* mouse) {
            // The watcher sees presses on other widgets too, so the global position is mapped into
            // this box. A press on the padding still counts as inside.
            const QPoint local = mapFromGlobal(mouse->globalPosition().toPoint());
            if (m_editor->hasFocus() && !rect().contains(local)) {
                if (m_args.onTapOutside)
                    m_args.onTapOutside(m_editor->toPlainText());
                // The loss of focus reports once more; callers guard against the repeat.
                m_editor->clearFocus();
            }
        },
        this);
}

TextInputBox::~TextInputBox()
{
    // The editor is a child and is destroyed later, by the base class, so its last events must not
    // come back to this filter.
    m_editor->removeEventFilter(this);
    qApp->removeEventFilter(m_pressWatcher);
}

bool TextInputBox::placeholderShown() const
{
    return !m_args.placeholder.isEmpty() && m_editor->document()->isEmpty();
}

void TextInputBox::showEvent(QShowEvent*)
{
    // Leaves the padding and one pixel for the border: a 200 by 32 box without padding gives an
    // editor of 198 by 30 at (1, 1).
    m_editor->setGeometry(rect().marginsRemoved(m_args.padding).adjusted(1, 1, -1, -1));
    if (m_args.autofocus)
        m_editor->setFocus(Qt::OtherFocusReason);
}

void TextInputBox::paintEvent(QPaintEvent*)
{
    // Fits the editor again because the box may have been resized since it was shown.
    m_editor->setGeometry(rect().marginsRemoved(m_args.padding).adjusted(1, 1, -1, -1));
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(Qt::white);
    p.setPen(QPen(m_args.borderColor, 1));
    // The half-pixel inset centres the one-pixel pen on whole pixels, which keeps the straight
    // edges crisp.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
}

// A controller without a valid selection puts the caret after the last character; true when
// it had to.
bool TextInputBox::repairSelection()
{
    if (!m_args.controller || (m_args.controller->selectionStart() >= 0 && m_args.controller->selectionEnd() >= 0))
        return false;
    m_editor->moveCursor(QTextCursor::End);
    const int end = int(m_editor->toPlainText().size());
    // Moving the editor's caret does not clear the negative mark in the controller, so the
    // selection is set here as well. For "abc" both ends become 3.
    m_args.controller->setSelection(end, end);
    return true;
}

void TextInputBox::onSelectionChanged()
{
    const QTextCursor c = m_editor->textCursor();
    // A selection made with the keys shows no handles, and that holds until the next press on the
    // viewport.
    const bool show = c.hasSelection() && !m_lastInputFromKeyboard && !m_editor->toPlainText().isEmpty();
    if (show != m_showHandles) {
        m_showHandles = show;
        update();
    }
}

bool TextInputBox::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        m_lastInputFromKeyboard = true;
        break;
    case QEvent::MouseButtonPress:
        if (watched == m_editor->viewport()) {
            m_lastInputFromKeyboard = false;
            // The repaired caret stands; the press does not move it again.
            if (repairSelection()) {
                m_editor->setFocus(Qt::MouseFocusReason);
                return true;
            }
        }
        break;
    case QEvent::MouseButtonRelease:
        if (watched == m_editor->viewport())
            m_editor->setFocus(Qt::MouseFocusReason);
        break;
    case QEvent::FocusIn:
        if (watched == m_editor) {
            // Installed only while the editor has the focus, so an idle box does not inspect the
            // application's events.
            qApp->installEventFilter(m_pressWatcher);
            if (m_args.onFocus)
                m_args.onFocus();
            update();
        }
        break;
    case QEvent::FocusOut:
        if (watched == m_editor) {
            qApp->removeEventFilter(m_pressWatcher);
            if (m_args.onBlur)
                m_args.onBlur();
            if (m_args.onTapOutside)
                m_args.onTapOutside(m_editor->toPlainText());
            update();
        }
        break;
    default:
        break;
    }
    // Everything but the press that repaired the caret goes on to the editor.
    return false;
}
