/*
 * Builds small workbooks for the tests in two steps. First a Book is turned into a list of named
 * XML parts, which a test may drop or alter, and then libzip packs that list into a file or into
 * memory. Names, shared strings and format codes are escaped on the way, while sheet XML goes in
 * exactly as given, so a test can also supply broken markup. The part list must outlive the
 * packing call, because libzip is handed pointers into its strings and reads them only when the
 * archive is closed.
 */
#include "xlsx_fixture.h"

#include "pages/edit/provider/excel/excel_tool.h"

#include <QFile>

#include <zip.h>

namespace XlsxFixture {

// Works in one pass over the input, so the ampersand of an inserted entity isn't escaped again:
// a<b becomes a&lt;b. Apostrophes stay as they are, which is enough because attributes here are
// written in double quotes.
std::string escaped(const std::string& text)
{
    std::string out;
    for (const char c : text) {
        if (c == '&')
            out += "&amp;";
        else if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else if (c == '"')
            out += "&quot;";
        else
            out += c;
    }
    return out;
}

// Every sheet is tied together by its position: sheet i gets number i + 1 in its part name, its
// sheetId and its relationship id. These must agree, since the workbook lists only the ids and the
// relationships lead from an id to a part.
Parts parts(const Book& book)
{
    const std::string ns = R"( xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main")";
    const std::string rns = R"( xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships")";
    const std::string relNs = R"( xmlns="http://schemas.openxmlformats.org/package/2006/relationships")";
    const std::string relType = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
    Parts out;
    const std::string ct = "application/vnd.openxmlformats-officedocument.spreadsheetml.";
    std::string types = R"(<?xml version="1.0" encoding="UTF-8"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
                        R"(<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>)"
                        R"(<Default Extension="xml" ContentType="application/xml"/>)";
    types += "<Override PartName=\"/xl/workbook.xml\" ContentType=\"" + ct + "sheet.main+xml\"/>";
    for (std::size_t i = 0; i < book.sheets.size(); ++i)
        types += "<Override PartName=\"/xl/worksheets/sheet" + std::to_string(i + 1) + ".xml\" ContentType=\"" + ct +
                 "worksheet+xml\"/>";
    types += "<Override PartName=\"/xl/sharedStrings.xml\" ContentType=\"" + ct + "sharedStrings+xml\"/>";
    types += "<Override PartName=\"/xl/styles.xml\" ContentType=\"" + ct + "styles+xml\"/></Types>";
    out.emplace_back("[Content_Types].xml", types);
    out.emplace_back("_rels/.rels", "<?xml version=\"1.0\"?><Relationships" + relNs + "><Relationship Id=\"rId1\" Type=\"" +
                                        relType + "officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>");
    std::string workbook = "<?xml version=\"1.0\"?><workbook" + ns + rns + ">";
    if (book.date1904)
        workbook += "<workbookPr date1904=\"1\"/>";
    workbook += "<sheets>";
    std::string rels = "<?xml version=\"1.0\"?><Relationships" + relNs + ">";
    for (std::size_t i = 0; i < book.sheets.size(); ++i) {
        const std::string id = "rId" + std::to_string(i + 1);
        const std::string part = "worksheets/sheet" + std::to_string(i + 1) + ".xml";
        workbook += "<sheet name=\"" + escaped(book.sheets[i].name) + "\" sheetId=\"" + std::to_string(i + 1) +
                    "\" r:id=\"" + id + "\"/>";
        // The target is relative to the xl folder, whereas the archive entry below carries the
        // full path.
        rels += "<Relationship Id=\"" + id + "\" Type=\"" + relType + "worksheet\" Target=\"" + part + "\"/>";
        // The dimension always claims the whole sheet, whatever cells follow, so a reader can't
        // take the used range from it.
        out.emplace_back("xl/" + part, "<?xml version=\"1.0\"?><worksheet" + ns + "><dimension ref=\"A1:XFD1048576\"/><sheetData>" +
                                           book.sheets[i].sheetData + "</sheetData></worksheet>");
    }
    workbook += "</sheets></workbook>";
    // These ids end in letters and so can't collide with the numbered sheet ids.
    rels += "<Relationship Id=\"rIdS\" Type=\"" + relType + "sharedStrings\" Target=\"sharedStrings.xml\"/>";
    rels += "<Relationship Id=\"rIdT\" Type=\"" + relType + "styles\" Target=\"styles.xml\"/></Relationships>";
    out.emplace_back("xl/workbook.xml", workbook);
    out.emplace_back("xl/_rels/workbook.xml.rels", rels);

    std::string strings = "<?xml version=\"1.0\"?><sst" + ns + ">";
    for (const std::string& text : book.sharedStrings)
        strings += "<si><t xml:space=\"preserve\">" + escaped(text) + "</t></si>";
    out.emplace_back("xl/sharedStrings.xml", strings + "</sst>");

    std::string styles = "<?xml version=\"1.0\"?><styleSheet" + ns + "><numFmts>";
    for (const auto& [id, code] : book.customFormats)
        styles += "<numFmt numFmtId=\"" + std::to_string(id) + "\" formatCode=\"" + escaped(code) + "\"/>";
    styles += "</numFmts><cellXfs>";
    // A cell's s attribute is an index into this list, not a format id: with formats {0, 14},
    // s="1" means format 14.
    for (const int id : book.styleFormats)
        styles += "<xf numFmtId=\"" + std::to_string(id) + "\"/>";
    out.emplace_back("xl/styles.xml", styles + "</cellXfs></styleSheet>");
    return out;
}

