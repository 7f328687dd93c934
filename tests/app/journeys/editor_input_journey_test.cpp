// The pointer and the keys on an open label, through the real window: a shortcut whose dialog
// takes the keyboard leaves no key held behind it and gets the keyboard back when it closes,
// elements of any size move under the pointer while their handles still resize them, undo after
// the label settings goes back one change, a tab opens at the zoom its Fit button gives, and the
// status bar's position stays clear of its rotate button in every script.
#include "app/journeys/editor_journey.h"

#include "common/color/app_colors.h"
#include "l10n/app_lang.h"
#include "pages/edit/dialog/save_prompt_dialog.h"
#include "pages/edit/editor_board/edit_ribbon_localtion_widget.h"
#include "pages/edit/editor_board/editor_board.h"
#include "pages/edit/editor_board_tool_widget/bottom_tool_widget.h"
#include "pages/edit/top_tool/editor_top_tool_bar.h"
#include "pages/home/provider/home_editor_board_switch_view_model.h"
#include "pages/edit/widget/public_widget/image_btn_widget.h"
#include "pages/template_widget/dialog/new_custom_label_dialog.h"
#include "widget/app_button.h"
#include "widget/dialog/public_dialog_widget.h"
#include "widget/overlay/overlay_service.h"
#include "widget/views/top_menu_tool_btn.h"

#include <QDialog>
#include <QLabel>
#include <QKeySequence>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using GesDragDotRules::DragDot;

// A drag may end up to the guides' snapping distance away from where the pointer says.
constexpr double kSnap = 4.5;

class EditorInputJourney : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(app.started());
        ASSERT_TRUE(app.chooseFirstPrinterModel(QStringLiteral("L1")));
    }

    EditAllRibbon& list() { return *editor.board()->model()->allRibbonProvider; }
    // Every element of `moved` went by the pointer's `by` (screen pixels), and kept its size.
    void expectMoved(const std::map<int, QRectF>& before, const QList<int>& moved, const QPoint& by)
    {
        const double z = editor.zoom();
        for (const auto& [tag, was] : before) {
            SCOPED_TRACE(testing::Message() << "element " << tag);
            const QRectF now = editor.box(tag);
            const bool shouldMove = moved.contains(tag);
            EXPECT_NEAR(now.x() - was.x(), shouldMove ? by.x() / z : 0, kSnap);
            EXPECT_NEAR(now.y() - was.y(), shouldMove ? by.y() / z : 0, kSnap);
            EXPECT_NEAR(now.width(), was.width(), 1e-6);
            EXPECT_NEAR(now.height(), was.height(), 1e-6);
        }
    }
    // Closes the newest dialog as a user would: Cancel where the dialog has one, else its cross.
    bool cancelNewestDialog()
    {
        OverlayService* overlay = overlayService();
        if (!overlay || overlay->dialogTags().isEmpty())
            return false;
        QWidget* content = overlay->dialogContent(overlay->dialogTags().last());
        QWidget* button = nullptr;
        if (auto* prompt = qobject_cast<SavePromptDialog*>(content))
            button = prompt->cancelButton();
        else if (auto* frame = qobject_cast<PublicDialogWidget*>(content))
            button = frame->closeButton();
        else if (auto* inner = content ? content->findChild<PublicDialogWidget*>() : nullptr)
            button = inner->closeButton();
        if (!button)
            return false;
        editor.click(button);
        app.advance(500);
        return overlay->dialogTags().isEmpty();
    }

    JourneyApp app;
    EditorJourney editor{app};
};

} // namespace

