/*
 * Shows the dialog that ties label elements to spreadsheet columns, with a preview beside the
 * lists. It works on a document, element list and data holder built from the snapshot it is given,
 * which the lists and the preview share. Changes to the list, to an element or to the data come
 * back through watches and redraw the preview. OK closes the dialog and hands the data source and
 * the elements to onComplete; cancelling just closes it.
 */
#include "pages/excel/widget/excel_bind_data_widget.h"

#include "l10n/localize.h"
#include "manager/screen/screen_manage.h"
#include "pages/edit/editor_board/editor_board_ex.h"
#include "pages/edit/editor_board/ribbon_board_element.h"
#include "pages/edit/label_board/label_board.h"
#include "pages/edit/models/base/record_support.h"
#include "pages/edit/provider/excel/edit_all_ribbon_excel.h"
#include "pages/excel/provider/excel_bind_prepare.h"
#include "pages/excel/widget/excel_bind_lists.h"
#include "pages/excel/widget/excel_data_import_widget.h"
#include "widget/app_button.h"
#include "widget/dialog/public_dialog_widget.h"
#include "widget/dialog/sized_to_content.h"
#include "widget/kit_text.h"
#include "widget/overlay/app_overlay.h"
#include "widget/overlay/overlay_service.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScopedValueRollback>
#include <QVBoxLayout>

namespace {

int px(double design)
{
    return int(std::round(uiRatio(design)));
}

AppButton* barButton(const QString& title, bool theme, std::function<void()> onTap, QWidget* parent)
{
    AppButtonArgs args;
    args.title = title;
    args.width = px(200);
    args.fontSize = uiRatio(17);
    // The theme button keeps the default background of AppButtonArgs; the others are light grey
    // with black text.
    if (!theme)
        args.bgColor = QColor(0xFFF2F2F2);
    args.titleColor = theme ? Qt::white : Qt::black;
    args.onTap = std::move(onTap);
    return appButton(std::move(args), parent);
}

bool isBindable(const EditRibbonBaseModel& w)
{
    return w.type == int(RibbonType::text) || w.type == int(RibbonType::barcode) || w.type == int(RibbonType::qrcode);
}

} // namespace

