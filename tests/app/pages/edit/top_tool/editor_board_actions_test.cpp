/*
 * Runs the editor's close, save, print, Save As and image export commands on a live board and
 * checks the tabs, the database, the files and the toasts afterwards. A test makes an unsaved
 * change with edit(), starts a command through askToClose() or actions, and answers the dialog it
 * finds in the overlay. Work behind a click finishes on the fixture's clock, so results are read
 * after clock.advance(). Failures are provoked for real, with a closed store, a blocked path or
 * withdrawn permissions. The loaded language outlives a test, so tests that change it must load
 * English again.
 */
#include "top_tool_fixture.h"

#include "pages/edit/dialog/save_new_name_dialog.h"
#include "pages/edit/dialog/save_prompt_dialog.h"
#include "pages/edit/provider/excel/edit_all_ribbon_excel.h"
#include "pages/edit/provider/excel/excel_tool.h"
#include "pages/edit/provider/ribbon/ribbon_view_models.h"
#include "widget/app_button.h"
#include "widget/input/one_line_text_field.h"
#include "l10n/localize.h"
#include "support/test_files.h"

#include <QFile>
#include <QImageReader>
#include <QLineEdit>
#include <QTest>

#include <cerrno>

namespace {

// Answers the file dialog at once with the value given at construction, so an export runs without
// a user. It keeps the suggested names, which lets a test check both the default file name and
// that the question came exactly once.
class AnsweringDialog : public SaveFileDialog {
public:
    explicit AnsweringDialog(std::optional<QString> answer) : m_answer(std::move(answer)) {}
    std::optional<QString> askPath(const QString& suggestedName, const QString&) override
    {
        asked.push_back(suggestedName);
        return m_answer;
    }
    std::vector<QString> asked;

private:
    std::optional<QString> m_answer;
};

// The overlay is asked by QString tag while the dialog class holds a Latin-1 constant, so the
// conversion is done once here.
const QString kPrompt = QString::fromLatin1(SavePromptDialog::kTag);

} // namespace

class EditorBoardActionsTest : public TopToolFixture {
protected:
    // Asks to close the tab as the tab strip does.
    void askToClose() { tabs.closeEditoBoard(model->templateModel().localUUID, std::nullopt, false); }
    // Looks the dialog up afresh on every call, so no test holds a pointer to a prompt that a
    // button has closed. The cast gives null for content of another class, which is why tests
    // assert prompt() before they click one of its buttons.
    SavePromptDialog* prompt() const { return qobject_cast<SavePromptDialog*>(overlay->dialogContent(kPrompt)); }
    // Reads the database by the label's folder name rather than by its UUID. An empty result means
    // that no such label was stored.
    std::optional<TemplateModel> stored(const QString& folder) { return db.templates().getTemplateModel(folder); }
};

// Selecting an element changes the board's state but not the label, so it must not count as an
// unsaved change. The tab then closes inside the call, with no prompt and no clock time.
TEST_F(EditorBoardActionsTest, ASelectionAloneClosesWithoutAsking)
{
    list()->updateTapRibbonUI({list()->getLastState().first()});
    askToClose();
    EXPECT_TRUE(tabs.boards().isEmpty());
    EXPECT_FALSE(overlay->dialogTags().contains(kPrompt));
}

// Cancel must leave everything as it was before the close was asked for: the tab, the element
// change and the changed mark. The second askToClose() proves that the prompt can be raised again
// after it was dismissed once.
TEST_F(EditorBoardActionsTest, CancelKeepsTheTabAndItsUnsavedChange)
{
    edit();
    askToClose();
    ASSERT_TRUE(prompt());
    EXPECT_EQ(tabs.boards().size(), 1);
    QTest::mouseClick(prompt()->cancelButton(), Qt::LeftButton);
    EXPECT_FALSE(overlay->dialogTags().contains(kPrompt));
    EXPECT_EQ(tabs.boards().size(), 1);
    EXPECT_TRUE(changed());
    // Asked again on the next close.
    askToClose();
    EXPECT_TRUE(prompt());
}

