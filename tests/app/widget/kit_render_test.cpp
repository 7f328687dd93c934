// Renders every kit view to a PNG under the build folder, for a person to look at; checks
// only that each picture has content.
#include "app/l10n/memory_key_value_store.h"
#include "kit_fixture.h"
#include "l10n/app_lang.h"
#include "manager/screen/screen_manage.h"
#include "widget/app_button.h"
#include "widget/arrow_list_button.h"
#include "widget/dialog/custom_dialog.h"
#include "widget/dialog/public_dialog_widget.h"
#include "widget/drop_down_btn.h"
#include "widget/drop_down_list.h"
#include "widget/input/input_text_field.h"
#include "widget/input/one_line_text_field.h"
#include "widget/input/text_input_box.h"
#include "widget/overlay/app_overlay.h"
#include "widget/qty/input_num_widget.h"
#include "widget/tab/contained_tab_bar_view.h"
#include "widget/tab/tab_container.h"
#include "widget/views/circular_image_widget.h"
#include "widget/views/label_widget.h"
#include "widget/views/null_box_widget.h"
#include "widget/views/pz_check_box.h"
#include "widget/views/search_suggestion_bar.h"
#include "widget/views/switch_button.h"
#include "widget/views/tile_widget.h"
#include "widget/views/top_menu_tool_btn.h"
#include "widget/views/type_tag_widget.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// Pictures are taken in two ways. render puts one view on a card inside the fixture's window and
// grabs that card; renderWindow grabs the whole window, which dialogs, toasts and the opened list
// need because they lie over the window and not on a card.
class KitRenderTest : public KitFixture {
protected:
    void SetUp() override { appLangProvider().read()->changeLang(LangType::en); }
    // Each call makes the folder if needed; mkpath also succeeds when it is already there.
    // QImage::save creates no folders, so without this a save into a missing folder would fail.
    static QString outDir()
    {
        const QString dir = QStringLiteral(QV_KIT_PNG_DIR);
        QDir().mkpath(dir);
        return dir;
    }
    // Places the view on a light grey card so white views show their edges.
    void render(const QString& name, QWidget* view, QSize card = {})
    {
        // The window owns the card and the card will own the view, so callers pass a fresh view
        // and need not delete it.
        auto* frame = new QWidget(window.get());
        frame->setAutoFillBackground(true);
        QPalette pal = frame->palette();
        pal.setColor(QPalette::Window, QColor(0xFFF1F1F1));
        frame->setPalette(pal);
        view->setParent(frame);
        // Views the test did not size take their own size.
        if (!view->testAttribute(Qt::WA_Resized))
            view->resize(view->sizeHint().expandedTo(view->minimumSize()));
        // Read after the resize above, so it is the view's real size and not necessarily its size
        // hint. With 16 pixels on every side, a 100 by 40 view gets a 132 by 72 card.
        const QSize hint = view->size();
        view->move(16, 16);
        // A QSize made without arguments is -1 by -1 and so not valid; leaving out card therefore
        // means a card fitted to the view.
        frame->resize(card.isValid() ? card : hint + QSize(32, 32));
        frame->show();
        view->show();
        const QImage img = frame->grab().toImage();
        ASSERT_TRUE(img.save(outDir() + QLatin1Char('/') + name + QStringLiteral(".png")));
        EXPECT_FALSE(img.isNull());
        // Cards stay in the window until it is destroyed; hiding this one keeps it out of a later
        // picture of the window.
        frame->hide();
    }
    // Takes the window as it stands at this moment, with whatever overlays are open, so a test has
    // to dismiss what the next picture should not show.
    void renderWindow(const QString& name)
    {
        const QImage img = window->grab().toImage();
        ASSERT_TRUE(img.save(outDir() + QLatin1Char('/') + name + QStringLiteral(".png")));
    }
};

TEST_F(KitRenderTest, Buttons)
{
    render(QStringLiteral("app_button"), appButton());
    render(QStringLiteral("app_button_ok"), appButton({.title = QStringLiteral("button_ok"), .width = 160, .height = 40,
                                                       .titleColor = Qt::white}));
    // Nothing opens the list here, so this is the button at rest; DialogsAndOverlays takes the
    // same kind of button and opens it.
    render(QStringLiteral("arrow_list_button"),
           bttonArrowListWidget({{1, QStringLiteral("a")}}, {}, QStringLiteral("editor_systemFont"), 220, {.showBoard = true}));
    render(QStringLiteral("drop_down_btn"), dropDownBtn(QStringLiteral("Arial"), nullptr, {}, 40, 10, 10, 220));
}

