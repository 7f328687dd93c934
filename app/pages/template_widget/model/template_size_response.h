/*
 * Wraps the list of sizes with the reply's message and return code. Both readers give a
 * ModelResult, so a failed read is told apart from an empty list.
 */
#pragma once
// The size-category reply of the service.
#include "pages/edit/models/base/record_support.h"
#include "pages/template_widget/model/template_size_model.h"

#include <QList>
#include <QString>

#include <optional>

struct TemplateSizeResponse {
    QList<TemplateSizeModel> data;
    QString msg;
    qint64 ret = 0;

    static ModelResult<TemplateSizeResponse> fromJson(const Json& json);
    Json toJson() const;

    template <int = 0>
    auto fields() const
    {
        return std::tuple{NamedField{"data", data}, NamedField{"msg", msg}, NamedField{"ret", ret}};
    }
    QV_RECORD_MEMBERS(TemplateSizeResponse)
};

// For a reply that is still text; fromJson takes one already parsed.
ModelResult<TemplateSizeResponse> templateSizeResponseFromJson(const QString& text);