TEST_F(EditorInputJourney, AfterAShortcutsDialogIsCancelledAClickKeepsTheSelectionAndADragMovesIt)
{
    ASSERT_TRUE(editor.open(EditorJourney::labelWith({EditorJourney::rectangle(5, 5, 8, 6), EditorJourney::rectangle(21, 9, 7, 5), EditorJourney::rectangle(36, 17, 9, 7)})));
    const QList<int> all = editor.tags();
    ASSERT_EQ(all.size(), 3);
    editor.pressCtrl(Qt::Key_A);
    editor.releaseCtrl(Qt::Key_A);
    ASSERT_EQ(editor.selected().size(), 3);

    // Saving a label that has its place in the library asks nothing: it shows the loading mask.
    const std::vector<std::pair<Qt::Key, bool>> shortcuts{
        {Qt::Key_W, true}, {Qt::Key_N, true}, {Qt::Key_P, true}, {Qt::Key_S, false}};
    for (const auto& [key, asks] : shortcuts) {
        SCOPED_TRACE(testing::Message() << "Ctrl+" << QKeySequence(key).toString().toStdString());
        // A change first, so that closing the tab asks.
        auto before = editor.boxes();
        editor.drag(editor.centre(all.at(0)), QPoint(24, 16));
        expectMoved(before, all, QPoint(24, 16));

        // The dialog takes the keyboard: the releases of the shortcut's keys go to it.
        editor.pressCtrl(key);
        app.advance(500);
        editor.releaseCtrl(key);
        if (asks)
            ASSERT_TRUE(cancelNewestDialog());
        app.advance(3000);
        if (asks) {
            // The closed dialog gave the keyboard back to the label: Ctrl+Z takes the drag back
            // and Ctrl+Y makes it again.
            const auto dragged = editor.boxes();
            editor.pressCtrl(Qt::Key_Z);
            editor.releaseCtrl(Qt::Key_Z);
            app.advance(300);
            EXPECT_TRUE(editor.boxes() == before) << "Ctrl+Z did not reach the label";
            editor.pressCtrl(Qt::Key_Y);
            editor.releaseCtrl(Qt::Key_Y);
            app.advance(300);
            EXPECT_TRUE(editor.boxes() == dragged) << "Ctrl+Y did not reach the label";
        }
        // Saving draws the label without a selection, and an undo may leave none: select all again.
        editor.pressCtrl(Qt::Key_A);
        editor.releaseCtrl(Qt::Key_A);

        editor.click(editor.centre(all.at(1)));
        EXPECT_EQ(editor.selected().size(), 3);
        before = editor.boxes();
        editor.drag(editor.centre(all.at(2)), QPoint(-24, -16));
        expectMoved(before, all, QPoint(-24, -16));
    }
}

TEST_F(EditorInputJourney, SmallAndLargeElementsMoveUnderThePointerAndTheirHandlesStillResize)
{
    // 2 × 1.2 mm, and 20 × 10 mm.
    ASSERT_TRUE(editor.open(EditorJourney::labelWith({EditorJourney::rectangle(8, 7, 2, 1.2), EditorJourney::rectangle(22, 14, 20, 10)})));
    const QList<int> all = editor.tags();
    ASSERT_EQ(all.size(), 2);
    for (const int tag : all) {
        SCOPED_TRACE(testing::Message() << "element " << tag);
        editor.click(editor.centre(tag));
        ASSERT_EQ(editor.selected(), QList<int>{tag});
        auto before = editor.boxes();
        editor.drag(editor.centre(tag), QPoint(30, 18));
        expectMoved(before, {tag}, QPoint(30, 18));
        if (tag == all.back()) {
            // Beside the right handle's dot but inside the element: a move, not a stretch.
            const QRectF box = editor.box(tag);
            const QPoint inside = editor.onWindow(QPointF(box.right(), box.center().y())) + QPoint(-8, -10);
            before = editor.boxes();
            editor.drag(inside, QPoint(-20, 12));
            expectMoved(before, {tag}, QPoint(-20, 12));
        }

        // The right handle's dot still stretches the element.
        EditRibbonLocaltionWidget* frame = editor.board()->frameOf(list().getTapRibbon(tag)->ribbonUUID);
        ASSERT_TRUE(frame);
        const BoardPoint* right = frame->handleLayer().handle(DragDot::Right);
        ASSERT_TRUE(right && right->isVisible());
        const QRectF was = editor.box(tag);
        editor.drag(editor.onWindow(right, right->rect().center()), QPoint(24, 0));
        EXPECT_NEAR(editor.box(tag).width() - was.width(), 24 / editor.zoom(), 1);
        EXPECT_DOUBLE_EQ(editor.box(tag).x(), was.x());
    }
}

TEST_F(EditorInputJourney, FiftySmallSelectedElementsMoveTogether)
{
    QList<EditRibbonBaseModel> elements;
    for (int i = 0; i < 50; ++i)
        elements.append(EditorJourney::rectangle(3 + (i % 10) * 4.5, 4 + (i / 10) * 5, 2, 1.2));
    ASSERT_TRUE(editor.open(EditorJourney::labelWith(elements)));
    const QList<int> all = editor.tags();
    ASSERT_EQ(all.size(), 50);
    editor.pressCtrl(Qt::Key_A);
    editor.releaseCtrl(Qt::Key_A);
    ASSERT_EQ(editor.selected().size(), 50);
    const auto before = editor.boxes();
    editor.drag(editor.centre(all.at(23)), QPoint(20, 14));
    EXPECT_EQ(editor.selected().size(), 50);
    expectMoved(before, all, QPoint(20, 14));
}

namespace {

class ZoomJourney : public ::testing::TestWithParam<QSize> {};

} // namespace

