/*
 * Chains the filters: each takes the previous result, but all compare it with the same old text,
 * caret at its end.
 */
#include "widget/input/text_input_filter.h"

TextEditingValue applyInputFilters(const std::vector<TextInputFilter>& filters, const QString& oldText,
                                   const TextEditingValue& edit)
{
    const TextEditingValue before{oldText, int(oldText.size())};
    TextEditingValue value = edit;
    for (const auto& filter : filters)
        value = filter(before, value);
    return value;
}
