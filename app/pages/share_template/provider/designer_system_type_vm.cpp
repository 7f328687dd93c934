/*
 * Holds the chosen language and template types as one value. Each update copies the current state,
 * changes the copy and passes it to setState, so the published value is never edited in place.
 */
#include "pages/share_template/provider/designer_system_type_vm.h"

namespace designer {

QList<qint64> NewSizeModel::templateTypeIds() const
{
    QList<qint64> ids;
    for (const auto& [id, name] : templateTypeMap)
        ids.append(id);
    return ids;
}

bool NewSizeModel::contains(qint64 id) const
{
    return templateTypeIds().contains(id);
}

} // namespace designer

void DesignerSystemTypeVM::updateLang(const QString& langID, const QString& langStr)
{
    designer::NewSizeModel next = state();
    next.langID = langID;
    next.langStr = langStr;
    setState(std::move(next));
}

void DesignerSystemTypeVM::updateTemplateType(qint64 id, const QString& name)
{
    designer::NewSizeModel next = state();
    const qsizetype at = next.templateTypeIds().indexOf(id);
    // Matches by id alone: with 3 and 5 chosen, 3 again leaves 5, and 3 once more gives 5, 3. The
    // name is not compared.
    if (at >= 0)
        next.templateTypeMap.removeAt(at);
    else
        next.templateTypeMap.append({id, name});
    setState(std::move(next));
}

state::Single<DesignerSystemTypeVM>& designerSystemTypeVMProvider()
{
    static state::Single<DesignerSystemTypeVM> provider([] { return std::make_shared<DesignerSystemTypeVM>(); },
                                                        state::Lifetime::AutoDispose);
    return provider;
}
