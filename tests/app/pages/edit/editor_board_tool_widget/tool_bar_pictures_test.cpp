// The editor's bars drawn with the program's pictures: every button shows a picture, the
// add-element and layer buttons each a different one, and no bar asks for a picture that is
// not there.
#include "app/pages/edit/editor_board_tool_widget/editor_page_fixture.h"
#include "pages/edit/editor_board_tool_widget/layer_btn_widget.h"
#include "pages/edit/editor_board_tool_widget/new_ribbon_tool_widget.h"
#include "pages/edit/editor_board_tool_widget/ribbon_layer_tool_widget.h"
#include "pages/edit/top_tool/editor_board_actions.h"
#include "pages/edit/top_tool/editor_top_tool_bar.h"
#include "pages/edit/widget/public_widget/image_btn_widget.h"
#include "widget/kit_icons.h"
#include "widget/views/top_menu_tool_btn.h"

namespace {

class ToolBarPicturesTest : public EditorPageFixture {
protected:
    ToolBarPicturesTest() { kit::setAssetRoot(QStringLiteral(QV_APP_DIR)); }
    ~ToolBarPicturesTest() override { kit::setAssetRoot({}); }

    // The button as drawn, and how many of its pixels are ink (opaque, darker than the grounds).
    static QImage drawn(QWidget* button) { return button->grab().toImage().convertToFormat(QImage::Format_ARGB32); }
    static int inked(const QImage& image)
    {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += qAlpha(image.pixel(x, y)) >= 128 && qGray(image.pixel(x, y)) < 200;
        return n;
    }
    // Fails for a blank button and for two buttons that look the same.
    static void expectDistinctPictures(const QList<QWidget*>& buttons)
    {
        QList<QImage> pictures;
        for (int i = 0; i < buttons.size(); ++i) {
            const QImage picture = drawn(buttons[i]);
            EXPECT_GT(inked(picture), 20) << "button " << i << " shows no picture";
            for (int j = 0; j < i; ++j)
                EXPECT_NE(picture, pictures[j]) << "buttons " << j << " and " << i << " look the same";
            pictures.append(picture);
        }
    }
};

TEST_F(ToolBarPicturesTest, NoTwoAddElementButtonsDrawTheSamePicture)
{
    auto* bar = page->board()->addElementBar()->findChild<NewRibbonToolWidget*>();
    ASSERT_NE(bar, nullptr);
    QList<QWidget*> buttons;
    for (int i = 0; i < NewRibbonToolWidget::count; ++i)
        buttons.append(bar->button(NewRibbonToolWidget::Button(i)));
    expectDistinctPictures(buttons);
}

TEST_F(ToolBarPicturesTest, NoTwoLayerButtonsDrawTheSamePicture)
{
    // Enabled buttons draw in black: three elements selected enable all of them.
    select(views());
    auto* bar = page->board()->layerBar()->findChild<RibbonLayerToolWidget*>();
    ASSERT_NE(bar, nullptr);
    QList<QWidget*> buttons;
    for (int i = 0; i < RibbonLayerToolWidget::kButtonCount; ++i)
        buttons.append(bar->button(i));
    expectDistinctPictures(buttons);
}

TEST_F(ToolBarPicturesTest, TheTopBarShowsAPictureOnEveryButtonAndNoBarMissesOne)
{
    EditorBoardServices s;
    s.workspace = &tabs;
    const auto actions = EditorBoardActions::create(*page->board(), s);
    auto* top = new EditorTopToolBar(*page->board(), actions);
    select({textView()});
    QCoreApplication::processEvents();
    using Button = EditorTopToolBar::Button;
    QList<QWidget*> buttons;
    for (Button which : {Button::New, Button::Save, Button::Print, Button::LabelSettings, Button::Copy, Button::Lock,
                         Button::Rotate, Button::Delete, Button::Undo, Button::Redo})
        buttons.append(top->button(which));
    expectDistinctPictures(buttons);
    // Every bar and the text and shape panels drawn once.
    page->grab();
    select({shapeView()});
    QCoreApplication::processEvents();
    page->grab();
    EXPECT_EQ(kit::missingAssets(), QStringList());
    delete top;
}

} // namespace
