/*
 * Keeps a text controller alive across a series of input boxes, since a new style is applied by
 * building a new box. Typing updates m_lastText and runs the change action; losing focus, or
 * destruction with changes pending, hands that text to the commit side. A generation number ties
 * each box's callbacks to the time it is current.
 */
#include "pages/edit/editor_board/double_input_widget.h"

#include "common/color/app_colors.h"
#include "common/log/llog.h"
#include "widget/input/text_input_box.h"

#include <QPlainTextEdit>

DoubleInputWidget::DoubleInputWidget(const QString& text, Actions actions, QWidget* parent)
    : QWidget(parent)
    , m_controller(new TextController(text, this))
    , m_actions(std::move(actions))
    , m_lastText(text)
{
    // No box exists yet, so the check for equal values does not return early and the first box is
    // built.
    restyle(m_fontSize, m_cursorWidth, m_padding);
}

DoubleInputWidget::~DoubleInputWidget()
{
    // Makes the box's callbacks stale first, so its teardown cannot commit a second time.
    ++m_generation;
    if (m_uncommitted && m_actions.commit)
        m_actions.commit(m_lastText);
}

void DoubleInputWidget::restyle(double fontSize, double cursorWidth, double padding)
{
    if (m_box && fontSize == m_fontSize && cursorWidth == m_cursorWidth && padding == m_padding)
        return;
    m_fontSize = fontSize;
    m_cursorWidth = cursorWidth;
    m_padding = padding;
    const int generation = ++m_generation;
    const bool hadFocus = m_box && m_box->editor()->hasFocus();
    // -1 means there was no earlier box, and the new one keeps its own caret position.
    const int caret = m_box ? m_box->editor()->textCursor().position() : -1;
    if (m_box) {
        // The old box goes without reporting its loss of focus as a commit (its generation is old).
        m_box->hide();
        m_box->deleteLater();
        m_box = nullptr;
    }
    TextInputBoxArgs args;
    args.controller = m_controller;
    const int pad = std::max(0, qRound(padding));
    args.padding = QMargins(pad, pad, pad, pad);
    args.style = appTextStyle({.fontSize = std::max(1.0, fontSize)});
    args.autofocus = true;
    args.cursorWidth = std::max(1.0, cursorWidth);
    args.borderColor = QColor::fromRgba(kBoardColor);
    args.onChanged = [this, generation](const QString& value) {
        // Only typing counts: the old box of a restyle and the box taking the text report nothing.
        if (generation != m_generation || value == m_lastText)
            return;
        m_lastText = value;
        m_committed = false;
        m_uncommitted = true;
        llog().d(QStringLiteral("onChanged   value :") + value);
        if (m_actions.changed)
            m_actions.changed(value);
    };
    args.onTapOutside = [this, generation](const QString&) {
        if (generation == m_generation)
            onTapOutside();
    };
    m_box = new TextInputBox(std::move(args), this);
    m_box->setGeometry(rect());
    if (caret >= 0) {
        QTextCursor cursor = m_box->editor()->textCursor();
        // setPosition rejects a position past the end, so the caret is limited to the text's
        // length.
        cursor.setPosition(std::min(caret, int(m_box->editor()->toPlainText().size())));
        m_box->editor()->setTextCursor(cursor);
    }
    m_box->show();
    if (hadFocus || isVisible())
        m_box->editor()->setFocus(Qt::OtherFocusReason);
}

void DoubleInputWidget::resizeEvent(QResizeEvent*)
{
    if (m_box)
        m_box->setGeometry(rect());
}

void DoubleInputWidget::onTapOutside()
{
    llog().d(QStringLiteral("双击 onTapOutside"));
    // Stops repeated focus losses from committing twice. m_committed starts false, so the first
    // loss runs the action even when nothing was typed.
    if (m_committed)
        return;
    // Both flags are set before the action runs: it may close this editor, and the destructor must
    // then find nothing left to commit.
    m_committed = true;
    m_uncommitted = false;
    if (m_actions.lostFocus)
        m_actions.lostFocus(m_lastText);
    else if (m_actions.commit)
        m_actions.commit(m_lastText);
}
