/*
 * Clicks the buttons of the editor's top bar and checks both how they look and what they do to the
 * board. select() sets the selection, from which the bar works out its enabled buttons and the
 * lock caption; tap() clicks a button, and the result is read from the element list once the clock
 * has moved on. The fixture's label starts with two elements, a text and a picture. Further tests
 * cover undo, label settings, the grid switch, the Save As menu and the fit of the captions in the
 * languages offered.
 */
#include "top_tool_fixture.h"

#include "l10n/app_lang.h"
#include "l10n/lang_type.h"
#include "pages/edit/provider/board/edit_grid_label_show.h"
#include "pages/edit/top_tool/hover_menu_bar.h"
#include "widget/views/switch_button.h"
#include "widget/views/top_menu_tool_btn.h"

#include <QAction>
#include <QMenu>
#include <QRegularExpression>
#include <QTest>

using Button = EditorTopToolBar::Button;

class EditorTopToolBarTest : public TopToolFixture {
protected:
    // Elements are found by position, text at 0 and picture at 1. That holds while nothing has
    // been removed: once the text is deleted, position 0 is a picture.
    std::shared_ptr<EditRibbonBaseWidget> text() const { return list()->getLastState().at(0); }
    std::shared_ptr<EditRibbonBaseWidget> image() const { return list()->getLastState().at(1); }
    void select(const EditRibbonViews& views) { list()->updateTapRibbonUI(views); }
    // The position is in board coordinates and not relative to the label, so a test that wants the
    // place on the label must subtract the label's own corner.
    static QPointF topLeft(const std::shared_ptr<EditRibbonBaseWidget>& view)
    {
        const EditRibbonLocationModel frame = view->localtionViewModel()->getLastState();
        return {frame.x, frame.y};
    }
    void tap(Button which)
    {
        QTest::mouseClick(bar->button(which), Qt::LeftButton);
        // Lets events queued by the click arrive before the caller looks at the result.
        QCoreApplication::processEvents();
    }
};

// With an empty selection the element buttons must be both grey and without effect, while the
// buttons that concern the whole label stay usable.
TEST_F(EditorTopToolBarTest, WithNothingSelectedTheElementButtonsAreGreyAndDoNothing)
{
    for (Button which : {Button::Copy, Button::Lock, Button::Rotate, Button::Mirror, Button::Delete})
        EXPECT_FALSE(bar->isEnabled(which)) << int(which);
    EXPECT_EQ(bar->lockTitleKey(), QStringLiteral("eidtor_toolLock"));
    ASSERT_EQ(list()->getLastState().size(), 2);
    tap(Button::Copy);
    // The same 200 ms after which a copy or deletion shows in CopyAndDeleteActOnTheSelection, so a
    // count of 2 here means that nothing was started.
    clock.advance(200);
    EXPECT_EQ(list()->getLastState().size(), 2);
    tap(Button::Delete);
    clock.advance(200);
    EXPECT_EQ(list()->getLastState().size(), 2);
    for (Button which : {Button::New, Button::Save, Button::Print, Button::LabelSettings})
        EXPECT_TRUE(bar->isEnabled(which)) << int(which);
}

TEST_F(EditorTopToolBarTest, MirrorOnlyForPictures)
{
    // The mirror command belongs to the editing commands; without it the button stays grey.
    EXPECT_FALSE(bar->isEnabled(Button::Mirror));
    // The existing bar was built on actions without a mirror command, so it is removed and a new
    // one is made from services that have one.
    delete bar;
    EditorBoardServices s = services();
    std::vector<QList<int>> mirrored;
    // Records the tags and reports completion at once. The call to done() matters: the loading
    // overlay is expected to be closed at the end.
    s.mirrorRibbon = [&](EditAllRibbon&, const QList<int>& tags, std::function<void()> done) {
        mirrored.push_back(tags);
        done();
    };
    actions = EditorBoardActions::create(*board, s);
    auto* withMirror = new EditorTopToolBar(*board, actions);
    bar = withMirror;

    // One text among the selected elements is enough to turn the button grey.
    select({image(), text()});
    EXPECT_FALSE(bar->isEnabled(Button::Mirror));
    select({image()});
    ASSERT_TRUE(bar->isEnabled(Button::Mirror));
    tap(Button::Mirror);
    // Right after the tap the overlay is up; the command and the closing of the overlay are
    // checked after another 300 ms.
    EXPECT_TRUE(overlay->loadingOpen());
    clock.advance(300);
    ASSERT_EQ(mirrored.size(), 1u);
    EXPECT_EQ(mirrored[0], QList<int>{image()->tag()});
    EXPECT_FALSE(overlay->loadingOpen());
}

