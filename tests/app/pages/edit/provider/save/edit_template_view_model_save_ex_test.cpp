/*
 * Runs whole label saves against a real database and folders in a temporary directory, then
 * compares the files, the library record and the view model that holds the label. saveTemplateToDB
 * makes the label's folder when it is called but writes the files only after a wait on the fake
 * clock, so a test must advance the clock to finish a save and can disturb the disk in between. A
 * finished save leaves folder, record and holder naming the same label; the failure tests check
 * that the library is left without a half-made label.
 */
#include "pages/edit/provider/save/edit_template_view_model_save_ex.h"

#include "support/fake_clock.h"
#include "support/test_files.h"
#include "support/test_images.h"
#include "manager/database/hive_manager.h"
#include "pages/edit/models/base/json_reader.h"
#include "pages/edit/models/model_make_tool.h"
#include "pages/edit/models/model_transform_tool.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

using namespace EditTemplateViewModelSaveEX;

// Gives each test its own empty library and a context that points into it. The context keeps a raw
// pointer to db and callbacks that capture the fixture, so it must not be used after the fixture
// is gone.
class LabelSaveTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A failed assertion in SetUp makes gtest skip the test body, so no test runs against a
        // database that did not open.
        ASSERT_TRUE(db.initDB(dir.filePath(QStringLiteral("data"))).ok());
        context.db = &db;
        context.localRoot = dir.filePath(QStringLiteral("data/TemplateLocal"));
        context.historyRoot = dir.filePath(QStringLiteral("data/TemplateHistory"));
        context.cornerRadius = 6;
        // Counting the calls lets a test tell whether the lists were asked to refresh, and how
        // often.
        context.reloadLocal = [this] { ++localReloads; };
        context.reloadHistory = [this] { ++historyReloads; };
    }

    std::shared_ptr<EditTemplateViewModel> holderOf(const TemplateModel& model)
    {
        return std::make_shared<EditTemplateViewModel>(model);
    }
    // Runs a save to its end on the fake clock.
    SaveResult save(const std::shared_ptr<EditTemplateViewModel>& holder, SaveRequest request = {})
    {
        // The optional separates a callback that never came from one that reported a failure. The
        // lambda refers to this local, so the clock has to be advanced before the function
        // returns.
        std::optional<SaveResult> result;
        saveTemplateToDB(holder, std::move(request), [&](const SaveResult& r) { result = r; }, context);
        clock.advance(1000);
        EXPECT_TRUE(result.has_value());
        // If no callback came, the expectation above has already failed; the default result lets
        // the test go on without reading an empty optional.
        return result.value_or(SaveResult{});
    }
    QStringList localFolders() const { return QDir(context.localRoot).entryList(QDir::Dirs | QDir::NoDotAndDotDot); }
    QString localFile(const TemplateModel& m, const char* name) const
    {
        return context.localRoot + QLatin1Char('/') + m.localDirectoryName + QLatin1Char('/') + QLatin1String(name);
    }

    FakeClock clock;
    // Members are destroyed in reverse order, so db goes before the directory that holds its files
    // is removed.
    QTemporaryDir dir;
    HiveManager db;
    LabelSaveContext context;
    int localReloads = 0;
    int historyReloads = 0;
};

