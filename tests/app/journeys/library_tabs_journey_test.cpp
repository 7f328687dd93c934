// The library page's tab bar at the default window of a 1920 × 1080 screen, in languages of long,
// right-to-left and ideographic titles: the titles scroll behind two arrows, and wherever the
// arrows take them no title is cut under an arrow, no tab in view is left blank, and each title
// can be brought in whole.
#include "app/journeys/journey_app.h"

#include "l10n/app_lang.h"
#include "manager/screen/screen_manage.h"
#include "pages/home/home.h"
#include "pages/home/model/home_menu_type.h"
#include "pages/home/widget/home_menu_row.h"
#include "pages/home/widget/home_top_label_list_widget.h"
#include "pages/home/widget/left_menu_widget.h"
#include "pages/template_widget/widget/home_template_widget.h"
#include "widget/app_button.h"
#include "widget/tab/contained_tab_bar_view.h"

#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

namespace {

const bool kScreenInstalled = [] {
    installScreenSource({[] { return 1.0; }, [] { return QSizeF(1920, 1080); }});
    return true;
}();

// The bar's box as the window shows it.
QImage barPicture(JourneyApp& app, ContainedTabBarView* tabs)
{
    const QRect box(tabs->mapTo(&app.window(), tabs->barBoxGeometry().topLeft()), tabs->barBoxGeometry().size());
    return app.window().grab(box).toImage().convertToFormat(QImage::Format_RGB32);
}

bool inkIn(const QImage& picture, int fromX, int toX, int height)
{
    for (int x = std::max(0, fromX); x <= std::min(picture.width() - 1, toX); ++x)
        for (int y = 0; y < height; ++y)
            if (qGray(picture.pixel(x, y)) < 128)
                return true;
    return false;
}

// Enough of a tab in view for a short title, or a letter and an ellipsis.
constexpr int kRoomForATitle = 60;

struct Seen {
    bool cutAtPrevious = false;
    bool cutAtNext = false;
    // The underline's colour beside the shown part, under an arrow or the box's edge.
    bool underlineOutside = false;
    std::vector<bool> tabInked;
    // A tab with room for its title in view that shows none.
    bool emptySlot = false;
};

// What the bar shows now: text touching an arrow's inner edge, and which tabs show a title.
Seen look(JourneyApp& app, ContainedTabBarView* tabs)
{
    const QImage picture = barPicture(app, tabs);
    // The underline runs along the bottom; titles stand above it.
    const int textRows = picture.height() - 6;
    Seen seen;
    const int shownLeft = tabs->previousButton()->isVisible() ? tabs->previousButton()->geometry().right() + 1 : 0;
    const int shownRight = tabs->nextButton()->isVisible() ? tabs->nextButton()->geometry().left() - 1 : picture.width() - 1;
    seen.cutAtPrevious = tabs->previousButton()->isVisible() && inkIn(picture, shownLeft, shownLeft + 3, textRows);
    seen.cutAtNext = tabs->nextButton()->isVisible() && inkIn(picture, shownRight - 3, shownRight, textRows);
    for (int y = textRows; y < picture.height() && !seen.underlineOutside; ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QColor c = picture.pixelColor(x, y);
            if ((x < shownLeft || x > shownRight) && c.blue() - c.red() > 60) {
                seen.underlineOutside = true;
                break;
            }
        }
    const double w = tabs->tabBar()->width() / 3.0;
    for (int i = 0; i < 3; ++i) {
        const int from = int(tabs->barLeft() + i * w);
        const int left = std::max(from, shownLeft);
        const int right = std::min(int(from + w) - 1, shownRight);
        seen.tabInked.push_back(inkIn(picture, left, right, textRows));
        if (right - left + 1 >= kRoomForATitle && !seen.tabInked.back())
            seen.emptySlot = true;
    }
    return seen;
}

void goToLibrary(JourneyApp& app)
{
    HomeTopLabelListWidget* strip = app.home()->tabStrip();
    QTest::mouseClick(strip, Qt::LeftButton, {}, strip->logoBox().center());
    app.advance(300);
    for (HomeMenuRow* row : app.home()->menu()->rows())
        if (row->type() == HomeMenuType::myTemplate)
            QTest::mouseClick(row, Qt::LeftButton, {}, row->rect().center());
    app.advance(300);
}

} // namespace

