/*
 * Moves elements between three forms: the label's list text, wrappers that carry one element as
 * text with its kind, and typed records. Reading goes in two stages: getRibbonDataToModel splits
 * the list into wrappers, and getRibbonModel decodes one wrapper's data when its record is needed.
 * Writing runs the other way, through getRibbonBaseModel and getRibbonBaseModelToJson. The
 * internal readers throw on bad input, and the public ones wrap them in JsonText::catching to
 * return a ModelResult. getLocationModel builds on the decoding to give just an element's frame.
 */
#include "pages/edit/models/model_transform_tool.h"

#include "common/log/console.h"
#include "common/log/llog.h"
#include "env/env.h"
#include "pages/edit/models/ribbon/ribbon_bounds.h"

namespace {

QList<EditRibbonBaseModel> readList(const QString& ribbonData)
{
    // The loggers are silent in release builds; a label's text is too large to compose for nothing.
    if (!isRelease)
        llog().d(QStringLiteral("把模板数据里面的ribbonData 都转为model对象  :") + ribbonData);
    const Json list = JsonText::parse(ribbonData, "ribbonData");
    // The throw is meant for the JsonText::catching in getRibbonDataToModel, so readList must not
    // be called outside such a wrapper.
    if (!list.is_array())
        throw ModelReadError({ModelError::Kind::type, QStringLiteral("ribbonData: not a JSON array")});
    if (!isRelease)
        llog().d(QStringLiteral(" ribbonData 转换后  :") + JsonText::encode(list));
    QList<EditRibbonBaseModel> wrappers;
    wrappers.reserve(qsizetype(list.size()));
    for (const Json& item : list) {
        // One wrapper that cannot be read fails the whole list; no partial list is returned.
        EditRibbonBaseModel wrapper = JsonText::take(EditRibbonBaseModel::fromJson(item));
        // The tag is the count before appending, so the first wrapper gets 0. It replaces whatever
        // tag the wrapper was read with.
        wrapper.tag = int(wrappers.size());
        wrappers.append(std::move(wrapper));
    }
    return wrappers;
}

// Picks the reader by kind and throws when that reader rejects the data. A new kind needs a case
// here, because getRibbonModel dereferences the result.
std::optional<RibbonModel> decode(RibbonType kind, const QString& data)
{
    switch (kind) {
    case RibbonType::text:
        return JsonText::take(textRibbonModelFromJson(data));
    case RibbonType::barcode:
        return JsonText::take(barcodeRibbonModelFromJson(data));
    case RibbonType::qrcode:
        return JsonText::take(qrRibbonModelFromJson(data));
    case RibbonType::frame:
        return JsonText::take(frameRibbonModelFromJson(data));
    case RibbonType::time:
        return JsonText::take(timeRibbonModelFromJson(data));
    case RibbonType::resource:
        return JsonText::take(resourceRibbonModelFromJson(data));
    case RibbonType::image:
        return JsonText::take(imageRibbonModelFromJson(data));
    case RibbonType::table:
        return JsonText::take(tableRibbonModelFromJson(data));
    case RibbonType::shape:
        return JsonText::take(shapeRibbonModelFromJson(data));
    case RibbonType::line:
        return JsonText::take(lineRibbonModelFromJson(data));
    case RibbonType::serial:
        return JsonText::take(serialRibbonModelFromJson(data));
    case RibbonType::excel:
        return JsonText::take(excelRibbonModelFromJson(data));
    case RibbonType::empty:
        break;
    }
    return std::nullopt;
}

// The member order matters: frameOf fills this struct by position, and the first five members
// share a type, so a swap would still compile.
struct Frame {
    double x, y, width, height, rotation;
    bool isLock;
};

template <class Record>
Frame frameOf(const Record& r)
{
    return {r.x, r.y, r.width, r.height, r.rotation, r.isLock};
}

} // namespace

ModelResult<QList<EditRibbonBaseModel>> RibbonTransformTool::getRibbonDataToModel(const QString& ribbonData) const
{
    return JsonText::catching([&] { return readList(ribbonData); });
}

