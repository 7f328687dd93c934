/*
 * Asks the service for one page of labels, narrowed by the current filter and category, and
 * completes the rows before passing them on.
 */
#include "pages/template_widget/provider/template_net_data_view_model.h"

#include "manager/net/net_service_template.h"

void TemplateNetDataViewModel::setTypeId(qint64 typeId)
{
    m_typeId = typeId;
    reloadData();
}

void TemplateNetDataViewModel::loadData(int page, NetDone<QList<TemplateDetails>> done)
{
    const TemplateLibraryContext& ctx = context();
    const QString device = ctx.selectDeviceName();
    const QStringList sizes = ctx.filter->lastFilter().sizeList;
    // No sizes chosen is sent as nullopt, not as an empty list.
    NetServiceTemplate::getNetTemplate(*ctx.net, device, page, ctx.filter->currentSearchName(),
                                       sizes.isEmpty() ? std::nullopt : std::optional<QStringList>(sizes), m_typeId,
                                       [done, device](ModelResult<QList<TemplateDetails>> rows) {
        if (!rows)
            return done(std::move(rows));
        QList<TemplateDetails> filled = *rows;
        for (TemplateDetails& row : filled) {
            // The device is the one captured at the request, so a printer change during the wait
            // does not alter what the rows get.
            if (row.device.isEmpty())
                row.device = device;
        }
        done(std::move(filled));
    });
}
