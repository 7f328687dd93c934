#pragma once
// The input filter of decimal numeric fields: a number with at most one point and, when
// allowed, a leading minus sign; any other keystroke keeps the previous text.
#include "widget/qty/input_qty.h"

#include <QRegularExpression>

class DecimalTextInputFormatter {
public:
    explicit DecimalTextInputFormatter(bool allowNegative = false);

    bool allowNegative() const { return m_allowNegative; }
    const QRegularExpression& regExp() const { return m_regExp; }
    TextEditingValue formatEditUpdate(const TextEditingValue& oldValue, const TextEditingValue& newValue) const;
    TextInputFilter asFilter() const;

private:
    bool m_allowNegative;
    QRegularExpression m_regExp;
};

// Lets only the digits 0-9 through: no sign, no point.
TextInputFilter digitsOnlyInputFilter();
