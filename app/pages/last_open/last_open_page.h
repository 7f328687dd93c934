#pragma once
// The recently opened page of the home shell: the newest entries of the recent list as label
// cards, a refresh button, and edit, print, share and delete on each card; an entry whose
// label is gone offers to delete itself.
#include "pages/edit/models/base/template_model.h"
#include "pages/last_open/model/last_open_model.h"
#include "shared/state/subscription.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class LastOpenViewModel;
class HomePublicCenterWidget;
class TemplateGridView;

struct LastOpenPageServices {
    // The share text of a label; "" when there is none. None: sharing gives no text.
    std::function<void(const TemplateModel& label, std::function<void(const QString& text)> done)> shareText;
    // Shows a share text to the user.
    std::function<void(const QString& text)> showShareCode;
};

class LastOpenPage : public QWidget {
    Q_OBJECT
public:
    explicit LastOpenPage(LastOpenPageServices services = {}, QWidget* parent = nullptr);
    ~LastOpenPage() override;

    // The cards shown, newest first; none while the list is empty.
    TemplateGridView* grid() const { return m_grid; }
    QWidget* emptyBox() const { return m_empty; }
    QWidget* refreshButton() const { return m_refresh; }

    void edit(const LastOpenModel& entry);
    void print(const LastOpenModel& entry);
    void share(const LastOpenModel& entry);
    void remove(const LastOpenModel& entry);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void rebuild(const QList<LastOpenModel>& entries);

    LastOpenPageServices m_services;
    std::shared_ptr<LastOpenViewModel> m_holder;
    state::Subscription m_watch;
    HomePublicCenterWidget* m_panel = nullptr;
    QWidget* m_refresh = nullptr;
    QWidget* m_list = nullptr;
    TemplateGridView* m_grid = nullptr;
    QWidget* m_empty = nullptr;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

// The offer to delete an entry whose label no longer exists.
void showDeleteDialog(const std::shared_ptr<LastOpenViewModel>& holder, const LastOpenModel& entry);
