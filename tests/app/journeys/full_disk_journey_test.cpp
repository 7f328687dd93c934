// Saving and exporting on a full disk, on the user's road: the label open in the real editor, every
// file write of the process then refused past a bound (as the system refuses it when the disk is
// full), and Save by key, Save As from the menu and the PNG export over an earlier file. Each is
// refused with the disk-full message, and every file that was there stays byte for byte.
#include "app/journeys/editor_journey.h"
#include "app/journeys/file_chooser_answers.h"

#include "manager/database/hive_manager.h"
#include "pages/edit/dialog/save_new_name_dialog.h"
#include "pages/edit/editor_board/editor_board.h"
#include "pages/edit/top_tool/editor_board_actions.h"
#include "pages/edit/top_tool/editor_top_tool_bar.h"
#include "pages/edit/top_tool/hover_menu_bar.h"
#include "support/test_files.h"
#include "tool/file/file_tool.h"
#include "widget/app_button.h"
#include "widget/input/one_line_text_field.h"
#include "widget/overlay/overlay_service.h"

#include <QAction>
#include <QCryptographicHash>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <map>

namespace {

const std::string kDiskFull = "The disk is full. Free up some space and try again.";

// Every file under the folder, by its path below it, with its size and digest.
std::map<std::string, std::string> filesUnder(const QString& folder)
{
    std::map<std::string, std::string> files;
    const QDir root(folder);
    for (const QString& name : root.entryList(QDir::Files | QDir::Hidden)) {
        const QByteArray bytes = readFile(root.filePath(name));
        files[name.toStdString()] = std::to_string(bytes.size()) + " bytes, sha1 "
            + QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex().toStdString();
    }
    for (const QString& sub : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden))
        for (const auto& [name, file] : filesUnder(root.filePath(sub)))
            files[sub.toStdString() + '/' + name] = file;
    return files;
}

// The texts of the toasts on screen, one a line; they are closed after being read.
std::string toastTexts()
{
    QStringList texts;
    OverlayService* overlay = overlayService();
    for (QWidget* toast : overlay->toastContents())
        for (QLabel* label : toast->findChildren<QLabel*>())
            texts << QString(label->text()).remove(QChar(0x200B));
    while (overlay->toastCount() > 0)
        overlay->dismiss();
    return texts.join(QLatin1Char('\n')).toStdString();
}

class FullDiskJourney : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(app.started());
        ASSERT_TRUE(app.chooseFirstPrinterModel(QStringLiteral("L1")));
        ASSERT_TRUE(editor.open(EditorJourney::labelWith({EditorJourney::rectangle(5, 5, 20, 10)})));
        ctrl(Qt::Key_S);
        app.advance(1500);
        ASSERT_EQ(toastTexts(), "Save Successful");
        const QList<TemplateModel> stored = hiveDB().templates().getAllTemplateModel();
        ASSERT_EQ(stored.size(), 1);
        record = stored.front();
        folder = fileTool().templateDirPath() + QLatin1Char('/') + record.localDirectoryName;
        jsonBytes = readFile(folder + QStringLiteral("/template.json")).size();
        ASSERT_GT(jsonBytes, 0);
        ASSERT_GT(readFile(folder + QStringLiteral("/preview.png")).size(), jsonBytes + 64)
            << "the preview must be the larger file, so that a bound between them refuses only the preview";
        // A change, so that a save has something new to write.
        editor.drag(editor.centre(editor.tags().first()), QPoint(int(40 * editor.zoom()), 0));
    }
    void TearDown() override
    {
        while (overlayService()->loadingOpen() || !overlayService()->dialogTags().isEmpty())
            overlayService()->dismiss();
    }

    void ctrl(Qt::Key key)
    {
        editor.pressCtrl(key);
        editor.releaseCtrl(key);
    }
    EditorTopToolBar* bar() { return editor.board()->findChild<EditorTopToolBar*>(); }
    // The bounds a full disk is met at: the first byte, or past the label file and inside the
    // preview.
    std::vector<qint64> bounds() const { return {0, jsonBytes + 64}; }

    JourneyApp app;
    EditorJourney editor{app};
    FileChooserAnswers chooser;
    TemplateModel record;
    QString folder;
    qint64 jsonBytes = 0;
};

} // namespace

