// A first start offline, as a new user meets it: the bundled model is chosen, a new label made,
// and each element the add bar makes is aligned left, centred and aligned right with the layer
// bar, landing inside the label at the model's printable edges.
#include "app/journeys/journey_app.h"

#include "pages/edit/editor_board/editor_board.h"
#include "pages/edit/editor_board_tool_widget/new_ribbon_tool_widget.h"
#include "pages/edit/editor_board_tool_widget/ribbon_layer_tool_widget.h"
#include "pages/edit/editor_board_tool_widget/layer_btn_widget.h"
#include "pages/edit/provider/editor_board_model.h"
#include "pages/edit/widget/public_widget/image_btn_widget.h"
#include "pages/home/editor/editor_consumer_widget.h"
#include "pages/home/home.h"
#include "pages/home/widget/home_menu_row.h"
#include "pages/home/widget/left_menu_widget.h"
#include "pages/template_widget/dialog/new_custom_label_dialog.h"
#include "pages/template_widget/dialog/system_label_dialog.h"

#include <QAbstractButton>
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

} // namespace

TEST(AlignJourney, EveryNewElementAlignsToTheBundledModelsPrintableEdges)
{
    JourneyApp app;
    ASSERT_TRUE(app.started());
    ASSERT_TRUE(app.chooseFirstPrinterModel(QStringLiteral("L1")));
    EditorBoard* board = newCustomLabel(app);
    ASSERT_NE(board, nullptr);
    const std::shared_ptr<EditorBoardModel> model = board->model();
    const TemplateModel document = model->templateModel();
    ASSERT_EQ(document.device, QStringLiteral("L1"));
    // The model prints across the label's width at this turn.
    ASSERT_EQ(document.rotation, 90);
    auto* bar = board->findChild<NewRibbonToolWidget*>();
    auto* layers = board->findChild<RibbonLayerToolWidget*>();
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(layers, nullptr);
    app.shot(QStringLiteral("align-1-new-label"));

    const QRectF label = model->allRibbonProvider->getLabelBgRect();
    ASSERT_GT(label.width(), 0);
    // The bundled L1 prints 48 mm of the 60 mm label, centred.
    const double inset = (label.width() - 48 / 25.4 * 203) / 2;
    ASSERT_GT(inset, 40);

    const NewRibbonToolWidget::Button kinds[] = {NewRibbonToolWidget::text,   NewRibbonToolWidget::barcode,
                                                 NewRibbonToolWidget::qrcode, NewRibbonToolWidget::time,
                                                 NewRibbonToolWidget::serial, NewRibbonToolWidget::line,
                                                 NewRibbonToolWidget::shape,  NewRibbonToolWidget::table};
    for (const NewRibbonToolWidget::Button kind : kinds) {
        SCOPED_TRACE("add-bar button " + std::to_string(int(kind)));
        click(bar->button(kind));
        app.advance(200);
        const QList<int> selected = model->tapRibbonProvider->getTapRibbosTags();
        ASSERT_EQ(selected.size(), 1);
        const auto view = model->allRibbonProvider->getTapRibbon(selected.first());
        ASSERT_TRUE(view);
        const auto frame = [&view] {
            const EditRibbonLocationModel f = view->localtionViewModel()->getLastState();
            return QRectF(f.x, f.y, f.width, f.height);
        };
        EXPECT_TRUE(label.contains(frame())) << "added at " << frame().x() << ", " << frame().y();

        click(layers->button(0));  // align left
        app.advance(200);
        EXPECT_NEAR(frame().left(), label.left() + inset, 1);
        click(layers->button(2));  // align right
        app.advance(200);
        EXPECT_NEAR(frame().right(), label.right() - inset, 1);
        click(layers->button(1));  // centre horizontally
        app.advance(200);
        EXPECT_NEAR(frame().center().x(), label.center().x(), 1);
        EXPECT_TRUE(label.contains(frame())) << "ends at " << frame().x() << ", " << frame().y();
    }
    app.shot(QStringLiteral("align-2-aligned"));
}
