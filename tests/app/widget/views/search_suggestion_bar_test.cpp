/*
 * Checks a search field that lists matching suggestions while the user types, with a button that
 * clears it and callbacks for choosing and submitting. The constructor builds the bar in an active
 * window and gives its field focus, so tests can send keys at once. The bar shares its text with
 * the fixture's controller, and the callbacks record what they receive.
 */
#include "widget/views/search_suggestion_bar.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

class SearchSuggestionBarTest : public ::testing::Test {
protected:
    SearchSuggestionBarTest()
    {
        window = std::make_unique<QWidget>();
        window->resize(800, 600);
        bar = searchSuggestionBar(&controller, {QStringLiteral("Apple"), QStringLiteral("banana"), QStringLiteral("cherry")},
                                  [this](const QString& s) { picked << s; },
                                  {.onSubmit = [this](const QString& s) { submitted << s; },
                                   .onCleanTap = [this] { ++cleans; }},
                                  window.get());
        bar->move(100, 50);
        // The window is shown and activated before the field asks for focus, which it could not
        // get otherwise.
        window->show();
        QApplication::setActiveWindow(window.get());
        bar->field()->setFocus();
    }

    // Declared before the window, so it is destroyed after the bar that uses it.
    TextController controller;
    QStringList picked, submitted;
    int cleans = 0;
    std::unique_ptr<QWidget> window;
    SearchSuggestionBar* bar = nullptr;
};

TEST_F(SearchSuggestionBarTest, MatchesIgnoreCase)
{
    // A match may be anywhere in the word, so "A" finds "banana" as well as "Apple", in the order
    // given.
    const struct {
        const char* typed;
        QStringList shown;
    } cases[] = {
        {"A", {QStringLiteral("Apple"), QStringLiteral("banana")}},
        {"ERR", {QStringLiteral("cherry")}},
        {"z", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        bar->field()->clear();
        QTest::keyClicks(bar->field(), QString::fromLatin1(c.typed));
        // The popup exists even when nothing matches, as for "z", and its list is then empty.
        ASSERT_NE(bar->suggestionPopup(), nullptr);
        EXPECT_EQ(bar->shownSuggestions(), c.shown);
    }
}

TEST_F(SearchSuggestionBarTest, ClearButtonShowsWhileThereIsText)
{
    EXPECT_FALSE(bar->cleanButton()->isVisible());
    QTest::keyClicks(bar->field(), QStringLiteral("b"));
    EXPECT_TRUE(bar->cleanButton()->isVisible());
    QTest::keyClick(bar->field(), Qt::Key_Backspace);
    EXPECT_FALSE(bar->cleanButton()->isVisible());
    QTest::keyClicks(bar->field(), QStringLiteral("b"));
    QTest::mouseClick(bar->cleanButton(), Qt::LeftButton);
    EXPECT_EQ(controller.text(), QString());
    EXPECT_EQ(cleans, 1);
}

TEST_F(SearchSuggestionBarTest, ChoosingARowAndPressingEnter)
{
    QTest::keyClicks(bar->field(), QStringLiteral("an"));
    ASSERT_NE(bar->suggestionPopup(), nullptr);
    // Rows have no name to look for, so one is recognised by its height of 40, its plain QWidget
    // class and its hand cursor. "an" matches just "banana", which leaves no doubt about the row.
    auto rows = bar->suggestionPopup()->findChildren<QWidget*>();
    QWidget* row = nullptr;
    for (QWidget* w : rows) {
        if (w->height() == qRound(40 * 1.0) && w->metaObject()->className() == QStringLiteral("QWidget") && w->cursor().shape() == Qt::PointingHandCursor)
            row = w;
    }
    ASSERT_NE(row, nullptr);
    // A press without a release is enough to choose a row.
    QTest::mousePress(row, Qt::LeftButton);
    EXPECT_EQ(picked, QStringList({QStringLiteral("banana")}));
    QTest::keyClick(bar->field(), Qt::Key_Return);
    // Choosing a row reports it but leaves the field's text alone, so Enter submits the typed
    // "an".
    EXPECT_EQ(submitted, QStringList({QStringLiteral("an")}));
    EXPECT_EQ(bar->field()->focusPolicy(), Qt::ClickFocus);
}

} // namespace
