/*
 * Hands each call of the tab strip to the shared workspace and keeps no copy of its state. In the
 * other direction, the constructor gives the workspace two hooks into the home page.
 */
#include "pages/home/editor/workspace_label_tabs.h"

#include "pages/home/provider/home_editor_board_switch_view_model.h"
#include "pages/home/provider/home_size_notifier.h"

WorkspaceLabelTabs::WorkspaceLabelTabs(std::shared_ptr<EditAllEditorBoardViewModel> workspace)
    : m_workspace(std::move(workspace))
{
    // The hooks capture nothing and read the providers at call time, so they give the current
    // values and don't depend on this object's lifetime.
    m_workspace->homeSize = [] { return homeSizeProvider().read()->size(); };
    m_workspace->showHome = [](bool home) { homeEditorBoardSwitchViewModelProvider().read()->showHome(home); };
}

QString WorkspaceLabelTabs::currentLabelId() { return m_workspace->state(); }

state::Subscription WorkspaceLabelTabs::watchCurrentLabel(std::function<void(const QString&)> watcher)
{
    return m_workspace->watch(std::move(watcher));
}

std::vector<OpenLabelTab> WorkspaceLabelTabs::openLabels()
{
    std::vector<OpenLabelTab> tabs;
    // Tabs keep the workspace's order; with no open document the list is empty.
    for (const TemplateModel& document : m_workspace->getAllEditorModel())
        tabs.push_back({document.name, document.localUUID});
    return tabs;
}

void WorkspaceLabelTabs::showEditor(const QString& localUUID) { m_workspace->tapShowEditor(localUUID); }

void WorkspaceLabelTabs::closeLabel(const QString& localUUID, int index)
{
    m_workspace->closeEditoBoard(localUUID, index, false);
}
