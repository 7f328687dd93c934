#include "pages/edit/provider/excel/excel_tool.h"

namespace ExcelTool {

std::optional<QString> columnIndexToLetter(qint64 index)
{
    if (index < 0)
        return std::nullopt;
    QString letters;
    while (index >= 0) {
        letters.prepend(QChar(u'A' + char16_t(index % 26)));
        index = index / 26 - 1;
    }
    return letters;
}

} // namespace ExcelTool
