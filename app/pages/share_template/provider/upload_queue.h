#pragma once
// Runs label uploads one after another for the multi-upload dialog: a refused label or an error
// does not stop the rest, the first label with a missing file drops every task not yet started.
#include "pages/share_template/provider/upload_task.h"

#include <QList>

#include <functional>

// What one label of a run came to.
struct UploadQueueResult {
    TemplateModel model;
    UploadTemplateOutcome outcome;
};

class UploadQueue {
public:
    using AllComplete = std::function<void(const QList<UploadQueueResult>& results)>;
    using NoImage = std::function<void(const UploadTemplateModel& ret, const TemplateModel& model)>;

    static UploadQueue& instance();
    UploadQueue(const UploadQueue&) = delete;
    UploadQueue& operator=(const UploadQueue&) = delete;

    // Appends the task; nothing starts.
    void addTask(UploadTask task);
    // Stores both callbacks (replacing earlier ones) and starts the pending tasks. onAllComplete
    // gets the results of every label of the run, in order, once the queue has run empty.
    void startUpload(AllComplete onAllComplete, NoImage onNoImage);
    // Drops every pending task; an upload under way is not stopped.
    void cancelAll();

    bool isUploading() const { return m_isUploading; }
    qsizetype pendingTasks() const { return m_taskList.size(); }

private:
    UploadQueue() = default;
    void startNextTask();

    QList<UploadTask> m_taskList;
    bool m_isUploading = false;
    QList<UploadQueueResult> m_results;
    AllComplete m_onAllComplete;
    NoImage m_onNoImage;
};
