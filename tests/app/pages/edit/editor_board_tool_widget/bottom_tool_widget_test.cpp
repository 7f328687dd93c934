/*
 * Tests the bar under the board through the complete editor page: the size and position read-outs,
 * the rotate button and the range of the zoom slider. Most tests change the model, the language or
 * the selection, and then read the bar's texts, which have to follow by themselves. Some call the
 * StatusBarText functions directly to pin down their arithmetic, and one measures the painted
 * pixels. The language and the printer catalogue are shared state, so they are put back after use.
 */
#include "pages/edit/editor_board_tool_widget/bottom_tool_widget.h"

#include "app/pages/edit/editor_board_tool_widget/editor_page_fixture.h"
#include "l10n/app_lang.h"
#include "pages/edit/editor_board_tool_widget/status_bar_text.h"
#include "pages/edit/provider/printer_catalogue_lookup.h"

#include <QLabel>

namespace {

class BottomToolWidgetTest : public EditorPageFixture {
protected:
    // The catalogue hook outlives the test, so an invented printer list would otherwise still be
    // there for the next one.
    ~BottomToolWidgetTest() override { printerCatalogueLookup().catalogue = {}; }
    // Looked up anew on each call, so no test holds on to an old pointer.
    BottomToolWidget* bar() const { return page->board()->bottomBar()->findChild<BottomToolWidget*>(); }
};

TEST_F(BottomToolWidgetTest, ShowsTheSizeAndThePositionOfOneSelectedElement)
{
    EXPECT_EQ(bar()->sizeText(), QStringLiteral("Template size: 50.0mm x 30.0mm"));
    // With nothing selected the position reads zero, and so it does again below with two elements
    // selected.
    EXPECT_EQ(bar()->positionText(), QStringLiteral("Position:0.0mm   0.0mm"));
    select({shapeView()});
    EXPECT_EQ(bar()->positionText(), QStringLiteral("Position:5.0mm   14.0mm"));
    // It follows a drag.
    shapeView()->localtionViewModel()->updateDX(8 * 7.5);
    // 8 × 7.5 is 60 dots, or 7.5 mm at 8 dots a millimetre, which takes x from 5.0 to 12.5.
    EXPECT_EQ(bar()->positionText(), QStringLiteral("Position:12.5mm   14.0mm"));
    select({textView(), shapeView()});
    EXPECT_EQ(bar()->positionText(), QStringLiteral("Position:0.0mm   0.0mm"));
}

TEST_F(BottomToolWidgetTest, TheReadOutsFollowTheInterfaceLanguage)
{
    appLangProvider().read()->changeLang(LangType::de);
    const QString german = keyLookup(QStringLiteral("editor_templateSize"));
    // Without this check, a lookup that still gave the English text would let the next lines pass
    // with nothing translated.
    ASSERT_NE(german, QStringLiteral("Template size:"));
    EXPECT_TRUE(bar()->sizeText().startsWith(german));
    EXPECT_TRUE(bar()->positionText().startsWith(keyLookup(QStringLiteral("editor_position"))));
    appLangProvider().read()->changeLang(LangType::en);
    EXPECT_EQ(bar()->sizeText(), QStringLiteral("Template size: 50.0mm x 30.0mm"));
}

// The columns of `area` in `picture` that hold anything but the bar's ground, as [first, last].
std::pair<int, int> inkColumns(const QImage& picture, const QRect& area)
{
    // A pixel counts when its three channel differences add up to more than 60, so faint smoothing
    // is ignored. One such pixel is enough for a column. If there is none, both results stay -1.
    const QColor ground = QColor::fromRgba(0xFFF1F1F1);
    int first = -1;
    int last = -1;
    for (int x = area.left(); x <= area.right(); ++x) {
        for (int y = area.top(); y <= area.bottom(); ++y) {
            const QColor c = picture.pixelColor(x, y);
            if (std::abs(c.red() - ground.red()) + std::abs(c.green() - ground.green()) + std::abs(c.blue() - ground.blue()) > 60) {
                if (first < 0)
                    first = x;
                last = x;
                break;
            }
        }
    }
    return {first, last};
}

TEST_F(BottomToolWidgetTest, ThePositionIsWholeAndKeepsClearOfTheRotateButtonInEveryScript)
{
    select({shapeView()});
    for (const LangType lang : {LangType::en, LangType::ar, LangType::he, LangType::ja, LangType::ru}) {
        appLangProvider().read()->changeLang(lang);
        QCoreApplication::processEvents();
        SCOPED_TRACE(bar()->positionText().toStdString());
        QLabel* position = nullptr;
        // The label is found by the text it shows, so this has to be done again after each change
        // of language.
        for (QLabel* label : bar()->findChildren<QLabel*>())
            if (label->text() == bar()->positionText())
                position = label;
        ASSERT_TRUE(position);
        const QRect box = position->geometry();
        const QRect rotate(bar()->rotateButton()->mapTo(bar(), QPoint()), bar()->rotateButton()->size());
        // Ends the test if the two overlap, because the strip searched below runs from the box to
        // the button and needs a width.
        ASSERT_GE(rotate.left(), box.right());
        // The text's full advance has to fit the label, or its end would be cut off.
        EXPECT_LE(position->fontMetrics().horizontalAdvance(position->text()), box.width());
        // The text is drawn from the box's left, as the bar is laid out, whatever the script's
        // direction: the gap before the button stays.
        const QImage picture = bar()->grab().toImage();
        // The search goes on past the box up to the button, so ink that runs over the box is found
        // too.
        const auto [first, last] = inkColumns(picture, QRect(box.left(), box.top(), rotate.left() - box.left(), box.height()));
        ASSERT_GE(first, 0);
        EXPECT_LE(first - box.left(), 2);
        EXPECT_GE(rotate.left() - last, 10);
    }
    appLangProvider().read()->changeLang(LangType::en);
}

TEST_F(BottomToolWidgetTest, ThePositionReadsTheStoredMillimetres)
{
    // The label's corner is taken off and the rest divided by 8: 900 - 100 is 800 dots, or 100 mm.
    // In the last case 203 dots are 25.375 mm, shown as 25.4, and 8 dots are 1.0. A value of -0.04
    // rounds to zero but keeps its sign in the text.
    const QRectF label(100, 50, 400, 240);
    // 100 mm is 800 dots in a frame; 203 / 25.4 per millimetre would read 100.1.
    EXPECT_EQ(StatusBarText::positionMM(QRectF(900, 50, 10, 10), label), QPointF(100, 0));
    EXPECT_EQ(StatusBarText::position(QPointF(100, -0.04)), QStringLiteral("Position:100.0mm   -0.0mm"));
    EXPECT_EQ(StatusBarText::position(StatusBarText::positionMM(QRectF(303, 58, 10, 10), label)),
              QStringLiteral("Position:25.4mm   1.0mm"));
}

TEST_F(BottomToolWidgetTest, RotatingTurnsTheLabelWithoutAnUndoStep)
{
    const int before = steps();
    const char* icons[] = {"up", "right", "down", "left"};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        bar()->rotateTemplate();
        // The first and third quarter turns leave the label upright at 30 × 50; the second and
        // fourth bring back 50 × 30.
        const bool turned = i % 2 == 0;
        EXPECT_EQ(bar()->sizeText(), turned ? QStringLiteral("Template size: 30.0mm x 50.0mm")
                                            : QStringLiteral("Template size: 50.0mm x 30.0mm"));
        EXPECT_EQ(bar()->directionIcon(), QStringLiteral("assets/icons/circular_arrow_%1@2x.png").arg(QLatin1String(icons[i])));
        // The fit zoom of the new shape is the base and the zoom.
        EXPECT_DOUBLE_EQ(model->boardZoomProvider->state(), model->boardZoomProvider->baseZoom);
    }
    // Lets time pass before counting, so that a step recorded with a delay would be noticed too.
    clock.advance(500);
    EXPECT_EQ(steps(), before);
}

