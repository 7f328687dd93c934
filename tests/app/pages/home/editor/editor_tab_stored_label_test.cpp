// A stored label opened from the library as the user opens it, shown in its editor tab and saved.
#include "../home_fixture.h"
#include "app/manager/database/temporary_program_folders.h"
#include "manager/net/net_service.h"
#include "pages/edit/models/model_transform_tool.h"
#include "pages/edit/models/ribbon/table/table_ribbon_model.h"
#include "pages/edit/models/ribbon/text_ribbon_model.h"
#include "pages/edit/provider/edit_all_editor_board_view_model.h"
#include "pages/edit/provider/ribbon/ribbon_view_models.h"
#include "pages/edit/top_tool/editor_top_tool_bar.h"
#include "pages/home/editor/editor_consumer_widget.h"
#include "pages/home/editor/workspace_label_tabs.h"
#include "pages/home/home.h"
#include "pages/template_widget/tool/template_tool.h"
#include "tool/id/random_sha1.h"
#include "widget/views/top_menu_tool_btn.h"
#include "support/workspace_tabs.h"

#include <QDir>
#include <QFile>
#include <QLabel>

namespace {

// A case writes a label with store(), opens it by its folder name, changes it, calls pressSave()
// and reads the file back with savedFile(). The constructor builds Home around the tabs and the
// editor layer, both of which watch the same workspace. What the user is told is read from the
// toasts of the fixture's service.
class StoredLabelTabTest : public HomeFixture {
protected:
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(useTemporaryProgramFolders());
        // Nothing listens there: the label has no spreadsheet to fetch.
        NetService::init(QStringLiteral("http://127.0.0.1:1"), {});
    }
    StoredLabelTabTest()
    {
        RibbonViewModels::registerAll();
        // Font requests report completion at once, so opening a label does not depend on a
        // download.
        TemplateTool::services().downFont = [](const FontModel&, std::function<void()> done) { done(); };
        tabs = std::make_unique<WorkspaceLabelTabs>(workspace);
        layer = new EditorConsumerWidget(workspace);
        home = new Home({tabs.get(), [] {}, layer}, window.get());
        home->setGeometry(window->rect());
        home->show();
    }
    ~StoredLabelTabTest() override
    {
        // Closing the tabs comes first, while the clock and the widgets still exist. The shared
        // switch between home and editor is reset afterwards for the next case.
        closeEveryTab(*workspace, clock);
        homeEditorBoardSwitchViewModelProvider().reset();
    }

    // A label of the library: its record and its folder with template.json.
    static TemplateModel store(const QString& ribbonData)
    {
        // The folder name and UUID are new on each call, so labels from different calls do not
        // share a folder or a record. The record and the file are written from the same model and
        // agree on both.
        TemplateModel label = makeTemplateModel(QStringLiteral("stored"));
        label.localDirectoryName = randomSHA1();
        label.localUUID = RecordSupport::newUUID();
        label.ribbonData = ribbonData;
        const QString folder = fileTool().templateDirPath() + QLatin1Char('/') + label.localDirectoryName;
        EXPECT_TRUE(QDir().mkpath(folder));
        QFile json(folder + QStringLiteral("/template.json"));
        EXPECT_TRUE(json.open(QIODevice::WriteOnly));
        // QFile buffers its writes. The file is closed when `json` goes out of scope on return,
        // before the caller can open the label.
        json.write(templateModelToJson(label).toUtf8());
        EXPECT_TRUE(hiveDB().templates().addTemplateModel(label));
        return label;
    }
    static std::optional<TemplateModel> savedFile(const TemplateModel& label)
    {
        // Reads from disk and not from the open board, so the result is what a later opening would
        // find. A file that cannot be opened and one that does not parse both give nullopt.
        QFile json(fileTool().templateDirPath() + QLatin1Char('/') + label.localDirectoryName + QStringLiteral("/template.json"));
        if (!json.open(QIODevice::ReadOnly))
            return std::nullopt;
        const auto read = templateModelFromJson(QString::fromUtf8(json.readAll()));
        return read.ok() ? std::optional<TemplateModel>(read.value()) : std::nullopt;
    }
    QStringList toastTexts() const
    {
        // Collects the text of each label in each toast and keeps duplicates, so a message shown
        // twice is counted twice.
        QStringList texts;
        for (QWidget* toast : service->toastContents())
            for (QLabel* text : toast->findChildren<QLabel*>())
                texts << text->text();
        return texts;
    }
    void pressSave()
    {
        // findChild returns the first bar it meets, which is enough with a single label open. The
        // clock is moved on after the click so that delayed work of the save can finish.
        auto* bar = layer->findChild<EditorTopToolBar*>();
        ASSERT_NE(bar, nullptr);
        TopMenuToolBtn* save = bar->button(EditorTopToolBar::Button::Save);
        ASSERT_NE(save, nullptr);
        click(save, save->rect().center());
        clock.advance(1000);
    }

