#pragma once
// The category trees of labels and materials with the "all" entries the pickers offer first.
#include "pages/template_widget/model/category_model.h"

namespace category_tree {

// The "all" entry: id 0, the message key "all_tag" and the brand's icon.
CategoryModel allEntry();
// The tree of a category reply with the "all" entries; empty unless ret is 200. Raises on a
// reply that does not fit.
QList<CategoryModel> withAllEntries(const QString& replyText);
// The categories of a reply as they are; empty unless ret is 200.
QList<CategoryModel> plain(const QString& replyText);

} // namespace category_tree
