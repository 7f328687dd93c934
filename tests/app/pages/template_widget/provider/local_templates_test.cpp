/*
 * Exercises labels kept on disk, where a label is a database entry plus a folder with
 * template.json, tied together by localDirectoryName. The tests check that selecting, deleting,
 * renaming and keeping labels leaves both sides in step. Labels are stored before the view model
 * is built, or reloadData() is called afterwards. Keeping a served label is asynchronous: the fake
 * service answers, and waitFor() runs the event loop until the callback has set its result. The
 * last test converts a paper record and needs no fixture.
 */
#include "library_fixture.h"

#include "pages/template_widget/provider/local_template_files.h"
#include "pages/template_widget/provider/label_model_convert.h"
#include "pages/template_widget/provider/net_template_local.h"
#include "pages/template_widget/provider/template_local_data_view_model.h"

#include <QDir>
#include <QFile>

namespace {

// A file that cannot be opened gives empty bytes, so a missing file shows up as a failed
// comparison in the caller.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class LocalTemplatesTest : public LibraryFixture {
protected:
    // A stored label with its folder and template.json.
    TemplateModel store(const QString& folder, const QString& name, const QString& ribbonData = QStringLiteral("[]"),
                        const QString& paperCode = {})
    {
        TemplateModel label = makeTemplateModel(name);
        label.device = QStringLiteral("M1");
        // The folder name doubles as the database key: later checks look labels up by "f1" or
        // "f2", not by name or id.
        label.localDirectoryName = folder;
        label.ribbonData = ribbonData;
        label.paperCode = paperCode;
        EXPECT_TRUE(QDir().mkpath(folderOf(folder)));
        // The file is flushed and closed when this object goes out of scope, so template.json is
        // complete on disk once store() has returned.
        QFile json(folderOf(folder) + QStringLiteral("/template.json"));
        EXPECT_TRUE(json.open(QIODevice::WriteOnly));
        json.write(templateModelToJson(label).toUtf8());
        EXPECT_TRUE(db.templates().addTemplateModel(label));
        return label;
    }
    // Depends on context.localRoot, which SetUp() fills in, so it is usable from test bodies but
    // not from a constructor.
    QString folderOf(const QString& name) const { return context.localRoot + QLatin1Char('/') + name; }
};

TEST_F(LocalTemplatesTest, SystemSelectionSkipsSpreadsheetsAndCustomPaper)
{
    // Four labels that differ in one respect: b has a ribbonData entry, c has a paperCode equal to
    // the custom name passed in below, and d has a custom name in another language. Since d is
    // still chosen, the comparison is with the name passed in.
    store(QStringLiteral("a"), QStringLiteral("plain"));
    store(QStringLiteral("b"), QStringLiteral("sheet"), QStringLiteral(R"([{"data":"{}","position":0,"type":13}])"));
    store(QStringLiteral("c"), QStringLiteral("custom"), QStringLiteral("[]"), QStringLiteral("Customize"));
    store(QStringLiteral("d"), QStringLiteral("foreign custom"), QStringLiteral("[]"), QStringLiteral("Personnalisé"));
    TemplateLocalDataViewModel local(context);
    ASSERT_EQ(local.lastFliterState().size(), 4);
    QList<QStringList> sent;
    local.createStreamController([&sent](const QStringList& ids) { sent.append(ids); });

    const QString custom = QStringLiteral("Customize");
    // With true, b and c are left out and two ids remain. The ids are folder names, sorted below
    // because the order of choosing does not matter here.
    local.selectAllId(true, custom);
    QStringList chosen = local.selectIds();
    chosen.sort();
    EXPECT_EQ(chosen, (QStringList{"a", "d"}));
    // "All chosen" is judged by the labels that may be chosen: a and d are enough although four
    // are listed. That is why the next selectAllId() clears the selection instead of filling it.
    EXPECT_TRUE(local.selectAll(true, custom));
    local.selectAllId(true, custom);
    EXPECT_TRUE(local.selectIds().isEmpty());
    // With false the two exclusions do not apply, so the selection goes from none to four.
    local.selectAllId(false, custom);
    EXPECT_EQ(local.selectIds().size(), 4);
    // The three selectAllId() calls sent one list each; selectAll() is a question and sends
    // nothing.
    EXPECT_EQ(sent.size(), 3);

    // Passing the same id twice has to leave four ids, where plain appending would give six. Both
    // calls are announced, so the count of lists goes from 3 to 5.
    local.addSelectId(QStringLiteral("a"));
    local.addSelectId(QStringLiteral("a"));
    EXPECT_EQ(local.selectIds().size(), 4);
    EXPECT_EQ(sent.size(), 5);
}