// Unlike the saving path, this one closes the tab within the click itself, so the clock is not
// advanced. The empty template table shows that the change was dropped and not written on the way
// out.
TEST_F(EditorBoardActionsTest, NotSavingClosesTheTabAndStoresNothing)
{
    edit();
    askToClose();
    ASSERT_TRUE(prompt());
    QTest::mouseClick(prompt()->noSaveButton(), Qt::LeftButton);
    EXPECT_TRUE(tabs.boards().isEmpty());
    EXPECT_FALSE(overlay->dialogTags().contains(kPrompt));
    EXPECT_TRUE(db.templates().getAllTemplateModel().isEmpty());
}

// Follows the timeline of a save from the prompt: after 1000 ms the label is stored and the prompt
// is gone, but the tab is still there. It is still open 1299 ms after the click and gone at 1300
// ms.
TEST_F(EditorBoardActionsTest, SavingStoresTheLabelThenClosesTheTab300msLater)
{
    edit();
    askToClose();
    ASSERT_TRUE(prompt());
    QTest::mouseClick(prompt()->saveButton(), Qt::LeftButton);
    clock.advance(1000);  // the save's settle time
    EXPECT_FALSE(overlay->dialogTags().contains(kPrompt));
    EXPECT_EQ(tabs.boards().size(), 1);
    EXPECT_FALSE(changed());
    // Taken while the board still exists, because the tab closes further down and the folder name
    // is needed to find the row and the preview.
    const TemplateModel saved = model->getLastState();
    ASSERT_TRUE(stored(saved.localDirectoryName).has_value());
    EXPECT_EQ(QImage(saveContext().localRoot + QLatin1Char('/') + saved.localDirectoryName + QStringLiteral("/preview.png")).size(),
              QSize(400, 240));
    // One millisecond short of the 300 ms delay, so that a tab closing too early is caught as well
    // as one closing too late.
    clock.advance(299);
    EXPECT_EQ(tabs.boards().size(), 1);
    clock.advance(1);
    EXPECT_TRUE(tabs.boards().isEmpty());
}

TEST_F(EditorBoardActionsTest, AFailedSaveKeepsTheTabTheMarkAndSaysWhy)
{
    // A file where the labels' folder belongs: nothing can be written there.
    QDir().mkpath(dir.filePath(QStringLiteral("data")));
    // Opening for writing creates the file but not its parent folders, so the parent is made
    // first. Once a plain file has this name, no folder can be created at or below it.
    QFile blocker(saveContext().localRoot);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    edit();
    askToClose();
    ASSERT_TRUE(prompt());
    QTest::mouseClick(prompt()->saveButton(), Qt::LeftButton);
    // Well past the 1300 ms in which a successful save would have closed the tab, so a tab still
    // open here was kept because of the failure and not because the test looked too early.
    clock.advance(2000);
    EXPECT_EQ(tabs.boards().size(), 1);
    EXPECT_TRUE(changed());
    EXPECT_FALSE(toasted(QStringLiteral("tips_saveSuccess")));
    EXPECT_FALSE(toasts().empty());
    EXPECT_TRUE(db.templates().getAllTemplateModel().isEmpty());
}

namespace {

// The fixed words of a message: its text up to the first value.
const QString kValue(QChar(1));
QString wordsBefore(const QString& text) { return text.left(text.indexOf(kValue)); }

// The numeric order matters: refusedSaveName() uses the value as an index into its list of names,
// so a new reason needs an entry at the same position there.
enum class SaveRefusal { storeNotOpen, folderNotMade, fileNotWritten, journalNotWritten };

struct RefusedSave {
    const char* language;
    SaveRefusal reason;
};

// Builds the suffix of the test's name, for example "de" with folderNotMade gives
// "deFolderNotMade". GoogleTest requires these names to be unique and made of letters, digits and
// underscores.
std::string refusedSaveName(const ::testing::TestParamInfo<RefusedSave>& info)
{
    const char* reasons[] = {"StoreNotOpen", "FolderNotMade", "FileNotWritten", "JournalNotWritten"};
    return std::string(info.param.language) + reasons[int(info.param.reason)];
}

} // namespace