TEST_F(LabelSaveTest, SavingANewLabelTwiceKeepsOneFolderAndOneRecord)
{
    auto holder = holderOf(makeTemplateModel(QStringLiteral("Shelf")));
    // The request lists the element JSON, the preview bytes and the name to save under. With no
    // name given, the label is saved as itself.
    const SaveResult first = save(holder, {QStringLiteral("[]"), pngBytes(QSize(400, 240), Qt::red), std::nullopt});
    ASSERT_TRUE(first.ok()) << first.error.toStdString();
    ASSERT_EQ(localFolders().size(), 1);
    const QString folder = localFolders().first();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9a-f]{40}$")).match(folder).hasMatch()) << folder.toStdString();
    // The save writes the generated folder name back into the holder. The second save below
    // depends on this to find the same folder again.
    EXPECT_EQ(holder->getLastState().localDirectoryName, folder);

    const Json json = Json::parse(readFile(localFile(*first.model, "template.json")).toStdString());
    const std::vector<std::string> keys = {"id", "device", "userId", "name", "paperType", "paperCode", "width", "height",
        "cableLength", "cableRotation", "isCable", "isLengthFixed", "preview", "ribbonData", "rotation", "createTime",
        "updateTime", "updateTimeStamp", "version", "hasBg", "bg", "gap", "isFixed", "bgColorImgStr", "templateType",
        "language"};
    std::vector<std::string> written;
    // The expected keys are not in alphabetical order, so this comparison also requires Json to
    // keep the order in which the keys were written.
    for (auto it = json.begin(); it != json.end(); ++it)
        written.push_back(it.key());
    EXPECT_EQ(written, keys);
    EXPECT_EQ(json["version"], 6);
    // The save takes its time stamp when it starts, and save() then moves the clock on by 1000 ms,
    // hence the subtraction.
    EXPECT_EQ(json["updateTimeStamp"], clock.nowMs() - 1000);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\\.\\d{3}$"))
                    .match(QString::fromStdString(json["updateTime"].get<std::string>()))
                    .hasMatch());

    const QImage preview = QImage::fromData(readFile(localFile(*first.model, "preview.png")));
    ASSERT_EQ(preview.size(), QSize(400, 240));
    // Opaque red went in, so transparent corner pixels show that the corners were rounded, and the
    // opaque centre shows that the rest was kept.
    EXPECT_EQ(qAlpha(preview.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(preview.pixel(399, 239)), 0);
    EXPECT_EQ(qAlpha(preview.pixel(200, 120)), 255);

    // The state is copied from the holder, so it carries the folder name from the first save; only
    // the name differs. Renaming in this way updates the label, unlike passing a new name in the
    // request.
    TemplateModel renamed = holder->getLastState();
    renamed.name = QStringLiteral("Shelf 2");
    holder->updateModel(renamed);
    const SaveResult second = save(holder, {QStringLiteral("[]"), pngBytes(QSize(400, 240), Qt::blue), std::nullopt});
    ASSERT_TRUE(second.ok());
    EXPECT_EQ(localFolders(), QStringList{folder});
    EXPECT_EQ(db.templates().getAllTemplateModel().size(), 1);
    EXPECT_EQ(db.templates().getTemplateModel(folder)->name, QStringLiteral("Shelf 2"));
    EXPECT_EQ(QImage::fromData(readFile(localFile(*second.model, "preview.png"))).pixelColor(200, 120), QColor(Qt::blue));
    EXPECT_EQ(localReloads, 2);
}

TEST_F(LabelSaveTest, WithoutAnElementListTheDocumentKeepsItsElements)
{
    TemplateModel model = makeTemplateModel(QStringLiteral("Kept"));
    model.ribbonData = QStringLiteral("[{\"type\":1}]");
    // The default request has neither an element list nor a picture. The elements then come from
    // the model, and no preview file is written.
    const SaveResult result = save(holderOf(model));
    ASSERT_TRUE(result.ok());
    EXPECT_EQ(result.model->ribbonData, model.ribbonData);
    EXPECT_FALSE(QFile::exists(localFile(*result.model, "preview.png")));
}

