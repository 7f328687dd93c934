#include "pages/edit/provider/excel/excel_tool.h"

#include <gtest/gtest.h>

namespace {

TEST(ExcelTool, ColumnLetters)
{
    const std::pair<qint64, std::optional<QString>> cases[] = {
        {0, QStringLiteral("A")},   {25, QStringLiteral("Z")},   {26, QStringLiteral("AA")},
        {27, QStringLiteral("AB")}, {701, QStringLiteral("ZZ")}, {702, QStringLiteral("AAA")},
        {-1, std::nullopt},
    };
    for (const auto& [index, letters] : cases) {
        SCOPED_TRACE(index);
        EXPECT_EQ(ExcelTool::columnIndexToLetter(index), letters);
    }
}

} // namespace