// Runs the same failed save once for each pairing of language and reason listed in the
// instantiation below.
class RefusedSaveTest : public EditorBoardActionsTest, public ::testing::WithParamInterface<RefusedSave> {
protected:
    // The destructor also runs after an ASSERT has ended the test body early, so a failing German
    // case cannot leave German loaded for the tests that follow.
    ~RefusedSaveTest() override { Localize::load(LocaleId(QStringLiteral("en"))); }
    // The start of the toast in the current language.
    static QString shown(SaveRefusal reason)
    {
        // The text depends on the language loaded at the moment of the call, so the test calls
        // this once before and once after switching. The two write failures share a case because
        // both are reported with the same message and differ just in the path.
        switch (reason) {
        case SaveRefusal::storeNotOpen:
            return kitText(QStringLiteral("labelStoreNotOpen"));
        case SaveRefusal::folderNotMade:
            return wordsBefore(Localize().folderNotCreated(kValue, kValue));
        case SaveRefusal::fileNotWritten:
        case SaveRefusal::journalNotWritten:
            return wordsBefore(Localize().fileNotWritten(kValue, QString()));
        }
        // Reached for a value outside the enum alone. The empty text would then stop the test at
        // its check that the expected words are not blank.
        return {};
    }
    HiveManager closedStore;  // never opened
};

TEST_P(RefusedSaveTest, AFailedSaveSaysWhyInTheUsersLanguage)
{
    const SaveRefusal reason = GetParam().reason;
    // Must be read before the language is loaded, because afterwards the English wording can no
    // longer be had from shown().
    const QString english = shown(reason);
    Localize::load(LocaleId(QString::fromLatin1(GetParam().language)));
    const QString expected = shown(reason);
    ASSERT_FALSE(expected.trimmed().isEmpty());
    // If the translation were absent or equal to the English, the later check that no English
    // appears in the toast could not tell the two apart, so the case stops here.
    ASSERT_NE(expected, english);

    if (reason == SaveRefusal::storeNotOpen)
        saveStore = &closedStore;
    if (reason == SaveRefusal::folderNotMade) {
        // A file where the labels' folder belongs.
        QFile blocker(saveContext().localRoot);
        // The file stays on disk, empty, when blocker goes out of scope; its presence is what
        // keeps the folder from being made.
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    }
    if (reason == SaveRefusal::journalNotWritten) {
        // A label saved before, whose next save cannot record that it is under way.
        actions->saveTemplate({}, {});
        clock.advance(2000);
        // The first save has to succeed, otherwise the second would not be a repeated save and the
        // count of 1 expected further down would mean nothing.
        ASSERT_EQ(db.templates().getAllTemplateModel().size(), 1u);
        saveJournal = dir.filePath(QStringLiteral("journal"));
        // A folder at the journal's path cannot be opened as a file for writing. It is put there
        // after the first save, so that just the second one meets it.
        ASSERT_TRUE(QDir().mkpath(saveJournal));
    }
    edit();
    askToClose();
    ASSERT_TRUE(prompt());
    QTest::mouseClick(prompt()->saveButton(), Qt::LeftButton);
    if (reason == SaveRefusal::fileNotWritten) {
        // The folder is made at once; its template.json is taken by a folder before it is written.
        const QDir root(saveContext().localRoot);
        const QStringList made = root.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        // With exactly one folder under the root, made.first() is certain to be the one this save
        // has just created.
        ASSERT_EQ(made.size(), 1);
        // Despite its name, template.json becomes a folder here, so opening a file of that name
        // for writing fails. This has to happen after the click and before the clock moves on.
        ASSERT_TRUE(QDir().mkpath(root.filePath(made.first() + QStringLiteral("/template.json"))));
    }
    clock.advance(2000);

    EXPECT_EQ(tabs.boards().size(), 1);
    EXPECT_TRUE(changed());
    // The journal case keeps the row of its first, successful save. In the other three cases
    // nothing was stored before, so nothing may be there now.
    EXPECT_EQ(db.templates().getAllTemplateModel().size(), reason == SaveRefusal::journalNotWritten ? 1u : 0u);
    const std::vector<QString> texts = toasts();
    ASSERT_FALSE(texts.empty());
    // The newest toast is the one to judge, since the journal case saves twice and the earlier
    // save may have left a message of its own.
    const QString& last = texts.back();
    const std::string text = last.toStdString();
    EXPECT_TRUE(last.startsWith(expected)) << text;
    EXPECT_FALSE(last.contains(english)) << text;
    // Only a path or the system's reason may follow the translated words.
    EXPECT_FALSE(last.contains(QLatin1String("Cannot"))) << text;
}