TEST_F(LabelSaveTest, SavingAHistoryEntryMakesANewLabelAndLeavesTheEntry)
{
    TemplateModel entry = makeTemplateModel(QStringLiteral("Printed"));
    // Generated names use only the digits 0-9 and a-f, so this name of forty h's can't match one
    // by chance.
    entry.localDirectoryName = QStringLiteral("h").repeated(40);
    // Storage type 1 marks a print-history entry; the saved label below must come out as 0, with
    // the print count and device cleared.
    entry.localStorageType = 1;
    entry.localHistoryPrintNum = 3;
    entry.localHistoryPrintDevice = QStringLiteral("Q1");
    ASSERT_TRUE(db.templateHistory().addTemplateHistoryModel(entry));
    const QString historyFolder = context.historyRoot + QStringLiteral("/") + entry.localDirectoryName;
    ASSERT_TRUE(QDir().mkpath(historyFolder));
    writeFile(historyFolder + QStringLiteral("/logo.png"), pngBytes(QSize(10, 10), Qt::red));
    // The recognisable content shows two things later: the new label got a template.json of its
    // own, and the entry's file was not rewritten.
    writeFile(historyFolder + QStringLiteral("/template.json"), "history");

    auto holder = holderOf(entry);
    const SaveResult result = save(holder, {QStringLiteral("[]"), pngBytes(QSize(400, 240), Qt::red), std::nullopt});
    ASSERT_TRUE(result.ok());
    const TemplateModel& saved = *result.model;
    EXPECT_NE(saved.localDirectoryName, entry.localDirectoryName);
    EXPECT_NE(saved.localUUID, entry.localUUID);
    EXPECT_EQ(saved.localStorageType, 0);
    EXPECT_EQ(saved.localHistoryPrintNum, 0);
    EXPECT_FALSE(saved.localHistoryPrintDevice.has_value());
    EXPECT_TRUE(QFile::exists(localFile(saved, "logo.png")));
    EXPECT_NE(readFile(localFile(saved, "template.json")), QByteArray("history"));
    EXPECT_EQ(readFile(historyFolder + QStringLiteral("/template.json")), QByteArray("history"));
    EXPECT_EQ(db.templateHistory().getTemplateHistoryModel(entry.localDirectoryName)->localHistoryPrintNum, 3);
    EXPECT_TRUE(db.templates().checkHasTemplateModel(saved.localDirectoryName));
    // The holder now stands for the new label, so a further save goes there and not to the history
    // entry.
    EXPECT_EQ(holder->getLastState().localDirectoryName, saved.localDirectoryName);
}

TEST_F(LabelSaveTest, SavingUnderANewNameMakesANewLabelAndLeavesTheOld)
{
    TemplateModel old = makeTemplateModel(QStringLiteral("Old"));
    // A non-zero id makes the reset visible: the copy under a new name must have id 0.
    old.id = 77;
    auto holder = holderOf(old);
    const SaveResult first = save(holder, {QStringLiteral("[]"), pngBytes(QSize(400, 240), Qt::red), std::nullopt});
    ASSERT_TRUE(first.ok());
    // Added after the first save, so this file can reach the new folder only by being copied from
    // the old one.
    writeFile(localFile(*first.model, "logo.png"), pngBytes(QSize(10, 10), Qt::red));
    const QByteArray oldJson = readFile(localFile(*first.model, "template.json"));

    const SaveResult copy = save(holder, {QStringLiteral("[]"), pngBytes(QSize(400, 240), Qt::red), QStringLiteral("New")});
    ASSERT_TRUE(copy.ok());
    EXPECT_EQ(copy.model->id, 0);
    EXPECT_EQ(copy.model->name, QStringLiteral("New"));
    EXPECT_NE(copy.model->localUUID, first.model->localUUID);
    EXPECT_NE(copy.model->localDirectoryName, first.model->localDirectoryName);
    EXPECT_TRUE(QFile::exists(localFile(*copy.model, "logo.png")));
    EXPECT_EQ(readFile(localFile(*first.model, "template.json")), oldJson);
    EXPECT_EQ(db.templates().getTemplateModel(first.model->localDirectoryName)->name, QStringLiteral("Old"));
    // Two records, old and new: a new name adds a label and does not rename the existing one.
    EXPECT_EQ(db.templates().getAllTemplateModel().size(), 2);
    EXPECT_EQ(holder->getLastState().name, QStringLiteral("New"));
}

TEST_F(LabelSaveTest, AFailedWriteReportsTheErrorAndLeavesTheOldLabel)
{
    auto holder = holderOf(makeTemplateModel(QStringLiteral("Before")));
    const SaveResult first = save(holder, {QStringLiteral("[]"), pngBytes(QSize(400, 240), Qt::red), std::nullopt});
    ASSERT_TRUE(first.ok());
    const QByteArray oldPreview = readFile(localFile(*first.model, "preview.png"));
    // The preview's place is taken by a folder, so the preview cannot be replaced.
    ASSERT_TRUE(QFile::remove(localFile(*first.model, "preview.png")));
    ASSERT_TRUE(QDir().mkpath(localFile(*first.model, "preview.png")));

    TemplateModel changed = holder->getLastState();
    changed.name = QStringLiteral("After");
    holder->updateModel(changed);
    // The database must still say "Before" afterwards: a save whose files can't all be written may
    // not update the record.
    const SaveResult failed = save(holder, {QStringLiteral("[]"), pngBytes(QSize(400, 240), Qt::blue), std::nullopt});
    EXPECT_FALSE(failed.ok());
    EXPECT_FALSE(failed.error.isEmpty());
    EXPECT_EQ(db.templates().getTemplateModel(first.model->localDirectoryName)->name, QStringLiteral("Before"));
    EXPECT_EQ(localFolders().size(), 1);
}

