// Saving and exporting an open label on the user's road, each ending at what lands on disk: the
// close prompt's three answers after a drag (the label folder read back and the label reopened
// from the library), saving under a new name from the save-as menu, and the menu's PNG, JPEG and
// PDF exports through the toolkit's file chooser, their pixels and pages read back.
#include "app/journeys/editor_journey.h"
#include "app/journeys/file_chooser_answers.h"

#include "manager/database/hive_manager.h"
#include "pages/edit/dialog/print_panel_dialog/print_template_dialog4.h"
#include "pages/edit/dialog/save_new_name_dialog.h"
#include "pages/edit/dialog/save_prompt_dialog.h"
#include "pages/edit/editor_board/editor_board.h"
#include "pages/edit/models/model_transform_tool.h"
#include "pages/edit/provider/edit_all_editor_board_view_model.h"
#include "pages/edit/top_tool/editor_board_actions.h"
#include "pages/edit/top_tool/editor_top_tool_bar.h"
#include "pages/edit/top_tool/hover_menu_bar.h"
#include "pages/home/editor/editor_consumer_widget.h"
#include "support/test_files.h"
#include "tool/file/file_tool.h"
#include "widget/app_button.h"
#include "widget/dialog/public_dialog_widget.h"
#include "widget/input/one_line_text_field.h"
#include "widget/overlay/overlay_service.h"

#include <QAction>
#include <QDir>
#include <QImageReader>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

namespace {

const QString kPromptTag = QString::fromLatin1(SavePromptDialog::kTag);

// A file of the label folder `folder` in the library.
QString folderFile(const QString& folder, const QString& name)
{
    return fileTool().templateDirPath() + QLatin1Char('/') + folder + QLatin1Char('/') + name;
}

QByteArray templateJson(const QString& folder)
{
    return readFile(folderFile(folder, QStringLiteral("template.json")));
}

// The stored label of `folder` as its template.json holds it.
std::optional<TemplateModel> storedLabel(const QString& folder)
{
    const QByteArray json = templateJson(folder);
    ModelResult<TemplateModel> model = templateModelFromJson(QString::fromUtf8(json));
    if (!model)
        return std::nullopt;
    return std::move(model).value();
}

// The left edge in millimetres of the first element of a stored label.
double firstElementX(const TemplateModel& label)
{
    const auto wrappers = ribbonTransformTool().getRibbonDataToModel(label.ribbonData);
    if (!wrappers || wrappers->isEmpty())
        return -1;
    return QJsonDocument::fromJson(wrappers->first().data.toUtf8()).object().value(QStringLiteral("x")).toDouble(-1);
}

// A 50 × 30 mm label of the chosen printer model, so that the library lists it, with one
// rectangle 5 mm from the left.
TemplateModel shelf(const QString& name)
{
    TemplateModel label = EditorJourney::labelWith({EditorJourney::rectangle(5, 5, 20, 10)});
    label.name = name;
    label.device = QStringLiteral("L1");
    return label;
}

QString run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(30'000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

class SaveExportJourney : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(app.started());
        ASSERT_TRUE(app.chooseFirstPrinterModel(QStringLiteral("L1")));
    }
    void TearDown() override
    {
        while (overlay()->loadingOpen() || !overlay()->dialogTags().isEmpty())
            overlay()->dismiss();
        for (const auto& board : workspace().boards())
            workspace().closeEditoBoard(board->templateModel().localUUID, std::nullopt, true);
        app.advance(1000);
    }