TEST_P(ZoomJourney, ATabOpensAtTheZoomItsFitButtonGives)
{
    JourneyApp app(JourneyApp::Options{GetParam()});
    ASSERT_TRUE(app.started());
    ASSERT_TRUE(app.chooseFirstPrinterModel(QStringLiteral("L1")));
    EditorJourney editor(app);
    ASSERT_TRUE(editor.open(EditorJourney::labelWith({EditorJourney::rectangle(5, 5, 10, 6)})));
    const double opened = editor.zoom();
    const double base = editor.board()->model()->boardZoomProvider->baseZoom;

    // The whole label is in view.
    const QRect label(editor.onWindow(QPointF(editor.board()->model()->templateViewModelProvider->getLabelBgRect().topLeft())),
                      editor.onWindow(QPointF(editor.board()->model()->templateViewModelProvider->getLabelBgRect().bottomRight())));
    const QRect canvas(editor.onWindow(editor.board()->canvas(), QPoint()), editor.board()->canvas()->size());
    EXPECT_TRUE(canvas.contains(label)) << "label " << label.x() << "," << label.y() << " " << label.width() << "×"
                                        << label.height();

    auto* bottom = editor.board()->findChild<BottomToolWidget*>();
    ASSERT_TRUE(bottom);
    const ImageBtnWidget* fit = nullptr;
    for (const ImageBtnWidget* button : bottom->findChildren<ImageBtnWidget*>())
        if (button->tooltipKey() == QStringLiteral("editor_autoFit"))
            fit = button;
    ASSERT_TRUE(fit);
    editor.click(fit);
    EXPECT_DOUBLE_EQ(opened, editor.zoom());
    EXPECT_DOUBLE_EQ(base, editor.zoom());
}

INSTANTIATE_TEST_SUITE_P(WindowSizes, ZoomJourney, ::testing::Values(QSize(1280, 720), QSize(1590, 900)),
                         [](const auto& info) { return std::to_string(info.param.width()) + "x" + std::to_string(info.param.height()); });

TEST_F(EditorInputJourney, TheFirstUndoAfterTheLabelSettingsUndoesTheLastChange)
{
    ASSERT_TRUE(editor.open(EditorJourney::labelWith({EditorJourney::rectangle(5, 5, 8, 6)})));
    const int tag = editor.tags().front();
    const auto inLabel = [&] {
        return editor.box(tag).topLeft() - editor.board()->model()->templateViewModelProvider->getLabelBgRect().topLeft();
    };
    const QPointF opened = inLabel();
    editor.drag(editor.centre(tag), QPoint(24, 16));
    const QPointF dragged = inLabel();
    ASSERT_GT(dragged.x() - opened.x(), 10);

    auto* bar = editor.board()->findChild<EditorTopToolBar*>();
    ASSERT_TRUE(bar);
    editor.click(bar->button(EditorTopToolBar::Button::LabelSettings));
    auto* settings = app.window().findChild<NewCustomLabelDialog*>();
    ASSERT_TRUE(settings);
    ASSERT_TRUE(settings->setWidth(60));
    app.advance(300);
    auto* confirm = settings->findChild<QWidget*>(QStringLiteral("confirmButton"));
    ASSERT_TRUE(confirm);
    editor.click(confirm);
    ASSERT_FALSE(app.window().findChild<NewCustomLabelDialog*>());
    EXPECT_EQ(editor.board()->model()->getLastState().width, 60);
    EXPECT_NEAR(inLabel().x(), dragged.x(), 1e-6);
    EXPECT_TRUE(bar->isEnabled(EditorTopToolBar::Button::Undo));
    EXPECT_FALSE(bar->isEnabled(EditorTopToolBar::Button::Redo));

    editor.pressCtrl(Qt::Key_Z);
    editor.releaseCtrl(Qt::Key_Z);
    app.advance(300);
    EXPECT_NEAR(inLabel().x(), opened.x(), 1e-6);
    EXPECT_NEAR(inLabel().y(), opened.y(), 1e-6);
    EXPECT_FALSE(bar->isEnabled(EditorTopToolBar::Button::Undo));
    EXPECT_TRUE(bar->isEnabled(EditorTopToolBar::Button::Redo));

    editor.pressCtrl(Qt::Key_Y);
    editor.releaseCtrl(Qt::Key_Y);
    app.advance(300);
    EXPECT_NEAR(inLabel().x(), dragged.x(), 1e-6);
    EXPECT_FALSE(bar->isEnabled(EditorTopToolBar::Button::Redo));
}

