#pragma once
// The enumerations whose stored values documents and elements carry: element kinds, symbologies,
// text alignment and direction, date and time patterns, print direction and shape outlines.
// Each member's underlying value is its stored value, never its position.
#include "pages/edit/models/base/model_result.h"

#include <QDateTime>
#include <QString>

#include <span>

enum class RibbonType {
    empty = -1,
    text = 1,
    barcode = 2,
    qrcode = 3,
    frame = 4,
    time = 5,
    resource = 6,
    image = 7,
    table = 8,
    shape = 9,
    line = 10,
    serial = 11,
    excel = 13,
};

enum class BarcodeEncodingType { code128 = 1, code39 = 2, code93 = 3, codeBar = 4, ean8 = 5, ean13 = 6, upca = 7, upce = 8, itf25 = 9 };

enum class QrcodeEncodingType { qrcode = 1, pdf417 = 2, matriz = 3, aztec = 4 };

enum class TextAlignmentType { left = 0, center = 1, right = 2 };

enum class TextDirectionAlignmentType { normal = 0, ver = 1, arcAngle = 2 };

enum class DateFormatType {
    type1 = 1, type2 = 2, type3 = 3, type4 = 4, type5 = 5, type6 = 6,
    type7 = 7, type8 = 8, type9 = 9, type10 = 10, type11 = 11, type12 = 12,
    typeNone = 0,
};

enum class TimeFormatType { hms = 1, hm = 2, ms = 3, zh_hms = 4, none = 0 };

enum class PrintRotation { up = 90, right = 180, down = 270, left = 0 };

enum class ShapeOption { star = 0, triangle = 1, circle = 2, oval = 3, roundedRectangle = 4, rectangle = 5, straightLine = 6 };

namespace RibbonEnum {

// The members in declared order.
template <class E>
std::span<const E> members();

// The first member carrying `value`; an invalid-argument error for a value no member carries.
template <class E>
ModelResult<E> fromValue(qint64 value);
// RibbonType never fails: a value that no kind carries reads as empty.
RibbonType ribbonTypeFromValue(qint64 value);

// The first member whose text equals `text` exactly (BarcodeEncodingType, QrcodeEncodingType).
template <class E>
ModelResult<E> fromName(const QString& text);

template <class E>
constexpr int value(E member)
{
    return static_cast<int>(member);
}

// The member's text: the kind's message key, the symbology's display name or the pattern.
// Empty for enumerations without texts.
template <class E>
QString text(E member);

// "RibbonType.text".
template <class E>
QString toString(E member);

// The paragraph alignment of a stored TextAlignmentType value: 1 centre, 2 right, anything else left.
Qt::Alignment paragraphAlignment(qint64 textAlignment);

// `dateTime` formatted with the member's pattern (DateFormatType, TimeFormatType).
template <class E>
QString parseTimeFormat(E member, const QDateTime& dateTime);

} // namespace RibbonEnum
