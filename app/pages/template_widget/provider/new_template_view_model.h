#pragma once
// The state behind the new-label dialog and the paper picker: the chosen printer model and
// type tab, and the paged papers of that tab, with the custom entry in front of "Recent" and of
// the first page of "All Sizes"; and the recent papers kept for each printer model.
#include "pages/template_widget/provider/new_size_model.h"
#include "pages/template_widget/provider/template_paging_controller.h"
#include "shared/state/family.h"

#include <QList>

#include <functional>
#include <memory>

class NewTemplateViewModel : public state::Holder<NewSizeModel> {
public:
    static constexpr int kPageSize = 40;
    // The name of the custom entry, by which the grid knows it.
    static QString customName() { return QStringLiteral("custom"); }

    explicit NewTemplateViewModel(bool isOnlyUsePapercode);

    bool isOnlyUsePapercode() const { return m_isOnlyUsePapercode; }
    const std::shared_ptr<TemplatePagingController>& pagingController() const { return m_paging; }
    QString dev() { return state().printName; }

    void loadNextPage(int pageKey);
    // One page of papers for the state of the moment; an error text when the reply was unreadable.
    void loadData(int pageNo, std::function<void(std::optional<QList<TemplateModel>> page, QString error)> done);
    void refresh();
    void updateDev(const QString& deviceName);
    void updateTypeId(std::optional<qint64> typeId, int index);
    // Whether a recent paper was kept for the model (none: the selected printer model).
    bool checkHasLastUse(std::optional<QString> deviceName = std::nullopt);
    void addToLastUse(const TemplateModel& model);

    static TemplateModel customEntry();

protected:
    NewSizeModel build() override;

private:
    bool m_isOnlyUsePapercode;
    int m_page = 1;
    int m_generation = 0;
    std::shared_ptr<TemplatePagingController> m_paging = std::make_shared<TemplatePagingController>();
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

// One holder per flag (false: the new-label dialog, true: the paper picker), released when
// its dialog closes.
state::Family<bool, NewTemplateViewModel>& newTemplateViewModelProvider();
