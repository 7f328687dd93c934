/*
 * Reads a workbook into rows of cell texts. The package's relationships lead to the workbook part,
 * which gives the sheet list, the shared strings, the cell styles and the date system; these must
 * be complete before the first sheet, since cell texts depend on them. Each sheet is then unpacked
 * only as far as its needed rows, parsed, collected as sparse cells and padded into rows. One
 * Budget runs through all the steps, so the limits hold for the workbook as a whole. The helpers
 * report failure by throwing ReadError, which read() turns into an error result.
 */
#include "pages/edit/provider/excel/xlsx_reader.h"

#include "pages/edit/provider/excel/excel_read_limits.h"
#include "pages/edit/provider/excel/number_text.h"
#include "pages/edit/provider/excel/xlsx_cell_format.h"
#include "pages/edit/provider/excel/xlsx_package.h"

#include <pugixml.hpp>

#include <QDir>
#include <QHash>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstring>
#include <functional>
#include <vector>

namespace XlsxReader {

namespace {

// Excel's own bounds: columns A to XFD, rows 1 to 1,048,576.
constexpr qint64 kMaxColumn = 16383;
// Counted from 1 as in the file, while kMaxColumn is an index counted from 0.
constexpr qint64 kMaxRowNumber = 1'048'576;

// Thrown by the helpers below and caught in read(); its text ends up as the result's error.
struct ReadError {
    QString text;
};

// What the rest of one workbook may still unpack and give.
struct Budget {
    // Lowered by boundedPart for each part it unpacks.
    qint64 unpackedBytes = ExcelReadLimits::kMaxUnpackedBytes;
    // Lowered by sheetRows for each finished sheet, padding included.
    qsizetype cells = ExcelReadLimits::kMaxCells;
};

// Element names compared without their namespace prefix (x:row and row alike).
bool named(const pugi::xml_node& node, const char* local)
{
    const char* name = node.name();
    const char* colon = std::strchr(name, ':');
    return std::strcmp(colon ? colon + 1 : name, local) == 0;
}

pugi::xml_node child(const pugi::xml_node& node, const char* local)
{
    for (pugi::xml_node item = node.first_child(); item; item = item.next_sibling())
        if (named(item, local))
            return item;
    // An empty node can be used like any other in pugixml: its first child is empty too, so
    // callers chain calls without a check.
    return {};
}

// The value of an attribute by local name (r:id and id alike).
const char* attribute(const pugi::xml_node& node, const char* local)
{
    for (pugi::xml_attribute item = node.first_attribute(); item; item = item.next_attribute()) {
        const char* name = item.name();
        const char* colon = std::strchr(name, ':');
        if (std::strcmp(colon ? colon + 1 : name, local) == 0)
            return item.value();
    }
    // A missing attribute reads as empty text, never as null, so callers can pass the result
    // straight to string functions. A found value points into the parsed document and is valid
    // only as long as that is.
    return "";
}

QString utf8(const char* text)
{
    return QString::fromUtf8(text);
}

void parseXml(pugi::xml_document& document, QByteArray& text, const QString& name, bool cut)
{
    // Each element has at least one "<", so this count is an upper bound on the elements, end tags
    // included. It is taken before parsing, so the tree is not built for a part that is over the
    // limit.
    qsizetype tags = 0;
    for (const char *at = text.constData(), *end = at + text.size();
         (at = static_cast<const char*>(std::memchr(at, '<', size_t(end - at)))) != nullptr; ++at)
        if (++tags > ExcelReadLimits::kMaxXmlTags)
            throw ReadError{QStringLiteral("too many XML elements in ") + name};
    // Parsing in place makes the document's strings point into `text`: the caller must keep the
    // array alive and unchanged as long as it uses the document, which is why callers declare it
    // first. The extra flag keeps a text made only of spaces, as in <t> </t>, which the default
    // would drop.
    const pugi::xml_parse_result parsed = document.load_buffer_inplace(
        text.data(), size_t(text.size()), pugi::parse_default | pugi::parse_ws_pcdata_single);
    // A sheet cut after its last needed row ends inside open elements; what came before stands.
    if (!parsed && !(cut && parsed.status == pugi::status_end_element_mismatch))
        throw ReadError{QStringLiteral("bad XML in ") + name + QStringLiteral(": ") + utf8(parsed.description())};
}

// A part unpacked within the per-part limit and what is left of the workbook's; `enough` as
// for XlsxPackage::part.
QByteArray boundedPart(const XlsxPackage& package, const QString& name, Budget& budget,
                       const std::function<bool(QByteArray&)>& enough = {})
{
    QString error;
    const qint64 limit = std::min(ExcelReadLimits::kMaxPartBytes, budget.unpackedBytes);
    std::optional<QByteArray> text = package.part(name, limit, &error, enough);
    if (!text)
        throw ReadError{limit < ExcelReadLimits::kMaxPartBytes ? QStringLiteral("workbook too large when unpacked") : error};
    // Charges the size after any cut by `enough`, so rows that were cut away do not count.
    budget.unpackedBytes -= text->size();
    return std::move(*text);
}

// Text of a string item (<si> or <is>): its <t>, or the <t> of each rich-text run joined;
// phonetic runs are not part of the text.
QString stringItemText(const pugi::xml_node& item)
{
    QString text;
    // An empty node has no children and gives an empty text, as for an inline string cell without
    // its <is>.
    for (pugi::xml_node node = item.first_child(); node; node = node.next_sibling()) {
        if (named(node, "t"))
            text += utf8(node.child_value());
        else if (named(node, "r"))
            text += utf8(child(node, "t").child_value());
    }
    return text;
}

// Part names relative to the folder of the part that refers to them; "/x" from the root.
QString resolveTarget(const QString& fromFolder, const QString& target)
{
    // Names in the archive have no leading slash, so it is dropped.
    if (target.startsWith(u'/'))
        return QDir::cleanPath(target.mid(1));
    // cleanPath resolves the dots: "../styles.xml" from "xl/worksheets" gives "xl/styles.xml".
    return QDir::cleanPath(fromFolder.isEmpty() ? target : fromFolder + u'/' + target);
}

QString folderOf(const QString& partName)
{
    const qsizetype slash = partName.lastIndexOf(u'/');
    return slash < 0 ? QString() : partName.left(slash);
}

// Maps each relationship id of a part to a full part name. The relationships of "xl/workbook.xml"
// are in "xl/_rels/workbook.xml.rels"; a part without such a file has none, which is not an error.
// If an id occurs twice, the later one stands.
QHash<QString, QString> relationships(const XlsxPackage& package, const QString& partName, Budget& budget)
{
    QHash<QString, QString> targets;
    const QString folder = folderOf(partName);
    const QString relsName = (folder.isEmpty() ? QString() : folder + u'/') + QStringLiteral("_rels/") +
                             partName.mid(folder.isEmpty() ? 0 : folder.size() + 1) + QStringLiteral(".rels");
    if (!package.contains(relsName))
        return targets;
    QByteArray text = boundedPart(package, relsName, budget);
    pugi::xml_document document;
    parseXml(document, text, relsName, false);
    for (pugi::xml_node item = document.document_element().first_child(); item; item = item.next_sibling())
        if (named(item, "Relationship"))
            targets.insert(utf8(attribute(item, "Id")), resolveTarget(folder, utf8(attribute(item, "Target"))));
    return targets;
}

QString workbookPartName(const XlsxPackage& package, Budget& budget)
{
    if (package.contains(QStringLiteral("_rels/.rels"))) {
        QByteArray text = boundedPart(package, QStringLiteral("_rels/.rels"), budget);
        pugi::xml_document document;
        parseXml(document, text, QStringLiteral("_rels/.rels"), false);
        // Only the end of the type is compared, so the namespace in front of it may differ.
        // Without a match the usual name below is used.
        for (pugi::xml_node item = document.document_element().first_child(); item; item = item.next_sibling())
            if (named(item, "Relationship") && QByteArray(attribute(item, "Type")).endsWith("/officeDocument"))
                return resolveTarget(QString(), utf8(attribute(item, "Target")));
    }
    return QStringLiteral("xl/workbook.xml");
}

// Cells refer to these strings by position, so each <si> adds an entry even when its text is
// empty; skipping one would shift all that follow.
QList<QString> sharedStrings(const XlsxPackage& package, const QString& name, Budget& budget)
{
    QList<QString> strings;
    if (name.isEmpty() || !package.contains(name))
        return strings;
    QByteArray text = boundedPart(package, name, budget);
    pugi::xml_document document;
    parseXml(document, text, name, false);
    for (pugi::xml_node item = document.document_element().first_child(); item; item = item.next_sibling())
        if (named(item, "si"))
            strings.append(stringItemText(item));
    return strings;
}

// What a cell style makes of a number.
struct CellStyle {
    XlsxCellFormat::Kind kind = XlsxCellFormat::Kind::number;
    int zeroDigits = 0;  // a format of only zeros: the number shows in at least this many digits
    // Set for codes such as "0.00" or "0%"; numberCellText tries it before `kind`.
    std::optional<XlsxCellFormat::FixedDecimals> fixed;
    QString duration;  // an elapsed-time code: the number shows as it says
};

// Fills in each reading of the code independently; numberCellText decides which one wins.
CellStyle styleOf(QStringView code)
{
    return {XlsxCellFormat::codeKind(code), XlsxCellFormat::zeroPadDigits(code), XlsxCellFormat::fixedDecimals(code),
            XlsxCellFormat::isDuration(code) ? code.toString() : QString()};
}

// The built-in formats that show a number other than as its own text.
CellStyle builtinStyle(int id)
{
    // Id 46 has to be caught here: builtinKind calls it a time of day, which would show 1.5 as
    // 12:00:00 instead of 36:00:00. Id 1 becomes a single zero digit, so 2.6 shows as 3.
    switch (id) {
    case 1: return styleOf(u"0");
    case 2: return styleOf(u"0.00");
    case 4: return styleOf(u"#,##0.00");
    case 9: return styleOf(u"0%");
    case 10: return styleOf(u"0.00%");
    case 46: return styleOf(u"[h]:mm:ss");
    default: return CellStyle{XlsxCellFormat::builtinKind(id)};
    }
}

// The style of each cell format (index of cellXfs).
std::vector<CellStyle> cellStyles(const XlsxPackage& package, const QString& name, Budget& budget)
{
    std::vector<CellStyle> styles;
    if (name.isEmpty() || !package.contains(name))
        return styles;
    QByteArray text = boundedPart(package, name, budget);
    pugi::xml_document document;
    parseXml(document, text, name, false);
    const pugi::xml_node root = document.document_element();
    // Collected before the cell formats, which refer to these by id. The file's own code wins over
    // a built-in format with the same id.
    QHash<int, CellStyle> custom;
    for (pugi::xml_node item = child(root, "numFmts").first_child(); item; item = item.next_sibling())
        if (named(item, "numFmt"))
            custom.insert(std::atoi(attribute(item, "numFmtId")), styleOf(utf8(attribute(item, "formatCode"))));
    for (pugi::xml_node item = child(root, "cellXfs").first_child(); item; item = item.next_sibling()) {
        if (!named(item, "xf"))
            continue;
        const int id = std::atoi(attribute(item, "numFmtId"));
        // One entry for each <xf>, known format or not, because a cell's style number is an index
        // into this list.
        styles.push_back(custom.contains(id) ? custom.value(id) : builtinStyle(id));
    }
    return styles;
}

struct Workbook {
    bool date1904 = false;
    QList<std::pair<QString, QString>> sheets;  // name, part
    QList<QString> strings;
    std::vector<CellStyle> styles;
};

Workbook workbook(const XlsxPackage& package, Budget& budget)
{
    Workbook book;
    const QString name = workbookPartName(package, budget);
    QByteArray text = boundedPart(package, name, budget);
    const QHash<QString, QString> targets = relationships(package, name, budget);
    pugi::xml_document document;
    parseXml(document, text, name, false);
    const pugi::xml_node root = document.document_element();
    const QString date1904 = utf8(attribute(child(root, "workbookPr"), "date1904"));
    // An XML boolean may be written either way.
    book.date1904 = date1904 == u"1" || date1904 == u"true";
    for (pugi::xml_node item = child(root, "sheets").first_child(); item; item = item.next_sibling()) {
        if (!named(item, "sheet"))
            continue;
        // Matches r:id but not sheetId, because names are compared whole after the prefix. The id
        // leads to the part through the workbook's relationships; a sheet without one fails the
        // whole read.
        const QString part = targets.value(utf8(attribute(item, "id")));
        if (part.isEmpty())
            throw ReadError{QStringLiteral("a sheet without its part: ") + utf8(attribute(item, "name"))};
        if (book.sheets.size() == ExcelReadLimits::kMaxSheets)
            throw ReadError{QStringLiteral("too many sheets")};
        book.sheets.append({utf8(attribute(item, "name")), part});
    }
    QString stringsPart;
    QString stylesPart;
    // The two tables are found by the end of their part names. When one is absent its name stays
    // empty, and the functions below return an empty table for that.
    for (auto it = targets.cbegin(); it != targets.cend(); ++it) {
        if (it.value().endsWith(QStringLiteral("sharedStrings.xml"), Qt::CaseInsensitive))
            stringsPart = it.value();
        else if (it.value().endsWith(QStringLiteral("styles.xml"), Qt::CaseInsensitive))
            stylesPart = it.value();
    }
    book.strings = sharedStrings(package, stringsPart, budget);
    book.styles = cellStyles(package, stylesPart, budget);
    return book;
}

std::optional<double> number(const char* text)
{
    const char* end = text + std::strlen(text);
    // from_chars takes neither leading spaces nor a plus sign.
    while (text < end && (*text == ' ' || *text == '+'))
        ++text;
    double value = 0;
    const auto [stop, ec] = std::from_chars(text, end, value);
    // The whole text has to be a number in the range of a double; "12 kg" and "1e400" give none
    // and are shown as they are written.
    if (ec != std::errc() || stop != end)
        return std::nullopt;
    return value;
}

QString numberCellText(const char* raw, const CellStyle& style, bool date1904)
{
    const std::optional<double> value = number(raw);
    if (!value)
        return utf8(raw);
    std::optional<QString> text;
    // The order matters: "[h]:mm" also has the kind time, so a duration is tried first. A
    // formatter that gives none falls through to the plain number, so -1 in a date format shows as
    // -1.
    if (!style.duration.isEmpty())
        text = XlsxCellFormat::durationText(*value, style.duration);
    else if (style.fixed)
        text = XlsxCellFormat::fixedText(*value, *style.fixed);
    else if (style.kind == XlsxCellFormat::Kind::date)
        text = XlsxCellFormat::dateText(*value, date1904);
    else if (style.kind == XlsxCellFormat::Kind::time)
        text = XlsxCellFormat::timeText(*value);
    else if (style.zeroDigits > 0)
        text = XlsxCellFormat::zeroPadText(*value, style.zeroDigits);
    if (text)
        return *text;
    // Taken from the text rather than from the double, which cannot hold every integer above 2^53:
    // 9007199254740993 keeps its last digit. The text "3.0" is no plain integer and goes on to the
    // next step.
    if (const std::optional<qint64> integer = NumberText::plainInteger(std::string_view(raw)))
        return QString::number(*integer);
    // NaN and the infinities have no such text and keep the cell's raw text.
    return NumberText::shortestDouble(*value).value_or(utf8(raw));
}

// The attributes of a cell that its text depends on, found in one pass.
struct CellAttributes {
    const char* reference = "";
    const char* type = "";
    const char* style = "";
};

CellAttributes cellAttributes(const pugi::xml_node& cell)
{
    CellAttributes found;
    for (pugi::xml_attribute item = cell.first_attribute(); item; item = item.next_attribute()) {
        const char* name = item.name();
        if (const char* colon = std::strchr(name, ':'))
            name = colon + 1;
        // Only names of one letter matter. The empty name is tested first, so that name[1] is not
        // read past the terminator.
        if (name[0] == '\0' || name[1] != '\0')
            continue;
        if (name[0] == 'r')
            found.reference = item.value();
        else if (name[0] == 't')
            found.type = item.value();
        else if (name[0] == 's')
            found.style = item.value();
    }
    return found;
}

QString cellText(const pugi::xml_node& cell, const CellAttributes& attributes, const Workbook& book)
{
    const char* type = attributes.type;
    // Comes before the search for <v>, since an inline string holds its text in <is>.
    if (std::strcmp(type, "inlineStr") == 0)
        return stringItemText(child(cell, "is"));
    const pugi::xml_node valueNode = child(cell, "v");
    // A cell without a value gives an empty text, and sheetRows then leaves it out.
    if (!valueNode)
        return {};
    const char* raw = valueNode.child_value();
    if (std::strcmp(type, "s") == 0) {
        const std::optional<qint64> index = NumberText::plainInteger(std::string_view(raw));
        // An index past the table is a damaged cell, shown empty.
        return index && *index >= 0 && *index < book.strings.size() ? book.strings.at(qsizetype(*index)) : QString();
    }
    // An empty value counts as false, and anything but "0" as true.
    if (std::strcmp(type, "b") == 0)
        return std::strcmp(raw, "0") == 0 || *raw == '\0' ? QStringLiteral("false") : QStringLiteral("true");
    if (std::strcmp(type, "d") == 0) {
        const QString text = utf8(raw);
        return XlsxCellFormat::isoDateText(text).value_or(text);
    }
    if (std::strcmp(type, "str") == 0 || std::strcmp(type, "e") == 0)
        return utf8(raw);
    CellStyle style;
    if (*attributes.style) {
        const int index = std::atoi(attributes.style);
        // A style number past the table leaves the default style, which shows the number as its
        // own text.
        if (index >= 0 && size_t(index) < book.styles.size())
            style = book.styles[size_t(index)];
    }
    return numberCellText(raw, style, book.date1904);
}

// The column of a reference such as "BC12"; none when it has no letters.
std::optional<qint64> referenceColumn(const char* reference)
{
    // Letters are digits in base 26 with A as 1: "BC12" gives 2 * 26 + 3 = 55, returned as index
    // 54. Small letters are not taken as letters.
    qint64 column = 0;
    qsizetype letters = 0;
    for (; reference[letters] >= 'A' && reference[letters] <= 'Z'; ++letters) {
        // A fourth letter is refused before it is added, so a long run of letters cannot overflow
        // the sum.
        if (letters == 3)
            throw ReadError{QStringLiteral("cell reference out of range: ") + utf8(reference)};
        column = column * 26 + (reference[letters] - 'A' + 1);
    }
    if (letters == 0)
        return std::nullopt;
    if (column - 1 > kMaxColumn)
        throw ReadError{QStringLiteral("cell reference out of range: ") + utf8(reference)};
    return column - 1;
}

// Cuts the sheet's text before the start of row maxRows + 1; rows are found by their start tag
// (<row or <x:row), so nothing past the needed rows is unpacked or parsed.
class RowCut {
public:
    // One object serves one sheet: it keeps its row count and scan position between calls and
    // expects the same text, longer each time.
    explicit RowCut(qsizetype maxRows) : m_maxRows(maxRows) {}