TEST_F(LabelSaveTest, ANewLabelThatCannotBeWrittenLeavesNoFolderAndNoRecord)
{
    ASSERT_TRUE(QDir().mkpath(context.localRoot));
    auto holder = holderOf(makeTemplateModel(QStringLiteral("New")));
    std::optional<SaveResult> result;
    // Calls the save directly because save() would run it to its end, and the test has to step in
    // between the start and the writing.
    saveTemplateToDB(holder, {QStringLiteral("[]"), pngBytes(QSize(400, 240), Qt::red), std::nullopt},
                     [&](const SaveResult& r) { result = r; }, context);
    // The folder exists once the save has started; block its template.json.
    const QStringList made = localFolders();
    ASSERT_EQ(made.size(), 1);
    // A directory in the place of template.json makes writing that file fail.
    ASSERT_TRUE(QDir().mkpath(context.localRoot + QLatin1Char('/') + made.first() + QStringLiteral("/template.json")));
    clock.advance(1000);
    ASSERT_TRUE(result.has_value());
    EXPECT_FALSE(result->ok());
    // The folder is gone together with the blocking directory inside it, so the cleanup has to
    // remove the tree recursively.
    EXPECT_TRUE(localFolders().isEmpty());
    EXPECT_TRUE(db.templates().getAllTemplateModel().isEmpty());
    // The folder name given at the start of the save is taken back, so the holder does not point
    // at a folder that no longer exists.
    EXPECT_TRUE(holder->getLastState().localDirectoryName.isEmpty());
    EXPECT_EQ(localReloads, 0);
}

TEST_F(LabelSaveTest, TwoSavesAtOnceLeaveOneConsistentLabel)
{
    auto holder = holderOf(makeTemplateModel(QStringLiteral("Twice")));
    std::vector<SaveResult> results;
    // Both saves start before the clock moves, while the label has no record yet. They must still
    // agree on one folder name.
    for (int i = 0; i < 2; ++i)
        saveTemplateToDB(holder, {QStringLiteral("[]"), pngBytes(QSize(400, 240), Qt::red), std::nullopt},
                         [&](const SaveResult& r) { results.push_back(r); }, context);
    // Advancing twice leaves time for the second save even if its wait begins only when the first
    // has ended.
    clock.advance(1000);
    clock.advance(1000);
    ASSERT_EQ(results.size(), 2u);
    EXPECT_TRUE(results[0].ok());
    EXPECT_TRUE(results[1].ok());
    EXPECT_EQ(results[0].model->localDirectoryName, results[1].model->localDirectoryName);
    EXPECT_EQ(localFolders().size(), 1);
    EXPECT_EQ(db.templates().getAllTemplateModel().size(), 1);
}

TEST_F(LabelSaveTest, APreviewUrlIsFetchedAndOnlyAPictureIsKept)
{
    struct Case {
        int status;
        QByteArray body;
        bool kept;
    };
    // The second case sends a valid picture with status 404 and the third sends status 200 with a
    // body that is no picture. A preview is kept only when both the status and the content are
    // right.
    const Case cases[] = {{200, pngBytes(QSize(20, 10), Qt::red), true}, {404, pngBytes(QSize(20, 10), Qt::red), false}, {200, QByteArray("<html/>"), false}};
    for (const Case& c : cases) {
        TemplateModel model = makeTemplateModel(QStringLiteral("Cloud"));
        model.preview = QStringLiteral("http://127.0.0.1:1/p.png");
        QString asked;
        // Answers at once, without a network, and notes the address asked for. It refers to locals
        // of this pass, so each pass installs a new one.
        context.fetchPreview = [&](const QString& url, std::function<void(int, QByteArray)> done) {
            asked = url;
            done(c.status, c.body);
        };
        const SaveResult result = save(holderOf(model));
        // A failed download does not fail the save. The label is stored without a preview, and its
        // preview address is cleared in every case.
        ASSERT_TRUE(result.ok());
        EXPECT_EQ(asked, model.preview);
        EXPECT_TRUE(result.model->preview.isEmpty());
        EXPECT_EQ(QFile::exists(localFile(*result.model, "preview.png")), c.kept) << c.status;
    }
}

