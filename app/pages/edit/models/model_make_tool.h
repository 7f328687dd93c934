#pragma once
// The makers of new elements with their defaults, some already wrapped for the element list.
#include "pages/edit/models/base/edit_ribbon_base_model.h"
#include "pages/edit/models/ribbon/ribbon_model.h"

TextRibbonModel makeTextModel();
// A text element showing `content`, wrapped (kind text).
EditRibbonBaseModel makeBaseTextModel(const QString& content);
SerialRibbonModel makeSerialModel();
TimeRibbonModel makeTimeModel();
BarcodeRibbonModel makeBarcodeModel();
EditRibbonBaseModel makeBaseBarcodeModel();
QrRibbonModel makeQrModel();
EditRibbonBaseModel makeBaseQrModel();
ImageRibbonModel makeImageModel();
// An image element of the given size (mm) showing `imageSrc`, wrapped (kind image).
EditRibbonBaseModel makeBaseImageModel(const QString& imageSrc, double width, double height);
FrameRibbonModel makeFrameModel(const QString& imageSrc);
ResourceRibbonModel makeResourceModel(const QString& imageSrc);
ShapeRibbonModel makeShapeModel();
LineRibbonModel makeLineModel();
// Three rows of two default cells.
TableRibbonModel makeTabelModel();