TEST_F(KitRenderTest, DropDownList)
{
    std::vector<ArrowListModel> rows;
    for (int i = 0; i < 7; ++i)
        rows.push_back({1, QStringLiteral("Row %1").arg(i + 1)});
    // The card size is given, so it does not follow the list. The list starts at 16, 16, and
    // whatever reaches past 244 by 314 is cut off at the card's edge.
    render(QStringLiteral("drop_down_list"), new DropDownList(rows, {}, true, {}), QSize(260, 330));
}

TEST_F(KitRenderTest, NumericAndQuantityInputs)
{
    render(QStringLiteral("input_num_integer"), inputNumWiget(12, 100, 1, {}, {}, {}, 120, 1, {.borderColor = QColor(0xFFE0E0E0)}));
    // Goes with canDecimal: 2.5 and 0.1 have fractions, while the other two pictures pass whole
    // numbers and leave canDecimal at its default.
    render(QStringLiteral("input_num_decimal"),
           inputNumWiget(2.5, 5, -5, {}, {}, {}, 120, 0.1, {.borderColor = QColor(0xFFE0E0E0), .canDecimal = true}));
    render(QStringLiteral("input_num_at_max"), inputNumWiget(100, 100, 1, {}, {}, {}, 120, 1, {.borderColor = QColor(0xFFE0E0E0)}));
}

TEST_F(KitRenderTest, Tabs)
{
    TabContainerSettings s;
    for (int i = 0; i < 3; ++i) {
        s.tabs << QStringLiteral("Sheet%1").arg(i + 1);
        // i is captured by value because the builder outlives this loop: the settings reach
        // TabContainer after it has ended, when a reference to i would dangle.
        s.children.push_back([i] { return new QLabel(QStringLiteral("  page %1").arg(i + 1)); });
    }
    // Renames the third tab, Sheet3, and leaves its page, which still reads page 3. The name is
    // much longer than the others, to be drawn with tabMaxLength at 150.
    s.tabs[2] = QStringLiteral("A very long sheet name that overflows");
    // Goes with the tab named on the next line and keeps tabs and children paired by position,
    // four of each.
    s.children.push_back([] { return new QLabel; });
    s.tabs << QStringLiteral("Sheet4");
    s.tabExtent = 36;
    s.tabMaxLength = 150;
    s.tabBorderRadius = {{8, 8}, {8, 8}, {8, 8}, {8, 8}};
    s.selectedTextStyle = appTextStyle({.color = 0xFF267ECA, .fontSize = 15});
    s.unselectedTextStyle = appTextStyle({.fontSize = 13});
    auto* tabs = new TabContainer(s);
    // An explicit resize sets WA_Resized, so render keeps 560 by 160 and does not ask for the size
    // hint.
    tabs->resize(560, 160);
    render(QStringLiteral("tab_container"), tabs);

    TabBarProperties props;
    props.barWidth = 1160;
    props.areaWidth = 560;
    props.barHeight = 50;
    props.indicatorColor = QColor(0xFF267ECA);
    props.indicatorPadding = QMargins(20, 0, 20, 0);
    props.labelStyle = appTextStyle({.fontSize = 15});
    auto* bar = new ContainedTabBarView({QStringLiteral("Local"), QStringLiteral("Cloud"), QStringLiteral("System")},
                                        {new QLabel(QStringLiteral("local")), new QLabel(QStringLiteral("cloud")), new QLabel(QStringLiteral("system"))},
                                        props, [](int) {});
    bar->resize(560, 120);
    render(QStringLiteral("contained_tab_bar"), bar);
}

TEST_F(KitRenderTest, TextInputs)
{
    // The window is the parent of the controllers in this test, so the test deletes none of them.
    auto* c1 = new TextController(QString(), window.get());
    render(QStringLiteral("one_line_hint"),
           new OneLineTextField(QColor(0xFFE0E0E0), c1, 0, {.backgroundColor = Qt::white, .hintText = QStringLiteral("Email"), .showCleanBtn = true}));
    auto* c2 = new TextController(QStringLiteral("secret"), window.get());
    render(QStringLiteral("one_line_password"), new OneLineTextField(QColor(0xFFE0E0E0), c2, 0,
                                                                     {.backgroundColor = Qt::white, .obscureText = true}));
    auto* c3 = new TextController(QStringLiteral("ab"), window.get());
    render(QStringLiteral("one_line_read_only"), new OneLineTextField(QColor(0xFFE0E0E0), c3, 0, {.enable = false}));
    auto* c4 = new TextController(QStringLiteral("ABC123"), window.get());
    render(QStringLiteral("input_text_field"), new InputTextField(QColor(0xFFE0E0E0), c4, {}, [] {}, QMargins()));
    auto* c5 = new TextController(QString(), window.get());
    auto* box = new TextInputBox({.controller = c5, .padding = QMargins(5, 5, 5, 5), .placeholder = QStringLiteral("Enter text"),
                                  .style = appTextStyle({.fontSize = 16})});
    box->resize(300, 100);
    render(QStringLiteral("text_input_box"), box);
}