// A label made before version 4 sizes its fonts differently: its tab says so once, after it is
// drawn, and not again when the user comes back to it. A newer label says nothing.
TEST_F(EditorInputJourney, ALabelOlderThanVersionFourTellsOfItsFontSizesOnce)
{
    const auto alerts = [this] {
        int shown = 0;
        for (QDialog* d : app.window().findChildren<QDialog*>(QStringLiteral("fontSizeAlert")))
            shown += d->isVisible();
        return shown;
    };
    ASSERT_TRUE(editor.open(EditorJourney::labelWith({EditorJourney::rectangle(5, 5, 8, 6)})));
    app.settle();
    EXPECT_EQ(alerts(), 0);

    TemplateModel old = EditorJourney::labelWith({EditorJourney::rectangle(5, 5, 8, 6)});
    old.version = 3;
    ASSERT_TRUE(editor.open(old));
    app.settle();
    ASSERT_EQ(alerts(), 1);
    auto* alert = app.window().findChild<QDialog*>(QStringLiteral("fontSizeAlert"));
    // Its texts are whole at its own size, in a long-worded language too.
    for (const LangType lang : {LangType::en, LangType::de, LangType::ja}) {
        SCOPED_TRACE(langCode(lang).toStdString());
        appLangProvider().read()->changeLang(lang);
        app.settle();
        for (QLabel* text : alert->findChildren<QLabel*>()) {
            SCOPED_TRACE(text->text().toStdString());
            EXPECT_GE(text->height(), text->heightForWidth(text->width()));
            EXPECT_TRUE(alert->rect().contains(text->geometry()));
        }
        if (const QString dir = qEnvironmentVariable("QV_SCREENSHOT_DIR"); !dir.isEmpty())
            alert->grab().save(dir + QStringLiteral("/old-version-notice-") + langCode(lang) + QStringLiteral(".png"));
    }
    appLangProvider().read()->changeLang(LangType::en);
    app.settle();
    QTest::mouseClick(alert->findChild<AppButton*>(), Qt::LeftButton);
    app.settle();
    EXPECT_EQ(alerts(), 0);

    homeEditorBoardSwitchViewModelProvider().read()->showHome(true);
    app.settle();
    homeEditorBoardSwitchViewModelProvider().read()->showHome(false);
    app.settle();
    EXPECT_EQ(alerts(), 0);
}

// The status bar at the default window in a left-to-right, two right-to-left and a CJK script:
// the position of the selected element is whole, starts at its box's left as the bar runs, and
// leaves the bar's gap before the rotate button.
TEST_F(EditorInputJourney, TheStatusBarsPositionKeepsClearOfTheRotateButtonInEveryScript)
{
    ASSERT_TRUE(editor.open(EditorJourney::labelWith({EditorJourney::rectangle(12.5, 3, 8, 6)})));
    const int tag = editor.tags().front();
    editor.click(editor.centre(tag));
    app.advance(300);
    ASSERT_EQ(editor.selected(), QList<int>{tag});
    auto* bottom = editor.board()->findChild<BottomToolWidget*>();
    ASSERT_TRUE(bottom && bottom->rotateButton());
    const QColor ground = QColor::fromRgba(kEditRibbonToolWidgetBg);
    for (const auto& [lang, name] : {std::pair{LangType::en, "en"}, std::pair{LangType::ar, "ar"},
                                     std::pair{LangType::he, "he"}, std::pair{LangType::ja, "ja"}}) {
        appLangProvider().read()->changeLang(lang);
        app.settle();
        SCOPED_TRACE(bottom->positionText().toStdString());
        ASSERT_TRUE(bottom->positionText().contains(QStringLiteral("12.5mm   3.0mm")));
        QLabel* position = nullptr;
        for (QLabel* label : bottom->findChildren<QLabel*>())
            if (label->text() == bottom->positionText())
                position = label;
        ASSERT_TRUE(position);
        const QRect box(position->mapTo(&app.window(), QPoint()), position->size());
        const QRect rotate(bottom->rotateButton()->mapTo(&app.window(), QPoint()), bottom->rotateButton()->size());
        ASSERT_TRUE(app.window().rect().contains(box));
        EXPECT_LE(position->fontMetrics().horizontalAdvance(position->text()), box.width());
        // The columns between the box's left and the button that hold ink.
        const QImage window = app.window().grab().toImage();
        const double scale = window.devicePixelRatio();
        int first = -1;
        int last = -1;
        for (int x = box.left(); x < rotate.left(); ++x) {
            for (int y = box.top(); y <= box.bottom(); ++y) {
                const QColor c = window.pixelColor(QPoint(int(x * scale), int(y * scale)));
                if (std::abs(c.red() - ground.red()) + std::abs(c.green() - ground.green()) + std::abs(c.blue() - ground.blue()) > 60) {
                    if (first < 0)
                        first = x;
                    last = x;
                    break;
                }
            }
        }
        ASSERT_GE(first, 0);
        EXPECT_LE(first - box.left(), 2);
        EXPECT_GE(rotate.left() - last, 10);
        app.shot(QStringLiteral("status-bar-") + QLatin1String(name));
    }
    appLangProvider().read()->changeLang(LangType::en);
    app.settle();
}
