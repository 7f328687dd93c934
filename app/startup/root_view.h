#pragma once
// The root view: fills the host's view with the app's only page, the home shell, in the
// chosen language, joined to the open-label workspace.
#include <QWidget>

#include <memory>

class WorkspaceLabelTabs;

class MyApp : public QWidget {
public:
    explicit MyApp(QWidget* parent);
    ~MyApp() override;

private:
    std::unique_ptr<WorkspaceLabelTabs> m_labelTabs;
};
