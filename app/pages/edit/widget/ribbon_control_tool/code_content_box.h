#pragma once
// The content field of the code panels: the long-text box with the placeholder "1234567" in a
// 1-wide frame that turns red while the content cannot be drawn. It is absent while the element
// is bound to a spreadsheet column or edited in place, and built again (filled from the record)
// when either changes. While it holds the focus the canvas gives up the keyboard.
#include "shared/state/subscription.h"

#include <QWidget>

#include <functional>
#include <memory>

class EditRibbonBaseWidget;
class QVBoxLayout;
class TextInputBox;

class CodeContentBox : public QWidget {
    Q_OBJECT
public:
    struct Hooks {
        std::function<QString()> content;
        std::function<QString()> boundFileName;  // not empty while bound
        std::function<bool()> invalid;           // red frame
        std::function<void(const QString&)> changed;
        // The user leaves the field (focus lost, or a click outside); the keyboard is back
        // with the canvas.
        std::function<void()> left;
    };

    CodeContentBox(std::shared_ptr<EditRibbonBaseWidget> view, Hooks hooks, QWidget* parent = nullptr);

    // Null while absent.
    TextInputBox* box() const { return m_box; }
    bool showsError() const { return m_error; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void refresh();

    std::shared_ptr<EditRibbonBaseWidget> m_view;
    Hooks m_hooks;
    QVBoxLayout* m_layout = nullptr;
    TextInputBox* m_box = nullptr;
    bool m_built = false;
    QString m_fileName;
    bool m_editing = false;
    bool m_error = false;
    state::Subscription m_modelWatch;
    state::Subscription m_editingWatch;
};