TEST_F(FullDiskJourney, SaveByKeyIsRefusedAndTheLabelFolderAndRecordStayAsTheyWere)
{
    const std::map<std::string, std::string> library = filesUnder(fileTool().templateDirPath());
    for (const qint64 bound : bounds()) {
        SCOPED_TRACE(bound);
        app.advance(2000);
        {
            const FileSizeBound full(bound);
            ctrl(Qt::Key_S);
            app.advance(1500);
        }
        EXPECT_EQ(toastTexts(), kDiskFull);
        EXPECT_EQ(filesUnder(fileTool().templateDirPath()), library);
        const QList<TemplateModel> stored = hiveDB().templates().getAllTemplateModel();
        ASSERT_EQ(stored.size(), 1);
        EXPECT_EQ(stored.front(), record);
    }
    // With room again the same save goes through.
    app.advance(2000);
    ctrl(Qt::Key_S);
    app.advance(1500);
    EXPECT_EQ(toastTexts(), "Save Successful");
    EXPECT_NE(filesUnder(folder).at("template.json"), library.at(record.localDirectoryName.toStdString() + "/template.json"));
}

TEST_F(FullDiskJourney, SaveAsIsRefusedAndLeavesNoNewLabelBehind)
{
    const std::map<std::string, std::string> library = filesUnder(fileTool().templateDirPath());
    const QString tag = QString::fromLatin1(EditorBoardActions::kSaveAsTag);
    for (const qint64 bound : bounds()) {
        SCOPED_TRACE(bound);
        bar()->saveAsMenu()->menu()->actions().at(0)->trigger();
        JourneyApp::settle();
        auto* dialog = qobject_cast<SaveNewNameDialog*>(overlayService()->dialogContent(tag));
        ASSERT_TRUE(dialog);
        QLineEdit* field = dialog->nameField()->field();
        field->selectAll();
        QTest::keyClicks(field, QStringLiteral("Shelf B"));
        {
            const FileSizeBound full(bound);
            editor.click(dialog->okButton());
            app.advance(1500);
        }
        EXPECT_EQ(toastTexts(), kDiskFull);
        EXPECT_EQ(filesUnder(fileTool().templateDirPath()), library);
        EXPECT_EQ(hiveDB().templates().getAllTemplateModel(), QList<TemplateModel>{record});
        // The name dialog stays for another try.
        ASSERT_TRUE(overlayService()->dialogTags().contains(tag));
        overlayService()->dismiss();
        app.advance(300);
    }
}

TEST_F(FullDiskJourney, APngExportOverAnEarlierFileKeepsThatFile)
{
    QTemporaryDir out;
    const QString path = out.filePath(QStringLiteral("Shelf.png"));
    QImage earlier(300, 200, QImage::Format_RGB32);
    earlier.fill(Qt::darkCyan);
    ASSERT_TRUE(earlier.save(path, "PNG"));
    const QByteArray earlierBytes = readFile(path);
    for (const qint64 bound : {qint64(0), qint64(64)}) {
        SCOPED_TRACE(bound);
        chooser.answerWith(path);
        bar()->saveAsMenu()->menu()->actions().at(1)->trigger();
        JourneyApp::settle();
        // The disk fills while the label is captured, after the chooser closed (the toolkit's
        // chooser keeps its history in a settings file it would wait on for ever).
        {
            const FileSizeBound full(bound);
            app.advance(1000);
        }
        EXPECT_FALSE(overlayService()->loadingOpen());
        EXPECT_EQ(toastTexts(), kDiskFull);
        EXPECT_EQ(QDir(out.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Shelf.png")});
        EXPECT_EQ(readFile(path), earlierBytes);
    }
}