TEST_F(LocalTemplatesTest, DeleteRemovesTheFolderThenTheEntry)
{
    const TemplateModel label = store(QStringLiteral("f1"), QStringLiteral("L"));
    TemplateLocalDataViewModel local(context);
    ASSERT_EQ(local.state().size(), 1);
    // The returned optional carries an error, so having no value means success.
    EXPECT_FALSE(LocalTemplateFiles::deleteLocalTemplate(db, context.localRoot, label).has_value());
    EXPECT_FALSE(QDir(folderOf(QStringLiteral("f1"))).exists());
    EXPECT_FALSE(db.templates().checkHasTemplateModel(QStringLiteral("f1")));
    // The deletion went straight to the database and disk, not through the view model, which
    // therefore has to be told to read again.
    local.reloadData();
    EXPECT_TRUE(local.lastFliterState().isEmpty());

    // A label without folder changes nothing.
    EXPECT_FALSE(LocalTemplateFiles::deleteLocalTemplate(db, context.localRoot, makeTemplateModel()).has_value());
}

TEST_F(LocalTemplatesTest, AFolderNameOutsideTheLibraryIsNeverDeleted)
{
    // A folder next to the library, named by a stored entry that climbs out of it.
    const QString outside = dir.filePath(QStringLiteral("data/keep"));
    ASSERT_TRUE(QDir().mkpath(outside));
    // From data/TemplateLocal the first name leads to data/keep and the second to data, which
    // contains it. The third starts inside the library and then climbs out, so looking at the
    // first characters of a name would not catch it.
    for (const QString& name : {QStringLiteral("../keep"), QStringLiteral(".."), QStringLiteral("a/../../keep")}) {
        SCOPED_TRACE(name.toStdString());
        TemplateModel label = makeTemplateModel();
        label.localDirectoryName = name;
        ASSERT_TRUE(db.templates().addTemplateModel(label));
        EXPECT_TRUE(LocalTemplateFiles::deleteLocalTemplate(db, context.localRoot, label).has_value());
        EXPECT_TRUE(QDir(outside).exists());
        // The refusal covers both halves: the entry stays as well as the folder, so they do not
        // drift apart.
        EXPECT_TRUE(db.templates().checkHasTemplateModel(name));
    }
}

TEST_F(LocalTemplatesTest, RenameRewritesTemplateJsonToo)
{
    const TemplateModel label = store(QStringLiteral("f2"), QStringLiteral("Old"));
    EXPECT_FALSE(LocalTemplateFiles::renameLocalTemplate(db, context.localRoot, label, QStringLiteral("New")).has_value());
    // The label is still found under its folder name f2, as renaming changes the name field and
    // not the key.
    EXPECT_EQ(db.templates().getTemplateModel(QStringLiteral("f2"))->name, QStringLiteral("New"));
    const ModelResult<TemplateModel> onDisk =
        templateModelFromJson(QString::fromUtf8(readFile(folderOf(QStringLiteral("f2")) + QStringLiteral("/template.json"))));
    ASSERT_TRUE(onDisk.ok());
    EXPECT_EQ(onDisk->name, QStringLiteral("New"));
    EXPECT_EQ(onDisk->id, label.id);
    // No temporary file is left beside it.
    EXPECT_EQ(QDir(folderOf(QStringLiteral("f2"))).entryList(QDir::Files), QStringList{"template.json"});
}

TEST_F(LocalTemplatesTest, FilteredViewIsWorkedOutAgainOnlyOnChange)
{
    for (int i = 0; i < 3; ++i)
        store(QStringLiteral("f%1").arg(i), QStringLiteral("L%1").arg(i));
    TemplateLocalDataViewModel local(context);
    // The address is compared, not the content: an unchanged filter has to hand back the same list
    // object. The pointer is not read through later, because a filter change may replace what it
    // points to.
    const QList<TemplateModel>* first = &local.lastFliterState();
    EXPECT_EQ(&local.lastFliterState(), first);
    EXPECT_EQ(local.lastFliterState().size(), 3);
    // The filter object is shared with the context, so the change reaches the view model without a
    // call to it. Lower-case "l1" finds "L1", so case is ignored.
    filter->setSearchText(QStringLiteral("l1"));
    EXPECT_EQ(local.lastFliterState().size(), 1);
    filter->setSearchText({});
    store(QStringLiteral("f9"), QStringLiteral("L9"));
    local.reloadData();
    EXPECT_EQ(local.lastFliterState().size(), 4);
}

