/*
 * Holds one page of label rows together with the counts that came with it. A new member has to be
 * added to fields() as well, since that list is written by hand.
 */
#pragma once
// The paged payload of a label list reply.
#include "pages/edit/models/base/record_support.h"
#include "pages/template_widget/model/template_details.h"

#include <QList>
#include <QString>

#include <optional>

struct NetTemplateReqData {
    qint64 total = 0;
    QList<TemplateDetails> rows;
    qint64 pageCount = 0;

    static ModelResult<NetTemplateReqData> fromJson(const Json& json);
    Json toJson() const;

    template <int = 0>
    auto fields() const
    {
        return std::tuple{NamedField{"total", total}, NamedField{"rows", rows}, NamedField{"pageCount", pageCount}};
    }
    QV_RECORD_MEMBERS(NetTemplateReqData)
};
