#pragma once
// The one library filter: the working state (sizes being chosen in the size popup, the submitted
// search, the sort), the last confirmed filter and the text of the library's search field.
#include "pages/template_widget/model/template_data_filter_model.h"
#include "pages/template_widget/provider/template_filter.h"
#include "shared/state/family.h"

class TemplateFilterViewModel : public state::Holder<TemplateDataFilterModel> {
public:
    // Tap on a size toggles it; a picked suggestion (existDelete false) only adds it.
    void selectSize(const QString& size, bool existDelete = true);
    void cleanSizeList();
    void selectName(const QString& text);
    void setSort(int sort);
    // The working state becomes the confirmed filter; watchers are told even without a change.
    void updateLast();
    // Drops what changed since the last confirmation.
    void useLast();
    // A new printer model: everything empty but the search field's text.
    void cleanAllData();

    const TemplateDataFilterModel& lastFilter() const { return m_lastFilter; }
    QString title() const;
    QString sortImgName();
    int sort() { return state().sort; }

    // The search field's text as typed; the page keeps it in step with its field.
    QString currentSearchName() const { return m_searchText; }
    void setSearchText(const QString& text) { m_searchText = text; }

    // What every list filters by: confirmed sizes, the field's text lower-cased, the state's sort.
    TemplateFilterInput input(const QString& deviceName);

    static QString sortIcon(int sort);
    static QString sortKey(int sort);

protected:
    TemplateDataFilterModel build() override { return m_lastFilter; }

private:
    TemplateDataFilterModel m_lastFilter;
    QString m_searchText;
};

// Kept for the whole run.
state::Single<TemplateFilterViewModel>& templateFilterViewModelProvider();
