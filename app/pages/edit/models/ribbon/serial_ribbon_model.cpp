/*
 * Converts a serial-number record to and from JSON and works out the text a given label shows. The
 * number is computed on strings of decimal digits, so the length of startValue is not limited by
 * an integer type. getShowText calls getNumber, which turns the index and the increment into an
 * offset and then adds or subtracts magnitudes. Those helpers handle no signs; getNumber picks the
 * operation and writes the minus itself.
 */
#include "pages/edit/models/ribbon/serial_ribbon_model.h"

#include <algorithm>
#include <string>

namespace {

// Accepts only ASCII 0 to 9, because the arithmetic subtracts '0' from each character. Empty text
// gives false.
bool allDigits(const QString& text)
{
    return !text.isEmpty() && std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// Decimal digits without leading zeros ("" for zero).
std::string trimmed(std::string digits)
{
    const size_t first = digits.find_first_not_of('0');
    return first == std::string::npos ? std::string() : digits.substr(first);
}

// Returns -1, 0 or 1. Both strings must be free of leading zeros, since a longer one is taken as
// larger.
int compareMagnitude(const std::string& a, const std::string& b)
{
    // Without the length check, text order would put "9" above "10".
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    return a.compare(b) < 0 ? -1 : (a == b ? 0 : 1);
}

std::string addMagnitudes(const std::string& a, const std::string& b)
{
    std::string sum;
    int carry = 0;
    // Runs from the last digit to the first; the carry keeps the loop going past the longer
    // number, so "98" + "10" gains a third digit and gives "108".
    for (size_t i = 0; i < std::max(a.size(), b.size()) || carry; ++i) {
        const int da = i < a.size() ? a[a.size() - 1 - i] - '0' : 0;
        const int db = i < b.size() ? b[b.size() - 1 - i] - '0' : 0;
        const int d = da + db + carry;
        sum.push_back(char('0' + d % 10));
        carry = d / 10;
    }
    std::reverse(sum.begin(), sum.end());
    return trimmed(sum);
}

// a − b for a ≥ b.
std::string subtractMagnitudes(const std::string& a, const std::string& b)
{
    std::string diff;
    int borrow = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        // A negative digit borrows ten from the next place: "100" - "1" yields 9, 9, 0 from the
        // right, which is reversed to "099" and trimmed to "99".
        int d = (a[a.size() - 1 - i] - '0') - borrow - (i < b.size() ? b[b.size() - 1 - i] - '0' : 0);
        borrow = d < 0;
        if (borrow)
            d += 10;
        diff.push_back(char('0' + d));
    }
    std::reverse(diff.begin(), diff.end());
    return trimmed(diff);
}


SerialRibbonModel readSerialRibbonModel(const Json& json)
{
    const JsonReader r(json, "SerialRibbonModel");
    SerialRibbonModel m;
    m.width = r.requiredReal("width");
    m.height = r.requiredReal("height");
    m.x = r.requiredReal("x");
    m.y = r.requiredReal("y");
    m.rotation = r.real("rotation", 0);
    m.isLock = r.boolean("isLock", false);
    m.prefix = r.text("prefix");
    m.startValue = r.text("startValue");
    m.incrementValue = r.int32("incrementValue", 0);
    m.suffix = r.text("suffix");
    m.textDir = r.int32("textDir", 0);
    m.textAlignment = r.int32("textAlignment", 0);
    m.isBold = r.boolean("isBold", false);
    m.isStrikethrough = r.boolean("isStrikethrough", false);
    m.isObliqueness = r.boolean("isObliqueness", false);
    m.timestamp = r.integer("timestamp", 0);
    m.lineSpacing = r.real("lineSpacing", 0);
    m.font = r.text("font");
    m.angel = r.real("angel", 0);
    m.antiWhite = r.boolean("antiWhite", false);
    m.wordSpacing = r.real("wordSpacing", 0);
    m.isUnderline = r.boolean("isUnderline", false);
    m.fontSize = r.real("fontSize", 0);
    m.ribbonUUID = r.text("ribbonUUID");
    // toJson does not write index, so a record that has gone through JSON reads back as 0 and
    // getNumber shows startValue.
    m.index = r.int32("index", 0);
    return m;
}

} // namespace

