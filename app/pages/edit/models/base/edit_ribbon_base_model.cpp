/*
 * Reads and writes the wrapper of one element, and compares, hashes and prints it through its one
 * field list. Writing keeps only three of the fields that reading accepts, so the editor's own
 * state does not survive a round trip. The text can be made by way of a JSON value or straight
 * into a string; both ways must give the same result.
 */
#include "pages/edit/models/base/edit_ribbon_base_model.h"

#include "pages/edit/models/ribbon/ribbon_model.h"

#include <algorithm>

namespace {

// `text` inside a JSON string as the encoder writes it: quote, backslash and control characters
// escaped, everything else as it is.
void appendEscapedJsonText(QString& out, const QString& text)
{
    static constexpr char kHex[] = "0123456789abcdef";
    // `run` marks the start of the text not yet copied, so plain stretches are appended in one
    // piece. For a"b the quote first flushes a, then adds its escape, and the b follows after the
    // loop.
    const QChar* run = text.constData();
    const QChar* end = run + text.size();
    for (const QChar* c = run; c != end; ++c) {
        const char16_t u = c->unicode();
        if (u >= 0x20 && u != u'"' && u != u'\\')
            continue;
        out.append(run, c - run);
        run = c + 1;
        switch (u) {
        case u'"': out += QLatin1String(R"(\")"); break;
        case u'\\': out += QLatin1String(R"(\\)"); break;
        case u'\b': out += QLatin1String(R"(\b)"); break;
        case u'\t': out += QLatin1String(R"(\t)"); break;
        case u'\n': out += QLatin1String(R"(\n)"); break;
        case u'\f': out += QLatin1String(R"(\f)"); break;
        case u'\r': out += QLatin1String(R"(\r)"); break;
        // Only control characters below 0x20 get here, so the first two hex digits are fixed at 00
        // and two more suffice: 0x1F ends in 1f.
        default:
            out += QLatin1String(R"(\u00)");
            out += QLatin1Char(kHex[u >> 4]);
            out += QLatin1Char(kHex[u & 0xF]);
        }
    }
    // The stretch after the last escape, or the whole text when nothing needed one.
    out.append(run, end - run);
}

// Only data, position and type must be present; a missing optional field takes the default given
// here. An attachment is kept as the raw JSON value, not parsed into a typed record.
EditRibbonBaseModel readWrapper(const Json& json)
{
    const JsonReader r(json, "EditRibbonBaseModel");
    EditRibbonBaseModel m;
    m.data = r.requiredText("data");
    m.position = r.requiredInt32("position");
    m.type = r.requiredInt32("type");
    m.tag = r.int32("tag", 0);
    m.isPreview = r.boolean("isPreview", false);
    m.ribbonUUID = r.text("ribbonUUID");
    m.useOrignalTag = r.boolean("useOrignalTag", false);
    m.newExcelPreview = r.boolean("newExcelPreview", false);
    m.newExcelIndedx = r.int32("newExcelIndedx", 0);
    m.newExcelColName = r.boolean("newExcelColName", false);
    if (const Json* attached = r.find("ribbonModelx"))
        m.ribbonModelx = RibbonAttachment{*attached};
    return m;
}

} // namespace

Json EditRibbonBaseModel::toJson() const
{
    // Names and order are repeated by hand in appendRibbonWrapJson; change both together.
    Json j = JsonWrite::object(3);
    JsonWrite::add(j, "data", JsonWrite::of(data));
    JsonWrite::add(j, "position", position);
    JsonWrite::add(j, "type", type);
    return j;
}

ModelResult<EditRibbonBaseModel> EditRibbonBaseModel::fromJson(const Json& json)
{
    return JsonText::catching([&] { return readWrapper(json); });
}

// Compares the unwritten fields too, so two wrappers with the same JSON text can still differ, for
// instance by tag.
bool EditRibbonBaseModel::operator==(const EditRibbonBaseModel& other) const
{
    return RecordSupport::fieldsEqual(fields(), other.fields());
}

QString EditRibbonBaseModel::toString() const
{
    return RecordSupport::recordText("EditRibbonBaseModel", fields());
}

// Uses the same fields as operator==, which a hash container relies on: equal models must hash
// alike.
size_t qHash(const EditRibbonBaseModel& model, size_t seed)
{
    return RecordSupport::hashFields(model.fields(), seed);
}

QString ribbonWrapModelToJson(const EditRibbonBaseModel& model)
{
    return JsonText::encode(model.toJson());
}

void appendRibbonWrapJson(QString& out, const EditRibbonBaseModel& model)
{
    // A lone surrogate goes through the encoder, which decides how it is written.
    const bool plain = std::none_of(model.data.cbegin(), model.data.cend(), [](QChar c) { return c.isSurrogate(); });
    if (!plain) {
        out += ribbonWrapModelToJson(model);
        return;
    }
    // The encoder's text written straight: building a JSON value and converting the element's
    // text to UTF-8 and back took most of writing a large label's list.
    out += QLatin1String(R"({"data":")");
    // The element's JSON is nested as a string, so its quotes get escaped. Data {"a":1} at
    // position 2 with type 3 becomes {"data":"{\"a\":1}","position":2,"type":3}.
    appendEscapedJsonText(out, model.data);
    out += QLatin1String(R"(","position":)");
    out += QString::number(model.position);
    out += QLatin1String(R"(,"type":)");
    out += QString::number(model.type);
    out += QLatin1Char('}');
}
