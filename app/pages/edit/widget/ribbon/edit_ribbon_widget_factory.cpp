/*
 * Turns a stored wrapper into a live view in two steps: decode its record and check it against the
 * wrapper's type, then construct the class for that type. Failures to read come back as errors
 * before anything is constructed. Each class makes its own holders in its constructor, so a
 * constructed view comes back with that step done.
 */
#include "pages/edit/widget/ribbon/edit_ribbon_widget_factory.h"

#include "pages/edit/models/model_transform_tool.h"
#include "pages/edit/widget/ribbon/edit_barcode_ribbon_widget.h"
#include "pages/edit/widget/ribbon/edit_excel_ribbon_widget.h"
#include "pages/edit/widget/ribbon/edit_frame_ribbon_widget.h"
#include "pages/edit/widget/ribbon/edit_image_ribbon_widget.h"
#include "pages/edit/widget/ribbon/edit_line_ribbon_widget.h"
#include "pages/edit/widget/ribbon/edit_material_ribbon_widget.h"
#include "pages/edit/widget/ribbon/edit_qr_ribbon_widget.h"
#include "pages/edit/widget/ribbon/edit_serial_ribbon_widget.h"
#include "pages/edit/widget/ribbon/edit_shape_ribbon_widget.h"
#include "pages/edit/widget/ribbon/edit_table_ribbon_widget.h"
#include "pages/edit/widget/ribbon/edit_text_ribbon_widget.h"
#include "pages/edit/widget/ribbon/edit_time_ribbont_widget.h"

ModelResult<RibbonModel> readElementRecord(const EditRibbonBaseModel& wrapper)
{
    const RibbonType kind = RibbonEnum::ribbonTypeFromValue(wrapper.type);
    // An unknown type is refused before its data is decoded.
    if (kind == RibbonType::empty)
        return ModelError{ModelError::Kind::invalidArgument, QStringLiteral("未支持类型 ") + QString::number(wrapper.type)};
    const auto decoded = EditRibbonBaseModelEX::getRibbonModel(wrapper);
    if (!decoded.ok())
        return decoded.error();
    // Successful decoding is not enough: the result may be empty or hold another kind. A wrapper
    // typed as a barcode whose data decodes to a text record is refused, since the view class is
    // chosen by the type and would get a record it does not handle.
    if (!decoded->has_value() || ribbonTypeOf(**decoded) != kind)
        return ModelError{ModelError::Kind::type, QStringLiteral("element data not of its kind ") + QString::number(wrapper.type)};
    return **decoded;
}

ModelResult<std::shared_ptr<EditRibbonBaseWidget>> makeEditRibbonWidget(const EditRibbonBaseModel& wrapper, bool isCopy,
                                                                        const QRectF& labelBgRect, const QString& localUUID,
                                                                        bool isHalfInch, std::optional<RibbonModel> record)
{
    // A record passed in is used as it stands, without comparing its kind to wrapper.type, so it
    // must have been read from this same wrapper.
    if (!record) {
        auto read = readElementRecord(wrapper);
        if (!read.ok())
            return read.error();
        record = std::move(read).value();
    }
    const RibbonType kind = RibbonEnum::ribbonTypeFromValue(wrapper.type);
    // Filled by position, so the values must follow the field order of EditRibbonViewArgs. The
    // wrapper is copied and the record is moved, so record must not be read after this.
    EditRibbonViewArgs args{wrapper, std::move(*record), isCopy, labelBgRect, localUUID, isHalfInch};
    std::shared_ptr<EditRibbonBaseWidget> view;
    // There is no default branch, so a compiler that warns about unhandled enum values can point
    // out a kind added without a view.
    switch (kind) {
    case RibbonType::text: view = std::make_shared<EditTextRibbonWidget>(std::move(args)); break;
    case RibbonType::barcode: view = std::make_shared<EditBarcodeRibbonWidget>(std::move(args)); break;
    case RibbonType::qrcode: view = std::make_shared<EditQrRibbonWidget>(std::move(args)); break;
    case RibbonType::frame: view = std::make_shared<EditFrameRibbonWidget>(std::move(args)); break;
    case RibbonType::time: view = std::make_shared<EditTimeRibbontWidget>(std::move(args)); break;
    case RibbonType::resource: view = std::make_shared<EditMaterialRibbonWidget>(std::move(args)); break;
    case RibbonType::image: view = std::make_shared<EditImageRibbonWidget>(std::move(args)); break;
    case RibbonType::table: view = std::make_shared<EditTableRibbonWidget>(std::move(args)); break;
    case RibbonType::shape: view = std::make_shared<EditShapeRibbonWidget>(std::move(args)); break;
    case RibbonType::line: view = std::make_shared<EditLineRibbonWidget>(std::move(args)); break;
    case RibbonType::serial: view = std::make_shared<EditSerialRibbonWidget>(std::move(args)); break;
    case RibbonType::excel: view = std::make_shared<EditExcelRibbonWidget>(std::move(args)); break;
    case RibbonType::empty: break;
    }
    return view;
}