    static OverlayService* overlay() { return overlayService(); }
    static EditAllEditorBoardViewModel& workspace() { return *editAllEditorBoardViewModelProvider().read(); }
    int tabCount() { return app.window().findChild<EditorConsumerWidget*>()->boardCount(); }
    EditorTopToolBar* bar() { return editor.board()->findChild<EditorTopToolBar*>(); }
    void shortcut(Qt::Key key)
    {
        editor.pressCtrl(key);
        editor.releaseCtrl(key);
        app.advance(300);
    }
    SavePromptDialog* prompt() { return qobject_cast<SavePromptDialog*>(overlay()->dialogContent(kPromptTag)); }
    // The save-as menu's entry: 0 new label, 1 PNG, 2 JPG, 3 PDF.
    void saveAsEntry(int entry)
    {
        bar()->saveAsMenu()->menu()->actions().at(entry)->trigger();
        JourneyApp::settle();
    }
    // The one stored label's folder; empty while there is none or more than one.
    static QString onlyFolder()
    {
        const QList<TemplateModel> all = hiveDB().templates().getAllTemplateModel();
        return all.size() == 1 ? all.front().localDirectoryName : QString();
    }
    // Drags the first element right by `pixels` of the window.
    void dragFirst(int pixels)
    {
        const int tag = editor.tags().first();
        editor.drag(editor.centre(tag), QPoint(pixels, 0));
    }

    JourneyApp app;
    EditorJourney editor{app};
    FileChooserAnswers chooser;
};

} // namespace

// A stored label moved and then closed: Cancel keeps the tab and the move, Don't Save closes it
// and the folder still holds the old place, Save stores the new place and closes the tab 300 ms
// after the save. Save and close by key do nothing while the prompt is open.
TEST_F(SaveExportJourney, TheClosePromptsAnswersReachTheLabelFolder)
{
    ASSERT_TRUE(editor.open(shelf(QStringLiteral("Shelf"))));
    editor.save();
    app.advance(1500);
    const QString folder = onlyFolder();
    ASSERT_FALSE(folder.isEmpty());
    const QByteArray savedJson = templateJson(folder);
    ASSERT_NEAR(firstElementX(*storedLabel(folder)), 5, 1e-9);

    // Only a selection: the tab closes without asking.
    editor.click(editor.centre(editor.tags().first()));
    ASSERT_EQ(editor.selected().size(), 1);
    shortcut(Qt::Key_W);
    EXPECT_TRUE(overlay()->dialogTags().isEmpty());
    ASSERT_EQ(tabCount(), 0);

    ASSERT_TRUE(editor.openFromLibrary());
    const QRectF stored = editor.box(editor.tags().first());
    dragFirst(int(40 * editor.zoom()));
    const QRectF moved = editor.box(editor.tags().first());
    ASSERT_GT(moved.x(), stored.x() + 20);

    shortcut(Qt::Key_W);
    ASSERT_TRUE(prompt());
    shortcut(Qt::Key_S);
    shortcut(Qt::Key_W);
    app.advance(1500);
    EXPECT_EQ(overlay()->dialogTags(), QStringList{kPromptTag});
    EXPECT_EQ(templateJson(folder), savedJson);

    editor.click(prompt()->cancelButton());
    EXPECT_TRUE(overlay()->dialogTags().isEmpty());
    ASSERT_EQ(tabCount(), 1);
    EXPECT_EQ(editor.box(editor.tags().first()), moved);

    shortcut(Qt::Key_W);
    ASSERT_TRUE(prompt());
    editor.click(prompt()->noSaveButton());
    app.advance(1000);
    ASSERT_EQ(tabCount(), 0);
    EXPECT_EQ(templateJson(folder), savedJson);
    ASSERT_TRUE(editor.openFromLibrary());
    EXPECT_EQ(editor.box(editor.tags().first()), stored);

    dragFirst(int(40 * editor.zoom()));
    const QRectF movedAgain = editor.box(editor.tags().first());
    shortcut(Qt::Key_W);
    ASSERT_TRUE(prompt());
    QWindow* window = app.window().windowHandle();
    const QPoint save = editor.onWindow(prompt()->saveButton(), prompt()->saveButton()->rect().center());
    QTest::mouseMove(window, save);
    QTest::mouseClick(window, Qt::LeftButton, {}, save);
    app.advance(1000);
    EXPECT_FALSE(overlay()->dialogTags().contains(kPromptTag));
    EXPECT_EQ(tabCount(), 1);
    app.advance(299);
    EXPECT_EQ(tabCount(), 1);
    app.advance(1);
    EXPECT_EQ(tabCount(), 0);
    EXPECT_EQ(onlyFolder(), folder);
    const std::optional<TemplateModel> saved = storedLabel(folder);
    ASSERT_TRUE(saved);
    EXPECT_NEAR(firstElementX(*saved), 5 + (movedAgain.x() - stored.x()) / 8, 1e-6);
    EXPECT_EQ(QImage(folderFile(folder, QStringLiteral("preview.png"))).size(), QSize(400, 240));
    ASSERT_TRUE(editor.openFromLibrary());
    EXPECT_EQ(editor.box(editor.tags().first()), movedAgain);
}

