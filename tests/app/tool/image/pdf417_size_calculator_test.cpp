/*
 * Checks the size worked out for a PDF417 code from the length of its content. The width is 38
 * throughout; the height is 6 plus 2 for each started row of 16 UTF-16 code units, so 17 units
 * need two rows and give 10. At most 90 rows fit: 1440 units reach 186, and one more gives the
 * zero size.
 */
#include "tool/image/pdf417_size_calculator.h"

#include <gtest/gtest.h>

TEST(PDF417SizeCalculator, RowsOfSixteenCodeUnits)
{
    const QString astral = QString::fromUcs4(U"\U0001F600");  // two UTF-16 code units
    // Eight astral characters fill one row exactly, which shows that code units are counted, not
    // characters.
    const struct {
        QString content;
        QSizeF size;
    } cases[] = {
        {QString(), {38, 6}},
        {QString(16, QLatin1Char('a')), {38, 8}},
        {QString(17, QLatin1Char('a')), {38, 10}},
        {QString(16, QChar(0x4E2D)), {38, 8}},
        {astral.repeated(8), {38, 8}},
        {astral.repeated(8) + QLatin1Char('a'), {38, 10}},
        {QString(1440, QLatin1Char('a')), {38, 186}},
        {QString(1441, QLatin1Char('a')), {0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.content.size());
        EXPECT_EQ(PDF417SizeCalculator::calculator417Size(c.content), c.size);
    }
}

TEST(PDF417SizeCalculator, TheSizeAndATooLongContentAreToldOnTheDeveloperConsole)
{
    // The first call should print its size, 38 by 10, and the second the message about the row
    // limit.
    testing::internal::CaptureStdout();
    PDF417SizeCalculator::calculator417Size(QString(17, QLatin1Char('a')));
    PDF417SizeCalculator::calculator417Size(QString(1441, QLatin1Char('a')));
    const QString printed = QString::fromStdString(testing::internal::GetCapturedStdout());
    EXPECT_TRUE(printed.contains(QStringLiteral("38"))) << printed.toStdString();
    EXPECT_TRUE(printed.contains(QStringLiteral("10"))) << printed.toStdString();
    EXPECT_TRUE(printed.contains(QStringLiteral("内容太长，超出PDF417的最大行数。"))) << printed.toStdString();
}