TEST(LibraryTabsJourney, EveryStepOfTheArrowsShowsWholeTitles)
{
    JourneyApp app;
    ASSERT_TRUE(app.started());
    ASSERT_EQ(app.window().size(), QSize(1530, 920));
    ASSERT_DOUBLE_EQ(uiRatio(1), 1.0);
    app.advance(3000);
    app.chooseFirstPrinterModel(QStringLiteral("L2 Pro"));
    goToLibrary(app);
    const struct {
        LangType lang;
        const char* name;
    } languages[] = {{LangType::en, "en"}, {LangType::ar, "ar"}, {LangType::ja, "ja"}, {LangType::zh, "zh"}};
    for (const auto& language : languages) {
        SCOPED_TRACE(language.name);
        appLangProvider().read()->changeLang(language.lang);
        app.advance(300);
        auto* library = qobject_cast<HomeTemplateWidget*>(app.home()->contentPage(HomeMenuType::myTemplate));
        ASSERT_NE(library, nullptr);
        ContainedTabBarView* tabs = library->tabView();
        ASSERT_TRUE(tabs->overflows()) << "the titles fit at the default window";
        const QString shot = QStringLiteral("library-tabs-%1-").arg(QLatin1String(language.name));
        const auto check = [&](const QString& where) {
            const Seen seen = look(app, tabs);
            EXPECT_FALSE(seen.cutAtPrevious) << where.toStdString() << " at " << tabs->barLeft();
            EXPECT_FALSE(seen.cutAtNext) << where.toStdString() << " at " << tabs->barLeft();
            EXPECT_FALSE(seen.underlineOutside) << where.toStdString() << " at " << tabs->barLeft();
            EXPECT_FALSE(seen.emptySlot) << where.toStdString() << " at " << tabs->barLeft();
            app.shot(shot + where);
            return seen;
        };
        EXPECT_TRUE(check(QStringLiteral("start")).tabInked.front());
        // On to the end, then back to the start.
        int steps = 0;
        for (double before = tabs->barLeft() + 1; tabs->barLeft() != before && steps < 10; ++steps) {
            before = tabs->barLeft();
            QTest::mouseClick(tabs->nextButton(), Qt::LeftButton);
            app.advance(50);
            check(QStringLiteral("next%1").arg(steps + 1));
        }
        EXPECT_TRUE(look(app, tabs).tabInked.back());
        for (double before = tabs->barLeft() + 1; tabs->barLeft() != before && steps < 20; ++steps) {
            before = tabs->barLeft();
            QTest::mouseClick(tabs->previousButton(), Qt::LeftButton);
            app.advance(50);
            check(QStringLiteral("back%1").arg(steps + 1));
        }
        EXPECT_TRUE(look(app, tabs).tabInked.front());
    }
    appLangProvider().read()->changeLang(LangType::en);
}

// The arrows taken some steps in one language, then the language changed: the bar in the new
// language still fills the part between the arrows with whole titles, and its arrows still reach
// both ends.
TEST(LibraryTabsJourney, ALanguageChangeAfterTheArrowsLeavesTheBarFilled)
{
    JourneyApp app;
    ASSERT_TRUE(app.started());
    app.advance(3000);
    app.chooseFirstPrinterModel(QStringLiteral("L2 Pro"));
    goToLibrary(app);
    const struct {
        LangType from;
        LangType to;
        int steps;  // taps on next before the change; 10 goes to the end
        const char* name;
    } cases[] = {
        {LangType::en, LangType::zh, 10, "en at the end, then zh"},
        {LangType::en, LangType::ja, 1, "en one step on, then ja"},
        {LangType::zh, LangType::en, 10, "zh at the end, then en"},
        {LangType::ar, LangType::zh, 10, "ar at the end, then zh"},
    };
    auto* library = qobject_cast<HomeTemplateWidget*>(app.home()->contentPage(HomeMenuType::myTemplate));
    ASSERT_NE(library, nullptr);
    ContainedTabBarView* tabs = library->tabView();
    const auto tap = [&](AppButton* arrow, int times) {
        for (int i = 0; i < times; ++i) {
            QTest::mouseClick(arrow, Qt::LeftButton);
            app.advance(50);
        }
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        appLangProvider().read()->changeLang(c.from);
        app.advance(300);
        ASSERT_TRUE(tabs->overflows());
        tap(tabs->previousButton(), 10);
        tap(tabs->nextButton(), c.steps);
        appLangProvider().read()->changeLang(c.to);
        app.advance(300);
        ASSERT_TRUE(tabs->overflows());
        const auto filled = [&](const char* where) {
            SCOPED_TRACE(where);
            const Seen seen = look(app, tabs);
            EXPECT_FALSE(seen.cutAtPrevious) << "at " << tabs->barLeft();
            EXPECT_FALSE(seen.cutAtNext) << "at " << tabs->barLeft();
            EXPECT_FALSE(seen.underlineOutside) << "at " << tabs->barLeft();
            EXPECT_FALSE(seen.emptySlot) << "at " << tabs->barLeft();
            // No empty slot: the bar reaches from the previous arrow to the next one.
            EXPECT_LE(tabs->barLeft(), tabs->previousButton()->geometry().right() + 1);
            EXPECT_GE(tabs->barLeft() + tabs->tabBar()->width(), tabs->nextButton()->geometry().left());
            return seen;
        };
        const Seen now = filled("after the change");
        // Every title that fits between the arrows shows.
        const int shown = tabs->nextButton()->geometry().left() - tabs->previousButton()->geometry().right() - 1;
        EXPECT_GE(std::count(now.tabInked.begin(), now.tabInked.end(), true), std::max(1, int(shown / tabs->tabWidth())));
        tap(tabs->nextButton(), 10);
        EXPECT_TRUE(filled("at the end").tabInked.back());
        tap(tabs->previousButton(), 10);
        EXPECT_TRUE(filled("at the start").tabInked.front());
    }
    appLangProvider().read()->changeLang(LangType::en);
}
