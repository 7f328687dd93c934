#pragma once
// The page of received shares: a field to paste a share text into, the button that fetches
// the label its code names, and the received labels as cards, newest first, to open in the
// editor or delete.
#include "pages/edit/models/base/template_model.h"
#include "shared/state/subscription.h"

#include <QWidget>

#include <memory>

class AppButton;
class HomePublicCenterWidget;
class InputTextField;
class ShareTemplateViewModel;
class TemplateGridView;
class TextController;

class SharePage : public QWidget {
    Q_OBJECT
public:
    explicit SharePage(QWidget* parent = nullptr);
    ~SharePage() override;

    InputTextField* pasteField() const { return m_field; }
    TextController* pasteText() const { return m_text; }
    AppButton* fetchButton() const { return m_fetch; }
    // The cards shown; none while there are no received shares.
    TemplateGridView* grid() const { return m_grid; }
    QWidget* emptyBox() const { return m_empty; }

    // Fetches the share of the pasted text and keeps it.
    void fetch();
    // A tap on a card: a copy without the service id; edit: the share as stored.
    static void open(const TemplateModel& share);
    static void edit(const TemplateModel& share);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void rebuild(const QList<TemplateModel>& shares);
    int rowWidth() const;

    std::shared_ptr<ShareTemplateViewModel> m_holder;
    state::Subscription m_watch;
    HomePublicCenterWidget* m_panel = nullptr;
    TextController* m_text = nullptr;
    InputTextField* m_field = nullptr;
    AppButton* m_fetch = nullptr;
    QWidget* m_list = nullptr;
    TemplateGridView* m_grid = nullptr;
    QWidget* m_empty = nullptr;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
