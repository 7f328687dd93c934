/*
 * Declares the reply record with the document held by value, plus a parser from text.
 */
#pragma once
// A reply that carries one whole label document.
#include "pages/edit/models/base/record_support.h"
#include "pages/edit/models/base/template_model.h"

#include <QList>
#include <QString>

#include <optional>

struct NetTemplateInfoReq {
    TemplateModel data;
    QString msg;
    qint64 ret = 0;

    static ModelResult<NetTemplateInfoReq> fromJson(const Json& json);
    Json toJson() const;

    // The three keys here have to match those in fromJson and toJson.
    template <int = 0>
    auto fields() const
    {
        return std::tuple{NamedField{"data", data}, NamedField{"msg", msg}, NamedField{"ret", ret}};
    }
    QV_RECORD_MEMBERS(NetTemplateInfoReq)
};

ModelResult<NetTemplateInfoReq> netTemplateInfoReqFromJson(const QString& text);
