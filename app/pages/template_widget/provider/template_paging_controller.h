#pragma once
// The pages of a paged label list: the items so far, whether the last page has come, the error
// of the last request, and the request of the next page when the grid nears its end.
#include "pages/edit/models/base/template_model.h"
#include "shared/state/holder.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

struct TemplatePagingState {
    QList<TemplateModel> items;
    std::optional<int> nextPageKey = 1;  // none: the last page has come
    std::optional<QString> error;
    bool loading = false;
    // Pages delivered since the last refresh.
    int pages = 0;

    bool operator==(const TemplatePagingState&) const = default;
};

class TemplatePagingController : public state::Holder<TemplatePagingState> {
public:
    // Asked for the page of the key; it answers with appendPage, appendLastPage or setError.
    std::function<void(int pageKey)> onPageRequest;

    // The grid nears its end: the next page, unless one is loading or the last has come.
    void requestNextPage();
    void appendPage(const QList<TemplateModel>& items, int nextPageKey);
    void appendLastPage(const QList<TemplateModel>& items);
    void setError(const QString& error);
    // Drops the items and asks for the first page again.
    void refresh();

protected:
    TemplatePagingState build() override { return {}; }
};
