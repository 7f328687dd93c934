// The property panels in their column at the window's default size on a 1920-pixel screen, in
// English and in German: each panel of an element kind and the tips panel lies inside the column
// (nothing needs a sideways scroll), and every help tip is shown whole. With QV_SCREENSHOT_DIR
// set, each panel is saved there as a picture.
#include "app/journeys/editor_journey.h"

#include "fake_service.h"
#include "l10n/app_lang.h"
#include "l10n/lang_type.h"
#include "manager/screen/screen_manage.h"
#include "pages/edit/editor_board/editor_board.h"
#include "pages/edit/editor_board_tool_widget/property_panel_host.h"
#include "pages/edit/models/model_transform_tool.h"
#include "pages/edit/models/ribbon/table/table_ribbon_model.h"
#include "pages/edit/models/model_make_tool.h"
#include "pages/edit/provider/editor_board_model.h"
#include "pages/edit/provider/net/catalogue_data_view_model.h"
#include "pages/edit/widget/ribbon_control_tool/edit_catalogue_tool_widget.h"
#include "pages/edit/widget/ribbon_control_tool/edit_learning_widget.h"
#include "app/journeys/spreadsheet_journey.h"
#include "pages/edit/editor_board_tool_widget/new_ribbon_tool_widget.h"
#include "pages/edit/widget/catalogue/catalogue_grid.h"
#include "pages/edit/widget/public_widget/image_btn_widget.h"
#include "support/clock_wait.h"
#include "widget/dialog/public_dialog_widget.h"
#include "support/test_files.h"
#include "support/test_images.h"
#include "widget/app_button.h"

#include <QAbstractScrollArea>
#include <QDir>
#include <QLabel>
#include <QScrollBar>

#include <gtest/gtest.h>

