/*
 * Reads and writes a text element as JSON and answers two small questions about it, its paragraph
 * alignment and whether it is bound to a spreadsheet. The two public readers share one private
 * function, wrapped so that failures come back as a ModelResult. Every field is read leniently,
 * with no required key.
 */
#include "pages/edit/models/ribbon/text_ribbon_model.h"

namespace {

// The numeric and boolean fallbacks repeat the struct's initialisers and must change with them.
// They differ from those of a table cell, where textAlignment and lineSpacing fall back to 1
// instead of 0.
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
    // Alignment and direction stay plain integers and are not checked against their enums here, so
    // an undefined value survives reading and is written back unchanged.
    m.textAlignment = r.int32("textAlignment", 0);
    m.textDir = r.int32("textDir", 0);
    m.isObliqueness = r.boolean("isObliqueness", false);
    m.rotation = r.real("rotation", 0);
    m.wordSpacing = r.real("wordSpacing", 0);
    m.lineSpacing = r.real("lineSpacing", 0);
    m.isUnderline = r.boolean("isUnderline", false);
    m.isStrikethrough = r.boolean("isStrikethrough", false);
    m.antiWhite = r.boolean("antiWhite", false);
    // The spelling of this key and of excelColumCoordinate is part of the stored format; toJson
    // writes the same, and correcting one side alone would lose the value.
    m.angel = r.real("angel", 0);
    m.excelFileName = r.text("excelFileName");
    m.excelColumnName = r.text("excelColumnName");
    m.excelColumCoordinate = r.text("excelColumCoordinate");
    m.ribbonUUID = r.text("ribbonUUID");
    return m;
}

} // namespace

// ribbonUUID is left out although the reader accepts it, so a caller that copies an element
// through JSON has to carry the identity over separately.
Json TextRibbonModel::toJson() const
{
    // Matches the 22 keys added below; adjust it when a field is added.
    Json j = JsonWrite::object(22);
    JsonWrite::add(j, "x", JsonWrite::of(x));
    JsonWrite::add(j, "y", JsonWrite::of(y));
    JsonWrite::add(j, "width", JsonWrite::of(width));
    JsonWrite::add(j, "height", JsonWrite::of(height));
    JsonWrite::add(j, "fontSize", JsonWrite::of(fontSize));
    JsonWrite::add(j, "content", JsonWrite::of(content));
    JsonWrite::add(j, "isLock", JsonWrite::of(isLock));
    JsonWrite::add(j, "font", JsonWrite::of(font));
    JsonWrite::add(j, "isBold", JsonWrite::of(isBold));
    JsonWrite::add(j, "textAlignment", JsonWrite::of(textAlignment));
    JsonWrite::add(j, "textDir", JsonWrite::of(textDir));
    JsonWrite::add(j, "isObliqueness", JsonWrite::of(isObliqueness));
    JsonWrite::add(j, "rotation", JsonWrite::of(rotation));
    JsonWrite::add(j, "wordSpacing", JsonWrite::of(wordSpacing));
    JsonWrite::add(j, "lineSpacing", JsonWrite::of(lineSpacing));
    JsonWrite::add(j, "isUnderline", JsonWrite::of(isUnderline));
    JsonWrite::add(j, "isStrikethrough", JsonWrite::of(isStrikethrough));
    JsonWrite::add(j, "antiWhite", JsonWrite::of(antiWhite));
    JsonWrite::add(j, "angel", JsonWrite::of(angel));
    JsonWrite::add(j, "excelFileName", JsonWrite::of(excelFileName));
    JsonWrite::add(j, "excelColumnName", JsonWrite::of(excelColumnName));
    JsonWrite::add(j, "excelColumCoordinate", JsonWrite::of(excelColumCoordinate));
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
    // parseObject sits inside the lambda so that malformed text is reported through the result
    // like a bad field.
    return JsonText::catching([&] { return readTextRibbonModel(JsonText::parseObject(text, "TextRibbonModel")); });
}

namespace TextRibbonModelEX {

Qt::Alignment getAlignment(const TextRibbonModel& model)
{
    // Converts the raw stored integer, so the mapping of values to Qt flags lives in RibbonEnum.
    return RibbonEnum::paragraphAlignment(model.textAlignment);
}

// The file name alone decides; a column name or coordinate without it does not count as a binding.
bool hasBindExcel(const TextRibbonModel& model)
{
    return !model.excelFileName.isEmpty();
}

} // namespace TextRibbonModelEX