TEST_F(KitRenderTest, SharedViews)
{
    auto* labelRow = new QWidget;
    auto* col = new QVBoxLayout(labelRow);
    col->addWidget(labelWidget(QStringLiteral("Width (mm)")));
    col->addWidget(labelWidget(QStringLiteral("A caption far too long for this narrow column")));
    col->addWidget(labelWidget(QStringLiteral("Tips"), {.showRightIcon = true}));
    // The width is fixed first, so adjustSize then picks the height for a column 220 wide. It also
    // sets WA_Resized, so render leaves the size alone.
    labelRow->setFixedWidth(220);
    labelRow->adjustSize();
    render(QStringLiteral("label_widget"), labelRow);
    auto* checks = new QWidget;
    auto* row = new QHBoxLayout(checks);
    // Both controls are drawn on and off, side by side. pzCheckBox takes its state first and
    // switchButton takes it last, after the callback.
    row->addWidget(pzCheckBox(true, {}));
    row->addWidget(pzCheckBox(false, {}));
    row->addWidget(switchButton({}, true));
    row->addWidget(switchButton({}, false));
    checks->adjustSize();
    render(QStringLiteral("check_and_switch"), checks);
    render(QStringLiteral("null_box"), nullBoxWidget());
    render(QStringLiteral("loading_box"), loadingBoxWidget());
    render(QStringLiteral("top_menu_tool_btn"), topMenuToolBtn(QStringLiteral("assets/icons/save.png"), {}, QStringLiteral("Save")));
    render(QStringLiteral("top_menu_tool_btn_disabled"),
           topMenuToolBtn(QStringLiteral("assets/icons/save.png"), {}, QStringLiteral("Save"), {.enable = false}));
    auto* search = new TextController(QString(), window.get());
    render(QStringLiteral("search_bar"), searchSuggestionBar(search, {}, {}));
    auto* tiles = new QWidget;
    auto* tcol = new QVBoxLayout(tiles);
    // Without spacing the two tiles touch and read as one card: the first rounds the top corners
    // and asks for the dividing line, the second rounds the bottom.
    tcol->setSpacing(0);
    tcol->addWidget(tileWidget(50, {.text = QStringLiteral("Language"), .rightWidget = switchButton({}, true), .borderRadiusTop = true,
                                    .showCutOffLine = true, .width = 300}));
    tcol->addWidget(tileWidget(50, {.text = QStringLiteral("About"), .borderRadiusBottom = true, .width = 300}));
    tiles->adjustSize();
    render(QStringLiteral("tile_widget"), tiles);
    auto* scroll = new QScrollArea;
    render(QStringLiteral("type_tag_widget"), typeTagWidget(scroll, 12, {}, [](int i) {
               auto* l = new QLabel(QStringLiteral("Tag %1").arg(i));
               l->setStyleSheet(QStringLiteral("background: #EBEBEB; border-radius: 4px; padding: 4px 10px;"));
               return l;
           }, 420));
    render(QStringLiteral("circular_image"), circularImageWidget(QString(), {.width = 80, .height = 80}));
}

TEST_F(KitRenderTest, DialogsAndOverlays)
{
    customDialog({.content = QStringLiteral("Save the changes to this label?")});
    renderWindow(QStringLiteral("custom_dialog"));
    dismissDialog();
    showCustomDialog();
    renderWindow(QStringLiteral("spreadsheet_notice"));
    dismissDialog();
    // publicDialogWidget builds the frame, which then has to be handed to the service to appear;
    // customDialog needs no such step.
    auto* frame = publicDialogWidget(new QLabel(QStringLiteral("content")), QStringLiteral("Print"), {.width = 600, .height = 300, .dialogBgColor = Qt::white});
    service->showDialog(frame);
    showToastLocalize(QStringLiteral("Saved successfully"));
    renderWindow(QStringLiteral("dialog_frame_and_toast"));
    // Two calls for two overlays: the first closes the toast, which goes before a dialog, and the
    // second closes the dialog.
    dismissDialog();
    dismissDialog();
    showLodingLocalize(QStringLiteral("loding"));
    renderWindow(QStringLiteral("loading"));
    dismissDialog();
    auto* target = bttonArrowListWidget({{1, QStringLiteral("Code 128")}, {1, QStringLiteral("EAN-13")}, {1, QStringLiteral("QR")}},
                                        {}, QStringLiteral("Code 128"), 220, {.showBoard = true}, window.get());
    // Parented, placed and shown before open(), so the button already stands in the window at 80,
    // 60 when its list is opened.
    target->move(80, 60);
    target->show();
    target->open();
    renderWindow(QStringLiteral("drop_down_open"));
}

} // namespace

