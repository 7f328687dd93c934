/*
 * Maps the stored numbers of the element enumerations to members, names and texts, and back. Each
 * enumeration has one Table specialisation, and the templates in RibbonEnum are linear searches or
 * copies over its rows, so row order decides both the order of members() and which row wins a
 * search. The templates are defined here and not in the header, so other source files can use only
 * the instantiations listed at the end. A new enumeration therefore needs a table and a line in
 * that list.
 */
#include "pages/edit/models/ribbon_enum.h"

#include "common/extension/date_time_extension.h"

#include <array>

namespace {

// One table row: `name` is the identifier that toString prints, `text` the string that text()
// returns and fromName compares with. The array sizes are written by hand: one row too many does
// not compile, but one too few does, leaving a zero-filled row with null strings.
template <class E>
struct Member {
    E member;
    const char* name;
    const char* text;
};

// Declared but not defined, so using a RibbonEnum template with an enumeration that has no table
// fails at compile time.
template <class E>
struct Table;

template <>
struct Table<RibbonType> {
    static constexpr const char* typeName = "RibbonType";
    // The texts are lookup keys that text() returns exactly as spelled here; changing a spelling
    // changes the key.
    static constexpr std::array<Member<RibbonType>, 13> rows{{
        {RibbonType::empty, "empty", "null ribbon"},
        {RibbonType::text, "text", "eidtor_ribbonText"},
        {RibbonType::barcode, "barcode", "eidtor_ribbonBarcode"},
        {RibbonType::qrcode, "qrcode", "eidtor_ribbonQRCode"},
        {RibbonType::frame, "frame", "eidtor_ribbonFrame"},
        {RibbonType::time, "time", "eidtor_ribbonTime"},
        {RibbonType::resource, "resource", "eidtor_ribbonMaterial"},
        {RibbonType::image, "image", "eidtor_ribbonImage"},
        {RibbonType::table, "table", "eidtor_ribbonTable"},
        {RibbonType::shape, "shape", "eidtor_ribbonShape"},
        {RibbonType::line, "line", "eidtor_ribbonLine"},
        {RibbonType::serial, "serial", "eidtor_ribbonSerial"},
        {RibbonType::excel, "excel", "eidtor_ribbonExcel"},
    }};
};

template <>
struct Table<BarcodeEncodingType> {
    static constexpr const char* typeName = "BarcodeEncodingType";
    static constexpr std::array<Member<BarcodeEncodingType>, 9> rows{{
        {BarcodeEncodingType::code128, "code128", "Code128"},
        {BarcodeEncodingType::code39, "code39", "Code39"},
        {BarcodeEncodingType::code93, "code93", "Code93"},
        {BarcodeEncodingType::codeBar, "codeBar", "CodeBar"},
        {BarcodeEncodingType::ean8, "ean8", "EAN-8"},
        {BarcodeEncodingType::ean13, "ean13", "EAN-13"},
        {BarcodeEncodingType::upca, "upca", "UPC-A"},
        {BarcodeEncodingType::upce, "upce", "UPC-E"},
        {BarcodeEncodingType::itf25, "itf25", "ITF25"},
    }};
};

template <>
struct Table<QrcodeEncodingType> {
    static constexpr const char* typeName = "QrcodeEncodingType";
    // fromName matches the third column, so "DATA_Matriz" finds matriz while the member name
    // "matriz" gives an error.
    static constexpr std::array<Member<QrcodeEncodingType>, 4> rows{{
        {QrcodeEncodingType::qrcode, "qrcode", "QR"},
        {QrcodeEncodingType::pdf417, "pdf417", "PDF_417"},
        {QrcodeEncodingType::matriz, "matriz", "DATA_Matriz"},
        {QrcodeEncodingType::aztec, "aztec", "AZTEC"},
    }};
};

template <>
struct Table<TextAlignmentType> {
    static constexpr const char* typeName = "TextAlignmentType";
    static constexpr std::array<Member<TextAlignmentType>, 3> rows{{
        {TextAlignmentType::left, "left", ""},
        {TextAlignmentType::center, "center", ""},
        {TextAlignmentType::right, "right", ""},
    }};
};

template <>
struct Table<TextDirectionAlignmentType> {
    static constexpr const char* typeName = "TextDirectionAlignmentType";
    static constexpr std::array<Member<TextDirectionAlignmentType>, 3> rows{{
        {TextDirectionAlignmentType::normal, "normal", ""},
        {TextDirectionAlignmentType::ver, "ver", ""},
        {TextDirectionAlignmentType::arcAngle, "arcAngle", ""},
    }};
};

template <>
struct Table<DateFormatType> {
    static constexpr const char* typeName = "DateFormatType";
    // Upper-case MM is the month; lower-case mm in the time table is the minutes. typeNone stands
    // last although its value is 0, and its text is a word for "none" rather than a pattern, so
    // callers test for 0 before formatting, as getShowText does.
    static constexpr std::array<Member<DateFormatType>, 13> rows{{
        {DateFormatType::type1, "type1", "dd-MM-yyyy"},
        {DateFormatType::type2, "type2", "dd/MM/yyyy"},
        {DateFormatType::type3, "type3", "MM-dd-yyyy"},
        {DateFormatType::type4, "type4", "MM/dd"},
        {DateFormatType::type5, "type5", "yyyy/MM"},
        {DateFormatType::type6, "type6", "yyyy/MM/dd"},
        {DateFormatType::type7, "type7", "MM-dd"},
        {DateFormatType::type8, "type8", "yyyy-MM"},
        {DateFormatType::type9, "type9", "yyyy-MM-dd"},
        {DateFormatType::type10, "type10", "MM月dd日"},
        {DateFormatType::type11, "type11", "yyyy年MM月"},
        {DateFormatType::type12, "type12", "yyyy年MM月dd日"},
        {DateFormatType::typeNone, "typeNone", "无"},
    }};
};

template <>
struct Table<TimeFormatType> {
    static constexpr const char* typeName = "TimeFormatType";
    // ms is minutes and seconds, not milliseconds. As with dates, none has no pattern and has to
    // be handled before formatting.
    static constexpr std::array<Member<TimeFormatType>, 5> rows{{
        {TimeFormatType::hms, "hms", "HH:mm:ss"},
        {TimeFormatType::hm, "hm", "HH:mm"},
        {TimeFormatType::ms, "ms", "mm:ss"},
        {TimeFormatType::zh_hms, "zh_hms", "HH时mm分ss秒"},
        {TimeFormatType::none, "none", "无"},
    }};
};

template <>
struct Table<PrintRotation> {
    static constexpr const char* typeName = "PrintRotation";
    // The values are degrees, not positions: fromValue gives right for 180 and left for 0, and an
    // error for 360, since nothing is reduced to a full turn.
    static constexpr std::array<Member<PrintRotation>, 4> rows{{
        {PrintRotation::up, "up", ""},
        {PrintRotation::right, "right", ""},
        {PrintRotation::down, "down", ""},
        {PrintRotation::left, "left", ""},
    }};
};

template <>
struct Table<ShapeOption> {
    static constexpr const char* typeName = "ShapeOption";
    static constexpr std::array<Member<ShapeOption>, 7> rows{{
        {ShapeOption::star, "star", ""},
        {ShapeOption::triangle, "triangle", ""},
        {ShapeOption::circle, "circle", ""},
        {ShapeOption::oval, "oval", ""},
        {ShapeOption::roundedRectangle, "roundedRectangle", ""},
        {ShapeOption::rectangle, "rectangle", ""},
        {ShapeOption::straightLine, "straightLine", ""},
    }};
};

// Returns a reference into the constexpr table, which lives as long as the program, so callers may
// keep it.
template <class E>
const Member<E>& row(E member)
{
    for (const Member<E>& r : Table<E>::rows) {
        if (r.member == member)
            return r;
    }
    return Table<E>::rows.front(); // unreachable for a valid member
}

template <class E>
ModelError invalid(const QString& what)
{
    // Both placeholders are filled in one pass, so a percent sign followed by a digit inside
    // `what` is not replaced again. The value 99 gives "Invalid value for DateFormatType: 99".
    return {ModelError::Kind::invalidArgument, QStringLiteral("Invalid value for %1: %2").arg(QLatin1String(Table<E>::typeName), what)};
}

template <class E>
std::array<E, Table<E>::rows.size()> memberList()
{
    std::array<E, Table<E>::rows.size()> list{};
    for (size_t i = 0; i < list.size(); ++i)
        list[i] = Table<E>::rows[i].member;
    return list;
}

} // namespace

