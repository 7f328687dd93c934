#pragma once
// The text and selection of an input, owned by whoever creates it; the kit's fields edit it
// and follow its changes, so a caller reads and sets the text without holding the field.
#include <QObject>
#include <QString>

class QLineEdit;
class QPlainTextEdit;

class TextController : public QObject {
    Q_OBJECT
public:
    explicit TextController(const QString& text = {}, QObject* parent = nullptr);

    QString text() const { return m_text; }
    // Puts the caret at the end of the new text.
    void setText(const QString& text);
    int selectionStart() const { return m_selStart; }
    int selectionEnd() const { return m_selEnd; }
    // A negative end marks no valid selection.
    void setSelection(int start, int end);

    // Keeps a line edit and this controller in step, both ways, for the edit's lifetime.
    void bind(QLineEdit* edit);
    void bind(QPlainTextEdit* edit);

signals:
    void changed();

private:
    QString m_text;
    int m_selStart = 0;
    int m_selEnd = 0;
};
