#pragma once
// The dialog that verifies the signed-in account's address with a code, or binds an address
// (with a password for e-mail sign-in) to an account that has none.
#include <QWidget>

#include <optional>

class VerificationEmailWidget;

class EmailCheckDialog : public QWidget {
    Q_OBJECT
public:
    static inline const QString kTag = QStringLiteral("bindEmailxx");

    EmailCheckDialog(int codeType, std::optional<QString> email, bool autoSendCodeReqest, double contentHeight,
                     QWidget* parent = nullptr);

    int codeType() const { return m_codeType; }
    VerificationEmailWidget* field() const { return m_field; }

private:
    void onConfirm(const QString& email, const QString& password, const QString& code);

    int m_codeType;
    VerificationEmailWidget* m_field;
};

// Kind 3 (verify) for a non-empty address, else kind 2 (bind). Returns at once.
void emailCheckDialog(const QString& email, bool autoSendCodeReqest = false);
