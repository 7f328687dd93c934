#pragma once
// Input filters of the kit's fields: each sees the old and the new value of an edit and
// gives the value the field takes.
#include <QString>

#include <functional>
#include <vector>

// The text and caret of a field, as an input filter sees an edit.
struct TextEditingValue {
    QString text;
    int cursor = 0;
    bool operator==(const TextEditingValue&) const = default;
};
// Given the old and the new value of an edit, the value the field takes.
using TextInputFilter = std::function<TextEditingValue(const TextEditingValue& oldValue, const TextEditingValue& newValue)>;

// Runs `filters` in order over an edit of `oldText`; the value the field takes.
TextEditingValue applyInputFilters(const std::vector<TextInputFilter>& filters, const QString& oldText,
                                   const TextEditingValue& edit);
