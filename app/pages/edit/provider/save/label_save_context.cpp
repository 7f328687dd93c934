/*
 * Gathers the program-wide database, folders and callbacks that a label save needs into one
 * context. The reload callbacks sit in function-local statics filled by the setters. The context
 * looks them up when it is called, so a list registered after the context was built is still
 * reloaded.
 */
#include "pages/edit/provider/save/label_save_context.h"

#include "manager/database/hive_manager.h"
#include "manager/screen/layout_constants.h"
#include "tool/file/file_tool.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace {

void fetchByHttp(const QString& url, std::function<void(int, QByteArray)> done)
{
    static QNetworkAccessManager* network = new QNetworkAccessManager;
    QNetworkRequest request{QUrl(url)};
    // A transfer that stalls for 30 seconds is aborted; that too ends in `finished`, so `done`
    // still hears of it.
    request.setTransferTimeout(30'000);
    QNetworkReply* reply = network->get(request);
    QObject::connect(reply, &QNetworkReply::finished, reply, [reply, done = std::move(done)] {
        // Without an HTTP answer the attribute is an invalid variant, which toInt() turns into 0.
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        // A failed request, a 404 included, passes its status on with an empty body.
        const QByteArray body = reply->error() == QNetworkReply::NoError ? reply->readAll() : QByteArray();
        reply->deleteLater();
        done(status, body);
    });
}

std::function<void()>& localLabelsReload()
{
    static std::function<void()> reload;
    return reload;
}

std::function<void()>& printHistoryReload()
{
    static std::function<void()> reload;
    return reload;
}

} // namespace

QString saveJournalPath()
{
    const QString data = fileTool().appDataSaveDirectoryPath();
    // An empty folder must stay empty: appending to it would name a file in the file system's
    // root.
    return data.isEmpty() ? QString() : data + QStringLiteral("/saveJournal.json");
}

void setLocalLabelsReload(std::function<void()> reload) { localLabelsReload() = std::move(reload); }
void setPrintHistoryReload(std::function<void()> reload) { printHistoryReload() = std::move(reload); }

LabelSaveContext defaultLabelSaveContext()
{
    LabelSaveContext context;
    context.db = &hiveDB();
    context.localRoot = fileTool().templateDirPath();
    context.historyRoot = fileTool().templateHistoryDirPath();
    context.saveJournal = saveJournalPath();
    context.cornerRadius = kLabelRadius();
    context.fetchPreview = fetchByHttp;
    context.reloadLocal = [] {
        if (localLabelsReload())
            localLabelsReload()();
    };
    context.reloadHistory = [] {
        if (printHistoryReload())
            printHistoryReload()();
    };
    return context;
}
