/*
 * Builds new elements in two layers. A template helper sets the frame and a fresh ribbonUUID, then
 * each maker adds the defaults of its kind and returns the typed record. The makers with Base in
 * their name go one step further and turn that record into a wrapper for the element list through
 * ribbonTransformTool(). Changes to a record must come before it is wrapped, since the wrapper
 * holds it only as text.
 */
#include "pages/edit/models/model_make_tool.h"

#include "common/clock/clock.h"
#include "pages/edit/models/model_transform_tool.h"

using RecordSupport::newUUID;

namespace {

// A new element at (x, y) of width × height mm, with an id of its own.
template <class Model>
Model placed(double x, double y, double width, double height)
{
    // Fields that neither this helper nor the calling maker sets keep the record's own defaults.
    Model m;
    m.x = x;
    m.y = y;
    m.width = width;
    m.height = height;
    m.ribbonUUID = newUUID();
    return m;
}

// The element as the element list holds it.
template <class Model>
EditRibbonBaseModel wrapped(const Model& m, QString (*toJson)(const Model&), RibbonType kind)
{
    // makeBaseModel gives the wrapper another new UUID, different from m.ribbonUUID.
    // getRibbonModel later puts the wrapper's UUID on the decoded record, so that is the one that
    // identifies the element in the list.
    return ribbonTransformTool().makeBaseModel(toJson(m), int(kind));
}

} // namespace

TextRibbonModel makeTextModel()
{
    auto m = placed<TextRibbonModel>(5, 5, 28, 4.4);
    m.fontSize = 3;
    m.content = QStringLiteral("双击输入内容");
    m.textAlignment = int(TextAlignmentType::center);
    m.textDir = int(TextDirectionAlignmentType::normal);
    return m;
}

EditRibbonBaseModel makeBaseTextModel(const QString& content)
{
    // Only the text is replaced: the frame stays 28 × 4.4 mm however long `content` is.
    TextRibbonModel m = makeTextModel();
    m.content = content;
    return wrapped(m, textRibbonModelToJson, RibbonType::text);
}

SerialRibbonModel makeSerialModel()
{
    auto m = placed<SerialRibbonModel>(2, 2, 30, 4.4);
    m.startValue = QStringLiteral("01");
    m.incrementValue = 1;
    m.textAlignment = int(TextAlignmentType::center);
    // The clock counts milliseconds; this field takes seconds.
    m.timestamp = appClock().nowMs() / 1000;
    m.fontSize = 3;
    return m;
}

TimeRibbonModel makeTimeModel()
{
    auto m = placed<TimeRibbonModel>(5, 5, 25, 4.4);
    // Date and time each have two fields that are set as a pair. A new element starts with a date
    // format and no time format.
    m.dateFormat = int(DateFormatType::type1);
    m.dateFormatType = int(DateFormatType::type1);
    m.timeFormat = int(TimeFormatType::none);
    m.timeFormatType = int(TimeFormatType::none);
    m.fontSize = 2;
    m.textAlignment = int(TextAlignmentType::center);
    return m;
}

BarcodeRibbonModel makeBarcodeModel()
{
    auto m = placed<BarcodeRibbonModel>(0, 0, 20, 10);
    m.content = QStringLiteral("1234567890");
    m.encondingType = int(BarcodeEncodingType::code128);
    m.fontSize = 2.4;
    m.style = 2;
    m.wordSpacing = 1;
    return m;
}

EditRibbonBaseModel makeBaseBarcodeModel()
{
    return wrapped(makeBarcodeModel(), barcodeRibbonModelToJson, RibbonType::barcode);
}

QrRibbonModel makeQrModel()
{
    auto m = placed<QrRibbonModel>(5, 5, 10, 10);
    m.content = QStringLiteral("1234567890");
    m.encodingType = int(QrcodeEncodingType::qrcode);
    return m;
}

EditRibbonBaseModel makeBaseQrModel()
{
    return wrapped(makeQrModel(), qrRibbonModelToJson, RibbonType::qrcode);
}

ImageRibbonModel makeImageModel()
{
    auto m = placed<ImageRibbonModel>(5, 5, 10, 10);
    m.imageSrc = QStringLiteral("assets/images/img.jpg");
    m.brightness = 50;
    m.contrast = 50;
    m.imageDanceNum = 127;
    m.imageStyle = 1;
    return m;
}

EditRibbonBaseModel makeBaseImageModel(const QString& imageSrc, double width, double height)
{
    // The caller's size replaces the default 10 × 10 mm and is written as given; bounds are
    // applied only when getRibbonModel decodes the wrapper.
    ImageRibbonModel m = makeImageModel();
    m.width = width;
    m.height = height;
    m.imageSrc = imageSrc;
    return wrapped(m, imageRibbonModelToJson, RibbonType::image);
}

FrameRibbonModel makeFrameModel(const QString& imageSrc)
{
    auto m = placed<FrameRibbonModel>(2, 2, 20, 9);
    m.imageSrc = imageSrc;
    m.imageDanceNum = 127;
    m.imageStyle = 1;
    return m;
}

ResourceRibbonModel makeResourceModel(const QString& imageSrc)
{
    auto m = placed<ResourceRibbonModel>(2, 2, 20, 20);
    m.imageSrc = imageSrc;
    return m;
}

ShapeRibbonModel makeShapeModel()
{
    auto m = placed<ShapeRibbonModel>(2, 2, 10, 10);
    m.shape = int(ShapeOption::circle);
    m.lineThickness = 0.3;
    m.lineGap = 0.4;
    return m;
}

LineRibbonModel makeLineModel()
{
    auto m = placed<LineRibbonModel>(5, 5, 20, 1.25);
    m.lineThickness = 0.4;
    m.lineGap = 0.4;
    m.shape = int(ShapeOption::straightLine);
    return m;
}

TableRibbonModel makeTabelModel()
{
    auto m = placed<TableRibbonModel>(1, 1, 20, 10);
    // The outer list holds the rows, so the indexes are dataArray[0..2][0..1], six cells in all.
    m.dataArray = QList<QList<TableDetailRibbonModel>>(3, QList<TableDetailRibbonModel>(2));
    m.boardW = 0.4;
    return m;
}
