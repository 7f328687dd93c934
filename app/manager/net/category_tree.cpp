/*
 * Turns a category reply into a list, either as received or with "all" entries added for choosing
 * a whole level. Both forms give an empty list when ret is not 200.
 */
#include "manager/net/category_tree.h"

#include "env/env.h"
#include "pages/template_widget/model/category_model_req.h"

namespace category_tree {

CategoryModel allEntry()
{
    CategoryModel entry;
    entry.id = 0;
    entry.name = QStringLiteral("all_tag");
    entry.parentName = QString();
    entry.image = kIsQuorventa ? QStringLiteral("assets/icons/all_tag@2x.png") : QStringLiteral("assets/druma/icons/all_tag@2x.png");
    return entry;
}

QList<CategoryModel> plain(const QString& replyText)
{
    const CategoryModelReq reply = JsonText::take(categoryModelFromJson(replyText));
    return reply.ret == 200 ? reply.data : QList<CategoryModel>{};
}

// Categories A (id 5, children B and C) and D (no children) become: all (id 0), A with all (id 5,
// parentName A), B and C, then D. A successful reply without categories still gives the first
// entry.
QList<CategoryModel> withAllEntries(const QString& replyText)
{
    const CategoryModelReq reply = JsonText::take(categoryModelFromJson(replyText));
    if (reply.ret != 200)
        return {};
    const CategoryModel all = allEntry();
    QList<CategoryModel> tree{all};
    for (const CategoryModel& category : reply.data) {
        if (category.children.isEmpty()) {
            tree.append(category);
            continue;
        }
        CategoryModel withAll = category;
        CategoryModel parentAll = all;
        parentAll.id = category.id;
        parentAll.parentName = category.name;
        withAll.children = QList<CategoryModel>{parentAll} + category.children;
        tree.append(withAll);
    }
    return tree;
}

} // namespace category_tree