// Three languages times four reasons give twelve cases. They are written out one by one, so a new
// language needs four entries.
INSTANTIATE_TEST_SUITE_P(Languages, RefusedSaveTest,
                         ::testing::Values(RefusedSave{"de", SaveRefusal::storeNotOpen}, RefusedSave{"de", SaveRefusal::folderNotMade},
                                           RefusedSave{"de", SaveRefusal::fileNotWritten}, RefusedSave{"ja", SaveRefusal::storeNotOpen},
                                           RefusedSave{"ja", SaveRefusal::folderNotMade}, RefusedSave{"ja", SaveRefusal::fileNotWritten},
                                           RefusedSave{"ar", SaveRefusal::storeNotOpen}, RefusedSave{"ar", SaveRefusal::folderNotMade},
                                           RefusedSave{"ar", SaveRefusal::fileNotWritten}, RefusedSave{"de", SaveRefusal::journalNotWritten},
                                           RefusedSave{"ja", SaveRefusal::journalNotWritten}, RefusedSave{"ar", SaveRefusal::journalNotWritten}),
                         refusedSaveName);

// Printing hands a copy with its own UUID to the print panel, while the elements are those on the
// board now, including changes not yet saved.
TEST_F(EditorBoardActionsTest, OnePrintPanelAtATimeWithACopyOfTheLiveLabel)
{
    const int tag = list()->getLastState().first()->tag();
    // Turning an element without saving makes the live label differ from the stored one, so the
    // comparison of ribbonData below would fail if the older data were printed.
    list()->rotateRrbbon({tag});
    actions->printTemplate();
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_NE(printed[0].localUUID, model->getLastState().localUUID);
    EXPECT_EQ(printed[0].ribbonData, list()->getRibbonData());
    EXPECT_TRUE(overlay->dialogTags().contains(QString::fromLatin1(EditorBoardActions::kPrintTag)));
    EXPECT_FALSE(toasted(QStringLiteral("printFailedRetry")));

    // The panel of the first call is still open, so this call must add neither a printed label nor
    // a second dialog and must answer with a toast instead.
    actions->printTemplate();
    EXPECT_EQ(printed.size(), 1u);
    EXPECT_EQ(overlay->dialogTags().count(QString::fromLatin1(EditorBoardActions::kPrintTag)), 1);
    EXPECT_TRUE(toasted(QStringLiteral("printFailedRetry")));
}

