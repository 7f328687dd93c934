// A save the label store refuses, on the user's road: the label open in the real editor, its
// database file replaced on disk while the program runs, then Save by key and by button. The
// label folder stays byte for byte as it was, and the message names what failed.
#include "app/journeys/editor_journey.h"

#include "manager/database/hive_manager.h"
#include "pages/edit/editor_board/editor_board.h"
#include "pages/edit/top_tool/editor_top_tool_bar.h"
#include "support/test_files.h"
#include "tool/file/file_tool.h"
#include "widget/overlay/overlay_service.h"
#include "widget/views/top_menu_tool_btn.h"

#include <QDir>
#include <QFile>
#include <QLabel>

#include <gtest/gtest.h>

#include <map>

namespace {

std::map<QString, QByteArray> folderFiles(const QString& folder)
{
    std::map<QString, QByteArray> files;
    for (const QString& name : QDir(folder).entryList(QDir::Files))
        files[name] = readFile(folder + QLatin1Char('/') + name);
    return files;
}

// The texts of the toasts on screen; they are closed after being read.
QStringList toastTexts()
{
    QStringList texts;
    OverlayService* overlay = overlayService();
    if (!overlay)
        return texts;
    for (QWidget* toast : overlay->toastContents())
        for (QLabel* label : toast->findChildren<QLabel*>())
            texts << QString(label->text()).remove(QChar(0x200B));
    while (overlay->toastCount() > 0)
        overlay->dismiss();
    return texts;
}

} // namespace

TEST(RefusedSaveJourney, AReplacedDatabaseFileLeavesTheLabelFolderAsItWasAndSaysWhatFailed)
{
    JourneyApp app;
    ASSERT_TRUE(app.started());
    ASSERT_TRUE(app.chooseFirstPrinterModel(QStringLiteral("L1")));
    EditorJourney editor(app);
    ASSERT_TRUE(editor.open(EditorJourney::labelWith({EditorJourney::rectangle(5, 5, 20, 10)})));

    editor.pressCtrl(Qt::Key_S);
    editor.releaseCtrl(Qt::Key_S);
    app.advance(1500);
    EXPECT_EQ(toastTexts(), QStringList{QStringLiteral("Save Successful")});
    const QList<TemplateModel> stored = hiveDB().templates().getAllTemplateModel();
    ASSERT_EQ(stored.size(), 1);
    const QString folder = fileTool().templateDirPath() + QLatin1Char('/') + stored.front().localDirectoryName;
    const std::map<QString, QByteArray> before = folderFiles(folder);
    ASSERT_EQ(before.count(QStringLiteral("template.json")), 1u);
    ASSERT_EQ(before.count(QStringLiteral("preview.png")), 1u);

    // Another program replaces the database file as it saves its own: a new file under the name.
    const QString database = app.dataFolder() + QStringLiteral("/Database/templatebox.hive");
    const QByteArray replacement = readFile(database);
    writeFile(database + QStringLiteral(".new"), replacement);
    ASSERT_TRUE(QFile::remove(database));
    ASSERT_TRUE(QFile::rename(database + QStringLiteral(".new"), database));

    auto* bar = editor.board()->findChild<EditorTopToolBar*>();
    ASSERT_NE(bar, nullptr);
    const struct {
        const char* name;
        std::function<void()> save;
    } tries[] = {
        {"Ctrl+S", [&] { editor.pressCtrl(Qt::Key_S); editor.releaseCtrl(Qt::Key_S); }},
        {"the Save button", [&] { editor.click(bar->button(EditorTopToolBar::Button::Save)); }},
    };
    for (const auto& attempt : tries) {
        SCOPED_TRACE(attempt.name);
        app.advance(2000);
        attempt.save();
        app.advance(1500);
        EXPECT_EQ(toastTexts(), QStringList{QStringLiteral("The label library could not be written because its database file "
                                                           "was replaced or removed while the program was running. The label "
                                                           "was not saved.")});
        EXPECT_EQ(folderFiles(folder), before);
        EXPECT_EQ(readFile(database), replacement);
    }
}