namespace {

// The design screen: every size of the program at its design value.
const bool kScreenInstalled = [] {
    // Runs while the file's globals are initialised, before main, so the screen source is in place
    // before a fixture builds its JourneyApp. SetUp checks the effect: uiRatio(100.0) must come
    // back as 100.0.
    installScreenSource({[] { return 1.0; }, [] { return QSizeF(1920, 1080); }});
    return true;
}();

// The border, resource and material lists all answer with this one row. Its picture address starts
// with the fake service's own address, so it leads to the /p/1.png reply set in SetUp. The base
// goes into the JSON unescaped and must hold no quotes or backslashes.
std::string rows(const std::string& base)
{
    return R"({"total":1,"pageCount":1,"rows":[{"id":1,"image":")" + base + R"(/p/1.png","width":120,"height":80}]})";
}

QString rectText(const QRect& r)
{
    // For failure messages: a rectangle at 3, 4 of size 120 by 80 reads "(3,4 120x80)".
    return QStringLiteral("(%1,%2 %3x%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// The shown parts of the panel that reach past the column's sides, and a sideways scroll.
QStringList outsideTheColumn(const QWidget* column)
{
    QStringList found;
    for (const QWidget* w : column->findChildren<QWidget*>()) {
        // isVisibleTo asks whether the part would show with the column, so hidden parts are left
        // out; a part without width or height covers nothing.
        if (!w->isVisibleTo(column) || w->width() <= 0 || w->height() <= 0)
            continue;
        // Brought into the column's coordinates, however deeply the part is nested. mapTo needs
        // the column to be an ancestor, which holds for what findChildren returns.
        const QRect r(w->mapTo(column, QPoint(0, 0)), w->size());
        // QRect::right() is left + width - 1. In a column 300 wide, a part 300 wide at x 0 ends at
        // 299 and passes; at x 1 it ends at 300 and is reported.
        if (r.left() < 0 || r.right() >= column->width())
            found << QString::fromLatin1(w->metaObject()->className()) + QLatin1Char(' ') + rectText(r);
        // A maximum above 0 means the content is wider than the view. An area whose sideways bar
        // is hidden is not named here, but its children are still measured by the rectangle check
        // above. One widget can add both entries.
        if (const auto* area = qobject_cast<const QAbstractScrollArea*>(w); area && area->horizontalScrollBar()->maximum() > 0
                                                                          && area->horizontalScrollBar()->isVisibleTo(column)) {
            found << QString::fromLatin1(w->metaObject()->className()) + QStringLiteral(" scrolls sideways by ")
                         + QString::number(area->horizontalScrollBar()->maximum());
        }
    }
    return found;
}

ImageRibbonModel picturePlaced(const QString& picture)
{
    ImageRibbonModel m = makeImageModel();
    m.imageSrc = picture;
    return m;
}

// Each test runs once per language, with a fresh service, program and editor.
class PanelColumnJourney : public ::testing::TestWithParam<LangType> {
protected:
    // Sets the catalogue answers, then the printer, then the language, and opens the label last. A
    // failed ASSERT here ends SetUp, and gtest then skips the test body.
    void SetUp() override
    {
        // The picture has the 120 by 80 size that rows() announces for it.
        service.reply("/p/1.png", CannedReply{200, pngBytes(QSize(120, 80), Qt::darkGreen).toStdString(), "image/png"});
        service.reply("/api/templateVip/getBorderTypeList", CannedReply::envelope(200, R"([{"id":8,"name":"Lace"},{"id":9,"name":"Ribbons"}])"));
        service.reply("/api/templateVip/getResourceTypeList", CannedReply::envelope(200, R"([{"id":9,"name":"Fruit"}])"));
        service.reply("/api/templateVip/getBorderList", CannedReply::envelope(200, rows(base)));
        service.reply("/api/templateVip/getResourceList", CannedReply::envelope(200, rows(base)));
        service.reply("/api/materialVip/typeList",
                      CannedReply::envelope(200, R"([{"id":5,"name":"Animals","pid":0,"parentId":0,"children":[{"id":51,"name":"Cats","pid":5,"parentId":5,"children":[]}]}])"));
        service.reply("/api/materialVip/materialList", CannedReply::envelope(200, rows(base)));
        ASSERT_TRUE(app.started());
        ASSERT_EQ(uiRatio(100.0), 100.0);
        // C1 is the device name answer() puts in the printer list; the label below names the same
        // device.
        ASSERT_TRUE(app.chooseFirstPrinterModel(QStringLiteral("C1")));
        // Changed before the label is opened, so the editor's panels are met in the language under
        // test.
        appLangProvider().read()->changeLang(GetParam());
        app.advance(300);
        const QString picture = QString::fromStdString(base + "/p/1.png");
        // One element for each of the eleven kinds, written as JSON or taken from the model
        // makers. The number goes to makeBaseModel with the JSON; a new kind here also changes the
        // tag count the first test expects.
        const struct {
            QString json;
            int type;
        } kinds[] = {
            {QStringLiteral(R"({"x":2,"y":2,"width":30,"height":8,"fontSize":3,"content":"Hello"})"), 1},
            {QStringLiteral(R"({"x":2,"y":12,"width":30,"height":10,"content":"1234567890","encondingType":1,"fontSize":2.4,"style":2})"), 2},
            {QStringLiteral(R"({"x":5,"y":4,"width":15,"height":15,"content":"hello","encodingType":1})"), 3},
            {frameRibbonModelToJson(makeFrameModel(picture)), 4},
            {QStringLiteral(R"({"x":2,"y":12,"width":40,"height":5,"fontSize":3,"dateFormat":1,"dateFormatType":1,"timeFormat":0,"timeFormatType":0,"timestamp":1700000000,"realTime":false})"), 5},
            {QStringLiteral(R"({"x":30,"y":10,"width":10,"height":10,"imageSrc":"%1"})").arg(picture), 6},
            {imageRibbonModelToJson(picturePlaced(picture)), 7},
            {tableRibbonModelToJson(makeTabelModel()), 8},
            {QStringLiteral(R"({"x":5,"y":5,"width":20,"height":10,"rotation":0,"shape":5,"lineThickness":0.3,"lineGap":0.4})"), 9},
            {QStringLiteral(R"({"x":2,"y":20,"width":20,"height":1.25,"rotation":0,"lineThickness":0.4,"lineGap":0.4,"shape":6})"), 10},
            {QStringLiteral(R"({"x":2,"y":12,"width":30,"height":5,"fontSize":3,"startValue":"01","incrementValue":1})"), 11},
        };
        QList<EditRibbonBaseModel> elements;
        for (const auto& kind : kinds)
            elements << ribbonTransformTool().makeBaseModel(kind.json, kind.type);
        TemplateModel label = EditorJourney::labelWith(elements, 60, 40);
        label.device = QStringLiteral("C1");
        label.bgColorImgStr = QDir(app.homeFolder()).filePath(QStringLiteral("background.png"));
        // The file must exist before open() is given the label that points to it.
        writeFile(label.bgColorImgStr, pngBytes(QSize(600, 400), Qt::yellow));
        ASSERT_TRUE(editor.open(label));
    }

    // Goes into the picture names, so the runs in the two languages don't overwrite each other's.
    QString name() const { return langHeaderCode(GetParam()); }
    // Looked up afresh at each call, and null when the board has no host; the first test asserts
    // it before use.
    PropertyPanelHost* host() const { return editor.board()->findChild<PropertyPanelHost*>(); }

    // The service's answers, there before the program starts and asks for its printer models.
    bool answer()
    {
        // A colour printer: the tips panel carries the background's controls above the tips.
        service.reply("/api/templateVip/getDeviceList",
                      CannedReply::envelope(200, R"([{"deviceName":"C1","dpi":203,"maxPrintNum":999,"isHalfInch":0,"defaultPaperType":1,)"
                                                 R"("defaultTemplateWidth":50,"defaultTemplateHeight":30,"defaultGap":5,"defaultRotation":90,)"
                                                 R"("color":1,"maxWidth":48}])"));
        // The value only gives the member answered something to be initialised with.
        return true;
    }

    // The order of these members matters, as they are initialised from top to bottom: the service
    // has its address, base reads it, answered registers the printer list, and only then is the
    // program built with that address and the editor on top of it.
    FakeService service;
    const std::string base = service.baseUrl();
    const bool answered = answer();
    JourneyApp app{{.serviceUrl = QString::fromStdString(base)}};
    EditorJourney editor{app};
};

TEST_P(PanelColumnJourney, EveryPanelLiesInsideItsColumnAndEveryTipIsWhole)
{
    ASSERT_NE(host(), nullptr);
    // One tag per kind; with fewer, the loop below would pass over a panel without a word.
    ASSERT_EQ(editor.tags().size(), 11);
    const QRect column(host()->mapTo(&app.window(), QPoint(0, 0)), host()->size());
    EXPECT_TRUE(QRect(QPoint(0, 0), app.window().size()).contains(column)) << rectText(column).toStdString();

    const auto model = editor.board()->model();
    for (const auto& view : model->allRibbonProvider->getLastState()) {
        const int kind = int(view->typeEnum());
        SCOPED_TRACE(testing::Message() << "kind " << kind);
        // The element is selected through the provider, not by a click, so elements that overlap
        // on the label are each reached.
        model->allRibbonProvider->updateTapRibbonUI({view});
        app.advance(300);
        // Panels with a catalogue get their rows from the service: wait for the first row, in
        // steps of 100 up to 10000, so that the filled grid is measured. Other panels skip the
        // wait.
        if (auto* catalogue = host()->panel() ? host()->panel()->findChild<EditCatalogueToolWidget*>() : nullptr)
            advanceUntil(app.clock(), 100, [&] { return catalogue->catalogue()->pagingController().rowCount() > 0; }, 10000);
        app.advance(300);
        ASSERT_NE(host()->panel(), nullptr);
        const QStringList outside = outsideTheColumn(host());
        EXPECT_TRUE(outside.isEmpty()) << outside.join(QLatin1Char('\n')).toStdString();
        app.shot(QStringLiteral("panel-%1-kind%2").arg(name()).arg(kind));
    }

    // With nothing selected the host shows the tips panel, which the cast below confirms.
    model->allRibbonProvider->updateTapRibbonUI({});
    app.advance(300);
    auto* tips = qobject_cast<EditLearningWidget*>(host()->panel());
    ASSERT_NE(tips, nullptr);
    ASSERT_TRUE(tips->hasBackgroundSection());
    EXPECT_EQ(tips->backgroundButtons().size(), 3);
    EXPECT_TRUE(outsideTheColumn(host()).isEmpty()) << outsideTheColumn(host()).join(QLatin1Char('\n')).toStdString();
    app.shot(QStringLiteral("panel-%1-tips").arg(name()));
    // Tip i is expected on pass i, from editor_helpTips1 to editor_helpTips23, so the panel must
    // start at the first tip and the button must move on by one.
    for (int i = 1; i <= 23; ++i) {
        SCOPED_TRACE(testing::Message() << "tip " << i);
        const QLabel* tip = tips->tipLabel();
        EXPECT_EQ(tip->property("tipKey").toString(), QStringLiteral("editor_helpTips%1").arg(i));
        // The height the wrapped text needs at the label's present width, with one pixel of slack:
        // in a label 60 high, a need of 61 passes and 62 fails.
        EXPECT_LE(tip->heightForWidth(tip->width()), tip->height() + 1);
        // Nothing of the panel below the column's end either: it has no scroll.
        for (const QWidget* w : host()->findChildren<QWidget*>()) {
            // The mapped point is one past the part's last row, so equality is allowed: a part at
            // y 700, 100 high, just fits a host of 800.
            if (w->isVisibleTo(host()) && w->height() > 0)
                EXPECT_LE(w->mapTo(host(), QPoint(0, w->height())).y(), host()->height())
                    << w->metaObject()->className() << " " << rectText(QRect(w->mapTo(host(), QPoint()), w->size())).toStdString();
        }
        if (i == 16)
            app.shot(QStringLiteral("panel-%1-tips16").arg(name()));
        // Pressed after the checks, so the next pass finds the next tip.
        editor.click(tips->nextButton());
    }
}

// The three pickers of the add bar at the default window: inside it, their buttons inside them.
TEST_P(PanelColumnJourney, ThePickersLieInsideTheWindow)
{
    auto* bar = editor.board()->findChild<NewRibbonToolWidget*>();
    ASSERT_NE(bar, nullptr);
    const QRect window(QPoint(0, 0), app.window().size());
    for (const auto button : {NewRibbonToolWidget::image, NewRibbonToolWidget::resource, NewRibbonToolWidget::frame}) {
        SCOPED_TRACE(int(button));
        editor.click(bar->button(button));
        PublicDialogWidget* frame = nullptr;
        // The lambda sets frame as it polls, so once the wait succeeds it points to the open
        // dialog; on a timeout the ASSERT leaves before frame is used. Waiting for the grid state
        // means the picker is measured with its content.
        ASSERT_TRUE(advanceUntil(app.clock(), 100, [&] {
            frame = SpreadsheetJourney::shown<PublicDialogWidget>(app.window());
            const auto* grid = frame ? frame->findChild<CatalogueGrid*>() : nullptr;
            return grid && grid->shown() == CatalogueGrid::Shown::grid;
        }, 10000));
        app.advance(300);
        const QRect box(frame->mapTo(&app.window(), QPoint(0, 0)), frame->size());
        EXPECT_TRUE(window.contains(box)) << rectText(box).toStdString();
        for (const AppButton* b : frame->findChildren<AppButton*>()) {
            if (!b->isVisibleTo(frame))
                continue;
            // Measured in the dialog's own coordinates, to match frame->rect(), which starts at 0,
            // 0.
            const QRect r(b->mapTo(frame, QPoint(0, 0)), b->size());
            EXPECT_TRUE(frame->rect().contains(r)) << b->args().title.toStdString() << " " << rectText(r).toStdString();
        }
        app.shot(QStringLiteral("picker-%1-%2").arg(name()).arg(int(button)));
        // Closed and given time to go, so the next round's search doesn't find this dialog again.
        editor.click(frame->closeButton());
        app.advance(400);
    }
}

// The language code becomes the end of each test's name. gtest requires these endings to be unique
// and made of letters, digits and underscores, which matters when a language is added.
INSTANTIATE_TEST_SUITE_P(Languages, PanelColumnJourney, ::testing::Values(LangType::en, LangType::de),
                         [](const ::testing::TestParamInfo<LangType>& info) { return langHeaderCode(info.param).toStdString(); });

} // namespace