bool write(const QString& path, const Parts& parts)
{
    int error = 0;
    // An existing file at this path is emptied, so a test may write the same name again for each
    // case.
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive)
        return false;
    for (const auto& [name, content] : parts) {
        // The last argument 0 leaves the memory with the caller: libzip neither copies nor frees
        // it.
        zip_source_t* source = zip_source_buffer(archive, content.data(), content.size(), 0);
        if (!source || zip_file_add(archive, name.c_str(), source, ZIP_FL_OVERWRITE) < 0) {
            // A source belongs to the archive only after a successful add, so here it is still
            // ours to free. Discarding then drops the archive without writing it.
            zip_source_free(source);
            zip_discard(archive);
            return false;
        }
    }
    return zip_close(archive) == 0;  // the buffers are read here, while `parts` still lives
}

QByteArray pack(const Parts& parts)
{
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_error_fini(&error);
    if (!buffer)
        return {};
    zip_source_keep(buffer);  // still needed after the archive is closed
    // Success hands one of the two references on the buffer to the archive. On failure both are
    // still held here, hence the two frees below.
    zip_t* archive = zip_open_from_source(buffer, ZIP_TRUNCATE, nullptr);
    if (!archive) {
        zip_source_free(buffer);
        zip_source_free(buffer);
        return {};
    }
    for (const auto& [name, content] : parts) {
        zip_source_t* source = zip_source_buffer(archive, content.data(), content.size(), 0);
        if (!source || zip_file_add(archive, name.c_str(), source, ZIP_FL_OVERWRITE) < 0)
            zip_source_free(source);
    }
    QByteArray bytes;
    // Closing writes the archive into the buffer and frees the handle, but a failed close leaves
    // the handle alive, so it must be discarded.
    if (zip_close(archive) != 0)
        zip_discard(archive);
    else if (zip_source_open(buffer) == 0) {
        char chunk[65536];
        zip_int64_t got;
        while ((got = zip_source_read(buffer, chunk, sizeof chunk)) > 0)
            bytes.append(chunk, qsizetype(got));
        zip_source_close(buffer);
    }
    // Releases the reference kept above, which is what held the buffer alive for reading after the
    // close.
    zip_source_free(buffer);
    return bytes;
}

// Values go in unescaped, in columns A onwards. Row 2 with values 1 and 7 gives cells A2 and B2.
std::string numberRow(long long rowNumber, const std::vector<std::string>& values)
{
    std::string row = "<row r=\"" + std::to_string(rowNumber) + "\">";
    for (std::size_t c = 0; c < values.size(); ++c)
        row += "<c r=\"" + ExcelTool::columnIndexToLetter(qint64(c))->toStdString() + std::to_string(rowNumber) +
               "\"><v>" + values[c] + "</v></c>";
    return row + "</row>";
}

} // namespace XlsxFixture
