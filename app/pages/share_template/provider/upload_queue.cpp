/*
 * Runs the queued label uploads one at a time. The callback of an upload records its outcome and
 * starts the next task, and an empty queue hands the collected results to the completion callback.
 */
#include "pages/share_template/provider/upload_queue.h"

#include "common/log/console.h"

UploadQueue& UploadQueue::instance()
{
    // Allocated once and not deleted, so callbacks holding its address stay valid until the
    // program ends.
    static UploadQueue* queue = new UploadQueue;
    return *queue;
}

void UploadQueue::addTask(UploadTask task)
{
    m_taskList.append(std::move(task));
}

void UploadQueue::startUpload(AllComplete onAllComplete, NoImage onNoImage)
{
    m_onAllComplete = std::move(onAllComplete);
    m_onNoImage = std::move(onNoImage);
    startNextTask();
}

void UploadQueue::cancelAll()
{
    m_taskList.clear();
    consoleLine(QStringLiteral("upload queue: pending uploads cancelled"));
    m_isUploading = false;
}

void UploadQueue::startNextTask()
{
    // The label under way reports when it is done; completing now would come too early.
    if (m_isUploading)
        return;
    if (m_taskList.isEmpty()) {
        // Emptied before the callback runs, so a run started from there begins without old
        // results.
        QList<UploadQueueResult> results = std::exchange(m_results, {});
        if (m_onAllComplete)
            m_onAllComplete(results);
        return;
    }
    m_isUploading = true;
    const UploadTask task = m_taskList.takeFirst();
    task.upload([this, model = task.model](const UploadTemplateOutcome& outcome) {
        m_isUploading = false;
        if (!outcome.ok())
            consoleLine(QStringLiteral("upload of ") + model.name + QStringLiteral(" failed: ") + outcome.error);
        if (outcome.ok() && outcome.result.uploadResult == UploadTemplateRet::noimage) {
            cancelAll();
            // Results gathered so far are dropped, and this path calls only onNoImage, not
            // onAllComplete.
            m_results.clear();
            if (m_onNoImage)
                m_onNoImage(outcome.result, model);
            return;
        }
        if (outcome.ok() && outcome.result.uploadResult == UploadTemplateRet::canUpload)
            return;
        m_results.append({model, outcome});
        startNextTask();
    });
}
