#pragma once
// The new-label panel: the printer model, its label types and a grid of its papers headed by
// the custom entry. In the new-label dialog a chosen paper opens as a new label; in the paper
// picker it is handed back to the caller.
#include "pages/edit/models/base/template_model.h"
#include "shared/state/subscription.h"

#include <QList>
#include <QWidget>

#include <functional>
#include <memory>

inline constexpr const char* kNewSystemLabelDialogTag = "showNewSystemLabelDialog";
inline constexpr const char* kPaperCodeSelectDialogTag = "showNewSystemLabelDialogPapercode";

class DoubleTap;
class NewTemplateViewModel;
class QVBoxLayout;
class TemplateGridView;

class SystemLabel : public QWidget {
    Q_OBJECT
public:
    explicit SystemLabel(bool isOnlyUsePapercode = false, std::function<void(const TemplateModel&)> onBackPapercode = {},
                         QWidget* parent = nullptr);
    ~SystemLabel() override;

    // The first card is the custom entry in "Recent" and "All Sizes".
    QWidget* customCard() const;
    TemplateGridView* grid() const { return m_grid; }
    QWidget* typeColumn() const { return m_types; }
    // The empty or error note over the grid, when one shows.
    QWidget* gridNote() const { return m_gridNote; }
    QString printName() const;
    const std::shared_ptr<NewTemplateViewModel>& viewModel() const { return m_vm; }
    // The title a paper card shows in the current tab.
    QString cardTitle(const TemplateModel& label) const;
    // The action of a card, as its tap window ends.
    void chooseLabel(const TemplateModel& label);
    void chooseDevice(const QString& deviceName);
    void refreshDevices();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Card {
        QWidget* widget;
        TemplateModel label;
        std::unique_ptr<DoubleTap> tap;
    };
    void buildDeviceRow(QVBoxLayout* column);
    void rebuildTypes();
    void syncGrid();
    QWidget* makeCard(const TemplateModel& label);
    void openCustom();

    bool m_isOnlyUsePapercode;
    std::function<void(const TemplateModel&)> m_onBackPapercode;
    std::shared_ptr<NewTemplateViewModel> m_vm;
    QWidget* m_deviceBox = nullptr;
    QWidget* m_deviceSelector = nullptr;
    QWidget* m_types = nullptr;
    TemplateGridView* m_grid = nullptr;
    QWidget* m_gridNote = nullptr;
    std::vector<Card> m_cards;
    int m_shownPages = -1;
    QString m_typesFor;
    bool m_typesWatched = false;
    state::Subscription m_watch;
    state::Subscription m_pagingWatch;
    state::Subscription m_typesWatch;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

// Refused with a toast at five open labels; nothing while the dialog is shown already.
void showNewSystemLabelDialog();
// The paper picker of the label settings: the chosen paper goes to `onBack`.
void showPaperCodeSelect(std::function<void(const TemplateModel&)> onBack);
