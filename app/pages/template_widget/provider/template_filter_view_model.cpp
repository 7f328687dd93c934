/*
 * Keeps a filter being edited in the published state and a confirmed copy beside it. The edit
 * methods copy the state, change the copy and publish it; updateLast confirms it and useLast goes
 * back to the confirmed one. The lists get their filter from input, which draws on both copies and
 * on the search field.
 */
#include "pages/template_widget/provider/template_filter_view_model.h"

void TemplateFilterViewModel::selectSize(const QString& size, bool existDelete)
{
    TemplateDataFilterModel next = state();
    if (next.sizeList.contains(size)) {
        // Adding a size that is already chosen changes nothing, so the list holds no duplicates.
        if (!existDelete)
            return;
        next.sizeList.removeAll(size);
    } else {
        next.sizeList.append(size);
    }
    setState(std::move(next));
}

void TemplateFilterViewModel::cleanSizeList()
{
    TemplateDataFilterModel next = state();
    next.sizeList.clear();
    setState(std::move(next));
}

void TemplateFilterViewModel::selectName(const QString& text)
{
    TemplateDataFilterModel next = state();
    next.searchName = text.toLower();
    setState(std::move(next));
}

void TemplateFilterViewModel::setSort(int sort)
{
    TemplateDataFilterModel next = state();
    next.sort = sort;
    setState(std::move(next));
}

void TemplateFilterViewModel::updateLast()
{
    // Must be stored before invalidate, because build returns this value as the new state.
    m_lastFilter = state();
    // Equal values are not published; building again from the confirmed filter tells every watcher.
    invalidate();
}

void TemplateFilterViewModel::useLast() { setState(m_lastFilter); }

void TemplateFilterViewModel::cleanAllData()
{
    // Cleared before the state is published, so watchers that read lastFilter find it empty too.
    m_lastFilter = {};
    setState({});
}

// Names the confirmed sizes, so the title does not change while sizes are still being picked.
QString TemplateFilterViewModel::title() const
{
    if (m_lastFilter.sizeList.isEmpty())
        return QStringLiteral("home_allSize");
    return m_lastFilter.sizeList.join(QStringLiteral(", "));
}

QString TemplateFilterViewModel::sortImgName() { return sortIcon(state().sort); }

// Sizes wait for confirmation, while the sort and the typed text count at once. The text comes
// from the search field, not from searchName in the state.
TemplateFilterInput TemplateFilterViewModel::input(const QString& deviceName)
{
    return {m_lastFilter.sizeList, m_searchText.toLower(), state().sort, deviceName};
}

// Any value outside 1 to 3 falls to the descending time icon, which matches order 0; sortKey does
// the same.
QString TemplateFilterViewModel::sortIcon(int sort)
{
    switch (sort) {
    case 1: return QStringLiteral("assets/icons/time_up@3x.png");
    case 2: return QStringLiteral("assets/icons/name_atoz@3x.png");
    case 3: return QStringLiteral("assets/icons/name_ztoa@3x.png");
    default: return QStringLiteral("assets/icons/time_down@3x.png");
    }
}

QString TemplateFilterViewModel::sortKey(int sort)
{
    switch (sort) {
    case 1: return QStringLiteral("sort_timeUp");
    case 2: return QStringLiteral("sort_nameAtoz");
    case 3: return QStringLiteral("sort_nameZtoa");
    default: return QStringLiteral("sort_timeDown");
    }
}

state::Single<TemplateFilterViewModel>& templateFilterViewModelProvider()
{
    static state::Single<TemplateFilterViewModel> provider([] { return std::make_shared<TemplateFilterViewModel>(); });
    return provider;
}
