/*
 * Opens labels by their local folder name, by an id at the service or from a record in hand, and
 * checks the tabs, the recent list, the toasts and the loading overlay that follow. An open
 * answers through a callback, or for a local label through a bool with the tab arriving later, so
 * most tests run the event loop until the answer or the tab is there. Font downloads go through a
 * replaceable hook that records the names and decides when each one completes. Workspace, home
 * switch and recent list are shared by the whole program, so the fixture empties them after each
 * test. The element list reader and the device name are also tested directly, without the fixture.
 */
#include "pages/template_widget/tool/template_tool.h"

#include "app/widget/kit_fixture.h"
#include "manager/database/hive_manager.h"
#include "manager/net/net_service.h"
#include "pages/edit/models/model_make_tool.h"
#include "pages/edit/models/model_transform_tool.h"
#include "pages/edit/provider/edit_all_editor_board_view_model.h"
#include "pages/home/provider/home_editor_board_switch_view_model.h"
#include "support/fake_service.h"
#include "support/workspace_tabs.h"
#include "tool/file/file_tool.h"
#include "tool/id/random_sha1.h"
#include "app/manager/database/temporary_program_folders.h"

#include <QLabel>
#include <QLocale>
#include <QTest>

#include <algorithm>
#include <numeric>

namespace {

// Made on first use and kept until the program ends, because the network layer is given its
// address once for the whole suite.
FakeService& fakeService()
{
    static FakeService service;
    return service;
}

// The inherited `service` is the one that shows toasts, dialogs and the loading overlay;
// fakeService() is the network side. The inherited `clock` moves toast time forward without real
// waiting.
class TemplateToolTest : public KitFixture {
protected:
    // Runs once, before the suite's first test. A failed assertion returns from here at once, so
    // the network is not set up when the temporary folders could not be made.
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(useTemporaryProgramFolders());
        NetService::init(QString::fromStdString(fakeService().baseUrl()), {});
    }
    // The test framework makes a new fixture object for each test, so the hook is set again with
    // the current `this`. That also replaces a hook which an earlier test put in for itself.
    TemplateToolTest()
    {
        TemplateTool::services().downFont = [this](const FontModel& font, std::function<void()> done) {
            fontRequests << font.name;
            // The completion is parked, not called, so an open that needs a font stands still
            // until the test runs it. There is one slot, which is enough while fonts are requested
            // one after another.
            pendingFont = std::move(done);
        };
    }
    // Clears what the next test would otherwise see: open tabs, the home switch and the recent
    // list. Stored labels stay in the database, which is harmless to later tests because each gets
    // a random folder name and a new UUID.
    ~TemplateToolTest() override
    {
        closeEveryTab(*editAllEditorBoardViewModelProvider().read(), clock);
        homeEditorBoardSwitchViewModelProvider().reset();
        for (const LastOpenModel& entry : hiveDB().lastOpen().getAllLastOpenModel())
            hiveDB().lastOpen().deletLastModel(entry.hiveID);
    }

    static std::shared_ptr<EditAllEditorBoardViewModel> workspace() { return editAllEditorBoardViewModelProvider().read(); }

    // A stored local label.
    static TemplateModel storedLabel(const QString& name)
    {
        TemplateModel label = makeTemplateModel(name);
        // The folder name is the key by which the database and openLocalTemplateWithID() find the
        // label; the UUID set next is what the workspace reports as its current tab.
        label.localDirectoryName = randomSHA1();
        label.localUUID = RecordSupport::newUUID();
        EXPECT_TRUE(hiveDB().templates().addTemplateModel(label));
        return label;
    }