// A bound label opened from the library: the tab holds the spreadsheet as read from its file (no
// rows chosen), the label's data source the 30 rows the row navigator counts.
TEST_F(EditorBoardActionsTest, ABoundLabelPrintsTheRowsItsDataSourceHolds)
{
    RibbonViewModels::registerAll();
    closeAll();
    QList<QStringList> cells{{QStringLiteral("name")}};
    for (int i = 1; i <= 30; ++i)
        cells << QStringList{QStringLiteral("row %1").arg(i)};
    // This is the spreadsheet as the tab gets it: the cells are there, 1 header row plus 30 data
    // rows, but no rows are chosen.
    ExcelRibbonModel read;
    read.fileName = QStringLiteral("rows.csv");
    read.sheetName = QStringLiteral("S");
    read.sheetModelList = {ExcelTool::sheetModel(QStringLiteral("S"), cells)};
    ExcelRibbonModel stored = read;
    // The label's own copy is the other half: it knows which rows are chosen but carries no cells.
    // Neither half is enough to print from, so the test checks that they are joined.
    stored.sheetModelList.clear();
    stored.firstRowSelected = true;
    // Counting starts at 1 because row 0 of the cells is the header; the 30 indexes 1 to 30 match
    // the texts "row 1" to "row 30".
    for (int i = 1; i <= 30; ++i)
        stored.seletedIndexs.append(i);
    TextRibbonModel text;
    text.x = 2, text.y = 2, text.width = 30, text.height = 8;
    // The text element finds its data by file name and column, so the name must equal that of the
    // spreadsheet given to the tab.
    text.excelFileName = read.fileName;
    text.excelColumnName = QStringLiteral("name");
    text.excelColumCoordinate = QStringLiteral("A");
    TemplateModel document = label();
    QList<EditRibbonBaseModel> wrappers{ribbonTransformTool().getRibbonBaseModel(text), ribbonTransformTool().getRibbonBaseModel(stored)};
    wrappers[1].position = 1;
    document.ribbonData = ribbonTransformTool().getRibbonBaseModelToJson(wrappers);

    tabs.addEditorModel(document, read);
    clock.advance(1000);
    showNewest();
    // As the editor tab does when it opens: the stored data source takes the sheets read.
    EditAllRibbonExcel::updateExcelSheets(*list(), read);
    actions->printTemplate();

    ASSERT_EQ(printedSources.size(), 1u);
    ASSERT_TRUE(printedSources[0]);
    // The chosen rows come from the stored half and the cells from the read half. The 31 rows
    // counted below are the header and 30 data rows, so the header must not have been dropped or
    // counted twice.
    EXPECT_EQ(printedSources[0]->seletedIndexs, stored.seletedIndexs);
    EXPECT_TRUE(printedSources[0]->firstRowSelected);
    ASSERT_EQ(printedSources[0]->sheetModelList.size(), 1);
    EXPECT_EQ(printedSources[0]->sheetModelList[0].cells.size(), 31);
}

// Save As writes the edited label under a new UUID and folder, puts it in place of the old tab and
// leaves the stored original untouched, although the board had an unsaved change at the time.
TEST_F(EditorBoardActionsTest, SaveAsMakesANewLabelInANewTabAndLeavesTheOriginal)
{
    // The original is saved first, so that there is something to leave untouched.
    actions->saveTemplate(lowerCaptureFlag(), raiseCaptureFlag());
    clock.advance(1000);
    const TemplateModel original = model->getLastState();
    ASSERT_TRUE(stored(original.localDirectoryName).has_value());
    edit();

    std::vector<bool> flags;
    // Watching starts after the first save, so the flags recorded belong to Save As alone. The
    // list is declared before the subscription and therefore outlives it, which the reference
    // captured by the lambda needs.
    const state::Subscription flagWatch = editTemplateSaveViewModelProvider().read()->watch([&](const bool& up) { flags.push_back(up); });
    actions->saveAsNewTemplate();
    auto* dialog = qobject_cast<SaveNewNameDialog*>(overlay->dialogContent(QString::fromLatin1(EditorBoardActions::kSaveAsTag)));
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->nameField()->field()->text(), QStringLiteral("Shelf"));

    // An empty name is refused and the dialog stays.
    dialog->nameField()->field()->clear();
    QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
    EXPECT_TRUE(toasted(QStringLiteral("tips_nameNotNull")));
    EXPECT_TRUE(overlay->dialogTags().contains(QString::fromLatin1(EditorBoardActions::kSaveAsTag)));

    // The blanks at both ends are deliberate: the copy and its database row are expected to hold
    // the name exactly as typed, untrimmed.
    dialog->nameField()->field()->setText(QStringLiteral(" Shelf B "));
    QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
    clock.advance(200);
    EXPECT_EQ(flags, (std::vector<bool>{true, false}));  // the printable area stays out of the preview
    clock.advance(1000);

    EXPECT_FALSE(overlay->dialogTags().contains(QString::fromLatin1(EditorBoardActions::kSaveAsTag)));
    EXPECT_TRUE(toasted(QStringLiteral("tips_saveSuccess")));
    // Still one tab, because the new label takes the place of the old one instead of opening
    // beside it.
    ASSERT_EQ(tabs.boards().size(), 1);
    const TemplateModel copy = tabs.boards().first()->getLastState();
    EXPECT_EQ(copy.name, QStringLiteral(" Shelf B "));
    EXPECT_EQ(copy.id, 0);
    EXPECT_NE(copy.localUUID, original.localUUID);
    EXPECT_NE(copy.localDirectoryName, original.localDirectoryName);
    EXPECT_EQ(tabs.shownLabel(), copy.localUUID);
    EXPECT_EQ(homeShown.back(), false);
    ASSERT_TRUE(stored(copy.localDirectoryName).has_value());
    EXPECT_EQ(stored(copy.localDirectoryName)->name, QStringLiteral(" Shelf B "));
    const std::optional<TemplateModel> kept = stored(original.localDirectoryName);
    ASSERT_TRUE(kept.has_value());
    EXPECT_EQ(kept->name, original.name);
    EXPECT_EQ(kept->localUUID, original.localUUID);
    // An unchanged update time shows that the original row was not written again, even with the
    // same content.
    EXPECT_EQ(kept->updateTime, original.updateTime);

    // The old board is gone; the new tab gets its own.
    bar = nullptr;
    // The actions were created on the board, so they are released before it.
    actions.reset();
    board.reset();
    showNewest();
    EXPECT_FALSE(changed());
}

