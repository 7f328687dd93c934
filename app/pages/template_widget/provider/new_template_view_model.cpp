/*
 * Drives a paged catalogue of papers for one printer model. The paging controller asks for a page
 * through the handler set in build, loadNextPage passes the request to loadData, and the answer
 * goes back into the controller. loadData reads the tab from the state: tab 0 is answered from the
 * local database before the call returns, the other tabs by the service later. updateDev and
 * updateTypeId store the new choice first and then refresh, so the pages that follow are read for
 * it. m_generation rises with each request and each refresh, and an answer carrying an older
 * number is dropped.
 */
#include "pages/template_widget/provider/new_template_view_model.h"

#include "common/log/llog.h"
#include "manager/database/hive_manager.h"
#include "manager/net/net_service.h"
#include "manager/net/net_service_label.h"
#include "pages/home/provider/select_printer_view_model.h"
#include "pages/template_widget/provider/label_model_convert.h"

#include <algorithm>

NewTemplateViewModel::NewTemplateViewModel(bool isOnlyUsePapercode)
    : m_isOnlyUsePapercode(isOnlyUsePapercode)
{
    // The dispose handler holds its own share of the flag, so the flag can outlive disposal.
    // Waiting callbacks therefore test its value as well as whether it has expired.
    onDispose([alive = m_alive] { *alive = false; });
}

NewSizeModel NewTemplateViewModel::build()
{
    NewSizeModel first;
    first.printName = selectPrinterViewModelProvider().read()->getState().deviceName;
    std::weak_ptr<bool> alive = m_alive;
    // The controller is shared with the view and may outlast this holder, so the handler checks
    // the flag before it touches the holder.
    m_paging->onPageRequest = [this, alive](int key) {
        if (!alive.expired() && *alive.lock())
            loadNextPage(key);
    };
    // Opens on "Recent" when a kept paper fits the model, else on "All Sizes", so the first tab
    // shown is not one with just the custom entry.
    first.typeIndex = checkHasLastUse(first.printName) ? 0 : 1;
    return first;
}

// Both sides are 0 because the size is still to be chosen; the entry is recognised by its name,
// not by its size.
TemplateModel NewTemplateViewModel::customEntry()
{
    TemplateModel custom = makeTemplateModel();
    custom.name = customName();
    custom.width = 0;
    custom.height = 0;
    return custom;
}

// The controller's key is ignored and m_page decides. It advances after a successful answer, so a
// request after an error asks for the same page again.
void NewTemplateViewModel::loadNextPage(int)
{
    const int page = m_page;
    std::weak_ptr<bool> alive = m_alive;
    // A refresh in between makes this answer stale.
    const std::weak_ptr<TemplatePagingController> paging = m_paging;
    // Taken before loadData because "Recent" calls back before loadData returns.
    const int generation = ++m_generation;
    loadData(page, [this, alive, paging, generation](std::optional<QList<TemplateModel>> items, QString error) {
        if (alive.expired() || !*alive.lock() || generation != m_generation)
            return;
        const auto controller = paging.lock();
        if (!items) {
            controller->setError(error);
            return;
        }
        // Advanced before the append so that it serves as the next key: a type tab's first page
        // with 40 papers is appended with key 2.
        ++m_page;
        // "Recent" is whole in one page; a service page shorter than a full one is the last.
        if (state().typeIndex == 0 || items->size() < kPageSize)
            controller->appendLastPage(*items);
        else
            controller->appendPage(*items, m_page);
    });
}

void NewTemplateViewModel::loadData(int pageNo, std::function<void(std::optional<QList<TemplateModel>>, QString)> done)
{
    const NewSizeModel now = state();
    if (now.typeIndex == 0) {
        QList<TemplateModel> recent = hiveDB().lastOpenLabels().getAllLastOpenLabelModel();
        // Compares the times as text, latest first; papers with equal times keep their stored
        // order.
        std::stable_sort(recent.begin(), recent.end(),
                         [](const TemplateModel& a, const TemplateModel& b) { return a.createTime > b.createTime; });
        // The model name is looked for inside the paper's device text, so a paper that lists
        // several models is kept for each of them. An empty name matches every paper.
        recent.erase(std::remove_if(recent.begin(), recent.end(),
                                    [&](const TemplateModel& m) { return !m.device.contains(now.printName); }),
                     recent.end());
        recent.prepend(customEntry());
        done(recent, {});
        return;
    }
    // The id stays empty on "All Sizes" even if the state still holds one from an earlier tab, as
    // updateDev does not clear it.
    std::optional<qint64> typeId;
    if (now.typeIndex >= 2)
        typeId = now.typeId;
    const bool allSizes = now.typeIndex == 1;
    NetServiceUser::getLabelList(netSerice(), now.printName, pageNo, typeId,
                                 [done, allSizes, pageNo](ModelResult<QList<LabelModel>> got) {
                                     if (!got.ok()) {
                                         done(std::nullopt, got.error().message);
                                         return;
                                     }
                                     QList<TemplateModel> page = corverLabelModelToTemplateModel(got.value());
                                     // The tab and page number were captured at the request, so a
                                     // change of tab meanwhile cannot alter where the custom entry
                                     // goes.
                                     if (allSizes && pageNo == 1)
                                         page.prepend(customEntry());
                                     done(page, {});
                                 });
}

void NewTemplateViewModel::refresh()
{
    // The page number goes back and the generation rises before the controller is told, since its
    // refresh may lead straight to a new request.
    m_page = 1;
    ++m_generation;
    m_paging->refresh();
}

void NewTemplateViewModel::updateDev(const QString& deviceName)
{
    setState(state().copyWith(checkHasLastUse(deviceName) ? 0 : 1, std::nullopt, deviceName));
    refresh();
}

void NewTemplateViewModel::updateTypeId(std::optional<qint64> typeId, int index)
{
    // An empty typeId still counts as given in copyWith, so it clears the stored id rather than
    // keeping it.
    setState(state().copyWith(index, typeId));
    refresh();
}

bool NewTemplateViewModel::checkHasLastUse(std::optional<QString> deviceName)
{
    const QString name = deviceName ? *deviceName : selectPrinterViewModelProvider().read()->getState().deviceName;
    const QList<TemplateModel> recent = hiveDB().lastOpenLabels().getAllLastOpenLabelModel();
    return std::any_of(recent.begin(), recent.end(), [&](const TemplateModel& m) { return m.device.contains(name); });
}

// Works on a copy, so the caller's model keeps its localUUID while the stored paper has none. A
// failed write is logged and not reported to the caller.
void NewTemplateViewModel::addToLastUse(const TemplateModel& model)
{
    TemplateModel kept = model;
    kept.localUUID.clear();
    if (!hiveDB().lastOpenLabels().addLastOpenLabelModel(kept))
        llog().w(QStringLiteral("recent paper not stored"));
}

state::Family<bool, NewTemplateViewModel>& newTemplateViewModelProvider()
{
    static state::Family<bool, NewTemplateViewModel> family(
        [](const bool& flag) { return std::make_shared<NewTemplateViewModel>(flag); });
    return family;
}
