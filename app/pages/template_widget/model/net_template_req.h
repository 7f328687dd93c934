/*
 * Declares the outer reply record; the rows and counts sit one level down, in `data`.
 */
#pragma once
// A paged label list reply of the service.
#include "pages/edit/models/base/record_support.h"
#include "pages/template_widget/model/net_template_req_data.h"

#include <QList>
#include <QString>

#include <optional>

struct NetTemplateReq {
    qint64 ret = 0;
    QString msg;
    NetTemplateReqData data;

    static ModelResult<NetTemplateReq> fromJson(const Json& json);
    Json toJson() const;

    // Keeps the member-to-key list in step with the JSON functions.
    template <int = 0>
    auto fields() const
    {
        return std::tuple{NamedField{"ret", ret}, NamedField{"msg", msg}, NamedField{"data", data}};
    }
    QV_RECORD_MEMBERS(NetTemplateReq)
};

ModelResult<NetTemplateReq> netTemplateReqFromJson(const QString& text);
