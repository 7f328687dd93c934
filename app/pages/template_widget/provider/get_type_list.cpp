/*
 * Requests a printer model's label types and publishes them as state, with two fixed entries in
 * front. The state goes from loading to either a list or an error message.
 */
#include "pages/template_widget/provider/get_type_list.h"

#include "manager/net/net_service.h"
#include "manager/net/net_service_label.h"

TypeListState TypeListViewModel::build()
{
    onDispose([alive = m_alive] { *alive = false; });
    std::weak_ptr<bool> alive = m_alive;
    NetServiceUser::getTypeList(netSerice(), m_printName, [this, alive](ModelResult<QList<LabelTypeModel>> got) {
        // The reply may come after the view model is gone or disposed, so the flag is tested
        // before this is touched.
        if (alive.expired() || !*alive.lock())
            return;
        TypeListState next;
        next.loading = false;
        if (!got.ok()) {
            next.error = got.error().message;
            setState(next);
            return;
        }
        next.types = got.value();
        // Both inserts go to the front, so the second one leads: lastUse, allSize, then the
        // service's types.
        next.types.insert(0, LabelTypeModel{0, QStringLiteral("allSize"), true});
        next.types.insert(0, LabelTypeModel{0, QStringLiteral("lastUse"), false});
        setState(next);
    });
    return {};
}

state::Family<QString, TypeListViewModel>& getTypeListProvider()
{
    static state::Family<QString, TypeListViewModel> family(
        [](const QString& printName) { return std::make_shared<TypeListViewModel>(printName); });
    return family;
}
