// The first start, as a new user meets it: no service reachable, the bundled printer models.
#include "app/journeys/journey_app.h"

#include "pages/home/dialog/first_select_printer_dialog.h"
#include "pages/home/home.h"
#include "pages/home/provider/select_printer_view_model.h"

#include <QTest>

#include <gtest/gtest.h>

TEST(StartJourney, AFirstStartOfflineOffersTheBundledModelsAndKeepsTheChosenOne)
{
    JourneyApp app;
    ASSERT_TRUE(app.started());
    ASSERT_NE(app.home(), nullptr);
    EXPECT_TRUE(app.home()->isVisible());

    // The chooser comes after a delay, so the clock goes 100 ms past it.
    app.advance(FirstSelectPrinterCheck::kDelayMs + 100);
    auto* chooser = app.window().findChild<FirstSelectPrinterDialog*>();
    ASSERT_NE(chooser, nullptr);
    // The list may still be empty when the dialog exists, so it gets up to ten seconds to fill;
    // the next check then compares names and order exactly.
    ASSERT_TRUE(QTest::qWaitFor([chooser] { return !chooser->shownModels().isEmpty(); }, 10000));
    EXPECT_EQ(chooser->shownModels(), (QStringList{"L1", "L2 Pro", "M12"}));
    app.shot(QStringLiteral("start-1-first-run-chooser"));

    // The second model is picked, so a program that merely fell back to the first entry would fail
    // below.
    ASSERT_TRUE(app.chooseFirstPrinterModel(QStringLiteral("L2 Pro")));
    EXPECT_EQ(selectPrinterViewModelProvider().read()->getState().deviceName, QStringLiteral("L2 Pro"));
    app.shot(QStringLiteral("start-2-home"));
}
