#pragma once
// The question for a file to write an export to, behind an interface so that tests answer it
// with a path or with nothing.
#include <QString>

#include <optional>

class QWidget;

class SaveFileDialog {
public:
    virtual ~SaveFileDialog() = default;
    // The chosen path, or nothing when the user cancelled.
    virtual std::optional<QString> askPath(const QString& suggestedName, const QString& filter) = 0;
};

// The platform's save-file dialog, locked to `parent`.
class QtSaveFileDialog : public SaveFileDialog {
public:
    explicit QtSaveFileDialog(QWidget* parent) : m_parent(parent) {}
    std::optional<QString> askPath(const QString& suggestedName, const QString& filter) override;

private:
    QWidget* m_parent;
};