    // Elements: a text bound to a spreadsheet in `font`, a date in `font2`, the spreadsheet.
    static QString boundElements(const QString& font, const QString& font2)
    {
        TextRibbonModel text;
        text.font = font;
        text.content = QStringLiteral("Hello");
        text.excelFileName = QStringLiteral("book.xlsx");
        text.excelColumnName = QStringLiteral("Name");
        text.excelColumCoordinate = QStringLiteral("A");
        TimeRibbonModel time;
        time.font = font2;
        ExcelRibbonModel excel;
        excel.fileName = QStringLiteral("book.xlsx");
        // No file is written for this spreadsheet anywhere in the test, so an open finds it
        // missing.
        excel.md5 = QStringLiteral("0123456789abcdef0123456789abcdef");
        const RibbonTransformTool& tool = ribbonTransformTool();
        QList<EditRibbonBaseModel> wrappers{tool.getRibbonBaseModel(text), tool.getRibbonBaseModel(time),
                                            tool.getRibbonBaseModel(excel)};
        // Positions follow the list order, text 0, date 1 and spreadsheet 2, so taking out the
        // last element leaves no gap before the others.
        for (int i = 0; i < wrappers.size(); ++i) {
            wrappers[i].position = i;
            wrappers[i].tag = i;
        }
        return tool.getRibbonBaseModelToJson(wrappers);
    }

    // An open may return before its tab exists. This runs the event loop for up to five seconds
    // and returns false if the exact count is not reached.
    bool waitForTabs(int count)
    {
        return QTest::qWaitFor([&] { return workspace()->boards().size() == count; }, 5000);
    }

    // Font names in the order they were requested, repeats included.
    QStringList fontRequests;
    // Completion of the latest font request, empty when none is waiting.
    std::function<void()> pendingFont;
};

TEST_F(TemplateToolTest, ALocalLabelOpensInFrontIsRecordedAndASecondOpenFocusesItsTab)
{
    const TemplateModel label = storedLabel(QStringLiteral("Shelf"));
    // A folder name that belongs to no stored label is refused in the return value itself.
    EXPECT_FALSE(TemplateTool::openLocalTemplateWithID(randomSHA1()));
    ASSERT_TRUE(TemplateTool::openLocalTemplateWithID(label.localDirectoryName));
    ASSERT_TRUE(waitForTabs(1));
    EXPECT_FALSE(service->loadingOpen());
    EXPECT_EQ(workspace()->state(), label.localUUID);
    // False means that the editor is in front and not the home page.
    EXPECT_FALSE(homeEditorBoardSwitchViewModelProvider().read()->state());
    const QList<LastOpenModel> recent = hiveDB().lastOpen().getAllLastOpenModel();
    ASSERT_EQ(recent.size(), 1);
    EXPECT_EQ(recent.front().localDirectoryName, label.localDirectoryName);

    // Goes back to the home page first; without this the editor would already be in front and the
    // last check would prove nothing about the second open.
    homeEditorBoardSwitchViewModelProvider().read()->showHome(true);
    ASSERT_TRUE(TemplateTool::openLocalTemplateWithID(label.localDirectoryName));
    EXPECT_EQ(workspace()->boards().size(), 1);
    EXPECT_FALSE(service->loadingOpen());  // focused at once, no overlay
    EXPECT_FALSE(homeEditorBoardSwitchViewModelProvider().read()->state());
}

TEST_F(TemplateToolTest, FiveTabsRefuseAnotherLabelButFocusAnOpenOne)
{
    // The tabs are added straight to the workspace, past the code that records an opened label, so
    // the recent list starts empty and a refused open that recorded something would show.
    for (int i = 0; i < 5; ++i) {
        TemplateModel open = makeTemplateModel(QString::number(i));
        open.localUUID = RecordSupport::newUUID();
        workspace()->addEditorModel(open);
    }
    const TemplateModel first = workspace()->boards().front()->getLastState();
    // Stored for real, so the refusal by folder name below comes from the full workspace and not
    // from a label that cannot be found.
    const TemplateModel other = storedLabel(QStringLiteral("Other"));

    // An empty optional means that no answer has come. It equals neither true nor false, so a
    // callback that was never run fails the check. There is no wait here: the answer must come
    // within the call.
    std::optional<bool> answer;
    TemplateTool::openTemplate(false, other, true, [&](bool opened) { answer = opened; });
    EXPECT_EQ(answer, false);
    EXPECT_EQ(service->toastCount(), 1);
    EXPECT_FALSE(service->loadingOpen());
    EXPECT_FALSE(TemplateTool::openLocalTemplateWithID(other.localDirectoryName));
    EXPECT_EQ(workspace()->boards().size(), 5);
    EXPECT_TRUE(hiveDB().lastOpen().getAllLastOpenModel().isEmpty());

    clock.advance(3000);  // the toasts go
    TemplateTool::openTemplate(false, first, true, [&](bool opened) { answer = opened; });
    EXPECT_EQ(answer, true);
    // The earlier toasts have run out, so a count of zero shows that focusing an open label raises
    // no message even with five tabs.
    EXPECT_EQ(service->toastCount(), 0);
    EXPECT_EQ(workspace()->state(), first.localUUID);
}