namespace {

// The two reasons fail at different points: the first when the new label's folder is to be made,
// the second when a file of the old one is to be copied into it.
enum class SaveAsRefusal { libraryReadOnly, pictureUnreadable };

struct RefusedSaveAs {
    const char* language;
    SaveAsRefusal reason;
};

// Two reasons need no table of names; "ar" with pictureUnreadable gives "arPictureUnreadable".
std::string refusedSaveAsName(const ::testing::TestParamInfo<RefusedSaveAs>& info)
{
    return std::string(info.param.language) + (info.param.reason == SaveAsRefusal::libraryReadOnly ? "LibraryReadOnly" : "PictureUnreadable");
}

} // namespace

class RefusedSaveAsTest : public EditorBoardActionsTest, public ::testing::WithParamInterface<RefusedSaveAs> {
protected:
    // English comes back here too, whichever check ended the body.
    ~RefusedSaveAsTest() override { Localize::load(LocaleId(QStringLiteral("en"))); }
};

// A Save As whose folder cannot be made, or whose label folder cannot be copied, says in the
// user's language what is wrong and where, the system's reason last.
TEST_P(RefusedSaveAsTest, SaysWhatIsWrongAndWhereInTheUsersLanguage)
{
    actions->saveTemplate(lowerCaptureFlag(), raiseCaptureFlag());
    clock.advance(1000);
    const TemplateModel original = model->getLastState();
    ASSERT_TRUE(stored(original.localDirectoryName).has_value());
    const QString root = saveContext().localRoot;
    const QString picture = root + QLatin1Char('/') + original.localDirectoryName + QStringLiteral("/picture.png");
    // An extra file in the saved label's folder gives the copying something that can be made
    // unreadable without touching the label's own files.
    writeFile(picture, "bytes the new label keeps");
    const bool readOnly = GetParam().reason == SaveAsRefusal::libraryReadOnly;
    const QString& refused = readOnly ? root : picture;
    const QFileDevice::Permissions kept = QFile::permissions(refused);
    // Read and enter permission lets the library folder be listed but stops new entries in it. The
    // picture loses all its permissions, so opening it for reading is what fails.
    ASSERT_TRUE(QFile::setPermissions(refused, readOnly ? QFileDevice::ReadOwner | QFileDevice::ExeOwner : QFileDevice::Permissions()));
    const QString english = readOnly ? wordsBefore(Localize().folderNotCreated(kValue, kValue))
                                     : wordsBefore(Localize().fileNotRead(kValue, kValue));
    const QString englishReason = qt_error_string(EACCES);
    Localize::load(LocaleId(QString::fromLatin1(GetParam().language)));
    // The system's reason as the toolkit words it in the interface's language.
    const QString denied = qt_error_string(EACCES);
    // The system's reason must be translated as well, or the check that the English reason is
    // absent could not hold.
    ASSERT_NE(denied, englishReason);
    edit();
    {
        // The block limits this object's lifetime to the Save As and its clock time; the
        // permissions are put back after it has ended.
        const FileModesApply modes;
        actions->saveAsNewTemplate();
        auto* dialog = qobject_cast<SaveNewNameDialog*>(overlay->dialogContent(QString::fromLatin1(EditorBoardActions::kSaveAsTag)));
        ASSERT_TRUE(dialog);
        dialog->nameField()->field()->setText(QStringLiteral("Shelf B"));
        QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
        clock.advance(1200);
    }
    // Restored ahead of the checks below, so that an ASSERT failing there does not leave a locked
    // folder or file behind.
    QFile::setPermissions(refused, kept);

    // Nothing new is stored; the name dialog stays for another try.
    EXPECT_EQ(db.templates().getAllTemplateModel().size(), 1u);
    EXPECT_TRUE(overlay->dialogTags().contains(QString::fromLatin1(EditorBoardActions::kSaveAsTag)));
    const std::vector<QString> texts = toasts();
    ASSERT_FALSE(texts.empty());
    // The toast may break a long path anywhere, with zero-width spaces.
    const QString shown = QString(texts.back()).remove(QChar(0x200B));
    const std::string text = shown.toStdString();
    if (readOnly) {
        const QString words = wordsBefore(Localize().folderNotCreated(kValue, kValue));
        ASSERT_NE(words, english);
        // The name of the new folder is chosen by Save As, so just the part up to the library's
        // path can be compared. In the other case the picture's path is known and the whole
        // message is.
        EXPECT_TRUE(shown.startsWith(words + root + QLatin1Char('/'))) << text;
    } else {
        EXPECT_EQ(shown, Localize().fileNotRead(picture, denied)) << text;
        EXPECT_NE(shown, Localize().fileNotRead(picture, denied).replace(wordsBefore(Localize().fileNotRead(kValue, kValue)), english));
    }
    EXPECT_TRUE(shown.endsWith(QStringLiteral(": ") + denied)) << text;
    EXPECT_FALSE(shown.contains(english)) << text;
    EXPECT_FALSE(shown.contains(QLatin1String("Cannot"))) << text;
    EXPECT_FALSE(shown.startsWith(denied)) << text;
    EXPECT_FALSE(shown.contains(englishReason)) << text;
}

