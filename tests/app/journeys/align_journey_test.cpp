// A first start, as a new user meets it: the bundled model is chosen, a new label made, and each
// element the add bar makes is aligned left, centred and aligned right with the layer bar,
// landing inside the label at the model's printable edges. Offline the bar makes its own
// elements and a spreadsheet's bound field; pictures, clip art and frames are picked from the
// service's catalogues.
#include "app/journeys/editor_journey.h"
#include "app/journeys/journey_app.h"
#include "app/journeys/spreadsheet_journey.h"

#include "pages/edit/editor_board/editor_board.h"
#include "pages/edit/editor_board_tool_widget/new_ribbon_tool_widget.h"
#include "pages/edit/editor_board_tool_widget/ribbon_layer_tool_widget.h"
#include "pages/edit/editor_board_tool_widget/layer_btn_widget.h"
#include "pages/edit/provider/editor_board_model.h"
#include "pages/edit/dialog/catalogue/catalogue_picker_page.h"
#include "pages/edit/dialog/catalogue/image_material_page.h"
#include "pages/edit/provider/net/catalogue_data_view_model.h"
#include "pages/edit/provider/net/material_data_view_model.h"
#include "pages/edit/widget/public_widget/image_btn_widget.h"
#include "pages/home/editor/editor_consumer_widget.h"
#include "pages/home/home.h"
#include "pages/home/widget/home_menu_row.h"
#include "pages/home/widget/left_menu_widget.h"
#include "pages/template_widget/dialog/new_custom_label_dialog.h"
#include "pages/template_widget/dialog/system_label_dialog.h"

#include "support/clock_wait.h"
#include "support/fake_service.h"

#include <QAbstractButton>
#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

namespace {

void click(QWidget* widget)
{
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

// The menu's new-label entry, the custom card, a 60 × 30 mm label: its editor board.
EditorBoard* newCustomLabel(JourneyApp& app)
{
    click(app.home()->menu()->rows().front());
    app.advance(300);
    auto* panel = app.window().findChild<SystemLabel*>();
    if (!panel || !QTest::qWaitFor([panel] { return panel->customCard() != nullptr; }, 5000))
        return nullptr;
    JourneyApp::settle();
    click(panel->customCard());
    app.advance(400);
    auto* custom = app.window().findChild<NewCustomLabelDialog*>();
    if (!custom)
        return nullptr;
    custom->setName(QStringLiteral("Shelf label"));
    if (!custom->setWidth(60) || !custom->setHeight(30))
        return nullptr;
    auto* create = custom->findChild<QAbstractButton*>(QStringLiteral("confirmButton"));
    if (!create)
        return nullptr;
    click(create);
    app.advance(1000);
    auto* layer = app.window().findChild<EditorConsumerWidget*>();
    return layer ? layer->currentBoard() : nullptr;
}

// The new label of the bundled model in the real program, and its layer bar's align buttons.
class AlignRoad {
public:
    explicit AlignRoad(JourneyApp& app) : m_app(app) {}

    // A new label of the bundled L1; false when the road stopped.
    bool start()
    {
        if (!m_app.started() || !m_app.chooseFirstPrinterModel(QStringLiteral("L1")))
            return false;
        board = newCustomLabel(m_app);
        if (!board)
            return false;
        model = board->model();
        bar = board->findChild<NewRibbonToolWidget*>();
        layers = board->findChild<RibbonLayerToolWidget*>();
        label = model->allRibbonProvider->getLabelBgRect();
        // The bundled L1 prints 48 mm of the 60 mm label, centred.
        inset = (label.width() - 48 / 25.4 * 203) / 2;
        return bar && layers && label.width() > 0;
    }

    // The one selected element: inside the label (give or take `slack` dots), then aligned left,
    // right and centred across the model's printable width, inside the label.
    void expectSelectedAligns(double slack = 0)
    {
        const QList<int> selected = model->tapRibbonProvider->getTapRibbosTags();
        ASSERT_EQ(selected.size(), 1);
        const auto view = model->allRibbonProvider->getTapRibbon(selected.first());
        ASSERT_TRUE(view);
        const auto frame = [&view] {
            const EditRibbonLocationModel f = view->localtionViewModel()->getLastState();
            return QRectF(f.x, f.y, f.width, f.height);
        };
        EXPECT_TRUE(label.adjusted(-slack, -slack, slack, slack).contains(frame()))
            << "added at " << frame().x() << ", " << frame().y();

        click(layers->button(0));  // align left
        m_app.advance(200);
        EXPECT_NEAR(frame().left(), label.left() + inset, 1);
        click(layers->button(2));  // align right
        m_app.advance(200);
        EXPECT_NEAR(frame().right(), label.right() - inset, 1);
        click(layers->button(1));  // centre horizontally
        m_app.advance(200);
        EXPECT_NEAR(frame().center().x(), label.center().x(), 1);
        EXPECT_TRUE(label.contains(frame())) << "ends at " << frame().x() << ", " << frame().y();
    }

    EditorBoard* board = nullptr;
    std::shared_ptr<EditorBoardModel> model;
    NewRibbonToolWidget* bar = nullptr;
    RibbonLayerToolWidget* layers = nullptr;
    QRectF label;
    double inset = 0;

private:
    JourneyApp& m_app;
};

std::string pngOf(QSize size)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::darkGreen);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    image.save(&buffer, "PNG");
    return bytes.toStdString();
}

} // namespace