// Labels of many entries: empty ones (unreadable, counted all the same) and real texts, whose
// fonts are fetched when the label opens. A font already here answers at once.
TEST_F(TemplateToolTest, ALabelWithMoreElementsThanTheEditorTakesIsRefusedWithAMessage)
{
    // Completes inside the request itself. With 10,000 fonts, an open that started each request
    // from within the previous completion would nest that deep on the stack.
    TemplateTool::services().downFont = [this](const FontModel& font, std::function<void()> done) {
        fontRequests << font.name;
        done();
    };
    // Joins ready-made entry texts into one JSON array, so a label can hold entries such as {}
    // that the normal writer would not produce.
    const auto withEntries = [](const QString& name, const QStringList& entries) {
        TemplateModel label = makeTemplateModel(name);
        label.localDirectoryName = randomSHA1();
        label.localUUID = RecordSupport::newUUID();
        label.ribbonData = QLatin1Char('[') + entries.join(QStringLiteral(", ")) + QLatin1Char(']');
        EXPECT_TRUE(hiveDB().templates().addTemplateModel(label));
        return label;
    };
    // Texts in the default font, or each in a font of its own.
    const auto texts = [](qsizetype count, bool fontEach) {
        QStringList entries;
        entries.reserve(count);
        for (qsizetype i = 0; i < count; ++i) {
            TextRibbonModel text;
            text.content = QStringLiteral("T");
            if (fontEach)
                text.font = QStringLiteral("Font %1").arg(i);
            EditRibbonBaseModel wrapper = ribbonTransformTool().getRibbonBaseModel(text);
            wrapper.position = int(i);
            // Writes a list of one and cuts off its brackets, [{...}] to {...}, so each entry has
            // exactly the form the writer gives it.
            entries << ribbonTransformTool().getRibbonBaseModelToJson({wrapper}).mid(1).chopped(1);
        }
        return entries;
    };
    // The limit itself is still accepted: that many entries open and one more is refused. The
    // table also relies on it lying between 10,000 and 100,000.
    const qsizetype limit = EditAllEditorBoardViewModel::kMaxLabelElements;
    const struct {
        const char* what;
        QStringList entries;
        bool opens;
        // A refused label expects zero, since the count is checked before any font is fetched.
        // Texts that share the default font cause one request between them, while 10,000 different
        // names cause 10,000.
        qsizetype fontRequests;
    } cases[] = {
        {"empty entries past the limit", QStringList(limit + 1, QStringLiteral("{}")), false, 0},
        {"100,000 texts", texts(100'000, false), false, 0},
        {"empty entries at the limit", QStringList(limit, QStringLiteral("{}")), true, 0},
        {"10,000 texts in the default font", texts(10'000, false), true, 1},
        {"10,000 texts each in its own font", texts(10'000, true), true, 10'000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const qsizetype count = c.entries.size();
        // All cases run in one fixture object, so the names left by the case before have to go
        // first.
        fontRequests.clear();
        std::optional<bool> answer;
        TemplateTool::openTemplate(false, withEntries(QString::fromLatin1(c.what), c.entries), true,
                                   [&](bool opened) { answer = opened; });
        ASSERT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, 60000));
        EXPECT_EQ(answer, c.opens);
        EXPECT_EQ(fontRequests.size(), c.fontRequests);
        EXPECT_FALSE(service->loadingOpen());
        if (c.opens) {
            EXPECT_EQ(workspace()->boards().size(), 1);
            // Closes the tab so the next case starts with an empty workspace; the number of open
            // tabs is limited too, and would otherwise become a second reason for refusal.
            workspace()->closeEditoBoard(workspace()->boards().front()->templateModel().localUUID);
            clock.advance(3000);
            continue;
        }
        EXPECT_TRUE(workspace()->boards().isEmpty());
        ASSERT_EQ(service->toastCount(), 1);
        QStringList shown;
        for (QLabel* text : service->toastContents().front()->findChildren<QLabel*>())
            shown.append(text->text());
        // The count as a plain or a grouped number, as the message's number format gives it.
        const QString text = shown.join(QLatin1Char(' '));
        EXPECT_TRUE(text.contains(QStringLiteral("This label has %1 elements").arg(count))
                    || text.contains(QStringLiteral("This label has %1 elements").arg(QLocale(QLocale::English).toString(count))))
            << text.toStdString();
        // Asks for an entirely empty list, which works because the refused cases stand first in
        // the table, before a label that opens can leave an entry.
        EXPECT_TRUE(hiveDB().lastOpen().getAllLastOpenModel().isEmpty());
        clock.advance(3000);  // the toast goes
    }
}

// One element that brings more than the editor takes: the label is refused before its element
// is read, with a message that names it; an element at the bound still opens.
TEST_F(TemplateToolTest, ALabelWithOneElementLargerThanTheBoundIsRefusedWithItsName)
{
    TemplateTool::services().downFont = [this](const FontModel& font, std::function<void()> done) {
        fontRequests << font.name;
        done();
    };
    // A short text and one whose stored element text has `bytes` bytes.
    const auto withText = [](const QString& name, qsizetype bytes) {
        TextRibbonModel shortText;
        shortText.content = QStringLiteral("Short");
        TextRibbonModel text;
        // Size of the element text around the content. The letter w takes one byte and needs no
        // escaping, so adding bytes - overhead letters gives exactly the wanted size: an overhead
        // of 300 would leave bytes - 300 letters.
        const qsizetype overhead = ribbonModelToJsonText(text).toUtf8().size();
        text.content = QString(bytes - overhead, QLatin1Char('w'));
        QList<EditRibbonBaseModel> wrappers{ribbonTransformTool().getRibbonBaseModel(shortText),
                                            ribbonTransformTool().getRibbonBaseModel(text)};
        // Guards the sum above: if a new text did not start with empty content, or the wrapper
        // stored another form, the cases would miss the bound they are meant to sit on.
        EXPECT_EQ(wrappers[1].data.toUtf8().size(), bytes);
        for (int i = 0; i < wrappers.size(); ++i)
            wrappers[i].position = i;
        TemplateModel label = makeTemplateModel(name);
        label.localDirectoryName = randomSHA1();
        label.localUUID = RecordSupport::newUUID();
        label.ribbonData = ribbonTransformTool().getRibbonBaseModelToJson(wrappers);
        EXPECT_TRUE(hiveDB().templates().addTemplateModel(label));
        return label;
    };
    const qsizetype bound = StoredElementList::kMaxElementBytes;
    const struct {
        const char* name;
        qsizetype bytes;
        // The bound is inclusive, and one byte more refuses the whole label, although its other
        // element is short.
        bool opens;
    } cases[] = {
        {"Pallet at the bound", bound, true},
        {"Pallet one byte over", bound + 1, false},
        {"Pallet of twice the bound", 2 * bound, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fontRequests.clear();
        std::optional<bool> answer;
        const TemplateModel label = withText(QString::fromLatin1(c.name), c.bytes);
        TemplateTool::openTemplate(false, label, true, [&](bool opened) { answer = opened; });
        ASSERT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, 30000));
        EXPECT_EQ(answer, c.opens);
        EXPECT_FALSE(service->loadingOpen());
        if (c.opens) {
            ASSERT_EQ(workspace()->boards().size(), 1);
            // Both elements must arrive; an element at the bound that was silently left out would
            // still have opened a tab.
            EXPECT_EQ(workspace()->boards().front()->allRibbonProvider->getLastState().size(), 2);
            workspace()->closeEditoBoard(workspace()->boards().front()->templateModel().localUUID);
            clock.advance(3000);
            continue;
        }
        EXPECT_TRUE(workspace()->boards().isEmpty());
        // No font was asked for, not even for the short text, so the refusal comes before the
        // elements are put to use.
        EXPECT_TRUE(fontRequests.isEmpty());
        ASSERT_EQ(service->toastCount(), 1);
        QStringList shown;
        for (QLabel* text : service->toastContents().front()->findChildren<QLabel*>())
            shown.append(text->text());
        EXPECT_EQ(shown.join(QLatin1Char(' ')),
                  QStringLiteral("The label \"%1\" cannot be opened: one of its elements is larger than 8 MB.")
                      .arg(QString::fromLatin1(c.name)));
        const QList<LastOpenModel> recent = hiveDB().lastOpen().getAllLastOpenModel();
        // Looks for this label alone, because the case that opens runs first here and may have
        // left an entry of its own.
        EXPECT_TRUE(std::none_of(recent.begin(), recent.end(), [&](const LastOpenModel& entry) {
            return entry.localDirectoryName == label.localDirectoryName;
        }));
        clock.advance(3000);  // the toast goes
    }
}

// Every reader of a stored list leaves an element past the bound unread and keeps it as stored.
TEST(StoredElementList, AnElementPastTheBoundIsKeptAsStoredUnread)
{
    TextRibbonModel small;
    small.content = QStringLiteral("Small");
    TextRibbonModel large;
    // The content alone fills the bound, so the JSON around it takes the element past it.
    large.content = QString(StoredElementList::kMaxElementBytes, QLatin1Char('w'));
    QList<EditRibbonBaseModel> wrappers{ribbonTransformTool().getRibbonBaseModel(small),
                                        ribbonTransformTool().getRibbonBaseModel(large)};
    const QString stored = ribbonTransformTool().getRibbonBaseModelToJson(wrappers);
    StoredElementList list(stored);
    // The size counts the element's data as decoded text. In the stored list that data is a string
    // inside JSON, with its quotes escaped, so the raw text there is longer.
    EXPECT_EQ(list.largestElementBytes(), wrappers[1].data.toUtf8().size());
    // Splits the entries in two: those that could be read become wrappers, and the rest stay as
    // text.
    const LabelEntries entries = labelEntries(list.takeEntries());
    ASSERT_EQ(entries.wrappers.size(), 1);
    EXPECT_EQ(entries.wrappers.front().data, wrappers[0].data);
    ASSERT_EQ(entries.unreadable.size(), 1);
    // Letters w are not escaped, so the content can be searched for as it is in the raw entry.
    EXPECT_TRUE(entries.unreadable.front().contains(large.content));
}

TEST_F(TemplateToolTest, ASystemLabelOpensAsNewWithoutTheLocalFieldsItWasSentAndIsFoundAgainByItsId)
{
    TemplateModel sent = makeTemplateModel(QStringLiteral("System"));
    sent.id = 77;
    Json data = Json::parse(templateModelToJson(sent).toStdString());
    // These three fields describe a label on this machine. Set to recognisable values in the
    // reply, they show up in the tab if the open takes them over.
    data["localDirectoryName"] = "../../outside";
    data["localUUID"] = "taken-over";
    data["localStorageType"] = 0;
    fakeService().reply("/api/templateVip/getSysTmpl2/77",
                        CannedReply::envelope(200, data.dump()));

    std::optional<bool> answer;
    TemplateTool::openNetTemplateWithID(77, [&](bool opened) { answer = opened; });
    // Checked before the event loop runs again: the overlay is up as soon as the request is on its
    // way.
    EXPECT_TRUE(service->loadingOpen());
    ASSERT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, 5000));
    EXPECT_TRUE(*answer);
    ASSERT_TRUE(waitForTabs(1));
    const TemplateModel tab = workspace()->boards().front()->getLastState();
    // The tab is a new label with no id of its own; the id at the service moves to
    // localTemplateID.
    EXPECT_EQ(tab.id, 0);
    EXPECT_EQ(tab.localTemplateID, 77);
    EXPECT_NE(tab.localUUID, QStringLiteral("taken-over"));
    EXPECT_FALSE(tab.localUUID.isEmpty());
    EXPECT_TRUE(tab.localDirectoryName.isEmpty());
    EXPECT_EQ(tab.localStorageType, 2);
    EXPECT_FALSE(service->loadingOpen());
    const QList<LastOpenModel> recent = hiveDB().lastOpen().getAllLastOpenModel();
    ASSERT_EQ(recent.size(), 1);
    // The recent entry keeps the service's id, not the tab's 0, so the label can be fetched again
    // from the list.
    EXPECT_EQ(recent.front().id, 77);

    // Without the reset the wait below would see the first open's answer and return at once.
    answer.reset();
    TemplateTool::openNetTemplateWithID(77, [&](bool opened) { answer = opened; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, 5000));
    // Lets events already queued run, so that a second tab added a moment after the answer would
    // be counted.
    QTest::qWait(0);
    EXPECT_EQ(workspace()->boards().size(), 1);

    // A successful reply without a label in it. The open must answer false and take the overlay
    // down instead of waiting on.
    fakeService().reply("/api/templateVip/getTmpl2/78", CannedReply::envelope(200, "null"));
    answer.reset();
    TemplateTool::openCloudTemplateWithID(78, [&](bool opened) { answer = opened; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, 5000));
    EXPECT_FALSE(*answer);
    EXPECT_FALSE(service->loadingOpen());
}

TEST_F(TemplateToolTest, AMissingSpreadsheetUnbindsTheTabsCopyFetchesFontsInTurnAndShowsTheNotice)
{
    TemplateModel label = storedLabel(QStringLiteral("Bound"));
    label.ribbonData = boundElements(QStringLiteral("Serif A"), QStringLiteral("Serif B"));
    // The label was stored before it had elements, so they are written in a second step; the open
    // below reads the database, not this copy.
    ASSERT_TRUE(hiveDB().templates().updataTemplateModel(label));
    const QList<EditRibbonBaseModel> before = *ribbonTransformTool().getRibbonDataToModel(label.ribbonData);

    ASSERT_TRUE(TemplateTool::openLocalTemplateWithID(label.localDirectoryName));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !fontRequests.isEmpty(); }, 5000));
    // One font at a time: the second waits for the first.
    EXPECT_EQ(fontRequests, QStringList{QStringLiteral("Serif A")});
    // No tab appears while a font is outstanding, so the editor does not show the label with fonts
    // still to come.
    EXPECT_TRUE(workspace()->boards().isEmpty());
    // The slot is emptied before the call because the completion requests the next font at once
    // and fills the slot again. Calling the stored function in place would overwrite it while it
    // runs.
    std::exchange(pendingFont, nullptr)();
    EXPECT_EQ(fontRequests, (QStringList{QStringLiteral("Serif A"), QStringLiteral("Serif B")}));
    std::exchange(pendingFont, nullptr)();
    ASSERT_TRUE(waitForTabs(1));

    const TemplateModel tab = workspace()->boards().front()->getLastState();
    const QList<EditRibbonBaseModel> after = *ribbonTransformTool().getRibbonDataToModel(tab.ribbonData);
    ASSERT_EQ(after.size(), 2);  // the spreadsheet element is gone
    EXPECT_EQ(after[0].type, int(RibbonType::text));
    // The date had position 1 and the removed spreadsheet 2, so nothing in front of the date
    // changed and its position stays.
    EXPECT_EQ(after[1].position, before[1].position);
    const auto text = std::get<TextRibbonModel>(**EditRibbonBaseModelEX::getRibbonModel(after[0]));
    EXPECT_TRUE(text.excelFileName.isEmpty());
    EXPECT_TRUE(text.excelColumnName.isEmpty());
    EXPECT_TRUE(text.excelColumCoordinate.isEmpty());
    // Unbinding clears the file, column and coordinate but keeps the text the element last showed.
    EXPECT_EQ(text.content, QStringLiteral("Hello"));
    EXPECT_FALSE(workspace()->boards().front()->excelRibbonModel.has_value());
    // The stored label is untouched; the notice follows the tab.
    EXPECT_EQ(hiveDB().templates().getTemplateModel(label.localDirectoryName)->ribbonData, label.ribbonData);
    EXPECT_FALSE(service->loadingOpen());
    EXPECT_EQ(service->dialogTags().size(), 1);
}