TEST_F(LocalTemplatesTest, KeepingASystemLabelTwiceMakesTwoFolders)
{
    TemplateModel served = makeTemplateModel(QStringLiteral("Sys"));
    served.id = 7;
    served.device = QStringLiteral("M1");
    served.width = 40;
    served.height = 20;
    served.preview = QStringLiteral("http://127.0.0.1:1/p.png");
    service.reply("/api/templateVip/getSysTmpl2/7", CannedReply::envelope(200, templateModelToJson(served).toStdString()));
    // The listed row has no width or device of its own; the width of 40 found in the kept copies
    // shows that they come from the service's answer.
    TemplateModel listed = makeTemplateModel(QStringLiteral("Sys"));
    listed.id = 7;
    listed.userId = 0;
    for (int i = 0; i < 2; ++i) {
        // Declared inside the loop because a value left from the first turn would end the second
        // wait at once. Empty means not answered yet, which false could not express.
        std::optional<bool> kept;
        NetTemplateLocal::saveNetTemplateToLocal(context, listed, [&kept](bool ok) { kept = ok; });
        ASSERT_TRUE(waitFor([&] { return kept.has_value(); }));
        EXPECT_TRUE(*kept);
    }
    EXPECT_EQ(service.requests().front().path, "/api/templateVip/getSysTmpl2/7");
    const QList<TemplateModel> stored = db.templates().getAllTemplateModel();
    ASSERT_EQ(stored.size(), 2);
    // Folder and UUID are made anew for each copy, so keeping the same label again does not
    // overwrite the first.
    EXPECT_NE(stored[0].localDirectoryName, stored[1].localDirectoryName);
    EXPECT_NE(stored[0].localUUID, stored[1].localUUID);
    for (const TemplateModel& label : stored) {
        // The service's id 7 is dropped: a kept copy is a label of its own.
        EXPECT_EQ(label.id, 0);
        EXPECT_EQ(label.userId, 0);
        EXPECT_EQ(label.localStorageType, 0);
        EXPECT_EQ(label.name, QStringLiteral("Sys"));
        EXPECT_EQ(label.width, 40);
        const QString folder = folderOf(label.localDirectoryName);
        EXPECT_TRUE(QFile::exists(folder + QStringLiteral("/template.json")));
        // The bytes come from the fixture's fetchPreview, not from the address in the served
        // label, so they can be compared exactly.
        EXPECT_EQ(readFile(folder + QStringLiteral("/preview.png")), previewPng());
    }

    // A label the service does not give is not kept.
    service.reply("/api/templateVip/getTmpl2/8", CannedReply::envelope(500));
    // A row with a user is fetched from getTmpl2, one with user 0 from getSysTmpl2, hence the
    // different path for this reply.
    listed.id = 8;
    listed.userId = 77;
    std::optional<bool> kept;
    NetTemplateLocal::saveNetTemplateToLocal(context, listed, [&kept](bool ok) { kept = ok; });
    ASSERT_TRUE(waitFor([&] { return kept.has_value(); }));
    EXPECT_FALSE(*kept);
    EXPECT_EQ(db.templates().getAllTemplateModel().size(), 2);
}

TEST_F(LocalTemplatesTest, FindingALabelByFolderOrId)
{
    const TemplateModel label = store(QStringLiteral("known"), QStringLiteral("K"));
    const auto find = [&](const QString& folder, const QString& id) {
        // Three layers are kept apart: whether the callback has run, whether the lookup failed,
        // and whether a label was found.
        std::optional<ModelResult<std::optional<TemplateModel>>> answer;
        NetTemplateLocal::getTemplateModel(context, true, folder, id, [&answer](auto result) { answer.emplace(result); });
        EXPECT_TRUE(waitFor([&] { return answer.has_value(); }));
        return *answer;
    };
    // The folder is known, so the id 5 is not asked for; the request count at the end confirms it.
    const auto stored = find(QStringLiteral("known"), QStringLiteral("5"));
    ASSERT_TRUE(stored.ok());
    EXPECT_EQ((*stored)->localDirectoryName, label.localDirectoryName);
    // Finding nothing is a successful answer without a label, not an error.
    const auto none = find(QStringLiteral("unknown"), QString());
    ASSERT_TRUE(none.ok());
    EXPECT_FALSE(none->has_value());
    // An id that is not a plain number is an error, reported before a request goes out.
    EXPECT_FALSE(find(QString(), QStringLiteral("12a")).ok());
    EXPECT_EQ(service.requestCount(), 0u);
}

TEST(CorverLabelModel, PaperBecomesANewDocument)
{
    LabelModel paper;
    paper.id = 3;
    paper.modelType = QStringLiteral("M1");
    paper.name = QStringLiteral("Paper");
    paper.type = 2;
    paper.code = QStringLiteral("C1");
    paper.labelWidth = 60;
    paper.labelHeight = 40;
    paper.image = QStringLiteral("https://x/p.png");
    paper.rotation = 180;
    const QList<TemplateModel> labels = corverLabelModelToTemplateModel({paper});
    ASSERT_EQ(labels.size(), 1);
    const TemplateModel& label = labels[0];
    EXPECT_EQ(label.device, QStringLiteral("M1"));
    EXPECT_EQ(label.paperType, 2);
    EXPECT_EQ(label.paperCode, QStringLiteral("C1"));
    EXPECT_EQ(label.width, 60);
    EXPECT_EQ(label.preview, QStringLiteral("https://x/p.png"));
    EXPECT_EQ(label.isLengthFixed, 0);
    // An empty JSON list rather than empty text, so the new document's ribbon data can be parsed
    // like that of other labels.
    EXPECT_EQ(label.ribbonData, QStringLiteral("[]"));
    EXPECT_FALSE(label.localUUID.isEmpty());
}
