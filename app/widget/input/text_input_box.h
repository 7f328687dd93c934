/*
 * Declares a box that owns its editor and reports edits, focus changes and outside presses through
 * optional callbacks. The arguments are kept for the box's lifetime and read again on events and
 * paints.
 */
#pragma once
// The multi-line editing box of the canvas and the element panels, with its own placeholder,
// a tap-outside report and selection handles shown only for a pointer selection.
#include "widget/app_text_style.h"
#include "widget/input/text_controller.h"

#include <QColor>
#include <QMargins>
#include <QPointer>
#include <QWidget>

#include <functional>

class QPlainTextEdit;

struct TextInputBoxArgs {
    // Not owned; it is used again on presses in the editor, so it must outlive the box.
    TextController* controller = nullptr;
    QMargins padding;
    QString placeholder;
    AppTextStyle style;
    bool autofocus = false;
    std::function<void(const QString&)> onChanged;
    std::function<void()> onFocus;
    std::function<void()> onBlur;
    // Also called on each loss of focus, so one outside press can report twice.
    std::function<void(const QString&)> onTapOutside;
    // Rounded to whole pixels, and at least 1.
    double cursorWidth = 1;
    QColor borderColor = QColor(0xFFE0E0E0);
};

class TextInputBox : public QWidget {
    Q_OBJECT
public:
    explicit TextInputBox(TextInputBoxArgs args, QWidget* parent = nullptr);
    ~TextInputBox() override;

    QPlainTextEdit* editor() const { return m_editor; }
    bool placeholderShown() const;
    bool selectionHandlesShown() const { return m_showHandles; }

protected:
    void paintEvent(QPaintEvent*) override;
    void showEvent(QShowEvent*) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void onSelectionChanged();
    bool repairSelection();

    // The editor reads its placeholder and style through a pointer to this member.
    TextInputBoxArgs m_args;
    QPlainTextEdit* m_editor = nullptr;
    QObject* m_pressWatcher = nullptr;
    bool m_showHandles = false;
    bool m_lastInputFromKeyboard = false;
};
