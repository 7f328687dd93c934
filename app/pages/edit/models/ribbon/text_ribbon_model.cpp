#include "pages/edit/models/ribbon/text_ribbon_model.h"

namespace {

TextRibbonModel readTextRibbonModel(const Json& json)
{
    const JsonReader r(json, "TextRibbonModel");
    TextRibbonModel m;
    m.x = r.real("x", 0);
    m.y = r.real("y", 0);
    m.width = r.real("width", 28);
    m.height = r.real("height", 2.9);
    m.fontSize = r.real("fontSize", 3);
    m.content = r.text("content");
    m.isLock = r.boolean("isLock", false);
    m.font = r.text("font");
    m.isBold = r.boolean("isBold", false);
    m.textAlignment = r.int32("textAlignment", 0);
    m.textDir = r.int32("textDir", 0);
    m.isObliqueness = r.boolean("isObliqueness", false);
    m.rotation = r.real("rotation", 0);
    m.wordSpacing = r.real("wordSpacing", 0);
    m.lineSpacing = r.real("lineSpacing", 0);
    m.isUnderline = r.boolean("isUnderline", false);
    m.isStrikethrough = r.boolean("isStrikethrough", false);
    m.antiWhite = r.boolean("antiWhite", false);
    m.angel = r.real("angel", 0);
    m.excelFileName = r.text("excelFileName");
    m.excelColumnName = r.text("excelColumnName");
    m.excelColumCoordinate = r.text("excelColumCoordinate");
    m.ribbonUUID = r.text("ribbonUUID");
    return m;
}

} // namespace

Json TextRibbonModel::toJson() const
{
    Json j = Json::object();
    j["x"] = JsonWrite::of(x);
    j["y"] = JsonWrite::of(y);
    j["width"] = JsonWrite::of(width);
    j["height"] = JsonWrite::of(height);
    j["fontSize"] = JsonWrite::of(fontSize);
    j["content"] = JsonWrite::of(content);
    j["isLock"] = JsonWrite::of(isLock);
    j["font"] = JsonWrite::of(font);
    j["isBold"] = JsonWrite::of(isBold);
    j["textAlignment"] = JsonWrite::of(textAlignment);
    j["textDir"] = JsonWrite::of(textDir);
    j["isObliqueness"] = JsonWrite::of(isObliqueness);
    j["rotation"] = JsonWrite::of(rotation);
    j["wordSpacing"] = JsonWrite::of(wordSpacing);
    j["lineSpacing"] = JsonWrite::of(lineSpacing);
    j["isUnderline"] = JsonWrite::of(isUnderline);
    j["isStrikethrough"] = JsonWrite::of(isStrikethrough);
    j["antiWhite"] = JsonWrite::of(antiWhite);
    j["angel"] = JsonWrite::of(angel);
    j["excelFileName"] = JsonWrite::of(excelFileName);
    j["excelColumnName"] = JsonWrite::of(excelColumnName);
    j["excelColumCoordinate"] = JsonWrite::of(excelColumCoordinate);
    return j;
}

ModelResult<TextRibbonModel> TextRibbonModel::fromJson(const Json& json)
{
    return JsonText::catching([&] { return readTextRibbonModel(json); });
}

QString textRibbonModelToJson(const TextRibbonModel& model)
{
    return JsonText::encode(model.toJson());
}

ModelResult<TextRibbonModel> textRibbonModelFromJson(const QString& text)
{
    return JsonText::catching([&] { return readTextRibbonModel(JsonText::parseObject(text, "TextRibbonModel")); });
}

namespace TextRibbonModelEX {

Qt::Alignment getAlignment(const TextRibbonModel& model)
{
    return RibbonEnum::paragraphAlignment(model.textAlignment);
}

bool hasBindExcel(const TextRibbonModel& model)
{
    return !model.excelFileName.isEmpty();
}

} // namespace TextRibbonModelEX
