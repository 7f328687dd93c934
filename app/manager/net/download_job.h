#pragma once
// One file download with a client of its own (no base address, default headers or result
// check): checks the HTTP status, writes into a temporary file beside the target and renames
// it into place only when the whole body has arrived.
#include "manager/net/reply_watch.h"
#include "tool/file/whole_file.h"

#include <QNetworkAccessManager>
#include <QObject>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

struct DownloadOutcome {
    int status = 0;      // the HTTP status; 0 when no reply arrived
    QString error;       // empty on success
    bool ok() const { return error.isEmpty(); }
};

class DownloadJob : public QObject {
public:
    struct Options {
        ReplyWatch::Limits limits;
        bool acceptAny2xx = false;  // else only 200
        std::function<void(qint64 received, qint64 total)> progress;
        CancelToken* cancel = nullptr;  // cancelling stops the download as failed
    };

    // Starts at once; `done` runs once on the UI thread and the job then deletes itself.
    static void start(const QUrl& url, const QString& targetPath, Options options,
                      std::function<void(const DownloadOutcome&)> done);

    static constexpr qint64 kMaxDownloadBytes = 512LL * 1024 * 1024;
    // A download that shows no progress ends this long after it began; one that shows its
    // progress keeps only its idle limits, as the user sees it move.
    static constexpr qint64 kDeadlineMs = 2 * 60'000;

private:
    DownloadJob(const QString& targetPath, Options options, std::function<void(const DownloadOutcome&)> done);
    void run(const QUrl& url);
    void finish(DownloadOutcome outcome);

    QNetworkAccessManager m_manager;
    WholeFile::Stream m_file;
    Options m_options;
    std::function<void(const DownloadOutcome&)> m_done;
    QNetworkReply* m_reply = nullptr;
    ReplyWatch* m_watch = nullptr;
    bool m_statusOk = false;
    std::optional<WholeFile::WriteError> m_writeError;
};
