// Fuzz target over the spreadsheet readers. The first byte picks the road: CSV text, a whole
// archive, sheet XML packed into an otherwise sound workbook (so mutations reach the XML and
// cell handling instead of stopping at the archive's checksums), or a file opened as the
// program opens a chosen spreadsheet (its type told by its first bytes, its size capped).
#include "pages/edit/provider/excel/csv_reader.h"
#include "pages/edit/provider/excel/excel_tool.h"
#include "pages/edit/provider/excel/xlsx_reader.h"
#include "xlsx_fixture.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const uint8_t mode = data[0];
    const char* rest = reinterpret_cast<const char*>(data + 1);
    const size_t restSize = size - 1;
    switch (mode % 4) {
    case 0:
        CsvReader::parse(QByteArrayView(rest, qsizetype(restSize)), 2001);
        break;
    case 1:
        XlsxReader::read(QByteArray(rest, qsizetype(restSize)), 2001);
        break;
    case 3: {
        static QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("sheet.xlsx"));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(rest, qint64(restSize)) != qint64(restSize))
            std::abort();
        file.close();
        const ExcelRibbonModel model = ExcelTool::openExcel(path);
        if (model.err != model.sheetModelList.isEmpty())
            std::abort();
        break;
    }
    default: {
        XlsxFixture::Book book;
        book.date1904 = (mode & 4) != 0;
        book.sharedStrings = {"a", "b"};
        book.styleFormats = {0, 14, 21, 164};
        book.customFormats = {{164, "yyyy-mm-dd hh:mm"}};
        book.sheets = {{"S", std::string(rest, restSize)}};
        XlsxReader::read(XlsxFixture::pack(XlsxFixture::parts(book)), 2001);
        break;
    }
    }
    return 0;
}
