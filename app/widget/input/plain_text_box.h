#pragma once
// The program's multi-line text box. Every paste into it (keys, menu, middle button, drop) takes
// the plain text of what is offered and nothing when it offers none: the toolkit's own paste
// reads past an empty X clipboard and ends the program.
#include <QPlainTextEdit>

class PlainTextBox : public QPlainTextEdit {
    Q_OBJECT
public:
    using QPlainTextEdit::QPlainTextEdit;

protected:
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
};
