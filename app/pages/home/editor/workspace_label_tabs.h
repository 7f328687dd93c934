#pragma once
// The tab strip's view of the open-label workspace, and the workspace's view of the home shell:
// the home area's size for new boards and the home/editor switch when the last label closes.
#include "pages/edit/provider/edit_all_editor_board_view_model.h"
#include "pages/home/provider/label_tabs_source.h"

#include <memory>

class WorkspaceLabelTabs : public LabelTabsSource {
public:
    explicit WorkspaceLabelTabs(std::shared_ptr<EditAllEditorBoardViewModel> workspace);

    QString currentLabelId() override;
    state::Subscription watchCurrentLabel(std::function<void(const QString&)> watcher) override;
    std::vector<OpenLabelTab> openLabels() override;
    void showEditor(const QString& localUUID) override;
    // Asks the save question first (the workspace's save check may stop the close).
    void closeLabel(const QString& localUUID, int index) override;

private:
    std::shared_ptr<EditAllEditorBoardViewModel> m_workspace;
};
