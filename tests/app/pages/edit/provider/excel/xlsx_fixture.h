#pragma once
// Writes small xlsx workbooks for the spreadsheet tests: the parts are given as XML text and
// packed with libzip, so each test shows exactly what the reader is fed.
#include <QByteArray>
#include <QString>

#include <string>
#include <utility>
#include <vector>

namespace XlsxFixture {

using Parts = std::vector<std::pair<std::string, std::string>>;  // part name, content

struct Sheet {
    std::string name;
    std::string sheetData;  // the XML inside <sheetData>
};

// The parts of a workbook with these sheets (in this order), shared strings and cell styles
// (the numFmtId of each cellXfs entry; custom codes as {id, code}).
struct Book {
    std::vector<Sheet> sheets;
    std::vector<std::string> sharedStrings;
    std::vector<int> styleFormats;
    std::vector<std::pair<int, std::string>> customFormats;
    bool date1904 = false;
};
Parts parts(const Book& book);

// Packs the parts into a zip file at path; false when it cannot be written.
bool write(const QString& path, const Parts& parts);
// The same archive in memory; empty when packing failed.
QByteArray pack(const Parts& parts);

// One row of inline cells: <row r="n"> with a numeric cell per value.
std::string numberRow(long long rowNumber, const std::vector<std::string>& values);
// Text made safe for XML content and attribute values.
std::string escaped(const std::string& text);

} // namespace XlsxFixture