// A move saved and then undone, or undone, saved and redone: the board no longer shows what was
// saved, so Ctrl+W asks, and Don't Save leaves the folder as the save wrote it.
TEST_F(SaveExportJourney, AnUndoOrRedoAfterASaveAsksBeforeTheTabCloses)
{
    const struct {
        const char* name;
        bool undoBeforeSave;
        Qt::Key afterSave;
    } cases[] = {{"undo after the save", false, Qt::Key_Z}, {"redo after the save", true, Qt::Key_Y}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(editor.open(shelf(QString::fromLatin1(c.name))));
        const QRectF opened = editor.box(editor.tags().first());
        dragFirst(int(40 * editor.zoom()));
        const QRectF moved = editor.box(editor.tags().first());
        ASSERT_GT(moved.x(), opened.x() + 20);
        if (c.undoBeforeSave) {
            shortcut(Qt::Key_Z);
            ASSERT_EQ(editor.box(editor.tags().first()), opened);
        }
        editor.save();
        app.advance(1500);
        const QString folder = editor.board()->model()->getLastState().localDirectoryName;
        const QByteArray savedJson = templateJson(folder);
        ASSERT_FALSE(savedJson.isEmpty());

        shortcut(c.afterSave);
        ASSERT_EQ(editor.box(editor.tags().first()), c.undoBeforeSave ? moved : opened);
        shortcut(Qt::Key_W);
        ASSERT_TRUE(prompt());
        ASSERT_EQ(tabCount(), 1);
        editor.click(prompt()->noSaveButton());
        app.advance(1000);
        EXPECT_EQ(tabCount(), 0);
        EXPECT_EQ(templateJson(folder), savedJson);
    }
}

// Save as from the menu: an empty name keeps the name dialog; a name makes a new label in its
// own folder, opened in a new tab in place of the old one, and the original's folder stays as it was.
TEST_F(SaveExportJourney, SavingUnderANewNameLeavesTheOriginalFolderAsItWas)
{
    ASSERT_TRUE(editor.open(shelf(QStringLiteral("Shelf"))));
    editor.save();
    app.advance(1500);
    const QString original = onlyFolder();
    ASSERT_FALSE(original.isEmpty());
    const QByteArray originalJson = templateJson(original);
    dragFirst(int(40 * editor.zoom()));
    const QRectF moved = editor.box(editor.tags().first());

    saveAsEntry(0);
    const QString tag = QString::fromLatin1(EditorBoardActions::kSaveAsTag);
    auto* dialog = qobject_cast<SaveNewNameDialog*>(overlay()->dialogContent(tag));
    ASSERT_TRUE(dialog);
    QLineEdit* field = dialog->nameField()->field();
    EXPECT_EQ(field->text(), QStringLiteral("Shelf"));
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    editor.click(dialog->okButton());
    EXPECT_TRUE(overlay()->dialogTags().contains(tag));
    EXPECT_EQ(hiveDB().templates().getAllTemplateModel().size(), 1);

    QTest::keyClicks(field, QStringLiteral("Shelf B"));
    editor.click(dialog->okButton());
    app.advance(1500);
    EXPECT_TRUE(overlay()->dialogTags().isEmpty());
    EXPECT_FALSE(overlay()->loadingOpen());
    ASSERT_EQ(tabCount(), 1);
    const TemplateModel copy = editor.board()->model()->getLastState();
    EXPECT_EQ(copy.name, QStringLiteral("Shelf B"));
    EXPECT_NE(copy.localDirectoryName, original);
    EXPECT_EQ(editor.box(editor.tags().first()), moved);
    const std::optional<TemplateModel> stored = storedLabel(copy.localDirectoryName);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->name, QStringLiteral("Shelf B"));
    EXPECT_GT(firstElementX(*stored), 5 + 1);
    EXPECT_EQ(templateJson(original), originalJson);
    // The new tab starts saved: it closes without asking.
    shortcut(Qt::Key_W);
    EXPECT_TRUE(overlay()->dialogTags().isEmpty());
    EXPECT_EQ(tabCount(), 0);
}

