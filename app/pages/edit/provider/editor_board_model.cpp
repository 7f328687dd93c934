/*
 * Sets up the holders behind one label tab and takes them down again. The document holder comes
 * first, because the label rectangle it computes is part of the element list's key; position and
 * zoom then start from the label's size. Selection and data row are keyed by the document's
 * localUUID, position and zoom by fresh UUIDs. The other keys are stored, since invalidate needs
 * the same ones to remove the holders.
 */
#include "pages/edit/provider/editor_board_model.h"

#include "pages/edit/provider/excel/stored_spreadsheet.h"

#include <algorithm>

EditorBoardModel::EditorBoardModel(QSizeF homeSize_, std::optional<ExcelRibbonModel> excel, TemplateModel document,
                                   std::optional<LabelEntries> read)
    : homeSize(homeSize_)
    , excelRibbonModel(std::move(excel))
    , m_templateModel(std::move(document))
{
    templateViewModelProvider = editTemplateViewModelProvider().read(m_templateModel);
    const QRectF labelRect = templateViewModelProvider->getLabelBgRect();
    LabelEntries entries = read ? std::move(*read) : decodeLabelEntries(m_templateModel.ribbonData);
    if (excelRibbonModel) {
        // The stored spreadsheet element takes the loaded sheets and moves to the end: the
        // records no longer match the wrappers, and the first build reads them.
        if (std::any_of(entries.wrappers.cbegin(), entries.wrappers.cend(),
                        [](const EditRibbonBaseModel& w) { return w.type == int(RibbonType::excel); }))
            entries.records.clear();
        excelRibbonModel = mergeStoredSpreadsheet(entries.wrappers, *excelRibbonModel);
    }
    m_allRibbonKey = {m_templateModel.localUUID, std::make_shared<const QList<EditRibbonBaseModel>>(std::move(entries.wrappers)),
                      labelRect, m_templateModel.bgColorImgStr};
    allRibbonProvider = editAllRibbonProvider().read(m_allRibbonKey);
    allRibbonProvider->keepUnreadable(std::move(entries.unreadable));
    allRibbonProvider->takeOpeningRecords(std::move(entries.records));
    std::weak_ptr<EditTemplateViewModel> weakDocument = templateViewModelProvider;
    // Holds the document weakly, so these callbacks do not keep it alive: once it is gone the
    // getter gives null and the setter does nothing.
    allRibbonProvider->templateViewModelGetter = [weakDocument] { return weakDocument.lock(); };
    allRibbonProvider->bgColorImgStrSetter = [weakDocument](const QString& bg) {
        if (auto document = weakDocument.lock())
            document->updatBgColorImgStr(bg);
    };
    // Starting values only, from the home area and the smallest window: the canvas fits and
    // centres the label on the size it is laid out at, before anything is drawn.
    const double side = templateViewModelProvider->getLabelBoradExpansionUISize().width();
    // With a home width of 1000 and a side of 600, x starts at 200.
    m_positionKey = {RecordSupport::newUUID(), (homeSize.width() - side) / 2, (homeSize.height() - side) / 2};
    boardPisitionProvider = editBoardPisitionProvider().read(m_positionKey);
    // The watcher does nothing but keep the holder, which goes when nobody watches it.
    m_positionWatch = boardPisitionProvider->watch([](const BoardLTModel&) {});
    m_zoomKey = {RecordSupport::newUUID(), templateViewModelProvider->getLabelScaleZoomInBoard().scale};
    boardZoomProvider = editorBoardZoomProvider().read(m_zoomKey);
    tapRibbonProvider = editTapRibbonViewModelProvider().read(m_templateModel.localUUID);
    excelIndexProvider = excelRowIndexVMProvider().read(m_templateModel.localUUID);
    m_rowWatch = excelIndexProvider->watch([](const ExcelRowIndexModel&) {});
}

EditorBoardModel::~EditorBoardModel()
{
    invalidate();
}

void EditorBoardModel::invalidate()
{
    // The destructor calls this again after an explicit call; a second removal could take the
    // holders of a tab that has since opened the same document under equal keys.
    if (m_invalidated)
        return;
    m_invalidated = true;
    // Removed under the document as opened, not as edited, because that is the key it was read
    // with.
    editTemplateViewModelProvider().remove(m_templateModel);
    editAllRibbonProvider().remove(m_allRibbonKey);
    m_positionWatch.reset();
    editBoardPisitionProvider().remove(m_positionKey);
    editorBoardZoomProvider().remove(m_zoomKey);
    editTapRibbonViewModelProvider().remove(m_templateModel.localUUID);
}
