#include "pages/auth/provider/email_reg_exp.h"

const QRegularExpression& emailRegExp()
{
    // anchoredPattern: "$" alone would also match before a final line break.
    static const QRegularExpression pattern(
        QRegularExpression::anchoredPattern(QStringLiteral("[a-zA-Z0-9._%+-]+@[a-zA-Z0-9.-]+\\.[a-zA-Z]{2,}")));
    return pattern;
}

bool isAcceptableEmail(const QString& text)
{
    return emailRegExp().match(text).hasMatch();
}