ExcelBindDataWidget::ExcelBindDataWidget(Args args, QWidget* parent)
    : QWidget(parent)
    , m_args(std::move(args))
{
    // The order matters: prepare works on the data holder, and the element list needs both the
    // prepared elements and the document's label rectangle.
    m_s.document = std::make_shared<EditTemplateViewModel>(m_args.templateModel);
    m_s.document->updateAppointedLT(0, 0);
    m_s.data = std::make_shared<ExcelBindDataViewModel>(m_args.excelRibbonModel);
    const ExcelBindPrepare::Prepared prepared =
        ExcelBindPrepare::prepare(m_args.templateModel, m_args.excelRibbonModel, m_args.isNewImport, *m_s.data);
    m_s.hasOtherElements = prepared.hasOtherElements;
    // A changed data source that takes an element off its column says so.
    if (!prepared.lostColumns.isEmpty()) {
        const QString names = prepared.lostColumns.join(QStringLiteral(", "));
        const Localize* texts = Localize::current();
        showToastLocalize(texts ? texts->bindingsLostColumn(names)
                                : QStringLiteral("No longer bound: their column is missing or has an empty cell in a row that prints: %1").arg(names),
                          ToastKind::notice);
    }
    // Kept as prepared, not as in the template, because tapReset puts exactly these elements back.
    m_saved = prepared.wrappers;
    m_s.list = std::make_shared<EditAllRibbon>(EditAllRibbonKey{m_args.templateModel.localUUID,
                                                                std::make_shared<const QList<EditRibbonBaseModel>>(m_saved),
                                                                m_s.document->getLabelBgRect(), std::nullopt});
    // Held weakly, so the list does not keep the document alive.
    std::weak_ptr<EditTemplateViewModel> weakDocument = m_s.document;
    m_s.list->templateViewModelGetter = [weakDocument] { return weakDocument.lock(); };
    m_s.add = std::make_shared<ExcelAddNewBindRibbonViewModel>(m_s.data->getFirstRowData(), m_s.data->getSecendRowData());
    // Decides the opening mode: a label with at least one text, barcode or QR code starts by
    // editing, one with only pictures starts by adding new elements.
    const bool anyBindable = std::any_of(m_saved.cbegin(), m_saved.cend(), isBindable);

    // A fresh id gives this dialog a zoom entry of its own, so fitting the preview does not touch
    // another board's zoom. The destructor removes the entry.
    m_zoomKey = {RecordSupport::newUUID(), m_s.document->getLabelScaleZoomInBoard().scale};
    m_zoom = editorBoardZoomProvider().read(m_zoomKey);
    LabelBoard::Args boardArgs;
    boardArgs.isPreview = true;
    m_board = std::make_unique<LabelBoard>(m_s.document, m_zoom, std::move(boardArgs));

    // The height of 690 is the top margin of 20, the lists' 590 and the bar's 80. A change to one
    // of them needs a change to the others.
    setFixedSize(px(1200), px(740 - 50));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(px(20), px(20), px(20), 0);
    // The lists and the bar fill the height exactly.
    column->setSpacing(0);
    auto* panels = new QHBoxLayout;
    panels->setSpacing(px(20));
    m_lists = new ExcelBindLists(m_s, anyBindable ? ContentMode::edit : ContentMode::addNew, this);
    // Across, 780 for the lists, a gap of 20 and 360 for the preview make 1160, which is 1200 less
    // the two side margins.
    m_lists->setFixedSize(px(780), px(590));
    panels->addWidget(m_lists);
    auto* previewColumn = new QVBoxLayout;
    previewColumn->addWidget(new QLabel(kitText(QStringLiteral("previewEffect")), this));
    auto* notice = new QLabel(kitText(QStringLiteral("previewFirstData")), this);
    notice->setWordWrap(true);
    previewColumn->addWidget(notice);
    m_preview = new QLabel(this);
    // 465 high, which leaves 125 of the column's 590 for the title and the notice above. The size
    // has to be set before fitZoom reads it.
    m_preview->setFixedSize(px(360), px(590 - 85 - 40));
    // The board's zoom is the fit of its own box, as an editor board's is of its canvas.
    EditorBoardEX::fitZoom(*m_s.document, *m_zoom, QSizeF(m_preview->size()));
    m_preview->setAlignment(Qt::AlignCenter);
    m_preview->setStyleSheet(QStringLiteral("background: #EBEBEB"));
    previewColumn->addWidget(m_preview);
    previewColumn->addStretch();
    panels->addLayout(previewColumn);
    column->addLayout(panels);

    auto* bar = new QHBoxLayout;
    bar->setSpacing(px(20));
    m_selectData = barButton(selectDataTitle(), false, [this] { tapSelectData(); }, this);
    bar->addWidget(m_selectData);
    bar->addWidget(barButton(QStringLiteral("reset"), false, [this] { tapReset(); }, this));
    bar->addStretch();
    bar->addWidget(barButton(QStringLiteral("button_cancel"), false, [this] { tapCancel(); }, this));
    m_ok = barButton(QStringLiteral("button_ok"), true, [this] { tapOk(); }, this);
    bar->addWidget(m_ok);
    auto* barBox = new QWidget(this);
    barBox->setFixedHeight(px(80));
    barBox->setLayout(bar);
    column->addWidget(barBox);

    // A changed list may hold other elements, so their watches are renewed before the preview is
    // drawn.
    m_listWatch = m_s.list->watch([this](const EditAllRibbonState&) {
        watchElements();
        refreshPreview();
    });
    m_dataWatch = m_s.data->watch([this, bar](const ExcelRibbonModel&) {
        // The title carries the count of chosen rows.
        AppButton* fresh = barButton(selectDataTitle(), false, [this] { tapSelectData(); }, this);
        // replaceWidget hands back the old layout item, which the caller owns and must delete; the
        // button itself is not deleted with it.
        delete bar->replaceWidget(m_selectData, fresh);
        // Deleted later rather than at once, so a button still handling an event is not destroyed
        // under it.
        m_selectData->deleteLater();
        m_selectData = fresh;
        refreshPreview();
    });
    // Done once by hand, so the elements are watched and a picture is there before the first
    // change.
    watchElements();
    refreshPreview();
}

ExcelBindDataWidget::~ExcelBindDataWidget()
{
    // The watches go first, or disposing of the list and document below could call refreshPreview
    // on a view that is being torn down. The board goes before the document and the zoom entry it
    // was built on.
    m_elementWatches.clear();
    m_listWatch.reset();
    m_dataWatch.reset();
    m_board.reset();
    m_s.list->dispose();
    m_s.document->updateAppointedLT();
    m_s.document->dispose();
    editorBoardZoomProvider().remove(m_zoomKey);
}

QString ExcelBindDataWidget::selectDataTitle()
{
    const ExcelRibbonModel state = m_s.data->getLastState();
    const auto sheet = ExcelRibbonModelEX::getExcelSelectSheetModel(state);
    // A sheet of 10 rows with column names counts 9, so with all of them chosen the title ends in
    // "9/9". An empty sheet would give -1 and is shown as 0, like a missing one.
    const qsizetype rows = sheet ? sheet->cells.size() - (state.firstRowSelected ? 1 : 0) : 0;
    return kitText(QStringLiteral("selectData")) + QStringLiteral(" ") + QString::number(state.seletedIndexs.size())
           + QStringLiteral("/") + QString::number(std::max<qsizetype>(0, rows));
}

void ExcelBindDataWidget::watchElements()
{
    // A restack or a refill changes the elements' own holders, not the list.
    m_elementWatches.clear();
    // The old watches were dropped above, so elements that have left the list no longer cause a
    // redraw.
    for (const auto& view : m_s.list->getLastState()) {
        m_elementWatches.push_back(view->localtionViewModel()->watch([this](const EditRibbonLocationModel&) { refreshPreview(); }));
        m_elementWatches.push_back(view->ribbonViewModel->watchModel([this] { refreshPreview(); }));
    }
}

