/*
 * Declares a category record that contains its own children, so one value holds a complete
 * subtree.
 */
#pragma once
// A node of the two-level category tree of labels and materials.
#include "pages/edit/models/base/record_support.h"

#include <QList>
#include <QString>

#include <optional>

struct CategoryModel {
    qint64 id = 0;
    QString name;
    qint64 pid = 0;
    qint64 parentId = 0;
    std::optional<QString> parentName;
    QList<CategoryModel> children;
    std::optional<QString> image;

    static ModelResult<CategoryModel> fromJson(const Json& json);
    Json toJson() const;

    // Lists each member under its JSON key; a new member must be added here as well as in fromJson
    // and toJson.
    template <int = 0>
    auto fields() const
    {
        return std::tuple{NamedField{"id", id}, NamedField{"name", name}, NamedField{"pid", pid},
            NamedField{"parentId", parentId}, NamedField{"parentName", parentName}, NamedField{"children", children},
            NamedField{"image", image}};
    }
    QV_RECORD_MEMBERS(CategoryModel)
};
