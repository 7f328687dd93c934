/*
 * Reads and writes one stored table cell as JSON, including the nested cell that holds a merged
 * group's text. The nested cell goes through the same fromJson and toJson as its parent, so both
 * directions are recursive. Reader and writer must agree on key names.
 */
#include "pages/edit/models/ribbon/table/table_detail_ribbon_model.h"

namespace {

// An absent key gives an empty box. Otherwise the nested record is read in full, and take unwraps
// its result inside the outer read.
template <class T>
OptionalBox<T> readBox(const JsonReader& r, const char* key)
{
    const Json* value = r.find(key);
    if (!value)
        return {};
    return JsonText::take(T::fromJson(*value));
}

// The numeric and boolean fallbacks repeat the member initialisers of the struct. Keep the two in
// step, because short table rows are padded with default-constructed cells that should match a
// cell read without those keys.
TableDetailRibbonModel readTableDetailRibbonModel(const Json& json)
{
    const JsonReader r(json, "TableDetailRibbonModel");
    TableDetailRibbonModel m;
    m.content = r.text("content");
    m.contentW = r.real("contentW", 15);
    m.contentH = r.real("contentH", 5);
    m.antiWhite = r.boolean("antiWhite", false);
    m.textAlignment = r.int32("textAlignment", 1);
    m.isBold = r.boolean("isBold", false);
    m.isUnderline = r.boolean("isUnderline", false);
    m.font = r.text("font");
    m.fontSize = r.real("fontSize", 3);
    m.isStrikethrough = r.boolean("isStrikethrough", false);
    m.wordSpacing = r.real("wordSpacing", 0);
    m.lineSpacing = r.real("lineSpacing", 1);
    m.isObliqueness = r.boolean("isObliqueness", false);
    m.mergeText = readBox<TableDetailRibbonModel>(r, "mergeText");
    m.joinModelPosition = r.int32Pairs("joinModel_position");
    return m;
}

} // namespace

Json TableDetailRibbonModel::toJson() const
{
    // The count equals the number of keys added below, so a new field changes both.
    Json j = JsonWrite::object(15);
    JsonWrite::add(j, "content", JsonWrite::of(content));
    JsonWrite::add(j, "contentW", JsonWrite::of(contentW));
    JsonWrite::add(j, "contentH", JsonWrite::of(contentH));
    JsonWrite::add(j, "antiWhite", JsonWrite::of(antiWhite));
    JsonWrite::add(j, "textAlignment", JsonWrite::of(textAlignment));
    JsonWrite::add(j, "isBold", JsonWrite::of(isBold));
    JsonWrite::add(j, "isUnderline", JsonWrite::of(isUnderline));
    JsonWrite::add(j, "font", JsonWrite::of(font));
    JsonWrite::add(j, "fontSize", JsonWrite::of(fontSize));
    JsonWrite::add(j, "isStrikethrough", JsonWrite::of(isStrikethrough));
    JsonWrite::add(j, "wordSpacing", JsonWrite::of(wordSpacing));
    JsonWrite::add(j, "lineSpacing", JsonWrite::of(lineSpacing));
    JsonWrite::add(j, "isObliqueness", JsonWrite::of(isObliqueness));
    // A cell without group text still writes the key, with an explicit null.
    JsonWrite::add(j, "mergeText", mergeText ? mergeText->toJson() : Json(nullptr));
    // The stored key has an underscore that the member name lacks; the reader uses the same
    // spelling.
    JsonWrite::add(j, "joinModel_position", JsonWrite::of(joinModelPosition));
    return j;
}

ModelResult<TableDetailRibbonModel> TableDetailRibbonModel::fromJson(const Json& json)
{
    return JsonText::catching([&] { return readTableDetailRibbonModel(json); });
}
