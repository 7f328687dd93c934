/*
 * Judges a spreadsheet by its leading bytes rather than its extension and parses it into sheets of
 * cell models. The main path is openExcel: a bounded read of the file, then the MD5 on a second
 * thread while the xlsx or CSV reader runs, then both results joined in one model. The column
 * converters and the search for a local copy stand beside it, and sheetModel uses the former to
 * letter its cells.
 */
#include "pages/edit/provider/excel/excel_tool.h"

#include "common/log/llog.h"
#include "pages/edit/provider/excel/csv_reader.h"
#include "pages/edit/provider/excel/excel_read_limits.h"
#include "pages/edit/provider/excel/xlsx_reader.h"
#include "tool/file/file_tool.h"
#include "tool/file/file_tool_ex.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QRegularExpression>

#include <future>

namespace ExcelTool {

namespace {

// None means the read failed; callers must keep that apart from false, which is a readable file
// with other leading bytes.
std::optional<bool> startsWith(const QString& path, QByteArrayView magic)
{
    const FileToolEX::ReadResult head = FileToolEX::readRegularFile(path, magic.size(), FileToolEX::Past::head);
    if (!head.ok())
        return std::nullopt;
    return head.bytes == magic;
}

} // namespace

std::optional<QString> columnIndexToLetter(qint64 index)
{
    if (index < 0)
        return std::nullopt;
    QString letters;
    // Letters have no zero digit, hence the - 1 after each division. For 701, 701 % 26 = 25 gives
    // Z, 701 / 26 - 1 = 25 gives Z again, and 25 / 26 - 1 = -1 ends the loop with "ZZ".
    while (index >= 0) {
        letters.prepend(QChar(u'A' + char16_t(index % 26)));
        index = index / 26 - 1;
    }
    return letters;
}

std::optional<qint64> columnLetterToIndex(const QString& letters)
{
    if (letters.isEmpty())
        return std::nullopt;
    // Summed as index + 1, which for the longest valid letters is at most 2^63.
    quint64 sum = 0;
    constexpr quint64 limit = quint64(1) << 63;
    for (const QChar c : letters) {
        if (c < u'A' || c > u'Z')
            return std::nullopt;
        const quint64 place = c.unicode() - u'A' + 1;
        // Tested before multiplying, because an unsigned product that wrapped round would pass for
        // a valid index.
        if (sum > (limit - place) / 26)
            return std::nullopt;
        // "AA" gives 1, then 1 * 26 + 1 = 27, which is index 26 once the 1 is taken off.
        sum = sum * 26 + place;
    }
    return qint64(sum - 1);
}

std::optional<bool> isXLSXFileType(const QString& path)
{
    return startsWith(path, QByteArrayView("PK\x03\x04", 4));
}

std::optional<bool> isXLSFileType(const QString& path)
{
    return startsWith(path, QByteArrayView("\xD0\xCF\x11\xE0", 4));
}

QString displayFileName(const QString& path, const QString& md5)
{
    QString name = QFileInfo(path).fileName();
    // Without an MD5 the text to remove would be a lone "-", and the name would lose its hyphens.
    if (!md5.isEmpty())
        name.remove(md5 + u'-');
    return name;
}

ExcelSheetModel sheetModel(const QString& name, const QList<QStringList>& rows)
{
    ExcelSheetModel sheet;
    sheet.name = name;
    sheet.cells.reserve(rows.size());
    QList<QString> letters;  // made once per column, shared by every row
    for (qsizetype r = 0; r < rows.size(); ++r) {
        // Grows to the widest row met so far; the size is not negative, so the conversion has a
        // value to dereference.
        while (letters.size() < rows[r].size())
            letters.append(*columnIndexToLetter(letters.size()));
        ExcelSheetCellModel row;
        // Position among the rows passed in, from 0. ExcelDataRows::sheetRow hands it on, and the
        // bind check adds 1 for display.
        row.index = r;
        row.rowDataList.reserve(rows[r].size());
        for (qsizetype c = 0; c < rows[r].size(); ++c) {
            ExcelCellModel cell;
            cell.rowIndex = r;
            cell.columnIndex = c;
            cell.value = rows[r][c];
            cell.columnIndexLetter = letters[c];
            row.rowDataList.append(std::move(cell));
        }
        sheet.cells.append(std::move(row));
    }
    return sheet;
}

ExcelRibbonModel openExcel(const QString& path)
{
    // A regular file only, past the size limit refused: a FIFO or a device would never end.
    const FileToolEX::ReadResult file = FileToolEX::readRegularFile(path, ExcelReadLimits::kMaxFileBytes);
    QString error = file.error;
    const std::optional<QByteArray> bytes = file.ok() ? std::optional<QByteArray>(file.bytes) : std::nullopt;
    ExcelRibbonModel model;
    model.filePath = path;
    model.firstRowSelected = true;
    if (!bytes) {
        llog().e(QStringLiteral("openExcel ") + path + QStringLiteral(": ") + error);
        // An oversized file still gets its digest, taken from the path as there are no bytes here
        // to hash. Other failures leave the MD5 empty, and the shown name is then the plain base
        // name.
        if (file.failure == FileToolEX::ReadResult::Failure::tooLarge)
            model.md5 = FileToolEX::fileMD5(path);
        model.fileName = displayFileName(path, model.md5);
        model.err = true;
        return model;
    }
    // The digest covers the whole file while only its first rows are parsed: both at once.
    std::future<QString> md5 = std::async(std::launch::async, [whole = *bytes] {
        return QString::fromLatin1(QCryptographicHash::hash(whole, QCryptographicHash::Md5).toHex());
    });
    QList<ExcelSheetModel> sheets;
    // Whatever lacks the zip signature goes to the CSV parser, old xls workbooks included, so a
    // caller has to sort those out first, as inOpenExcel does.
    if (bytes->startsWith(QByteArrayView("PK\x03\x04", 4))) {
        XlsxReader::Result read = XlsxReader::read(*bytes, ExcelReadLimits::kMaxRows);
        error = read.error;
        for (const XlsxReader::Sheet& sheet : read.sheets) {
            // A sheet without rows is dropped, yet its cut columns still mark the model.
            if (!sheet.rows.isEmpty())
                sheets.append(sheetModel(sheet.name, sheet.rows));
            model.columnsCut = model.columnsCut || sheet.columnsCut;
        }
    } else {
        const CsvReader::Result read = CsvReader::parse(*bytes, ExcelReadLimits::kMaxRows);
        error = read.error;
        if (!read.rows.isEmpty())
            sheets.append(sheetModel(QStringLiteral("Sheet1"), read.rows));
        model.columnsCut = read.columnsCut;
    }
    if (!error.isEmpty())
        llog().e(QStringLiteral("openExcel ") + path + QStringLiteral(": ") + error);
    // Waits for the digest task, which holds its own reference to the file's bytes.
    model.md5 = md5.get();
    model.fileName = displayFileName(path, model.md5);
    model.sheetModelList = std::move(sheets);
    model.sheetName = model.sheetModelList.isEmpty() ? QString() : model.sheetModelList.front().name;
    // A reader's error is logged but does not set this by itself: a read that reports an error and
    // still yields rows counts as usable.
    model.err = model.sheetModelList.isEmpty();
    return model;
}

QString getExcelFilePath(const QList<FileInfoModel>& files, const QString& fileName, const QString& md5)
{
    // When no file has this MD5 the search goes on by name, so the file found may differ in
    // content from the one the label was bound to.
    if (!md5.isEmpty())
        for (const FileInfoModel& file : files)
            if (file.md5 == md5)
                return file.path;
    if (fileName.isEmpty())
        return {};
    static const QRegularExpression copyPrefix(QStringLiteral("^[0-9a-fA-F]{32}-"));
    for (const FileInfoModel& file : files) {
        QString name = QFileInfo(file.path).fileName();
        name.remove(copyPrefix);
        if (name == fileName)
            return file.path;
    }
    return {};
}

QString getExcelFilePath(const QString& fileName, const QString& md5)
{
    // An MD5 match in the second folder beats a name match in the first; between equal matches the
    // first folder wins.
    return getExcelFilePath(fileTool().getExcelLocalFiles() + fileTool().getExcelNetFiles(), fileName, md5);
}

} // namespace ExcelTool
