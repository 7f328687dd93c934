/*
 * Connects each element kind to the family that holds its view models, so a caller with a kind and
 * a request gets the common interface without naming a concrete class. A factory takes the typed
 * record out of the request and reads the holder for it from the family. Registering creates no
 * holder; that waits for the first request.
 */
#include "pages/edit/provider/ribbon/ribbon_view_models.h"

#include "pages/edit/provider/excel/edit_excel_ribbon_view_model.h"
#include "pages/edit/provider/ribbon/code/edit_barcode_ribbon_view_model.h"
#include "pages/edit/provider/ribbon/code/edit_qr_ribbon_view_model.h"
#include "pages/edit/provider/ribbon/edit_ribbon_providers.h"
#include "pages/edit/provider/ribbon/picture/edit_frame_ribbon_view_model.h"
#include "pages/edit/provider/ribbon/picture/edit_image_ribbon_view_model.h"
#include "pages/edit/provider/ribbon/picture/edit_material_ribbon_view_model.h"
#include "pages/edit/provider/ribbon/serial/edit_serial_ribbon_view_model.h"
#include "pages/edit/provider/ribbon/shape/edit_line_ribbon_view_model.h"
#include "pages/edit/provider/ribbon/shape/edit_shape_ribbon_view_model.h"
#include "pages/edit/provider/ribbon/table/edit_table_ribbon_view_model.h"
#include "pages/edit/provider/ribbon/text/edit_text_ribbon_view_model.h"
#include "pages/edit/provider/ribbon/time/edit_time_ribbon_view_model.h"

namespace RibbonViewModels {

namespace {

// Captures the provider function rather than the family, so the provider runs only when a request
// arrives.
template <class Model, class Family>
void registerKind(RibbonType type, Family& (*family)())
{
    editRibbonProviders().setFactory(type, [family](const RibbonProviderRequest& request)
                                               -> std::shared_ptr<EditRibbonProviderInterface> {
        // The kind and the record in the request must agree: std::get throws
        // std::bad_variant_access when the variant holds another record type.
        return family().read(std::get<Model>(request.model));
    });
}

} // namespace

void registerAll()
{
    // Nothing at compile time ties the RibbonType to the record type beside it; a wrong pair would
    // show only when a request reaches std::get. A new kind needs its own line here.
    registerKind<TextRibbonModel>(RibbonType::text, &editTextRibbonViewModelProvider);
    registerKind<TimeRibbonModel>(RibbonType::time, &editTimeRibbonViewModelProvider);
    registerKind<SerialRibbonModel>(RibbonType::serial, &editSerialRibbonViewModelProvider);
    registerKind<BarcodeRibbonModel>(RibbonType::barcode, &editBarcodeRibbonViewModelProvider);
    registerKind<QrRibbonModel>(RibbonType::qrcode, &editQrRibbonViewModelProvider);
    registerKind<ImageRibbonModel>(RibbonType::image, &editImageRibbonViewModelProvider);
    registerKind<FrameRibbonModel>(RibbonType::frame, &editFrameRibbonViewModelProvider);
    registerKind<ResourceRibbonModel>(RibbonType::resource, &editMaterialRibbonViewModelProvider);
    registerKind<LineRibbonModel>(RibbonType::line, &editLineRibbonViewModelProvider);
    registerKind<ShapeRibbonModel>(RibbonType::shape, &editShapeRibbonViewModelProvider);
    // The table's holder is keyed by the label and the view as well.
    editRibbonProviders().setFactory(RibbonType::table, [](const RibbonProviderRequest& request)
                                                             -> std::shared_ptr<EditRibbonProviderInterface> {
        // Equal records shown in different labels or views therefore get separate holders, each
        // with its own cell grid and selection; localUUID also chooses the tag list the holder
        // watches.
        return editTableRibbonViewModelProvider().read(
            {std::get<TableRibbonModel>(request.model), request.localUUID, request.ribbonUUID});
    });
    registerKind<ExcelRibbonModel>(RibbonType::excel, &editExcelRibbonViewModelProvider);
}

} // namespace RibbonViewModels