TEST(AlignJourney, EveryNewElementAlignsToTheBundledModelsPrintableEdges)
{
    JourneyApp app;
    AlignRoad road(app);
    ASSERT_TRUE(road.start());
    const TemplateModel document = road.model->templateModel();
    ASSERT_EQ(document.device, QStringLiteral("L1"));
    // The model prints across the label's width at this turn.
    ASSERT_EQ(document.rotation, 90);
    ASSERT_GT(road.inset, 40);
    app.shot(QStringLiteral("align-1-new-label"));

    // A field bound to a spreadsheet, made by the bar's import on the empty label (the import
    // puts new fields below every element there is); the user then taps it.
    {
        SCOPED_TRACE("spreadsheet-bound field");
        QFile file(SpreadsheetJourney::folder() + QStringLiteral("/shelf.csv"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("name\nApples\nPears\n");
        file.close();
        SpreadsheetJourney::list(app, QStringLiteral("shelf.csv"));
        SpreadsheetJourney::importAndBind(app, QStringLiteral("shelf.csv"), false);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        std::shared_ptr<EditRibbonBaseWidget> bound;
        for (const auto& view : road.model->allRibbonProvider->getLastState()) {
            const RibbonModel element = view->ribbonViewModel->getLastState();
            if (const auto* text = std::get_if<TextRibbonModel>(&element); text && !text->excelFileName.isEmpty())
                bound = view;
        }
        ASSERT_TRUE(bound);
        EditorJourney editor(app);
        editor.click(editor.centre(bound->tag()));
        // It reaches the label's right edge, sized in millimetres: within a dot of it.
        road.expectSelectedAligns(1);
    }

    const NewRibbonToolWidget::Button kinds[] = {NewRibbonToolWidget::text,   NewRibbonToolWidget::barcode,
                                                 NewRibbonToolWidget::qrcode, NewRibbonToolWidget::time,
                                                 NewRibbonToolWidget::serial, NewRibbonToolWidget::line,
                                                 NewRibbonToolWidget::shape,  NewRibbonToolWidget::table};
    for (const NewRibbonToolWidget::Button kind : kinds) {
        SCOPED_TRACE("add-bar button " + std::to_string(int(kind)));
        click(road.bar->button(kind));
        app.advance(200);
        road.expectSelectedAligns();
    }

    app.shot(QStringLiteral("align-2-aligned"));
}

// The picture, clip-art and frame buttons open the service's catalogues; the first entry of
// each, imported, is placed on the label and aligns like every other element.
TEST(AlignJourney, PickedPicturesClipArtAndFramesAlignToThePrintableEdges)
{
    FakeService service;
    const std::string base = service.baseUrl();
    const auto rows = [&base](const std::string& extra) {
        return R"({"total":1,"pageCount":1,"rows":[{"id":1,"image":")" + base + R"(/p/1.png")" + extra + "}]}";
    };
    CannedReply picture{200, pngOf({120, 80}), "image/png"};
    service.reply("/p/1.png", picture);
    service.reply("/api/materialVip/typeList",
                  CannedReply::envelope(200, R"([{"id":5,"name":"Shop","pid":0,"parentId":0,"children":[]}])"));
    service.reply("/api/materialVip/materialList", CannedReply::envelope(200, rows(R"(,"width":120,"height":80)")));
    service.reply("/api/templateVip/getBorderTypeList", CannedReply::envelope(200, R"([{"id":8,"name":"Lace"}])"));
    service.reply("/api/templateVip/getBorderList", CannedReply::envelope(200, rows({})));
    service.reply("/api/templateVip/getResourceTypeList", CannedReply::envelope(200, R"([{"id":9,"name":"Fruit"}])"));
    service.reply("/api/templateVip/getResourceList", CannedReply::envelope(200, rows({})));

    JourneyApp app({.serviceUrl = QString::fromStdString(base)});
    AlignRoad road(app);
    ASSERT_TRUE(road.start());

    {
        SCOPED_TRACE("picture");
        click(road.bar->button(NewRibbonToolWidget::image));
        app.advance(300);
        auto* page = SpreadsheetJourney::shown<ImageMaterialPage>(app.window());
        ASSERT_NE(page, nullptr);
        // The add-from-disk cell comes first, then the materials.
        ASSERT_TRUE(advanceUntil(
            app.clock(), 100, [&] { return page->dataViewmodel()->pagingController().rowCount() == 2; }, 10000));
        page->tapCell(1);
        app.advance(300);
        page->importSelected();
        app.advance(1000);
        road.expectSelectedAligns();
    }
    for (const auto& [name, button] :
         {std::pair{"clip art", NewRibbonToolWidget::resource}, std::pair{"frame", NewRibbonToolWidget::frame}}) {
        SCOPED_TRACE(name);
        click(road.bar->button(button));
        app.advance(300);
        auto* page = SpreadsheetJourney::shown<CataloguePickerPage>(app.window());
        ASSERT_NE(page, nullptr);
        ASSERT_TRUE(advanceUntil(
            app.clock(), 100, [&] { return page->catalogue()->pagingController().rowCount() == 1; }, 10000));
        page->tapCell(0);
        app.advance(300);
        page->importSelected();
        // A frame waits for its picture, for its size.
        ASSERT_TRUE(advanceUntil(
            app.clock(), 100, [&] { return SpreadsheetJourney::shown<CataloguePickerPage>(app.window()) == nullptr; }, 10000));
        app.advance(1000);
        road.expectSelectedAligns();
    }
    app.shot(QStringLiteral("align-3-picked"));
}