// The open reads the stored element list once and hands what it read to the board: the tab's
// elements are exactly those its new element list reads back to, whatever the stored list holds.
TEST_F(TemplateToolTest, TheTabShowsTheElementsItsElementListReadsBackTo)
{
    TemplateTool::services().downFont = [](const FontModel&, std::function<void()> done) { done(); };
    const RibbonTransformTool& tool = ribbonTransformTool();
    // Gives one element as entry text with a chosen position, so the lists below can hold
    // positions out of order, repeated or with gaps.
    const auto entry = [&tool](const RibbonModel& m, int position) {
        EditRibbonBaseModel wrapper = tool.getRibbonBaseModel(m);
        wrapper.position = position;
        return tool.getRibbonBaseModelToJson({wrapper}).mid(1).chopped(1);
    };
    TextRibbonModel bound;
    bound.content = QStringLiteral("Bound ä \"quoted\"");
    bound.excelFileName = QStringLiteral("gone.xlsx");
    bound.excelColumnName = QStringLiteral("Name");
    bound.excelColumCoordinate = QStringLiteral("A");
    // The sum is 0.30000000000000004 and not 0.3, so a writer that shortens numbers would make the
    // list read back differ from the board.
    bound.fontSize = 0.1 + 0.2;
    BarcodeRibbonModel code = makeBarcodeModel();
    code.excelColumnName = QStringLiteral("Code");
    QrRibbonModel qr = makeQrModel();
    ShapeRibbonModel shape = makeShapeModel();
    // Small enough to be commonly written with an exponent, which the list has to survive as well.
    shape.x = 1e-7;
    TimeRibbonModel time;
    time.font = QStringLiteral("Serif");
    ExcelRibbonModel sheet;
    sheet.fileName = QStringLiteral("gone.xlsx");
    // Positions run 3, 1, 1, 0, 5 in stored order. The layers must therefore come out as shape,
    // barcode, QR code, text, date, where the two at 1 keep the order in which they were stored.
    const QString kinds = entry(bound, 3) + QStringLiteral(", ") + entry(code, 1) + QStringLiteral(", ") + entry(qr, 1)
                          + QStringLiteral(", ") + entry(shape, 0) + QStringLiteral(", ") + entry(time, 5);
    // The spreadsheet element among the others: those after it move up a place.
    const QString withSheet = entry(sheet, 2) + QStringLiteral(", ") + kinds;
    // Written by another program: fields this one does not write, numbers in other forms.
    const QString foreign = QStringLiteral(
        R"({"data":"{\"x\":1E1,\"y\":2.50,\"width\":10,\"height\":5,\"content\":\"x\",\"excelColumnName\":\"C\"}",)"
        R"("position":2,"type":1,"tag":7,"ribbonUUID":"kept-id","isPreview":true,"ribbonModelx":{"a":1}})");
    // Entries the board cannot show: a kind without a view, data that is no JSON, data of
    // another kind.
    const QString unshown = QStringLiteral(R"({"data":"{}","position":4,"type":99}, {"data":"{x","position":5,"type":1}, )"
                                           R"({"data":"[]","position":6,"type":9})");
    const struct {
        const char* what;
        QString ribbonData;
        // Elements expected on the board. Zero still opens an empty tab, while -1 means that no
        // tab may open. Of the unshown entries none counts, so three of them and a spreadsheet
        // next to five others give 5.
        int shown;
    } cases[] = {
        {"every kind, one bound", QLatin1Char('[') + kinds + QLatin1Char(']'), 5},
        {"bound to a spreadsheet that is gone", QLatin1Char('[') + withSheet + QLatin1Char(']'), 5},
        {"written by another program", QLatin1Char('[') + foreign + QStringLiteral(", ") + kinds + QLatin1Char(']'), 6},
        {"entries that are not shown", QLatin1Char('[') + unshown + QStringLiteral(", ") + withSheet + QLatin1Char(']'), 5},
        {"an entry that is no element", QStringLiteral("[{\"position\":1}, ") + kinds + QLatin1Char(']'), 5},
        {"no elements", QStringLiteral("[]"), 0},
        {"no elements stored", QString(), 0},
        // Not opened: an empty tab would save the empty list over the stored one.
        {"no list", QStringLiteral(R"({"data":"{}"})"), -1},
        {"no JSON", QStringLiteral("[{"), -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TemplateModel label = makeTemplateModel(QString::fromLatin1(c.what));
        label.ribbonData = c.ribbonData;
        std::optional<bool> answer;
        TemplateTool::openTemplate(false, label, false, [&](bool opened) { answer = opened; });
        ASSERT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, 5000));
        if (c.shown < 0) {
            EXPECT_FALSE(*answer);
            EXPECT_TRUE(workspace()->boards().isEmpty());
            // The refusal is not silent: one toast tells the user, and moving the clock on clears
            // it for the next case.
            EXPECT_EQ(service->toastCount(), 1);
            clock.advance(3000);
            continue;
        }
        ASSERT_EQ(workspace()->boards().size(), 1);
        const std::shared_ptr<EditorBoardModel> board = workspace()->boards().front();
        // Decodes the list the tab now holds, which serves as the reference. The board was filled
        // from what the open had read, so a difference between the two would mean that the
        // elements change when the label is next opened.
        const LabelEntries readBack = decodeLabelEntries(board->getLastState().ribbonData);
        EditRibbonViews views = board->allRibbonProvider->getLastState();
        ASSERT_EQ(views.size(), readBack.wrappers.size());
        EXPECT_EQ(views.size(), c.shown);
        // The views in layer order, as the first build sorts the wrappers.
        QList<qsizetype> order(readBack.wrappers.size());
        std::iota(order.begin(), order.end(), 0);
        // Sorts indices and not the wrappers, so that one order serves both the wrappers and the
        // records. It has to be stable: with equal positions another sort could swap the barcode
        // and the QR code.
        std::stable_sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) {
            return readBack.wrappers[a].position < readBack.wrappers[b].position;
        });
        for (qsizetype i = 0; i < views.size(); ++i) {
            SCOPED_TRACE(i);
            EditRibbonBaseModel shownWrapper = views[i]->baseModel;
            // The ids belong to the elements on the board and are empty in the list read back, so
            // they are cleared here and in the record below before comparing.
            shownWrapper.ribbonUUID.clear();
            EXPECT_EQ(shownWrapper, readBack.wrappers[order[i]]);
            EXPECT_EQ(withRibbonUUID(views[i]->ribbonModel, QString()), readBack.records[order[i]]);
        }
        // Entries that could not be read stay with the board word for word, so they are not lost
        // from the label just because they are not shown.
        EXPECT_EQ(board->allRibbonProvider->unreadable(), readBack.unreadable);
        workspace()->closeEditoBoard(board->templateModel().localUUID);
        for (const QString& tag : service->dialogTags())
            service->dismiss(tag);  // the unbinding notice
        clock.advance(3000);
    }
}