void ExcelBindDataWidget::refreshPreview()
{
    // Building the views may fit their frames: that is drawn by this pass.
    if (m_refreshing)
        return;
    // The flag is put back on each way out, including the early return for an empty picture.
    const QScopedValueRollback guard(m_refreshing, true);
    QList<std::shared_ptr<const LabelBoardElement>> drawn;
    for (const auto& view : m_s.list->getLastState()) {
        // Each view is built before the capture, since building may change its frame and the
        // picture has to show the final one.
        view->build(m_s.document.get());
        drawn.append(std::make_shared<RibbonBoardElement>(view));
    }
    m_board->setElements(std::move(drawn));
    const QImage picture = m_board->capture(1, LabelBoardPainter::Mode::Preview, true);
    // Without a picture the label keeps the one it showed before.
    if (picture.isNull())
        return;
    // The picture fits into 340 by 445 design units, and centring leaves a margin of at least 10
    // on each side.
    const QSize box = m_preview->size() - QSize(px(20), px(20));
    m_preview->setPixmap(QPixmap::fromImage(picture.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

QPixmap ExcelBindDataWidget::previewPicture() const
{
    return m_preview->pixmap();
}

void ExcelBindDataWidget::tapOk()
{
    // At least one element must be bound; otherwise the dialog stays open with a toast.
    if (!EditAllRibbonExcel::checkHasAnyRibbonBindExcel(*m_s.list)) {
        showToastLocalize(QStringLiteral("selectBindData"));
        return;
    }
    const ExcelRibbonModel source = m_s.data->getLastState();
    // The final data source goes into the list first, so the models read on the next line are
    // taken after that update.
    EditAllRibbonExcel::updateExcel(*m_s.list, source);
    const QList<EditRibbonBaseModel> wrappers = m_s.list->getAllRibbonModel({});
    const Complete complete = m_args.onComplete;
    // Closing destroys this view: everything the callback needs is copied first.
    if (m_args.close)
        m_args.close();
    if (complete)
        complete(source, wrappers);
}

void ExcelBindDataWidget::tapReset()
{
    // In edit mode the whole list returns to the elements saved at opening and the data holder is
    // reloaded. In the other mode only the newly added elements and the picks for them are
    // cleared.
    if (m_lists->mode() == ContentMode::edit) {
        m_s.list->deleteAll();
        m_s.list->addNewRibbon(m_saved, false, false, m_s.document->getLabelBgRect());
        m_s.data->reload();
        return;
    }
    EditAllRibbonExcel::clearNewAddExcelRibbon(*m_s.list);
    m_s.add->reset();
}

void ExcelBindDataWidget::tapSelectData()
{
    OverlayService* overlay = overlayService();
    if (!overlay)
        return;
    // The close callback is made before the dialog has a tag. Both share this string, which
    // showDialog's result fills in afterwards.
    auto tag = std::make_shared<QString>();
    std::weak_ptr<ExcelBindDataViewModel> data = m_s.data;
    ExcelDataImportWidget::Args args;
    // Only the chosen rows are taken over from the import view; whatever else it changed in its
    // copy is dropped. The weak reference covers a binding dialog that closed in the meantime.
    args.onConfirm = [data](const ExcelRibbonModel& chosen) {
        if (const auto holder = data.lock())
            holder->updateSelectIndex(chosen.seletedIndexs);
    };
    args.onPrevious = [] {};
    args.excelRibbonModel = m_s.data->getLastState();
    args.close = [tag] { dismissDialog(*tag); };
    auto* content = new ExcelDataImportWidget(std::move(args));
    DialogOptions options;
    // A click beside the dialog does not close it, so a choice under way is not lost by accident.
    options.clickMaskDismiss = false;
    // The frame holds the whole content on white, its buttons and switch included.
    PublicDialogArgs frame = sizedToContent(content, {.dialogBgColor = Qt::white});
    *tag = overlay->showDialog(publicDialogWidget(content, content->title(), std::move(frame)), options);
}

void ExcelBindDataWidget::tapCancel()
{
    // onComplete is not called, so the caller gets none of the changes made here.
    if (m_args.close)
        m_args.close();
}

void showExcelBindDataWidget(const TemplateModel& templateModel, const ExcelRibbonModel& source, bool isNewImport,
                             ExcelBindDataWidget::Complete onComplete)
{
    OverlayService* overlay = overlayService();
    // Without an overlay service nothing is shown and onComplete is never called.
    if (!overlay)
        return;
    // Shared with the close callback for the same reason as in tapSelectData: the tag exists only
    // once the dialog is shown.
    auto tag = std::make_shared<QString>();
    auto* content = new ExcelBindDataWidget({templateModel, isNewImport, source, std::move(onComplete), [tag] { dismissDialog(*tag); }});
    PublicDialogArgs args;
    args.bgColor = Qt::white;
    args = sizedToContent(content, std::move(args));
    DialogOptions options;
    options.clickMaskDismiss = false;
    *tag = overlay->showDialog(publicDialogWidget(content, QStringLiteral("bindData"), std::move(args)), options);
}