TEST_F(BottomToolWidgetTest, TheRotateButtonIsHiddenForColourPrinters)
{
    EXPECT_TRUE(bar()->rotateButton());
    PrinterInfoModel colour;
    colour.deviceName = QStringLiteral("Colour Printer");
    colour.color = 1;
    // The catalogue is filled before the device is changed. The button goes for the listed colour
    // printer and comes back for a name that is not in the list; rotateButton is null while there
    // is none.
    printerCatalogueLookup().catalogue = [colour] { return QList<PrinterInfoModel>{colour}; };
    model->templateViewModelProvider->updataDevice(QStringLiteral("Colour Printer"));
    EXPECT_FALSE(bar()->rotateButton());
    model->templateViewModelProvider->updataDevice(QStringLiteral("Test Printer"));
    EXPECT_TRUE(bar()->rotateButton());
}

TEST_F(BottomToolWidgetTest, TheZoomSliderRangeFollowsTheFitZoom)
{
    EditorBoardZoom zoom(EditorBoardZoomKey{QStringLiteral("z"), 1});
    struct Case {
        double base, current, min, max, shown;
    };
    // The lower end is 0.8 of the base zoom in both cases: 0.4 for 0.5 and 1.6 for 2. A current
    // zoom of 1 lies below 1.6, so the slider shows 1.6.
    for (const Case& c : {Case{0.5, 1, 0.4, 3, 1}, Case{2, 1, 1.6, 6, 1.6}}) {
        zoom.baseZoom = c.base;
        const auto range = StatusBarText::zoomRange(zoom, c.current);
        EXPECT_DOUBLE_EQ(range.min, c.min);
        EXPECT_DOUBLE_EQ(range.max, c.max);
        EXPECT_DOUBLE_EQ(range.shown, c.shown);
    }
    EXPECT_DOUBLE_EQ(bar()->sliderMin(), model->boardZoomProvider->minZoom());
    EXPECT_DOUBLE_EQ(bar()->sliderMax(), model->boardZoomProvider->maxZoom());
}

} // namespace
