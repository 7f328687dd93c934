/*
 * Declares the reply record and a function that parses it straight from text.
 */
#pragma once
// The category reply of the service.
#include "pages/edit/models/base/record_support.h"
#include "pages/template_widget/model/category_model.h"

#include <QList>
#include <QString>

#include <optional>

struct CategoryModelReq {
    qint64 ret = 0;
    QString msg;
    QList<CategoryModel> data;

    static ModelResult<CategoryModelReq> fromJson(const Json& json);
    Json toJson() const;

    // Names the same three keys that fromJson and toJson use; all three places must change
    // together.
    template <int = 0>
    auto fields() const
    {
        return std::tuple{NamedField{"ret", ret}, NamedField{"msg", msg}, NamedField{"data", data}};
    }
    QV_RECORD_MEMBERS(CategoryModelReq)
};

ModelResult<CategoryModelReq> categoryModelFromJson(const QString& text);