TEST_F(LabelSaveTest, HistoryCopyKeepsTheLabelAndItsFiles)
{
    auto holder = holderOf(makeTemplateModel(QStringLiteral("Label")));
    const SaveResult local = save(holder, {QStringLiteral("[]"), pngBytes(QSize(400, 240), Qt::red), std::nullopt});
    ASSERT_TRUE(local.ok());
    std::optional<SaveResult> result;
    saveTemplateHistoyToDB(holder, pngBytes(QSize(30, 20), Qt::red), 4, QStringLiteral("Printer A"),
                           [&](const SaveResult& r) { result = r; }, context);
    // The clock is not advanced here, so the history copy has to call back before it returns.
    ASSERT_TRUE(result && result->ok());
    const TemplateModel& entry = *result->model;
    EXPECT_EQ(entry.localStorageType, 1);
    EXPECT_EQ(entry.localHistoryPrintNum, 4);
    EXPECT_EQ(entry.localHistoryPrintDevice, QStringLiteral("Printer A"));
    const QString folder = context.historyRoot + QLatin1Char('/') + entry.localDirectoryName;
    EXPECT_EQ(QImage::fromData(readFile(folder + QStringLiteral("/preview.png"))).size(), QSize(30, 20));
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("/template.json")));
    EXPECT_TRUE(db.templateHistory().checkHasTemplateHistoryModel(entry.localDirectoryName));
    // Unlike a save, the history copy leaves the holder on the label being edited.
    EXPECT_EQ(holder->getLastState().localDirectoryName, local.model->localDirectoryName);
    EXPECT_EQ(historyReloads, 1);
}

TEST_F(LabelSaveTest, DuplicateCopiesTheFolder)
{
    auto holder = holderOf(makeTemplateModel(QStringLiteral("Source")));
    const SaveResult source = save(holder, {QStringLiteral("[]"), pngBytes(QSize(400, 240), Qt::red), std::nullopt});
    ASSERT_TRUE(source.ok());
    std::optional<SaveResult> result;
    copyTemplateToDB(holder, QStringLiteral("Copy"), [&](const SaveResult& r) { result = r; }, context);
    ASSERT_TRUE(result && result->ok());
    EXPECT_EQ(result->model->name, QStringLiteral("Copy"));
    EXPECT_EQ(readFile(localFile(*result->model, "preview.png")), readFile(localFile(*source.model, "preview.png")));
    // The source has no element pictures and no background, hence no paths to adapt, and the
    // copied file matches byte for byte.
    EXPECT_EQ(readFile(localFile(*result->model, "template.json")), readFile(localFile(*source.model, "template.json")));
    EXPECT_EQ(db.templates().getAllTemplateModel().size(), 2);
}

