/*
 * Runs saveEditorLabel and checkNeedSave against a real database in a temporary folder, with
 * lambdas in place of the editor. Those lambdas write to the fixture's own fields, so a test reads
 * the order of calls from events, the messages from toasts and the unsaved mark from changed.
 * save() starts a save and then moves the fake clock on, and the mark is cleared during that
 * second step.
 */
#include "pages/edit/provider/save/editor_label_save.h"

#include "manager/database/hive_manager.h"
#include "support/fake_clock.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

class EditorLabelSaveTest : public ::testing::Test {
protected:
    // The lambdas capture this and read the fields only when called, so a test can still set
    // changed after SetUp. A failed ASSERT here keeps the test body from running.
    void SetUp() override
    {
        ASSERT_TRUE(db.initDB(dir.filePath(QStringLiteral("data"))).ok());
        context.db = &db;
        context.localRoot = dir.filePath(QStringLiteral("data/TemplateLocal"));
        context.historyRoot = dir.filePath(QStringLiteral("data/TemplateHistory"));
        context.cornerRadius = 6;
        parts.document = std::make_shared<EditTemplateViewModel>(makeTemplateModel(QStringLiteral("Edited")));
        parts.ribbonData = [] { return QStringLiteral("[]"); };
        parts.cancelTap = [this] { events.push_back("cancelTap"); };
        parts.captureLabel = [this] {
            // Records whether the capture ran between the two callbacks from save(), one raising
            // the flag and the other lowering it.
            events.push_back(capturing ? "capture, flag up" : "capture, flag down");
            QImage picture(400, 240, QImage::Format_ARGB32);
            picture.fill(Qt::red);
            return picture;
        };
        parts.isChanged = [this] { return changed; };
        parts.setChanged = [this](bool value) { changed = value; };
        parts.showLoading = [this](const QString& key) { events.push_back("loading " + key.toStdString()); };
        parts.closeLoading = [this] { events.push_back("close loading"); };
        parts.toast = [this](const QString& text) { toasts.push_back(text); };
    }
    std::optional<EditTemplateViewModelSaveEX::SaveResult> save()
    {
        // The result callback writes to this local by reference, so it has to run before save()
        // returns. An optional still empty tells the test that it did not.
        std::optional<EditTemplateViewModelSaveEX::SaveResult> result;
        saveEditorLabel(parts, [this] { capturing = false; }, [this] { capturing = true; },
                        [&](const auto& r) { result = r; }, context);
        EXPECT_TRUE(changed);  // still unsaved while the files are written
        clock.advance(1000);
        return result;
    }

    FakeClock clock;
    QTemporaryDir dir;
    HiveManager db;
    LabelSaveContext context;
    EditorLabelSaveParts parts;
    bool changed = true;
    bool capturing = false;
    std::vector<std::string> events;
    std::vector<QString> toasts;
};

TEST_F(EditorLabelSaveTest, ASuccessfulSaveClearsTheUnsavedMarkAfterwards)
{
    const auto result = save();
    ASSERT_TRUE(result && result->ok());
    EXPECT_FALSE(changed);
    EXPECT_FALSE(capturing);
    // The picture is taken after cancelTap and while the flag is up, and loading closes last.
    EXPECT_EQ(events, (std::vector<std::string>{"loading tips_saving", "cancelTap", "capture, flag up", "close loading"}));
    EXPECT_EQ(toasts, std::vector<QString>{QStringLiteral("tips_saveSuccess")});
    const QString folder = context.localRoot + QLatin1Char('/') + result->model->localDirectoryName;
    EXPECT_EQ(QImage(folder + QStringLiteral("/preview.png")).size(), QSize(400, 240));
}

TEST_F(EditorLabelSaveTest, AFailedSaveKeepsTheUnsavedMarkAndSaysWhy)
{
    // A file where the labels' folder should be: nothing can be written.
    QFile blocker(context.localRoot);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const auto result = save();
    ASSERT_TRUE(result.has_value());
    EXPECT_FALSE(result->ok());
    EXPECT_TRUE(changed);
    ASSERT_EQ(toasts.size(), 1u);
    // Only "some text other than success" is required, so the wording of the error may change
    // freely.
    EXPECT_NE(toasts[0], QStringLiteral("tips_saveSuccess"));
    EXPECT_FALSE(toasts[0].isEmpty());
    EXPECT_EQ(events.back(), "close loading");
    // A failed write must leave no database row either, or a label without files would be listed.
    EXPECT_TRUE(db.templates().getAllTemplateModel().isEmpty());

    // The prompt still comes on close.
    int prompts = 0;
    EXPECT_TRUE(checkNeedSave(parts, [&] { ++prompts; }));
    EXPECT_EQ(prompts, 1);
}

TEST_F(EditorLabelSaveTest, NoPromptWithoutAnUnsavedChange)
{
    changed = false;
    int prompts = 0;
    EXPECT_FALSE(checkNeedSave(parts, [&] { ++prompts; }));
    EXPECT_EQ(prompts, 0);
}
