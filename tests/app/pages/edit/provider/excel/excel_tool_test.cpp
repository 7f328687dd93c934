/*
 * Checks the ExcelTool helpers that need no parsed workbook: conversion between zero-based column
 * numbers and letters, file type detection from leading bytes, the search for a local copy, and
 * the name shown for it. Each test holds its own inputs and expected results, and an input without
 * an answer expects std::nullopt or an empty string. Only the file type test touches the disk,
 * inside its own temporary folder.
 */
#include "pages/edit/provider/excel/excel_tool.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "qstring_printer.h"

#include <gtest/gtest.h>

namespace {

// The letters have no zero digit, so AA follows Z directly: AZ is 1 * 26 + 26 - 1 = 51, ZZ is 26 *
// 26 + 26 - 1 = 701, and AAA comes next at 702.
TEST(ExcelTool, ColumnLetters)
{
    const std::pair<qint64, std::optional<QString>> cases[] = {
        {0, QStringLiteral("A")},   {25, QStringLiteral("Z")},   {26, QStringLiteral("AA")},
        {27, QStringLiteral("AB")}, {51, QStringLiteral("AZ")},  {52, QStringLiteral("BA")},
        {701, QStringLiteral("ZZ")}, {702, QStringLiteral("AAA")}, {-1, std::nullopt},
    };
    for (const auto& [index, letters] : cases) {
        SCOPED_TRACE(index);
        EXPECT_EQ(ExcelTool::columnIndexToLetter(index), letters);
        // Index -1 has no letters, so there is nothing to convert back.
        if (letters)
            EXPECT_EQ(ExcelTool::columnLetterToIndex(*letters), index);
    }
}

TEST(ExcelTool, ColumnLettersRoundTrip)
{
    for (qint64 n = 0; n <= 20000; ++n)
        ASSERT_EQ(ExcelTool::columnLetterToIndex(*ExcelTool::columnIndexToLetter(n)), n) << n;
    // The top of the range is where an off-by-one step would overflow: counted from one, this
    // column no longer fits in a qint64.
    const qint64 largest = std::numeric_limits<qint64>::max();
    EXPECT_EQ(ExcelTool::columnLetterToIndex(*ExcelTool::columnIndexToLetter(largest)), largest);
}

TEST(ExcelTool, BadColumnLettersAreNotAColumn)
{
    const QString largest = *ExcelTool::columnIndexToLetter(std::numeric_limits<qint64>::max());
    // Twenty Z stand for a number far past qint64, and one more letter multiplies the largest
    // column by 26. Both must give no value instead of wrapping to some valid looking index.
    const QString cases[] = {
        QString(), QStringLiteral("a"), QStringLiteral("A1"), QStringLiteral(" A"), QStringLiteral("Ä"),
        QStringLiteral("ZZZZZZZZZZZZZZZZZZZZ"), largest + u'A',
    };
    for (const QString& letters : cases)
        EXPECT_EQ(ExcelTool::columnLetterToIndex(letters), std::nullopt) << letters.toStdString();
}

TEST(ExcelTool, FileKindByFirstFourBytes)
{
    QTemporaryDir dir;
    // The names contradict the contents on purpose, so a check by extension would fail. Explicit
    // lengths keep the byte arrays exact, and a file shorter than four bytes is readable and
    // therefore false, not std::nullopt.
    const struct {
        const char* name;
        QByteArray bytes;
        bool xlsx;
        bool xls;
    } cases[] = {
        {"zip.csv", QByteArray("PK\x03\x04rest", 8), true, false},
        {"compound.xlsx", QByteArray("\xD0\xCF\x11\xE0rest", 8), false, true},
        {"text.xlsx", "id,name\n", false, false},
        {"three.xlsx", QByteArray("PK\x03", 3), false, false},
        {"empty.xlsx", "", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile file(dir.filePath(c.name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.bytes);
        file.close();
        EXPECT_EQ(ExcelTool::isXLSXFileType(file.fileName()), c.xlsx);
        EXPECT_EQ(ExcelTool::isXLSFileType(file.fileName()), c.xls);
    }
    // A file that can't be opened has no known type, which callers can tell apart from false.
    EXPECT_EQ(ExcelTool::isXLSXFileType(dir.filePath("missing")), std::nullopt);
}

TEST(ExcelTool, LocalCopyMatchesExactNames)
{
    const QString md5a = QStringLiteral("0123456789abcdef0123456789abcdef");
    const QList<FileInfoModel> files = {
        {QStringLiteral("/data/ExcelFiles/data.csv"), QStringLiteral("11111111111111111111111111111111")},
        {QStringLiteral("/data/ExcelNetFiles/") + md5a + QStringLiteral("-a.csv"), md5a},
        {QStringLiteral("/data/ExcelFiles/orders.xlsx"), QStringLiteral("22222222222222222222222222222222")},
    };
    // A stored copy is called by its MD5, a hyphen and the plain name, so a.csv has to find the
    // second file.
    const struct {
        const char* fileName;
        QString md5;
        QString expected;
    } cases[] = {
        {"a.csv", {}, files[1].path},                      // not data.csv, which contains "a.csv"
        {"data.csv", {}, files[0].path},
        {"", {}, {}},                                       // an empty name matches nothing
        {"ata.csv", {}, {}},
        {"orders.xlsx", QStringLiteral("22222222222222222222222222222222"), files[2].path},
        {"other.xlsx", md5a, files[1].path},                // the MD5 decides first
        {"ExcelFiles", {}, {}},                             // folders are not part of the name
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fileName);
        EXPECT_EQ(ExcelTool::getExcelFilePath(files, QString::fromUtf8(c.fileName), c.md5), c.expected);
    }
}

// The prefix goes only when the name really starts with the given MD5; without it, or with an
// empty MD5, the whole file name stays.
TEST(ExcelTool, DisplayNameDropsTheMd5Prefix)
{
    const QString md5 = QStringLiteral("0123456789abcdef0123456789abcdef");
    EXPECT_EQ(ExcelTool::displayFileName(QStringLiteral("/x/") + md5 + QStringLiteral("-orders.xlsx"), md5),
              QStringLiteral("orders.xlsx"));
    EXPECT_EQ(ExcelTool::displayFileName(QStringLiteral("/x/orders.xlsx"), md5), QStringLiteral("orders.xlsx"));
    EXPECT_EQ(ExcelTool::displayFileName(QStringLiteral("/x/orders.xlsx"), QString()), QStringLiteral("orders.xlsx"));
}

} // namespace
