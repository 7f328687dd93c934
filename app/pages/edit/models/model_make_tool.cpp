#include "pages/edit/models/model_make_tool.h"

#include "common/clock/clock.h"
#include "pages/edit/models/model_transform_tool.h"

using RecordSupport::newUUID;

TextRibbonModel makeTextModel()
{
    TextRibbonModel m;
    m.x = 5;
    m.y = 5;
    m.width = 28;
    m.height = 4.4;
    m.fontSize = 3;
    m.content = QStringLiteral("双击输入内容");
    m.textAlignment = int(TextAlignmentType::center);
    m.textDir = int(TextDirectionAlignmentType::normal);
    m.ribbonUUID = newUUID();
    return m;
}

EditRibbonBaseModel makeBaseTextModel(const QString& content)
{
    TextRibbonModel m = makeTextModel();
    m.content = content;
    return ribbonTransformTool().makeBaseModel(textRibbonModelToJson(m), int(RibbonType::text));
}

SerialRibbonModel makeSerialModel()
{
    SerialRibbonModel m;
    m.width = 30;
    m.height = 4.4;
    m.x = 2;
    m.y = 2;
    m.startValue = QStringLiteral("01");
    m.incrementValue = 1;
    m.textAlignment = int(TextAlignmentType::center);
    m.timestamp = appClock().nowMs() / 1000;
    m.fontSize = 3;
    m.ribbonUUID = newUUID();
    return m;
}

TimeRibbonModel makeTimeModel()
{
    TimeRibbonModel m;
    m.x = 5;
    m.y = 5;
    m.width = 25;
    m.height = 4.4;
    m.dateFormat = int(DateFormatType::type1);
    m.dateFormatType = int(DateFormatType::type1);
    m.timeFormat = int(TimeFormatType::none);
    m.timeFormatType = int(TimeFormatType::none);
    m.fontSize = 2;
    m.textAlignment = int(TextAlignmentType::center);
    m.ribbonUUID = newUUID();
    return m;
}

BarcodeRibbonModel makeBarcodeModel()
{
    BarcodeRibbonModel m;
    m.width = 20;
    m.height = 10;
    m.content = QStringLiteral("1234567890");
    m.encondingType = int(BarcodeEncodingType::code128);
    m.fontSize = 2.4;
    m.style = 2;
    m.wordSpacing = 1;
    m.ribbonUUID = newUUID();
    return m;
}

EditRibbonBaseModel makeBaseBarcodeModel()
{
    return ribbonTransformTool().makeBaseModel(barcodeRibbonModelToJson(makeBarcodeModel()), int(RibbonType::barcode));
}

QrRibbonModel makeQrModel()
{
    QrRibbonModel m;
    m.x = 5;
    m.y = 5;
    m.width = 10;
    m.height = 10;
    m.content = QStringLiteral("1234567890");
    m.encodingType = int(QrcodeEncodingType::qrcode);
    m.ribbonUUID = newUUID();
    return m;
}

EditRibbonBaseModel makeBaseQrModel()
{
    return ribbonTransformTool().makeBaseModel(qrRibbonModelToJson(makeQrModel()), int(RibbonType::qrcode));
}

ImageRibbonModel makeImageModel()
{
    ImageRibbonModel m;
    m.x = 5;
    m.y = 5;
    m.width = 10;
    m.height = 10;
    m.imageSrc = QStringLiteral("assets/images/img.jpg");
    m.brightness = 50;
    m.contrast = 50;
    m.imageDanceNum = 127;
    m.imageStyle = 1;
    m.ribbonUUID = newUUID();
    return m;
}

EditRibbonBaseModel makeBaseImageModel(const QString& imageSrc, double width, double height)
{
    ImageRibbonModel m = makeImageModel();
    m.width = width;
    m.height = height;
    m.imageSrc = imageSrc;
    return ribbonTransformTool().makeBaseModel(imageRibbonModelToJson(m), int(RibbonType::image));
}

FrameRibbonModel makeFrameModel(const QString& imageSrc)
{
    FrameRibbonModel m;
    m.x = 2;
    m.y = 2;
    m.width = 20;
    m.height = 9;
    m.imageSrc = imageSrc;
    m.imageDanceNum = 127;
    m.imageStyle = 1;
    m.ribbonUUID = newUUID();
    return m;
}

ResourceRibbonModel makeResourceModel(const QString& imageSrc)
{
    ResourceRibbonModel m;
    m.x = 2;
    m.y = 2;
    m.width = 20;
    m.height = 20;
    m.imageSrc = imageSrc;
    m.ribbonUUID = newUUID();
    return m;
}

ShapeRibbonModel makeShapeModel()
{
    ShapeRibbonModel m;
    m.x = 2;
    m.y = 2;
    m.width = 10;
    m.height = 10;
    m.shape = int(ShapeOption::circle);
    m.lineThickness = 0.3;
    m.lineGap = 0.4;
    m.ribbonUUID = newUUID();
    return m;
}

LineRibbonModel makeLineModel()
{
    LineRibbonModel m;
    m.y = 5;
    m.x = 5;
    m.width = 20;
    m.height = 1.25;
    m.lineThickness = 0.4;
    m.lineGap = 0.4;
    m.shape = int(ShapeOption::straightLine);
    m.ribbonUUID = newUUID();
    return m;
}

TableRibbonModel makeTabelModel()
{
    TableRibbonModel m;
    m.x = 1;
    m.y = 1;
    m.width = 20;
    m.height = 10;
    m.dataArray = QList<QList<TableDetailRibbonModel>>(3, QList<TableDetailRibbonModel>(2));
    m.boardW = 0.4;
    m.ribbonUUID = newUUID();
    return m;
}