Json SerialRibbonModel::toJson() const
{
    // 23 members; ribbonUUID and index are left out.
    Json j = JsonWrite::object(23);
    JsonWrite::add(j, "width", JsonWrite::of(width));
    JsonWrite::add(j, "height", JsonWrite::of(height));
    JsonWrite::add(j, "x", JsonWrite::of(x));
    JsonWrite::add(j, "y", JsonWrite::of(y));
    JsonWrite::add(j, "rotation", JsonWrite::of(rotation));
    JsonWrite::add(j, "isLock", JsonWrite::of(isLock));
    JsonWrite::add(j, "prefix", JsonWrite::of(prefix));
    JsonWrite::add(j, "startValue", JsonWrite::of(startValue));
    JsonWrite::add(j, "incrementValue", JsonWrite::of(incrementValue));
    JsonWrite::add(j, "suffix", JsonWrite::of(suffix));
    JsonWrite::add(j, "textDir", JsonWrite::of(textDir));
    JsonWrite::add(j, "textAlignment", JsonWrite::of(textAlignment));
    JsonWrite::add(j, "isBold", JsonWrite::of(isBold));
    JsonWrite::add(j, "isStrikethrough", JsonWrite::of(isStrikethrough));
    JsonWrite::add(j, "isObliqueness", JsonWrite::of(isObliqueness));
    JsonWrite::add(j, "timestamp", JsonWrite::of(timestamp));
    JsonWrite::add(j, "lineSpacing", JsonWrite::of(lineSpacing));
    JsonWrite::add(j, "font", JsonWrite::of(font));
    JsonWrite::add(j, "angel", JsonWrite::of(angel));
    JsonWrite::add(j, "antiWhite", JsonWrite::of(antiWhite));
    JsonWrite::add(j, "wordSpacing", JsonWrite::of(wordSpacing));
    JsonWrite::add(j, "isUnderline", JsonWrite::of(isUnderline));
    JsonWrite::add(j, "fontSize", JsonWrite::of(fontSize));
    return j;
}

ModelResult<SerialRibbonModel> SerialRibbonModel::fromJson(const Json& json)
{
    return JsonText::catching([&] { return readSerialRibbonModel(json); });
}

QString serialRibbonModelToJson(const SerialRibbonModel& model)
{
    return JsonText::encode(model.toJson());
}

ModelResult<SerialRibbonModel> serialRibbonModelFromJson(const QString& text)
{
    return JsonText::catching([&] { return readSerialRibbonModel(JsonText::parseObject(text, "SerialRibbonModel")); });
}

namespace SerialRibbonModelEX {

Qt::Alignment getAlignment(const SerialRibbonModel& model)
{
    return RibbonEnum::paragraphAlignment(model.textAlignment);
}

QString getNumber(const SerialRibbonModel& model)
{
    // Covers editing (index 0) and the first label, and also returns an empty or non-numeric
    // startValue as it stands.
    if (model.index <= 1 || !allDigits(model.startValue))
        return model.startValue;
    // Widened before multiplying: the product of two int values fits in qint64 but can overflow
    // int.
    const qint64 offset = (qint64(model.index) - 1) * qint64(model.incrementValue);
    const std::string start = trimmed(model.startValue.toStdString());
    // substr(1) drops the minus sign, leaving the magnitude as digits.
    const std::string step = offset < 0 ? std::to_string(offset).substr(1) : std::to_string(offset);
    QString number;
    if (offset >= 0) {
        number = QString::fromStdString(addMagnitudes(start, step));
    } else if (compareMagnitude(start, step) >= 0) {
        number = QString::fromStdString(subtractMagnitudes(start, step));
    } else {
        // The result is below zero, so the operands swap and no padding is applied: "0003" with
        // increment -5 gives "-2" on label 2.
        return QLatin1Char('-') + QString::fromStdString(subtractMagnitudes(step, start));
    }
    // The helpers return an empty string for zero; "0005" with increment -5 on label 2 becomes "0"
    // here and "0000" after padding.
    if (number.isEmpty())
        number = QStringLiteral("0");
    // Pads but does not cut: "0098" with increment 5 on label 3 gives "0108", while "99" with
    // increment 1 on label 2 grows to "100".
    return number.rightJustified(model.startValue.size(), u'0');
}

QString getShowText(const SerialRibbonModel& model)
{
    return model.prefix + getNumber(model) + model.suffix;
}

} // namespace SerialRibbonModelEX
