/*
 * Holds a text and its selection and keeps bound editors equal to them by signals in both
 * directions. An edit made by the user is stored here and announced with changed(), and each bound
 * editor then rewrites itself if its own text differs. Those comparisons end the echo, so the new
 * text must be stored before changed() is emitted.
 */
#include "widget/input/text_controller.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QPointer>

TextController::TextController(const QString& text, QObject* parent)
    : QObject(parent)
    , m_text(text)
    , m_selStart(int(text.size()))
    , m_selEnd(int(text.size()))
{
}

void TextController::setText(const QString& text)
{
    // Same text with the caret elsewhere still counts as a change and is announced.
    if (m_text == text && m_selStart == text.size() && m_selEnd == text.size())
        return;
    m_text = text;
    m_selStart = m_selEnd = int(text.size());
    emit changed();
}

void TextController::setSelection(int start, int end)
{
    if (m_selStart == start && m_selEnd == end)
        return;
    m_selStart = start;
    m_selEnd = end;
    emit changed();
}

void TextController::bind(QLineEdit* edit)
{
    // Filled before the connections exist, so the initial text raises no changed().
    edit->setText(m_text);
    QPointer<QLineEdit> guard(edit);
    connect(edit, &QLineEdit::textChanged, this, [this, guard](const QString& t) {
        if (!guard || t == m_text)
            return;
        m_text = t;
        m_selStart = m_selEnd = guard->cursorPosition();
        emit changed();
    });
    // Only the text is compared here, so setSelection() alone does not move the editor's caret.
    connect(this, &TextController::changed, edit, [this, edit] {
        if (edit->text() != m_text) {
            edit->setText(m_text);
            edit->setCursorPosition(int(m_text.size()));
        }
    });
}

void TextController::bind(QPlainTextEdit* edit)
{
    edit->setPlainText(m_text);
    connect(edit, &QPlainTextEdit::textChanged, this, [this, edit] {
        const QString t = edit->toPlainText();
        if (t == m_text)
            return;
        m_text = t;
        m_selStart = edit->textCursor().selectionStart();
        m_selEnd = edit->textCursor().selectionEnd();
        emit changed();
    });
    // Caret moves are stored without changed(), and a negative selection is left alone for its
    // owner to repair.
    connect(edit, &QPlainTextEdit::selectionChanged, this, [this, edit] {
        const QTextCursor c = edit->textCursor();
        if (m_selStart >= 0 && m_selEnd >= 0 && (c.selectionStart() != m_selStart || c.selectionEnd() != m_selEnd)) {
            m_selStart = c.selectionStart();
            m_selEnd = c.selectionEnd();
        }
    });
    connect(this, &TextController::changed, edit, [this, edit] {
        if (edit->toPlainText() != m_text) {
            edit->setPlainText(m_text);
            edit->moveCursor(QTextCursor::End);
        }
    });
}