namespace RibbonEnum {

template <class E>
std::span<const E> members()
{
    // The span only points at the array, so the array has to be static; a local one would be gone
    // when the caller reads it.
    static const auto list = memberList<E>();
    return list;
}

template <class E>
ModelResult<E> fromValue(qint64 value)
{
    for (const Member<E>& r : Table<E>::rows) {
        // The member is widened to 64 bits for the comparison instead of `value` being narrowed,
        // so 4294967297 is rejected and does not wrap round to 1.
        if (static_cast<int>(r.member) == value)
            return r.member;
    }
    return invalid<E>(QString::number(value));
}

Qt::Alignment paragraphAlignment(qint64 textAlignment)
{
    // Switches on the raw number instead of going through fromValue, so an unknown value is no
    // error. The cases 1 and 2 have to stay equal to TextAlignmentType::center and right.
    switch (textAlignment) {
    case 1:
        return Qt::AlignHCenter;
    case 2:
        return Qt::AlignRight;
    default:
        return Qt::AlignLeft;
    }
}

RibbonType ribbonTypeFromValue(qint64 value)
{
    // 12 lies in the gap between serial (11) and excel (13), so fromValue fails and the result is
    // empty.
    const auto kind = fromValue<RibbonType>(value);
    return kind.ok() ? kind.value() : RibbonType::empty;
}

template <class E>
ModelResult<E> fromName(const QString& text)
{
    for (const Member<E>& r : Table<E>::rows) {
        if (text == QString::fromUtf8(r.text))
            return r.member;
    }
    return invalid<E>(text);
}

template <class E>
QString text(E member)
{
    return QString::fromUtf8(row(member).text);
}

template <class E>
QString toString(E member)
{
    return QLatin1String(Table<E>::typeName) + QLatin1Char('.') + QLatin1String(row(member).name);
}

template <class E>
QString parseTimeFormat(E member, const QDateTime& dateTime)
{
    return DateTimeExtension::format(dateTime, text(member));
}

// fromName and parseTimeFormat are left out because they are instantiated only for the
// enumerations they make sense for. Using another combination from a different source file
// compiles but does not link.
#define QV_ENUM_INSTANCES(E)                                  \
    template std::span<const E> members<E>();                 \
    template ModelResult<E> fromValue<E>(qint64);             \
    template QString text<E>(E);                              \
    template QString toString<E>(E);

QV_ENUM_INSTANCES(RibbonType)
QV_ENUM_INSTANCES(BarcodeEncodingType)
QV_ENUM_INSTANCES(QrcodeEncodingType)
QV_ENUM_INSTANCES(TextAlignmentType)
QV_ENUM_INSTANCES(TextDirectionAlignmentType)
QV_ENUM_INSTANCES(DateFormatType)
QV_ENUM_INSTANCES(TimeFormatType)
QV_ENUM_INSTANCES(PrintRotation)
QV_ENUM_INSTANCES(ShapeOption)
template ModelResult<BarcodeEncodingType> fromName<BarcodeEncodingType>(const QString&);
template ModelResult<QrcodeEncodingType> fromName<QrcodeEncodingType>(const QString&);
// Only these two tables hold date and time patterns.
template QString parseTimeFormat<DateFormatType>(DateFormatType, const QDateTime&);
template QString parseTimeFormat<TimeFormatType>(TimeFormatType, const QDateTime&);

} // namespace RibbonEnum