// In a mixed selection the locked element decides: the button offers to unlock and acts on both,
// so it does not flip each element's state, which would have locked the picture.
TEST_F(EditorTopToolBarTest, OneLockedElementOfTwoShowsUnlockAndATapUnlocksBoth)
{
    list()->lockRibbon({text()->tag()});
    clock.advance(200);
    select({text(), image()});
    ASSERT_TRUE(bar->isEnabled(Button::Lock));
    EXPECT_EQ(bar->lockTitleKey(), QStringLiteral("eidtor_toolUnLock"));
    tap(Button::Lock);
    clock.advance(200);
    EXPECT_FALSE(text()->localtionViewModel()->getLastState().isLock);
    EXPECT_FALSE(image()->localtionViewModel()->getLastState().isLock);
    select({image()});
    EXPECT_EQ(bar->lockTitleKey(), QStringLiteral("eidtor_toolLock"));
}

// The count goes from 2 to 3 with the copy and back to 2 with the deletion. What is left is the
// picture and its copy, so the first element is no longer a text.
TEST_F(EditorTopToolBarTest, CopyAndDeleteActOnTheSelection)
{
    select({image()});
    tap(Button::Copy);
    clock.advance(200);
    EXPECT_EQ(list()->getLastState().size(), 3);
    select({text()});
    tap(Button::Delete);
    clock.advance(200);
    ASSERT_EQ(list()->getLastState().size(), 2);
    EXPECT_NE(list()->getLastState().at(0)->typeEnum(), RibbonType::text);
}

TEST_F(EditorTopToolBarTest, UndoFromTheBarGoesBackAStepAndToTheFirstDataRow)
{
    EXPECT_FALSE(bar->isEnabled(Button::Undo));
    // Gives the history one step to take back, from a rotation of 0; before it the undo button is
    // grey.
    list()->rotateRrbbon({text()->tag()});
    clock.advance(200);
    ASSERT_TRUE(bar->isEnabled(Button::Undo));
    // Five rows exist, so that 3 and later 4 are real rows away from the first. Rows count from 1
    // here, which is why 1 is expected after the undo.
    model->excelIndexProvider->rowCount = 5;
    model->excelIndexProvider->updateIndex(3);
    tap(Button::Undo);
    clock.advance(200);
    EXPECT_EQ(text()->localtionViewModel()->getLastState().rotation, 0);
    EXPECT_EQ(model->excelIndexProvider->getIndex(), 1);
    EXPECT_TRUE(bar->isEnabled(Button::Redo));
    // Moves off the first row again, or the check after the redo would pass without the redo
    // having done anything to it.
    model->excelIndexProvider->updateIndex(4);
    tap(Button::Redo);
    clock.advance(200);
    EXPECT_EQ(model->excelIndexProvider->getIndex(), 1);
}

// New label settings change size and name, but the elements must keep their place on the label and
// the label must keep its id.
TEST_F(EditorTopToolBarTest, LabelSettingsResizeTheLabelKeepTheElementsAndMarkItChanged)
{
    const QRectF before = model->templateViewModelProvider->getLabelBgRect();
    const QPointF offset = topLeft(text()) - before.topLeft();
    TemplateModel edited = model->getLastState();
    edited.width = 80;
    edited.height = 50;
    edited.name = QStringLiteral("Bigger");
    // An id that must be ignored: the result is compared with the id the label had before.
    edited.id = 1234;
    bar->applyLabelSettings(edited);
    clock.advance(500);
    const TemplateModel now = model->getLastState();
    EXPECT_EQ(now.width, 80);
    EXPECT_EQ(now.name, QStringLiteral("Bigger"));
    EXPECT_EQ(now.id, label().id);
    const QRectF after = model->templateViewModelProvider->getLabelBgRect();
    EXPECT_NE(after.size(), before.size());
    // A resized label can sit elsewhere on the board, so the distance from its corner is compared
    // and not the absolute position. For example, a text at 110 on a label starting at 100 must be
    // at 90 if the label now starts at 80.
    const QPointF moved = topLeft(text()) - after.topLeft();
    EXPECT_NEAR(moved.x(), offset.x(), 0.01);
    EXPECT_NEAR(moved.y(), offset.y(), 0.01);
    EXPECT_TRUE(changed());
}

