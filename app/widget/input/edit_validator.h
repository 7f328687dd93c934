#pragma once
// A line edit's validator that runs a given check before the edit takes a change; the check
// may rewrite the text or refuse the change (Invalid keeps the previous text).
#include <QValidator>

#include <functional>

class EditValidator : public QValidator {
public:
    using Check = std::function<State(QString& input, int& pos)>;
    EditValidator(Check check, QObject* parent)
        : QValidator(parent)
        , m_check(std::move(check))
    {
    }
    State validate(QString& input, int& pos) const override { return m_check(input, pos); }

private:
    Check m_check;
};
