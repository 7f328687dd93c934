/*
 * Checks the table behind the shortcut list, then the dialog that shows it. The table test pins
 * row order, picture sizes and key caps; the dialog test builds the widget and counts one tile for
 * each of the 24 rows.
 */
#include "pages/setting/shortcut/shortcutkeys_dialog.h"

#include "../../widget/kit_fixture.h"
#include "pages/setting/shortcut/short_ck.h"
#include "widget/views/tile_widget.h"

#include <QScrollArea>
#include <QScrollBar>

TEST(ShortCK, TwentyFourRowsWithTheirPictureSizes)
{
    const QList<ShortCK> rows = getRowData();
    ASSERT_EQ(rows.size(), 24);
    EXPECT_EQ(rows.first().titleKey, QStringLiteral("ShortCutKeyNew"));
    EXPECT_EQ(rows.first().imagePath, QStringLiteral("assets/images/ShortCutKey_new@2x.png"));
    EXPECT_EQ(rows[17].titleKey, QStringLiteral("ShortCutKeyDeleteRibbon"));
    EXPECT_EQ(rows[19].imagePath, QStringLiteral("assets/images/ShortCutKey_multiple_selection@2x.png"));
    for (int i = 0; i < rows.size(); ++i) {
        // Row 17 has the wide picture, rows 18 to 23 the narrow one and the rows before them the
        // middle one.
        const int expected = i == 17 ? 240 : i >= 18 ? 60 : 120;
        EXPECT_EQ(shortcutPictureSize(rows[i].widthFactor), QSize(expected, 35)) << i;
        EXPECT_FALSE(shortcutKeyCaps(rows[i].titleKey).isEmpty()) << rows[i].titleKey.toStdString();
    }
    // Width does not grow with the factor: 2.5 gives 148 while 1.5 gives 240.
    EXPECT_EQ(shortcutPictureSize(2.5), QSize(148, 35));
    EXPECT_EQ(shortcutPictureSize(1.5), QSize(240, 35));
    // The caps come from the editor's own key sets.
    EXPECT_EQ(shortcutKeyCaps(QStringLiteral("ShortCutKeyRotationRibbon")), (QStringList{QStringLiteral("Ctrl"), QStringLiteral("T")}));
    EXPECT_EQ(shortcutKeyCaps(QStringLiteral("ShortCutKeyZoomin")), (QStringList{QStringLiteral("Ctrl"), QStringLiteral("+")}));
}

class ShortcutkeysDialogTest : public KitFixture {};

TEST_F(ShortcutkeysDialogTest, ListsEveryRowAndScrolls)
{
    ShortcutkeysDialog dialog(550, 600);
    dialog.show();
    EXPECT_EQ(dialog.findChildren<TileWidget*>().size(), 24);
    auto* scroll = dialog.findChild<QScrollArea*>();
    ASSERT_NE(scroll, nullptr);
    // The scroll range is known only once the pending layout events have been handled.
    QCoreApplication::processEvents();
    EXPECT_GT(scroll->verticalScrollBar()->maximum(), 0);
}