QString RibbonTransformTool::getRibbonBaseModelToJson(const QList<EditRibbonBaseModel>& wrappers) const
{
    // A large label's list is megabytes: written in place, never copied whole, and reserved for
    // what the wrappers' texts take, so that it is not moved as it grows.
    qsizetype size = 2;
    // Each quote in the data counts twice because escaping puts a backslash before it: {"x":1}
    // counts 7 + 2 + 48 = 57. A low estimate costs only a reallocation, not a wrong text.
    for (const EditRibbonBaseModel& wrapper : wrappers)
        size += wrapper.data.size() + wrapper.data.count(QLatin1Char('"')) + 48;
    QString text;
    text.reserve(size);
    text += QLatin1Char('[');
    // The separator goes before every wrapper but the first, so an empty list gives "[]".
    for (qsizetype i = 0; i < wrappers.size(); ++i) {
        if (i > 0)
            text += QStringLiteral(", ");
        appendRibbonWrapJson(text, wrappers[i]);
    }
    text += QLatin1Char(']');
    return text;
}

EditRibbonBaseModel RibbonTransformTool::makeBaseModel(const QString& data, int type, int tag) const
{
    EditRibbonBaseModel wrapper;
    wrapper.data = data;
    wrapper.type = type;
    wrapper.tag = tag;
    // A new UUID on each call: wrapping the same data twice gives two distinct elements.
    wrapper.ribbonUUID = RecordSupport::newUUID();
    return wrapper;
}

// The wrapper does not take over the record's ribbonUUID. A caller that replaces an existing
// element and wants to keep its identity must set the UUID on the result.
EditRibbonBaseModel RibbonTransformTool::getRibbonBaseModel(const RibbonModel& model) const
{
    return makeBaseModel(ribbonModelToJsonText(model), RibbonEnum::value(ribbonTypeOf(model)));
}

EditRibbonLocationModel RibbonTransformTool::loadLocationDataFrom(const std::optional<RibbonModel>& model, int position, int tag) const
{
    EditRibbonLocationModel frame;
    // Position, tag and localUUID are set before the early returns, so even a frame without a size
    // can be matched to its element.
    frame.position = position;
    frame.tag = tag;
    frame.localUUID = RecordSupport::newUUID();
    if (!model) {
        llog().e(QStringLiteral("未处理类型 !!!! location Model ....  ") + frame.toString());
        return frame;
    }
    if (std::holds_alternative<ExcelRibbonModel>(*model)) {
        llog().e(QStringLiteral("当前处理的是excel locaiton 忽略"));
        return frame;
    }
    // std::visit must compile for every alternative, and the spreadsheet record has no frame
    // fields to read. Its branch exists for the compiler only, as that kind has already returned
    // above.
    const Frame f = std::visit(
        [](const auto& record) -> Frame {
            if constexpr (std::is_same_v<std::decay_t<decltype(record)>, ExcelRibbonModel>)
                return {};
            else
                return frameOf(record);
        },
        *model);
    frame.x = f.x;
    frame.y = f.y;
    frame.width = f.width;
    frame.height = f.height;
    frame.rotation = f.rotation;
    frame.isLock = f.isLock;
    return frame;
}

RibbonTransformTool& ribbonTransformTool()
{
    // Built on the first call; C++ makes that initialisation thread-safe.
    static RibbonTransformTool tool;
    return tool;
}

namespace EditRibbonBaseModelEX {

ModelResult<std::optional<RibbonModel>> getRibbonModel(const EditRibbonBaseModel& wrapper)
{
    const RibbonType kind = RibbonEnum::ribbonTypeFromValue(wrapper.type);
    // An unknown kind is a success holding nothing, not an error, so callers must check both the
    // result and the optional inside it.
    if (kind == RibbonType::empty) {
        consoleLine(QStringLiteral("!!!  未添加支持类型"));
        return std::optional<RibbonModel>();
    }
    // decode gives a record here because the empty kind has already returned. The wrapper's
    // ribbonUUID replaces the one in the data, so record and wrapper agree on the id.
    return JsonText::catching([&]() -> std::optional<RibbonModel> {
        // Every element a label brings passes here: bounded once, for every view, print and save.
        return withRibbonUUID(RibbonBounds::bounded(*decode(kind, wrapper.data)), wrapper.ribbonUUID);
    });
}

EditRibbonLocationModel getLocationModel(const EditRibbonBaseModel& wrapper)
{
    const auto decoded = getRibbonModel(wrapper);
    if (!decoded)
        llog().e(QStringLiteral("element not decoded: ") + decoded.error().message);
    // A read error and an unknown kind both become "no record" here. The result is then a zero
    // frame that still has the wrapper's position and tag.
    const std::optional<RibbonModel> model = decoded ? *decoded : std::nullopt;
    return EditRibbonLocationModelMMPT::updateToLocalData(
        ribbonTransformTool().loadLocationDataFrom(model, wrapper.position, wrapper.tag));
}

} // namespace EditRibbonBaseModelEX
