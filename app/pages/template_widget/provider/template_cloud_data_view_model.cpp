/*
 * Supplies the cloud pages for the paging base class and offers two calls that delete or rename a
 * cloud label. The device and user are read when a page is asked for and travel with the request,
 * so its rows are completed with those values even if the selection changes meanwhile.
 */
#include "pages/template_widget/provider/template_cloud_data_view_model.h"

#include "manager/net/net_service_template.h"

#include <QCoreApplication>
#include <QMetaObject>

void TemplateCloudDataViewModel::loadData(int page, NetDone<QList<TemplateDetails>> done)
{
    const TemplateLibraryContext& ctx = context();
    const UserModel user = ctx.currentUser();
    // The empty page is shorter than a full one, so the base class ends the list until the next
    // reload.
    if (!user.isSignedIn() || !ctx.net) {
        // Answered later, like a reply, so the caller's state is settled first.
        QMetaObject::invokeMethod(QCoreApplication::instance(), [done] { done(QList<TemplateDetails>()); }, Qt::QueuedConnection);
        return;
    }
    const QString device = ctx.selectDeviceName();
    // Takes the confirmed sizes, not those still being chosen; with none chosen, no size list is
    // passed.
    const QStringList sizes = ctx.filter->lastFilter().sizeList;
    NetServiceTemplate::getCloudTemplate(*ctx.net, device, page, ctx.filter->currentSearchName(),
                                         sizes.isEmpty() ? std::nullopt : std::optional<QStringList>(sizes),
                                         [done, device, userId = user.id](ModelResult<QList<TemplateDetails>> rows) {
        if (!rows)
            return done(std::move(rows));
        QList<TemplateDetails> filled = *rows;
        for (TemplateDetails& row : filled) {
            // A row without a device would fail the device test of the filter that runs next.
            if (row.device.isEmpty())
                row.device = device;
            // A userId of 0 marks a system label elsewhere, so the user's own id is filled in.
            if (row.userId == 0)
                row.userId = userId;
        }
        done(std::move(filled));
    });
}

// A failed request and an answer other than 1 both give false.
void delMyTmpl(NetService& net, qint64 id, std::function<void(bool)> done)
{
    NetServiceTemplate::delMyTmpl(net, id, [done](ModelResult<qint64> answer) { done(answer && *answer == 1); });
}

void renameTemplateCloud(NetService& net, qint64 id, const QString& name, std::function<void(bool)> done)
{
    NetServiceTemplate::updateMyTmplName(net, id, name, [done](ModelResult<bool> answer) { done(answer && *answer); });
}