// The menu's three exports of a zoomed-in 50 × 30 mm label with a selected element: the chooser
// suggests the name without its quotes; PNG and JPEG hold the label at one pixel per dot (clear
// corners on PNG, white ones on JPEG), the PDF one page of the label's size with the picture at
// twice that; a cancelled chooser writes nothing. The selection and the saved state stay as they
// were.
TEST_F(SaveExportJourney, TheMenusExportsWriteTheLabelAtItsSizeInDots)
{
    ASSERT_TRUE(editor.open(shelf(QStringLiteral("Shelf \"A\""))));
    editor.click(editor.centre(editor.tags().first()));
    ASSERT_EQ(editor.selected().size(), 1);
    // Zoomed in: the exports are made at the label's own size all the same.
    const double fit = editor.zoom();
    shortcut(Qt::Key_Equal);
    shortcut(Qt::Key_Equal);
    ASSERT_GT(editor.zoom(), fit);
    QTemporaryDir out;

    struct Export {
        int entry;
        const char* suggested;
        QByteArray format;
    };
    for (const Export& e : {Export{1, "Shelf A.png", "png"}, Export{2, "Shelf A.jpg", "jpeg"}}) {
        SCOPED_TRACE(e.suggested);
        const QString path = out.filePath(QString::fromLatin1(e.suggested));
        chooser.answerWith(path);
        saveAsEntry(e.entry);
        app.advance(1000);
        EXPECT_EQ(chooser.suggested(), QString::fromUtf8(e.suggested));
        EXPECT_FALSE(overlay()->loadingOpen());
        QImageReader reader(path);
        EXPECT_EQ(reader.format(), e.format);
        const QImage picture = reader.read().convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(picture.size(), QSize(400, 240));
        // The file says its pixels are the printer's dots: at actual size it measures 50 x 30 mm.
        EXPECT_EQ(std::lround(picture.dotsPerMeterX() * 0.0254), 203);
        EXPECT_EQ(std::lround(picture.dotsPerMeterY() * 0.0254), 203);
        // The export leaves the selection as it was.
        EXPECT_EQ(editor.selected().size(), 1);
        // The corner is cut round at the label's radius (6 UI units, a few pixels on this screen).
        if (e.format == "png") {
            EXPECT_LT(qAlpha(picture.pixel(0, 0)), 32);
            EXPECT_EQ(qAlpha(picture.pixel(0, 120)), 255);
        } else {
            EXPECT_GT(qGray(picture.pixel(0, 0)), 240);
        }
        EXPECT_GT(qGray(picture.pixel(200, 200)), 240);  // the label's white
        // The rectangle's outline at 5 mm from the left, 10 mm down.
        int dark = 0;
        for (int x = 36; x <= 44; ++x)
            dark += qGray(picture.pixel(x, 80)) < 128;
        EXPECT_GT(dark, 0);
    }

    const QString pdf = out.filePath(QStringLiteral("Shelf A.pdf"));
    chooser.answerWith(pdf);
    saveAsEntry(3);
    app.advance(1000);
    EXPECT_EQ(chooser.suggested(), QStringLiteral("Shelf A.pdf"));
    const QString info = run(QStringLiteral("pdfinfo"), {QStringLiteral("-box"), pdf});
    EXPECT_TRUE(info.contains(QStringLiteral("Pages:           1"))) << info.toStdString();
    const QRegularExpressionMatch box
        = QRegularExpression(QStringLiteral("MediaBox:\\s+[\\d.]+\\s+[\\d.]+\\s+([\\d.]+)\\s+([\\d.]+)")).match(info);
    ASSERT_TRUE(box.hasMatch()) << info.toStdString();
    EXPECT_NEAR(box.captured(1).toDouble(), 141.73228346456693, 0.01);
    EXPECT_NEAR(box.captured(2).toDouble(), 85.03937007874016, 0.01);
    const QString images = run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
    EXPECT_TRUE(QRegularExpression(QStringLiteral("\\b800\\s+480\\b")).match(images).hasMatch()) << images.toStdString();

    chooser.cancelNext();
    saveAsEntry(1);
    app.advance(1000);
    EXPECT_FALSE(overlay()->loadingOpen());
    EXPECT_EQ(QDir(out.path()).entryList(QDir::Files).size(), 3);

    EXPECT_EQ(chooser.asked(), 4);
    EXPECT_EQ(editor.selected().size(), 1);
    // Exporting is not saving: nothing stored, and nothing to ask about on closing.
    EXPECT_TRUE(hiveDB().templates().getAllTemplateModel().isEmpty());
    shortcut(Qt::Key_W);
    EXPECT_TRUE(overlay()->dialogTags().isEmpty());
    EXPECT_EQ(tabCount(), 0);
}

