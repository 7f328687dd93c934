/*
 * Maps each context menu entry to a number and to the text that titles it.
 */
#include "pages/template_widget/model/template_cell_menu_type.h"

namespace TemplateCellMenuTypeEx {

// The enumerators count from 0, so share gives 1 and makeSystem gives 10. Reordering the enum
// changes these numbers.
int value(TemplateCellMenuType type) { return int(type) + 1; }

QString textKey(TemplateCellMenuType type)
{
    // There is no default branch, so a compiler can warn when a new entry has no case; a value
    // outside the enum gets the empty string below.
    switch (type) {
    case TemplateCellMenuType::share: return QStringLiteral("templateCellMenuType_share");
    case TemplateCellMenuType::upload: return QStringLiteral("templateCellMenuType_upload");
    case TemplateCellMenuType::delete_: return QStringLiteral("templateCellMenuType_delete");
    case TemplateCellMenuType::copy: return QStringLiteral("templateCellMenuType_copy");
    case TemplateCellMenuType::rename: return QStringLiteral("templateCellMenuType_rename");
    case TemplateCellMenuType::uploadMulti: return QStringLiteral("templateCellMenuType_uploadMulti");
    case TemplateCellMenuType::print: return QStringLiteral("templateCellMenuType_print");
    case TemplateCellMenuType::edit: return QStringLiteral("templateCellMenuType_edit");
    case TemplateCellMenuType::downAsLocal: return QStringLiteral("templateCellMenuType_down");
    case TemplateCellMenuType::makeSystem: return QStringLiteral("生成系统模板");
    }
    return {};
}

} // namespace TemplateCellMenuTypeEx
