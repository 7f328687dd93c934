/*
 * Two ways to police typing in a number field: the decimal filter accepts or refuses an edit as a
 * whole, while the digits filter keeps the edit and strips what does not belong.
 */
#include "widget/qty/decimal_text_input_formatter.h"

DecimalTextInputFormatter::DecimalTextInputFormatter(bool allowNegative)
    : m_allowNegative(allowNegative)
    , m_regExp(allowNegative ? QStringLiteral("^-?\\d*\\.?\\d*$") : QStringLiteral("^\\d*\\.?\\d*$"))
{
}

TextEditingValue DecimalTextInputFormatter::formatEditUpdate(const TextEditingValue& oldValue,
                                                             const TextEditingValue& newValue) const
{
    // Half-typed numbers such as "-", "." or "5." must pass, or the user could never reach "-5" or
    // "5.2"; "1.2.3" fails and brings back the old value.
    if (newValue.text.isEmpty() || m_regExp.match(newValue.text).hasMatch())
        return newValue;
    return oldValue;
}

TextInputFilter DecimalTextInputFormatter::asFilter() const
{
    // Captures a copy, so the filter may outlive this formatter.
    return [formatter = *this](const TextEditingValue& o, const TextEditingValue& n) {
        return formatter.formatEditUpdate(o, n);
    };
}

TextInputFilter digitsOnlyInputFilter()
{
    return [](const TextEditingValue&, const TextEditingValue& newValue) {
        // Like a deny-all-but-digits filter: drop every other character of the edit.
        TextEditingValue out = newValue;
        int removedBeforeCursor = 0;
        QString digits;
        for (int i = 0; i < newValue.text.size(); ++i) {
            const QChar c = newValue.text.at(i);
            if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
                digits += c;
            else if (i < newValue.cursor)
                ++removedBeforeCursor;
        }
        out.text = digits;
        // With "1a2b" and the cursor at 3, only "a" was dropped before it, so "12" gets cursor 2.
        out.cursor = newValue.cursor - removedBeforeCursor;
        return out;
    };
}
