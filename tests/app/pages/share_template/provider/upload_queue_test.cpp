/*
 * Drives the upload queue by hand to check its order, its stopping rules and its callbacks. add()
 * queues tasks whose upload function merely notes the label and keeps the done callback; start()
 * begins a run; answer() completes the upload under way, which lets the queue go on to the next.
 * The queue is a single instance shared by the process, so what one test leaves in it would reach
 * the next.
 */
#include "pages/share_template/provider/upload_queue.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Uploads that answer when the test says so, one answer per label name.
class UploadQueueTest : public ::testing::Test {
protected:
    // Tasks and callbacks left in the queue hold a pointer to this fixture, so they are cancelled
    // before it goes away, even when a test ends early.
    ~UploadQueueTest() override { UploadQueue::instance().cancelAll(); }

    void add(const QString& name)
    {
        TemplateModel model;
        model.name = name;
        UploadQueue::instance().addTask({model, false, [this](const TemplateModel& m, bool, std::function<void(UploadTemplateOutcome)> done) {
                                             started.append(m.name);
                                             running.append(std::move(done));
                                         }});
    }
    void start()
    {
        UploadQueue::instance().startUpload(
            [this](const QList<UploadQueueResult>& results) {
                ++completions;
                // Writes each result as "name:value", or "name:error" when the outcome carries an
                // error, whatever its upload result says.
                for (const UploadQueueResult& r : results)
                    finished.append(r.model.name + QLatin1Char(':') + (r.outcome.ok() ? upload_template_ret::toString(r.outcome.result.uploadResult) : QStringLiteral("error")));
            },
            [this](const UploadTemplateModel& ret, const TemplateModel& model) {
                noImage.append(model.name);
                EXPECT_EQ(ret.uploadResult, UploadTemplateRet::noimage);
            });
    }
    // Answers the upload under way.
    void answer(UploadTemplateRet ret, const QString& error = {})
    {
        ASSERT_FALSE(running.isEmpty());
        // The callback is taken out of the list before it is called, because the call can start
        // the next upload at once, and that one appends its own callback to the same list.
        auto done = running.takeFirst();
        done({{ret, std::nullopt}, error});
    }

    QStringList started;
    QList<std::function<void(UploadTemplateOutcome)>> running;
    QStringList finished;
    QStringList noImage;
    int completions = 0;
};

TEST_F(UploadQueueTest, OneAtATimeAndARefusedLabelDoesNotStopTheRest)
{
    add(QStringLiteral("a"));
    add(QStringLiteral("b"));
    add(QStringLiteral("c"));
    EXPECT_TRUE(started.isEmpty());
    start();
    EXPECT_EQ(started, QStringList{QStringLiteral("a")});
    // Starting again while a label is under way neither starts another nor completes.
    start();
    EXPECT_EQ(started.size(), 1);
    answer(UploadTemplateRet::success);
    EXPECT_EQ(started, (QStringList{"a", "b"}));
    answer(UploadTemplateRet::failed);
    // An error text outweighs the result: this answer says success and is still reported as
    // "c:error".
    answer(UploadTemplateRet::success, QStringLiteral("transfer broke"));
    EXPECT_EQ(started, (QStringList{"a", "b", "c"}));
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(finished, (QStringList{"a:UploadTemplateRet.success", "b:UploadTemplateRet.failed", "c:error"}));
    EXPECT_FALSE(UploadQueue::instance().isUploading());
}

TEST_F(UploadQueueTest, NoimageDropsTheRestAndSaysWhichLabel)
{
    add(QStringLiteral("a"));
    add(QStringLiteral("b"));
    add(QStringLiteral("c"));
    start();
    answer(UploadTemplateRet::success);
    answer(UploadTemplateRet::noimage);
    EXPECT_EQ(started, (QStringList{"a", "b"}));
    EXPECT_EQ(noImage, QStringList{QStringLiteral("b")});
    // A noimage answer ends the run through its own callback, and the completion callback is not
    // called, so the success of "a" goes unreported.
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(UploadQueue::instance().pendingTasks(), 0);
    EXPECT_FALSE(UploadQueue::instance().isUploading());
    // The next run starts clean.
    add(QStringLiteral("d"));
    start();
    answer(UploadTemplateRet::success);
    // Only "d" appears here, so the result of "a" was not carried over from the broken-off run.
    EXPECT_EQ(finished, QStringList{QStringLiteral("d:UploadTemplateRet.success")});
}

TEST_F(UploadQueueTest, AnEmptyQueueCompletesAtOnce)
{
    start();
    // With nothing to wait for, completion is called inside startUpload itself, with an empty
    // list.
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(finished.isEmpty());
}

} // namespace