    bool operator()(QByteArray& text)
    {
        const char* data = text.constData();
        const qsizetype size = text.size();
        // Stops four bytes before the end, because the test below needs the three bytes after an
        // "r" and a tag may be split between chunks.
        for (qsizetype i = m_scanned; i + 4 < size; ++i) {
            const void* found = std::memchr(data + i, 'r', size_t(size - 4 - i));
            if (!found)
                break;
            i = static_cast<const char*>(found) - data;
            // The byte after the name rules out longer names such as rowBreaks, and the one before
            // it rules out end tags, where "/" stands in front.
            if (data[i + 1] != 'o' || data[i + 2] != 'w' || !endsName(data[i + 3]) || !opensTag(data, i))
                continue;
            // With maxRows 2 the third start tag is cut. Each row element takes up at least one
            // row of the result, so the tags kept are enough even when row numbers leave gaps.
            if (++m_rows > m_maxRows) {
                qsizetype open = i;
                // opensTag has found a "<" before this point, so the walk back ends inside the
                // text.
                while (data[open] != '<')
                    --open;
                text.truncate(open);
                m_cut = true;
                return true;
            }
        }
        // The next call starts here: no position is scanned twice, so no row is counted twice. The
        // max keeps a text shorter than four bytes from giving a negative start.
        m_scanned = std::max<qsizetype>(m_scanned, size - 4);
        return false;
    }
    bool cut() const { return m_cut; }

private:
    static bool endsName(char c) { return c == ' ' || c == '>' || c == '/' || c == '\t' || c == '\r' || c == '\n'; }
    // "row" right after "<", or after "<prefix:".
    static bool opensTag(const char* data, qsizetype at)
    {
        if (at == 0)
            return false;
        if (data[at - 1] == '<')
            return true;
        if (data[at - 1] != ':')
            return false;
        qsizetype i = at - 2;
        while (i >= 0 && (std::isalnum(static_cast<unsigned char>(data[i])) || data[i] == '_' || data[i] == '-' || data[i] == '.'))
            --i;
        // The middle test asks for at least one character of prefix, so "<:row" does not count.
        return i >= 0 && i < at - 2 && data[i] == '<';
    }

