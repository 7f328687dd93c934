/*
 * Ties an element list to its spreadsheet by searching the list's current views. The first
 * spreadsheet element's view model supplies the cells, and indexExcelRow carries one data row from
 * it into the bound text, barcode and QR elements. A binding is kept in the element's own model,
 * so testing, filling and removing it go through the view model, reached by a checked cast.
 * Elements made by the binding dialog are known by marks on the view's baseModel, where the column
 * index pairs a column-name label with its bound element.
 */
#include "pages/edit/provider/excel/edit_all_ribbon_excel.h"

#include "common/clock/clock.h"
#include "pages/edit/provider/excel/edit_all_ribbon_excel_dialog.h"
#include "pages/edit/provider/excel/edit_excel_ribbon_view_model.h"
#include "pages/edit/provider/excel_row_index_vm.h"
#include "pages/edit/provider/ribbon/code/edit_barcode_ribbon_view_model.h"
#include "pages/edit/provider/ribbon/code/edit_qr_ribbon_view_model.h"
#include "pages/edit/provider/ribbon/text/edit_text_ribbon_view_model.h"
#include "pages/edit/widget/ribbon/edit_text_ribbon_widget.h"

#include <algorithm>

namespace EditAllRibbonExcel {

namespace {

// Null when the view has no view model or one of another kind, so callers can try the kinds one
// after another. The pointer is borrowed: the view keeps ownership, and it must not be held past
// the view.
template <class ViewModel>
ViewModel* holderOf(const EditRibbonBaseWidget& view)
{
    return dynamic_cast<ViewModel*>(view.ribbonViewModel.get());
}

// excelFileName of a bindable element's current record; none for other kinds.
std::optional<QString> boundFileName(const EditRibbonBaseWidget& view)
{
    // getLastState() below goes through this pointer, so a view without a view model has to leave
    // here.
    if (!view.ribbonViewModel)
        return std::nullopt;
    const RibbonModel model = view.ribbonViewModel->getLastState();
    if (const auto* text = std::get_if<TextRibbonModel>(&model))
        return text->excelFileName;
    if (const auto* barcode = std::get_if<BarcodeRibbonModel>(&model))
        return barcode->excelFileName;
    if (const auto* qr = std::get_if<QrRibbonModel>(&model))
        return qr->excelFileName;
    return std::nullopt;
}

// A name that is present but empty counts as unbound, the same as no name at all.
bool fileNameBound(const EditRibbonBaseWidget& view)
{
    const auto name = boundFileName(view);
    return name && !name->isEmpty();
}

// Asks the same hasBindExcel() that indexExcelRow asks, so true here means a row fill would write
// to this element. fileNameBound looks at the stored file name instead, and the two can differ.
bool holderBound(const EditRibbonBaseWidget& view)
{
    if (auto* text = holderOf<EditTextRibbonViewModel>(view))
        return text->hasBindExcel();
    if (auto* barcode = holderOf<EditBarcodeRibbonViewModel>(view))
        return barcode->hasBindExcel();
    if (auto* qr = holderOf<EditQrRibbonViewModel>(view))
        return qr->hasBindExcel();
    return false;
}

// Other kinds, the spreadsheet element among them, pass through untouched, so callers may hand
// over any view of the list.
void unbindView(const EditRibbonBaseWidget& view)
{
    if (auto* text = holderOf<EditTextRibbonViewModel>(view))
        text->unBindExcel();
    else if (auto* barcode = holderOf<EditBarcodeRibbonViewModel>(view))
        barcode->unBindExcel();
    else if (auto* qr = holderOf<EditQrRibbonViewModel>(view))
        qr->unBindExcel();
}

QList<int> tagsOf(const EditRibbonViews& views)
{
    QList<int> tags;
    for (const auto& view : views)
        tags.append(view->tag());
    return tags;
}

} // namespace

// Shares ownership, so the holder stays valid for the caller even if the element leaves the list
// meanwhile. A spreadsheet element whose view model fails the cast is passed over and the search
// goes on.
std::shared_ptr<EditExcelRibbonViewModel> excelViewModel(EditAllRibbon& list)
{
    for (const auto& view : list.getLastState()) {
        if (view->typeEnum() == RibbonType::excel)
            if (auto holder = std::dynamic_pointer_cast<EditExcelRibbonViewModel>(view->ribbonViewModel))
                return holder;
    }
    return nullptr;
}

// Gives a copy: changing it does not reach the element until it is handed back through
// updateExcel.
std::optional<ExcelRibbonModel> getExcelModel(EditAllRibbon& list)
{
    if (const auto holder = excelViewModel(list))
        return holder->lastState();
    return std::nullopt;
}

std::optional<ExcelSheetModel> getExcelSelectSheetModel(EditAllRibbon& list)
{
    const auto model = getExcelModel(list);
    return model ? ExcelRibbonModelEX::getExcelSelectSheetModel(*model) : std::nullopt;
}

ExcelCellModel getExcelRowModel(EditAllRibbon& list, std::optional<qint64> column, qint64 n,
                                const std::optional<QString>& columCoordinate)
{
    const auto holder = excelViewModel(list);
    return holder ? holder->dataRows().cell(n, column, columCoordinate) : emptyExcelCell();
}

// A cell without a value and a list without a data source both give an empty string; a caller that
// must tell them apart needs getExcelRowModel.
QString getExcelRowContent(EditAllRibbon& list, const QString& letters, qint64 n)
{
    return getExcelRowModel(list, std::nullopt, n, letters).value.value_or(QString());
}

QList<ExcelCellModel> getColumList(EditAllRibbon& list, qint64 column)
{
    const auto model = getExcelModel(list);
    return model ? ExcelRibbonModelEX::getColumList(*model, column) : QList<ExcelCellModel>();
}

void indexExcelRow(EditAllRibbon& list, qint64 n)
{
    // The data-row list is the holder's, built once per sheet and choice of rows.
    const auto holder = excelViewModel(list);
    // Stands in when there is no data source: bound elements are then still written, with what an
    // empty row list gives, and do not keep the former row's text. `holder` has to stay in scope
    // for the whole loop, as `rows` may refer into it.
    static const ExcelDataRows none;
    const ExcelDataRows& rows = holder ? holder->dataRows() : none;
    for (const auto& view : list.getLastState()) {
        if (auto* text = holderOf<EditTextRibbonViewModel>(*view); text && text->hasBindExcel()) {
            text->updateContent(rows.value(n, text->lastState().excelColumCoordinate));
            // An arc text's frame follows the row's arc, as it follows a typed one; else it keeps
            // the last row's box, and its outline and click area leave its letters.
            if (auto* textView = dynamic_cast<EditTextRibbonWidget*>(view.get()))
                textView->fitArcNow();
        }
        else if (auto* barcode = holderOf<EditBarcodeRibbonViewModel>(*view); barcode && barcode->hasBindExcel())
            barcode->updateContent(rows.value(n, barcode->lastState().excelColumCoordinate));
        else if (auto* qr = holderOf<EditQrRibbonViewModel>(*view); qr && qr->hasBindExcel())
            qr->updateContent(rows.value(n, qr->lastState().excelColumCoordinate));
    }
}

// The row holder is looked up by the list's localUUID. The index is set first and then read back,
// so the elements are filled from the row the holder really stands at.
void reloadRibbonBindContent(EditAllRibbon& list)
{
    const auto row = excelRowIndexVMProvider().read(list.localUUID);
    row->updateIndex(1);
    indexExcelRow(list, row->getIndex());
}

bool ribbonHasBindExcel(EditAllRibbon& list, int tag)
{
    const auto view = list.getTapRibbon(tag);
    return view && fileNameBound(*view);
}

bool anyOneBindExcel(EditAllRibbon& list)
{
    // One named copy serves both cbegin() and cend(); calling getLastState() for each could pair
    // iterators of two different lists.
    const EditRibbonViews views = list.getLastState();
    return std::any_of(views.cbegin(), views.cend(), [](const auto& view) { return fileNameBound(*view); });
}

// Counts elements, not files or columns: a text and a barcode bound to the same column give 2.
int getExcelBindCount(EditAllRibbon& list)
{
    const EditRibbonViews views = list.getLastState();
    return int(std::count_if(views.cbegin(), views.cend(), [](const auto& view) { return fileNameBound(*view); }));
}

bool checkHasAnyRibbonBindExcel(EditAllRibbon& list)
{
    const EditRibbonViews views = list.getLastState();
    return std::any_of(views.cbegin(), views.cend(), [](const auto& view) { return holderBound(*view); });
}

// The tags of the spreadsheet elements are gathered in the loop and deleted after it, so the list
// does not change while it is walked. record() comes last and once, so that a single undo brings
// back bindings and data source together.
void unBindExcel(EditAllRibbon& list)
{
    QList<int> sources;
    for (const auto& view : list.getLastState()) {
        unbindView(*view);
        if (view->typeEnum() == RibbonType::excel)
            sources.append(view->tag());
    }
    list.deleteRibbon(sources, false);
    list.record();
}

// Meant for after a binding was taken away: as long as one element is still bound by the holder
// test, the data source stays.
void checkNeedUnBindExcel(EditAllRibbon& list)
{
    if (!checkHasAnyRibbonBindExcel(list))
        unBindExcel(list);
}

void cancelBindExcel(EditAllRibbon& list, const QList<int>& tags)
{
    for (const auto& view : list.getAllRibbonWidget(tags)) {
        // With no tags nothing is unbound, whatever getAllRibbonWidget returns for an empty list.
        // The reload below runs in either case.
        if (!tags.isEmpty())
            unbindView(*view);
    }
    list.reload();
}

// Writes to each spreadsheet element in the list, while excelViewModel reads from the first alone.
void updateExcel(EditAllRibbon& list, const ExcelRibbonModel& model)
{
    for (const auto& view : list.getLastState()) {
        if (view->typeEnum() == RibbonType::excel)
            if (auto* holder = holderOf<EditExcelRibbonViewModel>(*view))
                holder->updateExcel(model);
    }
}

void updateExcelSheets(EditAllRibbon& list, const ExcelRibbonModel& source)
{
    updateExcelSheets(list.getLastState(), source);
}

void updateExcelSheets(const EditRibbonViews& views, const ExcelRibbonModel& source)
{
    for (const auto& view : views) {
        if (view->typeEnum() != RibbonType::excel)
            continue;
        if (auto* holder = holderOf<EditExcelRibbonViewModel>(*view)) {
            // Starts from the element's own state, so what is not assigned below survives. The MD5
            // and the sheets are taken over even when empty; the path only when the source has
            // one, so a source without a local copy does not wipe a known path.
            ExcelRibbonModel model = holder->lastState();
            model.md5 = source.md5;
            model.sheetModelList = source.sheetModelList;
            if (source.filePath)
                model.filePath = source.filePath;
            holder->updateExcel(model);
        }
    }
}

// Despite the name this returns the bound elements as well as their column-name labels, in list
// order: newExcelPreview is the one condition.
QList<EditRibbonBaseModel> getExcelNewColNameRibbons(EditAllRibbon& list)
{
    QList<EditRibbonBaseModel> wrappers;
    for (const auto& view : list.getLastState()) {
        if (!view->baseModel.newExcelPreview)
            continue;
        // The current wrapper with the marks the view was made with.
        EditRibbonBaseModel wrapper = view->getRibbonModel();
        wrapper.isPreview = view->baseModel.isPreview;
        wrapper.newExcelPreview = true;
        wrapper.newExcelIndedx = view->baseModel.newExcelIndedx;
        wrapper.newExcelColName = view->baseModel.newExcelColName;
        wrappers.append(wrapper);
    }
    return wrappers;
}

// Takes the labels, getNewAddExcelBindRibbon the rest of the marked elements. newExcelColName
// splits them, so no view is in both results and clearNewAddExcelRibbon can simply join the two
// tag lists.
EditRibbonViews getNewAddExcelColumNaneRibbon(EditAllRibbon& list)
{
    EditRibbonViews views;
    for (const auto& view : list.getLastState()) {
        if (view->typeEnum() != RibbonType::excel && view->baseModel.newExcelPreview && view->baseModel.newExcelColName)
            views.append(view);
    }
    return views;
}

EditRibbonViews getNewAddExcelBindRibbon(EditAllRibbon& list)
{
    EditRibbonViews views;
    for (const auto& view : list.getLastState()) {
        if (view->typeEnum() != RibbonType::excel && view->baseModel.newExcelPreview && !view->baseModel.newExcelColName)
            views.append(view);
    }
    return views;
}

void clearNewAddExcelRibbon(EditAllRibbon& list)
{
    list.deleteRibbon(tagsOf(getNewAddExcelBindRibbon(list)) + tagsOf(getNewAddExcelColumNaneRibbon(list)));
}

// For a text the kind alone decides. Barcodes and 2-D codes must match in symbology too: a barcode
// of code 1 against a choice of code 2 is unequal, and bindExcelToRibbon then replaces the
// element.
bool checkBindTypeEqual(const BindDataTypeModel& choice, const EditRibbonBaseWidget& view)
{
    if (view.typeEnum() != choice.type)
        return false;
    if (auto* barcode = holderOf<EditBarcodeRibbonViewModel>(view); choice.type == RibbonType::barcode && barcode)
        return barcode->lastState().encondingType == choice.code;
    if (auto* qr = holderOf<EditQrRibbonViewModel>(view); choice.type == RibbonType::qrcode && qr)
        return qr->lastState().encodingType == choice.code;
    return true;
}

void changeNewRibbonType(EditAllRibbon& list, const NewColumCellModel& entry)
{
    EditRibbonViews views;
    // Column-name labels share the entry's tag set but have no kind to change, so they are left
    // out.
    for (const auto& view : list.getAllRibbonWidget(entry.newRibbonTags.values())) {
        if (!entry.newRibbonTags.isEmpty() && !view->baseModel.newExcelColName)
            views.append(view);
    }
    if (views.isEmpty() || checkBindTypeEqual(entry.bindDataTypeModel, *views.first()))
        return;
    const BindDataTypeModel& choice = entry.bindDataTypeModel;
    // The replacement takes over the old element's tag, so entry.newRibbonTags still finds it
    // afterwards.
    EditAllRibbonExcelDialog::bindExcelToRibbon(list, choice, choice.colIndex, true, views.first()->tag(), true);

    // The timer holds the list weakly so that it does not prolong its life. The callback stops if
    // the list is gone or still held somewhere but already disposed.
    std::weak_ptr<state::Holder<EditAllRibbonState>> weak = list.weak_from_this();
    appClock().schedule(100, [weak] {
        const auto alive = std::static_pointer_cast<EditAllRibbon>(weak.lock());
        if (!alive || alive->disposed())
            return;
        const EditRibbonViews bound = getNewAddExcelBindRibbon(*alive);
        // The order matters: restacking gives the bound elements their final tops, the labels then
        // copy those tops, and only then does the whole group rise by one common amount. A label
        // whose column index has no bound element stays where it is.
        alive->verticalDivideLayer(tagsOf(bound), false, true);
        for (const auto& label : getNewAddExcelColumNaneRibbon(*alive)) {
            const auto match = std::find_if(bound.cbegin(), bound.cend(), [&label](const auto& view) {
                return view->baseModel.newExcelIndedx == label->baseModel.newExcelIndedx;
            });
            if (match != bound.cend())
                label->localtionViewModel()->updateTop((*match)->localtionViewModel()->getLastState().y);
        }
        // A taller kind at a place near the foot would pass it.
        EditAllRibbonExcelDialog::riseIntoLabel(*alive, alive->getLabelBgRect(), alive->getEffectivePrintingRect());
    });
}

} // namespace EditAllRibbonExcel