TEST_F(EditorTopToolBarTest, SwitchesAndTheSaveAsMenu)
{
    const QString uuid = model->getLastState().localUUID;
    // The starting state is read and not assumed, so the test holds whichever way the grid is set
    // at first.
    const bool grid = editGridLabelShowProvider().read(uuid)->state();
    EXPECT_EQ(bar->gridSwitch()->value(), grid);
    QTest::mouseClick(bar->gridSwitch(), Qt::LeftButton);
    EXPECT_EQ(editGridLabelShowProvider().read(uuid)->state(), !grid);
    EXPECT_EQ(bar->gridSwitch()->value(), !grid);

    QStringList entries;
    // Object names do not change with the interface language, unlike the entries' texts.
    for (QAction* action : bar->saveAsMenu()->menu()->actions())
        entries << action->objectName();
    EXPECT_EQ(entries, (QStringList{QStringLiteral("saveAsNewTemplate"), QStringLiteral("saveAsPNG"),
                                    QStringLiteral("saveAsJPG"), QStringLiteral("saveAsPDF")}));
    // The list checked above puts saveAsNewTemplate first, so this triggers the entry that opens
    // the name dialog.
    bar->saveAsMenu()->menu()->actions().first()->trigger();
    EXPECT_TRUE(overlay->dialogTags().contains(QString::fromLatin1(EditorBoardActions::kSaveAsTag)));
    EXPECT_EQ(bar->button(Button::Copy)->tooltipText(), kitText(QStringLiteral("eidtor_toolCopy")) + QStringLiteral("\n(Ctrl+C)"));
}

// Goes through the offered languages and checks that each visible button shows its whole title in
// at most two lines that fit its width and height.
TEST_F(EditorTopToolBarTest, EveryCaptionIsWholeInItsCellInEveryLanguage)
{
    // A line break in a caption takes the place of a space, so both sides are compared without
    // whitespace.
    const auto unspaced = [](QString text) { return text.remove(QRegularExpression(QStringLiteral("\\s"))); };
    // The longer of the lock button's captions.
    select({text()});
    list()->lockRibbon({text()->tag()});
    clock.advance(200);
    ASSERT_EQ(bar->lockTitleKey(), QStringLiteral("eidtor_toolUnLock"));
    // From the keys the bar was built with to the catalogs.
    appLangProvider().read()->changeLang(LangType::he);
    for (const LangType lang : getAllLang()) {
        appLangProvider().read()->changeLang(lang);
        QCoreApplication::processEvents();
        for (const TopMenuToolBtn* button : bar->findChildren<TopMenuToolBtn*>()) {
            if (!button->isVisible())
                continue;
            // The tooltip is the title, a line break and the shortcut; the first section is the
            // title alone.
            const QString title = button->tooltipText().section(QLatin1Char('\n'), 0, 0);
            SCOPED_TRACE(langCode(lang).toStdString() + " " + title.toStdString());
            const TopMenuToolBtn::Caption& caption = button->caption();
            EXPECT_LE(caption.lines.size(), 2);
            // A word broken over the two lines carries a hyphen.
            QString shown = caption.lines.join(QString());
            // Tells an added hyphen from one of the title's own. "Settings" shown as "Set-" and
            // "tings" loses the hyphen before the comparison, because the title has no "Set-".
            // "Auto-Save" shown as "Auto-" and "Save" keeps it.
            if (caption.lines.size() == 2 && caption.lines.front().endsWith(QLatin1Char('-'))
                && !unspaced(title).contains(unspaced(caption.lines.front())))
                shown = caption.lines.front().chopped(1) + caption.lines.back();
            EXPECT_EQ(unspaced(shown), unspaced(title));
            // Measured in the font the caption was laid out with. For the height, text begins one
            // row below the icon: with its bottom at 27 and a line height of 12, two lines need a
            // cell of at least 52.
            const QFontMetrics metrics(caption.font);
            for (const QString& line : caption.lines)
                EXPECT_LE(metrics.horizontalAdvance(line), button->width());
            // Two lines of it stay under the icon inside the cell.
            EXPECT_LE(button->iconBox().bottom() + 1 + metrics.height() * caption.lines.size(), button->height());
        }
    }
    // The language is held by a shared provider, so it is set back for the tests that follow.
    appLangProvider().read()->changeLang(LangType::en);
}