TEST_F(TemplateToolTest, SharesAreNotRecordedAndForeignFolderNamesAreDropped)
{
    TemplateModel shared = makeTemplateModel(QStringLiteral("Shared"));
    // The share id marks the label as a share, which is what keeps it out of the recent list.
    shared.localShareID = QStringLiteral("S1");
    shared.localDirectoryName = QStringLiteral("../../../home");
    std::optional<bool> answer;
    TemplateTool::openTemplate(false, shared, true, [&](bool opened) { answer = opened; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, 5000));
    ASSERT_EQ(workspace()->boards().size(), 1);
    // The folder name is dropped and the label still opens; the tab then counts as one without a
    // folder here.
    EXPECT_TRUE(workspace()->boards().front()->getLastState().localDirectoryName.isEmpty());
    EXPECT_TRUE(hiveDB().lastOpen().getAllLastOpenModel().isEmpty());
}

// A name without a comma comes back whole, and an empty one stays empty.
TEST(TemplateToolNames, DeviceNameIsThePartBeforeTheFirstComma)
{
    EXPECT_EQ(TemplateTool::getDeviceName(QStringLiteral("Q1,Q1 Pro")), QStringLiteral("Q1"));
    EXPECT_EQ(TemplateTool::getDeviceName(QStringLiteral("Q2")), QStringLiteral("Q2"));
    EXPECT_EQ(TemplateTool::getDeviceName(QString()), QString());
}

} // namespace
