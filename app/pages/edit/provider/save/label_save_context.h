#pragma once
// What label saving works with: the local database, the two label roots, the preview's corner
// radius, the lists to reload after a save and the fetch of a preview picture by URL.
#include <QByteArray>
#include <QString>

#include <functional>

class HiveManager;

// Answers with the HTTP status (0 when no answer came) and the body.
using PreviewFetcher = std::function<void(const QString& url, std::function<void(int status, QByteArray body)> done)>;

struct LabelSaveContext {
    HiveManager* db = nullptr;
    QString localRoot;    // TemplateLocal
    QString historyRoot;  // TemplateHistory
    double cornerRadius = 0;  // picture pixels
    std::function<void()> reloadLocal;
    std::function<void()> reloadHistory;
    PreviewFetcher fetchPreview;
    qint64 settleDelayMs = 1000;  // before the files are written
    // Names the label folder a save is writing until its record follows; none: not kept.
    QString saveJournal;
};

// The program's database and data folders, the layout's label radius, a plain HTTP GET and the
// list reloads registered below.
LabelSaveContext defaultLabelSaveContext();
// Where the program keeps the journal of a running save; empty before the data folder is known.
QString saveJournalPath();

// The lists that show saved labels register their reload here once they exist.
void setLocalLabelsReload(std::function<void()> reload);
void setPrintHistoryReload(std::function<void()> reload);
