/*
 * Reads a date-and-time element from JSON, writes it back, and turns its stored numbers into the
 * text it shows. Both ways of reading end in readTimeRibbonModel, so key names and defaults are
 * set in one place. For display, getShowText takes the moment from getDateTime and formats the
 * date and time parts separately with the patterns held by RibbonEnum. A new key has to be added
 * to the reader and to toJson alike, or it is lost on saving.
 */
#include "pages/edit/models/ribbon/time_ribbon_model.h"

namespace {

// The frame values are read without a fallback; the other numbers and the flags pass a default
// equal to the member initialisers in the header.
TimeRibbonModel readTimeRibbonModel(const Json& json)
{
    const JsonReader r(json, "TimeRibbonModel");
    TimeRibbonModel m;
    m.x = r.requiredReal("x");
    m.y = r.requiredReal("y");
    m.width = r.requiredReal("width");
    m.height = r.requiredReal("height");
    m.isLock = r.boolean("isLock", false);
    m.textDir = r.int32("textDir", 0);
    m.rotation = r.real("rotation", 0);
    m.dateFormat = r.int32("dateFormat", 0);
    m.dateFormatType = r.int32("dateFormatType", 0);
    m.timeFormat = r.int32("timeFormat", 0);
    m.timeFormatType = r.int32("timeFormatType", 0);
    m.realTime = r.boolean("realTime", false);
    m.timestamp = r.integer("timestamp", 0);
    m.isUnderline = r.boolean("isUnderline", false);
    m.fontSize = r.real("fontSize", 0);
    m.angel = r.real("angel", 0);
    m.isObliqueness = r.boolean("isObliqueness", false);
    m.lineSpacing = r.real("lineSpacing", 0);
    m.wordSpacing = r.real("wordSpacing", 0);
    m.isBold = r.boolean("isBold", false);
    m.font = r.text("font");
    m.isStrikethrough = r.boolean("isStrikethrough", false);
    m.textAlignment = r.int32("textAlignment", 0);
    m.antiWhite = r.boolean("antiWhite", false);
    // Read here but not written by toJson, so a trip through the element's JSON does not carry the
    // identity along.
    m.ribbonUUID = r.text("ribbonUUID");
    return m;
}

} // namespace

Json TimeRibbonModel::toJson() const
{
    // 24 is the number of add calls below; change the two together.
    Json j = JsonWrite::object(24);
    JsonWrite::add(j, "x", JsonWrite::of(x));
    JsonWrite::add(j, "y", JsonWrite::of(y));
    JsonWrite::add(j, "width", JsonWrite::of(width));
    JsonWrite::add(j, "height", JsonWrite::of(height));
    JsonWrite::add(j, "isLock", JsonWrite::of(isLock));
    JsonWrite::add(j, "textDir", JsonWrite::of(textDir));
    JsonWrite::add(j, "rotation", JsonWrite::of(rotation));
    JsonWrite::add(j, "dateFormat", JsonWrite::of(dateFormat));
    JsonWrite::add(j, "dateFormatType", JsonWrite::of(dateFormatType));
    JsonWrite::add(j, "timeFormat", JsonWrite::of(timeFormat));
    JsonWrite::add(j, "timeFormatType", JsonWrite::of(timeFormatType));
    JsonWrite::add(j, "realTime", JsonWrite::of(realTime));
    JsonWrite::add(j, "timestamp", JsonWrite::of(timestamp));
    JsonWrite::add(j, "isUnderline", JsonWrite::of(isUnderline));
    JsonWrite::add(j, "fontSize", JsonWrite::of(fontSize));
    JsonWrite::add(j, "angel", JsonWrite::of(angel));
    JsonWrite::add(j, "isObliqueness", JsonWrite::of(isObliqueness));
    JsonWrite::add(j, "lineSpacing", JsonWrite::of(lineSpacing));
    JsonWrite::add(j, "wordSpacing", JsonWrite::of(wordSpacing));
    JsonWrite::add(j, "isBold", JsonWrite::of(isBold));
    JsonWrite::add(j, "font", JsonWrite::of(font));
    JsonWrite::add(j, "isStrikethrough", JsonWrite::of(isStrikethrough));
    JsonWrite::add(j, "textAlignment", JsonWrite::of(textAlignment));
    JsonWrite::add(j, "antiWhite", JsonWrite::of(antiWhite));
    return j;
}

ModelResult<TimeRibbonModel> TimeRibbonModel::fromJson(const Json& json)
{
    return JsonText::catching([&] { return readTimeRibbonModel(json); });
}

QString timeRibbonModelToJson(const TimeRibbonModel& model)
{
    return JsonText::encode(model.toJson());
}

ModelResult<TimeRibbonModel> timeRibbonModelFromJson(const QString& text)
{
    // Parsing happens inside the lambda, so unreadable text comes back as an error result just as
    // a bad field does.
    return JsonText::catching([&] { return readTimeRibbonModel(JsonText::parseObject(text, "TimeRibbonModel")); });
}

namespace TimeRibbonModelEX {

Qt::Alignment getAlignment(const TimeRibbonModel& model)
{
    return RibbonEnum::paragraphAlignment(model.textAlignment);
}

QDateTime getDateTime(const TimeRibbonModel& model)
{
    constexpr qint64 kMillisecondsFrom = 100'000'000'000; // 10^11
    const qint64 ts = model.timestamp;
    // Both bounds are exclusive: 1'700'000'000 counts as seconds and becomes 1'700'000'000'000 ms,
    // in November 2023, while 100'000'000'000 is taken as milliseconds, in March 1973. The product
    // stays below 10^14 in magnitude, so it cannot overflow.
    const bool seconds = ts > -kMillisecondsFrom && ts < kMillisecondsFrom;
    return QDateTime::fromMSecsSinceEpoch(seconds ? ts * 1000 : ts);
}

ModelResult<QString> getShowText(const TimeRibbonModel& model)
{
    const QDateTime moment = getDateTime(model);
    QString date;
    // 0 is a real DateFormatType member whose text is not a pattern, so it is caught before the
    // lookup and leaves the part empty.
    if (model.dateFormat != 0) {
        const auto format = RibbonEnum::fromValue<DateFormatType>(model.dateFormat);
        if (!format)
            return format.error();
        date = RibbonEnum::parseTimeFormat(*format, moment);
    }
    QString time;
    if (model.timeFormat != 0) {
        const auto format = RibbonEnum::fromValue<TimeFormatType>(model.timeFormat);
        if (!format)
            return format.error();
        time = RibbonEnum::parseTimeFormat(*format, moment);
    }
    // The space is added even when a part is empty: a date alone ends in a space, and with neither
    // part the text is a single space.
    return date + QLatin1Char(' ') + time;
}

} // namespace TimeRibbonModelEX
