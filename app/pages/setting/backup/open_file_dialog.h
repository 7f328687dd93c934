#pragma once
// The question for one file to open, behind an interface so that tests answer it with a path
// or with nothing.
#include <QString>

#include <optional>

class QWidget;

class OpenFileDialog {
public:
    virtual ~OpenFileDialog() = default;
    // The picked path, or nothing when the user cancelled.
    virtual std::optional<QString> askPath() = 0;
};

// The platform's open-file dialog for one file of any type, locked to `parent`.
class QtOpenFileDialog : public OpenFileDialog {
public:
    explicit QtOpenFileDialog(QWidget* parent) : m_parent(parent) {}
    std::optional<QString> askPath() override;

private:
    QWidget* m_parent;
};
