#pragma once
// The dialog that shows a share text and puts it on the clipboard.
#include <QString>
#include <QWidget>

class AppButton;
class QLabel;

class ShareCodeDialog : public QWidget {
    Q_OBJECT
public:
    explicit ShareCodeDialog(const QString& shareText, QWidget* parent = nullptr);

    QLabel* textLabel() const { return m_text; }
    AppButton* cancelButton() const { return m_cancel; }
    AppButton* copyButton() const { return m_copy; }

private:
    QString m_shareText;
    QLabel* m_text = nullptr;
    AppButton* m_cancel = nullptr;
    AppButton* m_copy = nullptr;
};

// Shows the dialog over the window.
void showShareCodeDialog(const QString& shareText);