    std::shared_ptr<EditAllEditorBoardViewModel> workspace = editAllEditorBoardViewModelProvider().read();
    std::unique_ptr<WorkspaceLabelTabs> tabs;
    EditorConsumerWidget* layer = nullptr;
    Home* home = nullptr;
};

// A table entry of `rows` × `columns` cells, in the wrapper the element list stores.
QString tableEntry(int rows, int columns, int position)
{
    TableRibbonModel table;
    table.x = 1;
    table.y = 1;
    table.width = 20;
    table.height = 10;
    // Builds the outer list from `rows` copies of one row of default cells, so every row has the
    // same length.
    table.dataArray = QList<QList<TableDetailRibbonModel>>(rows, QList<TableDetailRibbonModel>(columns));
    EditRibbonBaseModel wrapper = ribbonTransformTool().makeBaseModel(tableRibbonModelToJson(table), int(RibbonType::table), position);
    wrapper.position = position;
    // The result is one JSON object as text. The caller puts the brackets and commas around it to
    // form the label's element array.
    return ribbonWrapModelToJson(wrapper);
}

} // namespace

TEST_F(StoredLabelTabTest, ATableOverTheCellBoundIsKeptUnchangedToldOnceAndSavedBack)
{
    TextRibbonModel text;
    text.x = 2;
    text.y = 2;
    text.width = 30;
    text.height = 8;
    text.content = QStringLiteral("Shown");
    EditRibbonBaseModel shown = ribbonTransformTool().getRibbonBaseModel(text);
    shown.position = 0;
    // 101 rows of 100 columns make 10100 cells. Should the bound be raised to that or beyond,
    // compilation stops here instead of the case quietly testing a table within the bound.
    static_assert(101 * 100 > TableRibbonModel::kMaxCells);
    const QString table = tableEntry(101, 100, 1);
    // The array is joined by hand so that the table's text goes into the label exactly as
    // tableEntry made it. The positions 0 and 1 follow the order in the array.
    const TemplateModel label = store(QStringLiteral("[") + ribbonWrapModelToJson(shown) + QStringLiteral(", ") + table
                                      + QStringLiteral("]"));

    ASSERT_TRUE(TemplateTool::openLocalTemplateWithID(label.localDirectoryName));
    // The board may appear after the call has returned, so this waits in real time, up to 10
    // seconds, for both the board and its display in the layer.
    ASSERT_TRUE(QTest::qWaitFor([&] { return workspace->boards().size() == 1 && layer->currentBoard(); }, 10000));
    clock.advance(100);
    // The number in the message counts elements, not cells: one table is left out. The exact count
    // of 1 fails both when the message is missing and when it is repeated.
    EXPECT_EQ(toastTexts().count(QStringLiteral("1 elements could not be shown. They stay in the label unchanged.")), 1)
        << toastTexts().join(QLatin1Char('|')).toStdString();

    // A change, so that the save writes the label again.
    auto list = workspace->boards().front()->allRibbonProvider;
    // The label stores two elements but the live list holds one, the text. The table must not
    // become an editable element.
    ASSERT_EQ(list->getLastState().size(), 1);
    list->getLastState().front()->localtionViewModel()->updateDX(8);
    list->record();
    clock.advance(0);
    pressSave();

    const std::optional<TemplateModel> saved = savedFile(label);
    ASSERT_TRUE(saved.has_value());
    const Json entries = Json::parse(saved->ribbonData.toStdString());
    // The text comes from the live list, while the table was not in it, so two entries mean that
    // the save put the table back.
    ASSERT_EQ(entries.size(), 2u);
    // The table's data as it was stored, character for character.
    const Json stored = Json::parse(table.toStdString());
    // The table may stand anywhere in the saved array. The type is compared first, so "data" is
    // read just from table entries, and an entry without a type counts as 0.
    bool kept = false;
    for (const Json& entry : entries)
        kept |= entry.value("type", 0) == int(RibbonType::table) && entry["data"] == stored["data"];
    // The message is cut to 400 characters because the text of 10100 cells would flood the test
    // output.
    EXPECT_TRUE(kept) << saved->ribbonData.left(400).toStdString();
}
