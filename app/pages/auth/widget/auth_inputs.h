#pragma once
// The inputs the account forms share: a white 60-high field with its icon, and the password
// field whose eye shows or hides the text.
#include "widget/input/one_line_text_field.h"

class QLabel;

namespace AuthInputs {

// A white field with the asset icon at its left and the hint of `hintKey`.
OneLineTextField* field(TextController* controller, double width, const QString& iconPath, const QString& hintKey,
                        bool enable = true, std::function<void(const QString&)> onSubmitted = {});

} // namespace AuthInputs

// A password field: dots while hidden; the eye at its right end toggles that.
class PasswordField : public QWidget {
    Q_OBJECT
public:
    PasswordField(TextController* controller, double width, const QString& hintKey,
                  std::function<void(const QString&)> onSubmitted, QWidget* parent = nullptr);

    bool passwordHidden() const { return m_hidden; }
    void toggle();
    OneLineTextField* input() const { return m_field; }

private:
    OneLineTextField* m_field;
    QLabel* m_eye;
    bool m_hidden = true;
};
