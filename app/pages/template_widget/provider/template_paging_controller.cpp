/*
 * Steps a paged list through request, answer and error, with the state itself deciding whether
 * another request may start.
 */
#include "pages/template_widget/provider/template_paging_controller.h"

void TemplatePagingController::requestNextPage()
{
    const TemplatePagingState now = state();
    if (now.loading || !now.nextPageKey || now.error || !onPageRequest)
        return;
    TemplatePagingState next = now;
    next.loading = true;
    // Set before the callback runs, so an answer given at once inside it is not overwritten by the
    // loading state.
    setState(next);
    onPageRequest(*now.nextPageKey);
}

void TemplatePagingController::appendPage(const QList<TemplateModel>& items, int nextPageKey)
{
    update([&](TemplatePagingState s) {
        s.items += items;
        s.nextPageKey = nextPageKey;
        s.loading = false;
        s.error.reset();
        ++s.pages;
        return s;
    });
}

void TemplatePagingController::appendLastPage(const QList<TemplateModel>& items)
{
    update([&](TemplatePagingState s) {
        s.items += items;
        s.nextPageKey.reset();
        s.loading = false;
        s.error.reset();
        ++s.pages;
        return s;
    });
}

void TemplatePagingController::setError(const QString& error)
{
    update([&](TemplatePagingState s) {
        // The items and the key stay, but requestNextPage refuses while an error is set; refresh
        // clears it.
        s.error = error;
        s.loading = false;
        return s;
    });
}

void TemplatePagingController::refresh()
{
    // The default state has key 1 and neither loading nor error, so the request below starts at
    // page 1.
    setState({});
    requestNextPage();
}