INSTANTIATE_TEST_SUITE_P(Languages, RefusedSaveAsTest,
                         ::testing::Values(RefusedSaveAs{"de", SaveAsRefusal::libraryReadOnly}, RefusedSaveAs{"de", SaveAsRefusal::pictureUnreadable},
                                           RefusedSaveAs{"ar", SaveAsRefusal::libraryReadOnly}, RefusedSaveAs{"ar", SaveAsRefusal::pictureUnreadable}),
                         refusedSaveAsName);

// Exports the same board as PNG and as JPEG and reads the files back. Size and resolution must
// follow the label and not the zoom of the view, and the selection must survive both exports.
TEST_F(EditorBoardActionsTest, ExportsTheBoardsLabelAsPngAndJpeg)
{
    struct Case {
        bool isJpg;
        const char* file;
        QByteArray format;
    };
    // The board is shown zoomed to fit; the files have the label's own dots whatever the zoom.
    ASSERT_GT(std::abs(board->canvas()->labelBoard()->boardTransform().m11() - 1), 0.1);
    // An export leaves the selection as it was.
    list()->updateTapRibbonUI({list()->getLastState().first()});
    for (const Case& c : {Case{false, "shelf.png", "png"}, Case{true, "shelf.jpg", "jpeg"}}) {
        const QString path = dir.filePath(QString::fromLatin1(c.file));
        auto answering = std::make_shared<AnsweringDialog>(path);
        // A copy of the services with just the file dialog exchanged; the new dialog in each round
        // keeps its count of questions at one.
        EditorBoardServices s = services();
        s.fileDialog = answering;
        const auto exporting = EditorBoardActions::create(*board, s);
        exporting->saveAsImage(c.isJpg);
        clock.advance(500);
        ASSERT_EQ(answering->asked.size(), 1u);
        EXPECT_EQ(answering->asked[0], c.isJpg ? QStringLiteral("Shelf.jpg") : QStringLiteral("Shelf.png"));
        QImageReader reader(path);
        EXPECT_EQ(reader.format(), c.format) << c.file;
        const QImage picture = reader.read();
        // The label is 50 x 30 mm at 203 dots per inch: 50 / 25.4 * 203 is 399.6, so 400 dots
        // wide, and 30 / 25.4 * 203 is 239.8, so 240 high.
        ASSERT_EQ(picture.size(), QSize(400, 240)) << c.file;
        // One pixel per printer dot: opened at actual size it measures 50 x 30 mm.
        EXPECT_EQ(std::lround(picture.dotsPerMeterX() * 0.0254), 203) << c.file;
        // QImage holds whole dots per metre, so 203 per inch becomes 7992, and 7992 * 0.0254 gives
        // 202.997. Hence the rounding before the comparison.
        EXPECT_EQ(std::lround(picture.dotsPerMeterY() * 0.0254), 203) << c.file;
        EXPECT_EQ(list()->selectRibbonData.size(), 1) << c.file;
        // JPEG has no transparency and its compression is lossy, so the corner is tested as nearly
        // white; the PNG corner can be tested for exact transparency.
        if (c.isJpg)
            EXPECT_GT(qGray(picture.pixel(0, 0)), 240);  // flattened onto white
        else
            EXPECT_EQ(qAlpha(picture.pixel(0, 0)), 0);  // the rounded corner is cut away
    }
}