// Every way of copying a label into a folder of its own: the copy's element pictures and
// background name the files of its own folder, which it still shows once the source is gone.
TEST_F(LabelSaveTest, EveryCopyShowsThePicturesOfItsOwnFolder)
{
    enum class Way { duplicate, newName, historyCopy, historySaved };
    const struct {
        const char* name;
        Way way;
    } cases[] = {{"duplicate", Way::duplicate}, {"saved under a new name", Way::newName},
                 {"print-history entry", Way::historyCopy}, {"print-history entry saved", Way::historySaved}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TemplateModel label = makeTemplateModel(QString::fromLatin1(c.name));
        // The way's number repeated forty times gives each case a folder name of its own, such as
        // forty 2s for historyCopy.
        label.localDirectoryName = QString::number(int(c.way)).repeated(40);
        const QString root = c.way == Way::historySaved ? context.historyRoot : context.localRoot;
        const QString source = root + QLatin1Char('/') + label.localDirectoryName;
        writeFile(source + QStringLiteral("/photo.png"), pngBytes(QSize(10, 10), Qt::red));
        writeFile(source + QStringLiteral("/bg.png"), pngBytes(QSize(10, 10), Qt::blue));
        // Both pictures are stored as full paths into the source folder, so a copy that kept these
        // strings unchanged would still point at the source.
        label.bgColorImgStr = source + QStringLiteral("/bg.png");
        label.ribbonData = ribbonTransformTool().getRibbonBaseModelToJson({makeBaseImageModel(source + QStringLiteral("/photo.png"), 10, 10)});
        if (c.way == Way::historySaved) {
            label.localStorageType = 1;
            ASSERT_TRUE(db.templateHistory().addTemplateHistoryModel(label));
        } else {
            ASSERT_TRUE(db.templates().addTemplateModel(label));
        }
        auto holder = holderOf(label);

        std::optional<SaveResult> result;
        const auto done = [&](const SaveResult& r) { result = r; };
        // Only the print-history copy ends up under the history root; the other three ways make a
        // folder under the local root.
        QString folderRoot = context.localRoot;
        switch (c.way) {
        case Way::duplicate:
            copyTemplateToDB(holder, QStringLiteral("Copy"), done, context);
            break;
        case Way::newName:
            result = save(holder, {label.ribbonData, std::nullopt, QStringLiteral("Copy")});
            break;
        case Way::historyCopy:
            saveTemplateHistoyToDB(holder, std::nullopt, 1, QStringLiteral("Printer A"), done, context);
            folderRoot = context.historyRoot;
            break;
        case Way::historySaved:
            result = save(holder, {label.ribbonData, std::nullopt, std::nullopt});
            break;
        }
        clock.advance(1000);
        ASSERT_TRUE(result && result->ok());
        const QString folder = folderRoot + QLatin1Char('/') + result->model->localDirectoryName;
        ASSERT_NE(folder, source);
        // Read back from the database and not from the callback, because the stored record is what
        // a later start would load.
        const std::optional<TemplateModel> stored = c.way == Way::historyCopy
                                                        ? db.templateHistory().getTemplateHistoryModel(result->model->localDirectoryName)
                                                        : db.templates().getTemplateModel(result->model->localDirectoryName);
        ASSERT_TRUE(stored);
        EXPECT_EQ(stored->bgColorImgStr, folder + QStringLiteral("/bg.png"));
        const auto wrappers = ribbonTransformTool().getRibbonDataToModel(stored->ribbonData);
        ASSERT_TRUE(wrappers.ok());
        ASSERT_EQ(wrappers->size(), 1);
        const auto model = EditRibbonBaseModelEX::getRibbonModel(wrappers->front());
        ASSERT_TRUE(model.ok() && model->has_value());
        // Two steps of unwrapping, the result and then the optional inside it, were both checked
        // by the assertion above. std::get throws if the element is not an image.
        const QString picture = std::get<ImageRibbonModel>(**model).imageSrc;
        EXPECT_EQ(picture, folder + QStringLiteral("/photo.png"));

        // With the source deleted, the pictures can load only from the copy's own folder. Red for
        // the photo and blue for the background also show that the two were not swapped.
        ASSERT_TRUE(QDir(source).removeRecursively());
        EXPECT_EQ(QImage(picture).pixelColor(5, 5), QColor(Qt::red));
        EXPECT_EQ(QImage(stored->bgColorImgStr).pixelColor(5, 5), QColor(Qt::blue));
    }
}

TEST_F(LabelSaveTest, AnExplicitFolderNameNeverChangesTheDocument)
{
    auto holder = holderOf(makeTemplateModel(QStringLiteral("Plain")));
    // The explicit name with true selects the history root. The call also creates the folder, and
    // the holder's own folder name stays empty.
    const QString path = getDirPath(*holder, context, QStringLiteral("abc"), true);
    EXPECT_EQ(path, context.historyRoot + QStringLiteral("/abc"));
    EXPECT_TRUE(QDir(path).exists());
    EXPECT_TRUE(holder->getLastState().localDirectoryName.isEmpty());
    // Without an explicit name the call picks one and stores it in the holder, so it must run
    // before the next line reads that state.
    const QString own = getDirPath(*holder, context);
    EXPECT_EQ(own, context.localRoot + QLatin1Char('/') + holder->getLastState().localDirectoryName);
}

