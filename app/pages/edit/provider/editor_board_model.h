#pragma once
// The state of one open label tab: the document it was opened with and the holders of the tab
// (document, element list, board position, zoom, selection, data row). The editor board view
// of the tab is built over it.
#include "pages/edit/models/ribbon/excel/excel_ribbon_model.h"
#include "pages/edit/provider/edit_all_ribbon.h"
#include "pages/edit/provider/edit_board_pisition.h"
#include "pages/edit/provider/edit_template_view_model.h"
#include "pages/edit/provider/editor_board_zoom.h"
#include "pages/edit/provider/excel_row_index_vm.h"

#include <QSizeF>

#include <functional>

#include <memory>
#include <optional>

class EditorBoardModel {
public:
    // `entries`: the document's element list as the caller has just read it (decodeLabelEntries
    // of its ribbonData), so that it is not read again.
    EditorBoardModel(QSizeF homeSize, std::optional<ExcelRibbonModel> excelRibbonModel, TemplateModel document,
                     std::optional<LabelEntries> entries = std::nullopt);
    ~EditorBoardModel();
    EditorBoardModel(const EditorBoardModel&) = delete;
    EditorBoardModel& operator=(const EditorBoardModel&) = delete;

    // The document the tab was opened with; its localUUID never changes.
    const TemplateModel& templateModel() const { return m_templateModel; }
    // A copy of the live document.
    TemplateModel getLastState() { return templateViewModelProvider->getLastState(); }
    // Drops the document, element list, position, zoom and selection holders of the tab.
    void invalidate();

    const QSizeF homeSize;
    std::optional<ExcelRibbonModel> excelRibbonModel;
    std::shared_ptr<EditTemplateViewModel> templateViewModelProvider;
    std::shared_ptr<EditAllRibbon> allRibbonProvider;
    std::shared_ptr<EditBoardPisition> boardPisitionProvider;
    std::shared_ptr<EditorBoardZoom> boardZoomProvider;
    std::shared_ptr<EditTapRibbonViewModel> tapRibbonProvider;
    std::shared_ptr<ExcelRowIndexVM> excelIndexProvider;
    // The board view's save prompt: true when it opened, and the close then waits for it.
    std::function<bool()> checkNeedSave;
    // The same prompt before the program ends: true when it opened; `settled` then hears true
    // once the tab closed (saved or not), false when the user kept it.
    std::function<bool(std::function<void(bool closed)> settled)> askBeforeClose;

private:
    TemplateModel m_templateModel;
    EditAllRibbonKey m_allRibbonKey;
    EditBoardPisitionKey m_positionKey;
    EditorBoardZoomKey m_zoomKey;
    state::Subscription m_positionWatch;
    state::Subscription m_rowWatch;
    bool m_invalidated = false;
};