    qsizetype m_maxRows;
    qsizetype m_rows = 0;
    qsizetype m_scanned = 0;
    bool m_cut = false;
};

struct SparseCell {
    qint64 column;
    QString text;
};

Sheet sheetRows(const QString& name, const XlsxPackage& package, const QString& part, const Workbook& book,
                qsizetype maxRows, Budget& budget)
{
    Sheet sheet{name, {}, false};
    RowCut cut(maxRows);
    // Passed by reference because std::function would copy the object, and cut() below has to see
    // the flag set during unpacking.
    QByteArray text = boundedPart(package, part, budget, std::ref(cut));
    pugi::xml_document document;
    parseXml(document, text, part, cut.cut());

    // Only the cells present are kept while reading, so the work is bounded by them.
    std::vector<std::vector<SparseCell>> rows;
    qint64 usedColumns = 0;
    qsizetype usedRows = 0;
    qsizetype present = 0;
    const pugi::xml_node data = child(document.document_element(), "sheetData");
    for (pugi::xml_node row = data.first_child(); row && qsizetype(rows.size()) < maxRows; row = row.next_sibling()) {
        if (!named(row, "row"))
            continue;
        // A row number past the next one leaves empty rows between; an earlier one is taken as next.
        const std::optional<qint64> number = NumberText::plainInteger(std::string_view(attribute(row, "r")));
        if (number && *number > kMaxRowNumber)
            throw ReadError{QStringLiteral("row number out of range")};
        // With 2 rows read and number 5, this adds empty rows 3 and 4, and the row itself becomes
        // the fifth. The minimum keeps a huge row number from allocating more than maxRows.
        if (number && *number > qint64(rows.size()) + 1)
            rows.resize(size_t(std::min<qint64>(*number - 1, maxRows)));
        if (qsizetype(rows.size()) >= maxRows)
            break;
        // The reference stays valid while the cells are read, since `rows` does not grow inside
        // the inner loop.
        std::vector<SparseCell>& cells = rows.emplace_back();
        qint64 nextColumn = 0;
        for (pugi::xml_node cell = row.first_child(); cell; cell = cell.next_sibling()) {
            if (!named(cell, "c"))
                continue;
            const CellAttributes attributes = cellAttributes(cell);
            // A cell without a reference stands right after the one before it.
            const qint64 column = referenceColumn(attributes.reference).value_or(nextColumn);
            nextColumn = column + 1;
            // Reached by cells without a reference that run on past the last column; a reference
            // out of range has already thrown.
            if (nextColumn > kMaxColumn + 1)
                throw ReadError{QStringLiteral("too many columns")};
            QString value = cellText(cell, attributes, book);
            // Cells that carry only a style widen neither the columns nor the rows in use.
            if (value.isEmpty())
                continue;
            if (column >= ExcelReadLimits::kMaxColumns) {
                sheet.columnsCut = true;
                continue;
            }
            // Checked while reading, so the sparse cells themselves stay within the budget before
            // any padding is made.
            if (++present > budget.cells)
                throw ReadError{QStringLiteral("too many cells")};
            usedColumns = std::max(usedColumns, column + 1);
            usedRows = qsizetype(rows.size());
            cells.push_back({column, std::move(value)});
        }
    }
    // Drops the rows after the last one with a value; empty rows before it stay, so positions
    // match the sheet.
    rows.resize(size_t(usedRows));

    // Rows span the used columns; when that would pass the budget (a stray cell far right),
    // each row keeps only its own span, and the first row, which names the columns, all of them.
    const bool spanned = qint64(usedRows) * usedColumns <= budget.cells;
    QList<QStringList>& padded = sheet.rows;
    padded.reserve(usedRows);
    qsizetype kept = 0;
    for (std::vector<SparseCell>& cells : rows) {
        qint64 width = usedColumns;
        // The cells need not be in column order, so the largest column is searched for. Rows then
        // differ in length, and an empty row has no entries at all.
        if (!spanned && !padded.isEmpty())
            width = cells.empty() ? 0 : std::max_element(cells.begin(), cells.end(), [](const SparseCell& a, const SparseCell& b) {
                return a.column < b.column;
            })->column + 1;
        kept += qsizetype(width);
        if (kept > budget.cells)
            throw ReadError{QStringLiteral("too many cells")};
        QStringList row(width);
        // If a column occurs twice in a row, the later cell wins.
        for (SparseCell& cell : cells)
            row[qsizetype(cell.column)] = std::move(cell.text);
        padded.append(std::move(row));
    }
    // Charges padding as well as values, so the next sheet has only what is left.
    budget.cells -= kept;
    return sheet;
}

} // namespace

Result read(QByteArray bytes, qsizetype maxRows)
{
    Result result;
    QString error;
    std::optional<XlsxPackage> package = XlsxPackage::open(std::move(bytes), &error);
    if (!package) {
        // Bytes that are no zip archive are reported directly, without an exception.
        result.error = error;
        return result;
    }
    try {
        Budget budget;
        const Workbook book = workbook(*package, budget);
        for (const auto& [name, part] : book.sheets)
            result.sheets.append(sheetRows(name, *package, part, book, maxRows, budget));
    } catch (const ReadError& failure) {
        // Sheets read before the failure are dropped, so a result with an error has no partial
        // content.
        result.sheets.clear();
        result.error = failure.text;
    }
    return result;
}

} // namespace XlsxReader