TEST_F(LabelSaveTest, ASaveAfterTheDataFolderWasDeletedFailsAndSaysWhy)
{
    auto holder = holderOf(makeTemplateModel(QStringLiteral("Before")));
    ASSERT_TRUE(save(holder, {QStringLiteral("[]"), pngBytes(QSize(40, 24), Qt::red), std::nullopt}).ok());

    // Deleted under the running program: its open database files have no name left.
    ASSERT_TRUE(QDir(dir.filePath(QStringLiteral("data"))).removeRecursively());
    EXPECT_TRUE(db.storeGone());
    // Two saves in a row: the first failure must not leave anything behind that lets the second
    // one appear to succeed.
    for (const char* name : {"After", "Another"}) {
        SCOPED_TRACE(name);
        const SaveResult result = save(holderOf(makeTemplateModel(QString::fromLatin1(name))), {QStringLiteral("[]"), pngBytes(QSize(40, 24), Qt::red), std::nullopt});
        EXPECT_FALSE(result.ok()) << "never success into deleted files";
        EXPECT_EQ(result.error, QStringLiteral("dataFolderGone"));
        EXPECT_TRUE(localFolders().isEmpty()) << "no label folder is left without its record";
    }
    // Only the save made before the deletion refreshed the list.
    EXPECT_EQ(localReloads, 1);

    // A start after it finds a consistent, empty library.
    HiveManager reopened;
    ASSERT_TRUE(reopened.initDB(dir.filePath(QStringLiteral("data"))).ok());
    EXPECT_TRUE(reopened.templates().getAllTemplateModel().isEmpty());
    EXPECT_FALSE(reopened.storeGone());
}

TEST_F(LabelSaveTest, ASaveTheLibraryRefusesLeavesTheLabelFolderAsItWas)
{
    auto holder = holderOf(makeTemplateModel(QStringLiteral("Kept as it was")));
    const SaveResult first = save(holder, {QStringLiteral("[]"), pngBytes(QSize(40, 24), Qt::red), std::nullopt});
    ASSERT_TRUE(first.ok());
    const QString folder = context.localRoot + QLatin1Char('/') + first.model->localDirectoryName;
    // Maps each file name to its bytes, so one comparison finds a file that was added, removed or
    // changed.
    const auto files = [&] {
        std::map<QString, QByteArray> all;
        for (const QString& name : QDir(folder).entryList(QDir::Files))
            all[name] = readFile(folder + QLatin1Char('/') + name);
        return all;
    };
    const std::map<QString, QByteArray> before = files();
    ASSERT_EQ(before.size(), 2u);
    const QString database = dir.filePath(QStringLiteral("data/Database/templatebox.hive"));
    // Puts an identical copy in the place of the database file: same path and bytes, but a
    // different file from the one the store has open. The copy is written first because removing
    // the original takes its content away. A failed ASSERT leaves only this lambda, not the test.
    const auto replaceDatabaseFile = [&] {
        writeFile(database + QStringLiteral(".new"), readFile(database));
        ASSERT_TRUE(QFile::remove(database));
        ASSERT_TRUE(QFile::rename(database + QStringLiteral(".new"), database));
    };
    const struct {
        const char* name;
        bool beforeTheSave; // else while the save waits to write its files
    } cases[] = {{"replaced while it runs", false}, {"replaced before the save", true}};
    // The order matters. The first case leaves the store cut off from its file, so the second
    // normally starts with storeGone() already true and skips the replacement.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The open store keeps the file it opened: once replaced, it stays refused.
        if (c.beforeTheSave && !db.storeGone())
            replaceDatabaseFile();
        std::optional<SaveResult> result;
        // The blue picture differs from the red one saved first, so a preview that was written and
        // not put back would show in the comparison.
        saveTemplateToDB(holder, {QStringLiteral("[]"), pngBytes(QSize(40, 24), Qt::blue), std::nullopt},
                         [&](const SaveResult& r) { result = r; }, context);
        // The save has started but its files wait for the clock, so the database file changes
        // under a save that is already under way.
        if (!c.beforeTheSave)
            replaceDatabaseFile();
        clock.advance(1000);
        ASSERT_TRUE(result.has_value());
        EXPECT_FALSE(result->ok());
        EXPECT_EQ(result->error, QStringLiteral("libraryNotWritten"));
        EXPECT_EQ(files(), before);
    }
}