// An export into a folder that cannot be written says so in the user's language, naming the
// file, with the system's reason last; the earlier file there stays.
TEST_F(EditorBoardActionsTest, AnExportThatCannotBeWrittenSaysWhyInTheUsersLanguage)
{
    const QString folder = dir.filePath(QStringLiteral("exports"));
    const QString path = folder + QStringLiteral("/shelf.png");
    writeFile(path, "an earlier picture");
    // Without write permission on the folder no entry in it can be created, renamed or replaced,
    // while the earlier picture keeps its own permissions.
    ASSERT_TRUE(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    const QString english = wordsBefore(Localize().fileNotWritten(kValue, kValue));
    Localize::load(LocaleId(QStringLiteral("de")));
    const QString denied = qt_error_string(EACCES);
    auto answering = std::make_shared<AnsweringDialog>(path);
    EditorBoardServices s = services();
    s.fileDialog = answering;
    const auto exporting = EditorBoardActions::create(*board, s);
    {
        const FileModesApply modes;
        exporting->saveAsImage(false);
        clock.advance(500);
    }
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const std::vector<QString> texts = toasts();
    // English is loaded again before the first ASSERT that follows the switch to German, since
    // this fixture does not do it on destruction. The toasts were copied before that.
    Localize::load(LocaleId(QStringLiteral("en")));
    ASSERT_EQ(answering->asked.size(), 1u);
    EXPECT_EQ(readFile(path), QByteArray("an earlier picture"));
    ASSERT_FALSE(texts.empty());
    const QString shown = QString(texts.back()).remove(QChar(0x200B));
    const std::string text = shown.toStdString();
    // The German sentence is written out here, which pins the wording itself; the other tests take
    // their expected words from the loaded catalog.
    EXPECT_TRUE(shown.startsWith(QStringLiteral("Die Datei konnte nicht geschrieben werden: ") + path)) << text;
    EXPECT_TRUE(shown.endsWith(QStringLiteral(": ") + denied)) << text;
    EXPECT_FALSE(shown.contains(english)) << text;
}
