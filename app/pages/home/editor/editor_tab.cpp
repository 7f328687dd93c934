#include "pages/home/editor/editor_tab.h"

#include "pages/edit/dialog/print_panel_dialog/print_template_dialog4.h"
#include "pages/edit/editor_board/editor_board.h"
#include "pages/edit/editor_board/editor_board_commands.h"
#include "pages/edit/editor_board_tool_widget/editor_page.h"
#include "pages/edit/provider/edit_all_ribbon.h"
#include "pages/edit/top_tool/editor_board_actions.h"
#include "pages/edit/top_tool/editor_top_tool_bar.h"
#include "pages/template_widget/dialog/show_new_custom_label_dialog.h"
#include "pages/template_widget/dialog/system_label_dialog.h"

#include <QVBoxLayout>

namespace {

LayerCommand layer(void (EditAllRibbon::*command)(const QList<int>&))
{
    return [command](EditAllRibbon& list, const QList<int>& tags) { (list.*command)(tags); };
}

// The layer bar runs the element list's own commands.
EditorBoardToolServices toolServices()
{
    EditorBoardToolServices services;
    services.layer = {
        layer(&EditAllRibbon::moveToLeft),
        layer(&EditAllRibbon::moveToHorizontalCenter),
        layer(&EditAllRibbon::moveToRight),
        layer(&EditAllRibbon::moveToTop),
        layer(&EditAllRibbon::moveToVerticalCenter),
        layer(&EditAllRibbon::moveToBottom),
        [](EditAllRibbon& list, const QList<int>& tags) { list.horizontalDivideLayer(tags); },
        [](EditAllRibbon& list, const QList<int>& tags) { list.verticalDivideLayer(tags); },
        layer(&EditAllRibbon::moveLayerTop),
        layer(&EditAllRibbon::moveLayerBottom),
        layer(&EditAllRibbon::moveLayerUp),
        layer(&EditAllRibbon::moveLayerDown),
    };
    return services;
}

} // namespace

EditorTab::EditorTab(std::shared_ptr<EditorBoardModel> model, EditAllEditorBoardViewModel& workspace, QWidget* parent)
    : QWidget(parent)
    , m_page(new EditorPage(std::move(model), toolServices(), PropertyPanels::standard(), this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_page);

    EditorBoard& board = *m_page->board();
    EditorBoardServices services;
    services.workspace = &workspace;
    services.printPanel = printTemplateDialog4Frame;
    services.newLabel = showNewSystemLabelDialog;
    services.labelSettings = showLabelSettingsDialog;
    services.mirrorRibbon = [](EditAllRibbon& list, const QList<int>& tags, std::function<void()> done) {
        list.mirrorRibbon(tags, std::move(done));
    };
    std::shared_ptr<EditAlignLineViewModel> guides = board.commands().guides();
    services.guidesEnabled = [guides] { return guides->isOpen; };
    services.openAlign = [guides](bool open) { guides->openAlign(open); };
    m_actions = EditorBoardActions::create(board, services);
    new EditorTopToolBar(board, m_actions);

    std::weak_ptr<EditorBoardActions> actions = m_actions;
    board.commands().saveTemplate = [actions](std::function<void()> beforeCapture, std::function<void()> afterCapture) {
        if (auto a = actions.lock())
            a->saveTemplate(std::move(afterCapture), std::move(beforeCapture));
    };
    board.commands().printTemplate = [actions] {
        if (auto a = actions.lock())
            a->printTemplate();
    };
    board.commands().showAddNewLabel = showNewSystemLabelDialog;
}

EditorBoard* EditorTab::board() const
{
    return m_page->board();
}
