// Mirroring the pictures of the element list: clip art and frames by their flag, image elements
// by a flipped copy of their file written on a worker, one element after another.
#include "pages/edit/provider/edit_all_ribbon.h"

#include "common/clock/clock.h"
#include "common/extension/date_time_extension.h"
#include "common/log/llog.h"
#include "pages/edit/provider/image_mirror.h"
#include "pages/edit/provider/ribbon/image/image_fetch.h"
#include "tool/file/file_tool.h"

#include <QFutureWatcher>
#include <QtConcurrent>

// The tags move into a shared list because mirrorNext consumes it from the front while the
// callbacks of a waiting image hold on to the same list.
void EditAllRibbon::mirrorRibbon(const QList<int>& tags, std::function<void()> done)
{
    mirrorNext(std::make_shared<QList<int>>(tags), std::move(done));
}

// Flag-based elements are flipped within the loop; an image starts a job and returns, and its
// callback calls this method again with the tags left. For clip art 3, image 5 and frame 7, tag 3
// flips at once, 5 leaves the list holding only 7, and 7 flips once 5 is finished.
void EditAllRibbon::mirrorNext(std::shared_ptr<QList<int>> tags, std::function<void()> done)
{
    while (!tags->isEmpty()) {
        const auto view = getTapRibbon(tags->takeFirst());
        if (!view)
            continue;
        RibbonModel model = view->ribbonViewModel->getLastState();
        if (auto* resource = std::get_if<ResourceRibbonModel>(&model)) {
            resource->isMirror = !resource->isMirror;
            view->ribbonViewModel->updateModel(model);
            continue;
        }
        if (auto* frame = std::get_if<FrameRibbonModel>(&model)) {
            frame->isMirror = !frame->isMirror;
            view->ribbonViewModel->updateModel(model);
            continue;
        }
        const auto* image = std::get_if<ImageRibbonModel>(&model);
        if (!image)
            continue;
        // The image waits for its own job; the rest of the tags follow when it is done.
        std::weak_ptr<bool> alive = m_alive;
        // Held weakly, so a waiting job doesn't keep a removed element alive.
        std::weak_ptr<EditRibbonBaseWidget> weakView = view;
        ImageFetch::downImage(image->imageSrc, fileTool().cacheDirectoryPath(), [this, alive, weakView, tags, done](const ImageFetch::Fetched& fetched) {
            // Once the list is gone the chain stops here: no further tags, no record and no call
            // of done.
            if (!alive.lock())
                return;
            // A failed fetch costs only this image; the remaining tags still get their turn.
            if (!fetched.ok()) {
                mirrorNext(tags, done);
                return;
            }
            const QString savePath = fileTool().cacheDirectoryPath();
            const qint64 seconds = DateTimeExtension::getCurrent10Timestamp(QDateTime::fromMSecsSinceEpoch(appClock().nowMs()));
            auto* watcher = new QFutureWatcher<std::optional<QString>>;
            QObject::connect(watcher, &QFutureWatcher<std::optional<QString>>::finished, watcher,
                             [this, alive, weakView, watcher, tags, done, source = fetched.path] {
                                 // Scheduled before the early return so the watcher is freed on
                                 // either path, and deferred because its own signal is still being
                                 // delivered.
                                 watcher->deleteLater();
                                 if (!alive.lock())
                                     return;
                                 const std::optional<QString> mirrored = watcher->result();
                                 if (const auto target = weakView.lock(); mirrored && target) {
                                     // The picture changes; its frame and settings stay.
                                     RibbonModel current = target->ribbonViewModel->getLastState();
                                     // The state is read again since the element may have changed
                                     // while the worker ran, even to another type.
                                     if (auto* picture = std::get_if<ImageRibbonModel>(&current)) {
                                         picture->imageSrc = *mirrored;
                                         target->ribbonViewModel->updateModel(current);
                                     }
                                 } else if (!mirrored) {
                                     llog().w(QStringLiteral("picture not mirrored: ") + source);
                                 }
                                 mirrorNext(tags, done);
                             });
            // The future is set after connecting, so a job that ends quickly can't finish
            // unnoticed. The worker gets copies only and never touches the list or its elements.
            watcher->setFuture(QtConcurrent::run([source = fetched.path, savePath, seconds] {
                return ImageMirror::updateMirror(source, savePath, seconds);
            }));
        });
        return;
    }
    // Reached only with the list empty, so one record call covers all the tags.
    record();
    if (done)
        done();
}