// Ctrl+P after a drag: the print panel works on a copy of the label as it is on the board, not as
// it was last saved, under an identity of its own; a second Ctrl+P opens no second panel.
TEST_F(SaveExportJourney, ThePrintPanelGetsACopyOfTheUnsavedLabel)
{
    ASSERT_TRUE(editor.open(shelf(QStringLiteral("Shelf"))));
    const QString opened = editor.board()->model()->getLastState().localUUID;
    dragFirst(int(40 * editor.zoom()));
    const QRectF label = editor.board()->model()->templateViewModelProvider->getLabelBgRect();
    const double moved = (editor.box(editor.tags().first()).x() - label.x()) / 8;  // millimetres
    ASSERT_GT(moved, 6);

    shortcut(Qt::Key_P);
    shortcut(Qt::Key_P);
    const QString tag = QString::fromLatin1(EditorBoardActions::kPrintTag);
    ASSERT_EQ(overlay()->dialogTags(), QStringList{tag});
    auto* panel = overlay()->dialogContent(tag)->findChild<PrintTemplateDialog4*>();
    if (!panel)
        panel = qobject_cast<PrintTemplateDialog4*>(overlay()->dialogContent(tag));
    ASSERT_TRUE(panel);
    const TemplateModel copy = panel->labelBoard().document()->getLastState();
    EXPECT_NE(copy.localUUID, opened);
    EXPECT_NEAR(firstElementX(copy), moved, 1e-6);
}

// The window closed over a moved label asks first; the prompt put away by Escape or by its frame's
// close button keeps the label and the window, as Cancel does, and the next close of the window
// asks again.
TEST_F(SaveExportJourney, APromptPutAwayWithoutAnAnswerLetsTheWindowAskAgain)
{
    ASSERT_TRUE(editor.open(shelf(QStringLiteral("Shelf"))));
    dragFirst(int(40 * editor.zoom()));
    const struct {
        const char* name;
        std::function<void()> putAway;
    } ways[] = {
        {"Escape", [&] { QTest::keyClick(app.window().windowHandle(), Qt::Key_Escape); }},
        {"the close button", [&] { editor.click(prompt()->findChild<PublicDialogWidget*>()->closeButton()); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        app.window().close();
        app.advance(300);
        ASSERT_TRUE(prompt());
        way.putAway();
        app.advance(300);
        EXPECT_TRUE(overlay()->dialogTags().isEmpty());
        EXPECT_TRUE(app.window().isVisible());
        ASSERT_EQ(tabCount(), 1);
    }
    app.window().close();
    app.advance(300);
    ASSERT_TRUE(prompt());
    editor.click(prompt()->noSaveButton());
    app.advance(300);
    EXPECT_FALSE(app.window().isVisible());
}
