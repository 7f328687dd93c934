#include "pages/edit/models/ribbon/time_ribbon_model.h"

namespace {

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
    m.ribbonUUID = r.text("ribbonUUID");
    return m;
}

} // namespace

Json TimeRibbonModel::toJson() const
{
    Json j = Json::object();
    j["x"] = JsonWrite::of(x);
    j["y"] = JsonWrite::of(y);
    j["width"] = JsonWrite::of(width);
    j["height"] = JsonWrite::of(height);
    j["isLock"] = JsonWrite::of(isLock);
    j["textDir"] = JsonWrite::of(textDir);
    j["rotation"] = JsonWrite::of(rotation);
    j["dateFormat"] = JsonWrite::of(dateFormat);
    j["dateFormatType"] = JsonWrite::of(dateFormatType);
    j["timeFormat"] = JsonWrite::of(timeFormat);
    j["timeFormatType"] = JsonWrite::of(timeFormatType);
    j["realTime"] = JsonWrite::of(realTime);
    j["timestamp"] = JsonWrite::of(timestamp);
    j["isUnderline"] = JsonWrite::of(isUnderline);
    j["fontSize"] = JsonWrite::of(fontSize);
    j["angel"] = JsonWrite::of(angel);
    j["isObliqueness"] = JsonWrite::of(isObliqueness);
    j["lineSpacing"] = JsonWrite::of(lineSpacing);
    j["wordSpacing"] = JsonWrite::of(wordSpacing);
    j["isBold"] = JsonWrite::of(isBold);
    j["font"] = JsonWrite::of(font);
    j["isStrikethrough"] = JsonWrite::of(isStrikethrough);
    j["textAlignment"] = JsonWrite::of(textAlignment);
    j["antiWhite"] = JsonWrite::of(antiWhite);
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
    const bool seconds = ts > -kMillisecondsFrom && ts < kMillisecondsFrom;
    return QDateTime::fromMSecsSinceEpoch(seconds ? ts * 1000 : ts);
}

ModelResult<QString> getShowText(const TimeRibbonModel& model)
{
    const QDateTime moment = getDateTime(model);
    QString date;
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
    return date + QLatin1Char(' ') + time;
}

} // namespace TimeRibbonModelEX
