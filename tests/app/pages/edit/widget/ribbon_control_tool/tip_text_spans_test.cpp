/*
 * Checks in two steps how a tip's text becomes rich text: cutting it into highlighted and plain
 * runs, then turning the runs into HTML. The escaping test feeds the result of the first step into
 * the second.
 */
#include "pages/edit/widget/ribbon_control_tool/tip_text_spans.h"

#include <gtest/gtest.h>

TEST(TipTextSpans, BracketedWordsAreHighlightedWithTheirBrackets)
{
    struct Case {
        QString text;
        QList<TipTextRun> runs;
    };
    // Joined in order, the runs give back the input text with its spaces. An empty text still
    // gives one empty plain run rather than an empty list.
    const Case cases[] = {
        {QStringLiteral("Double-click to enter content"), {{QStringLiteral("Double-click to enter content"), false}}},
        {QStringLiteral("[Ctrl + C] and [Ctrl + V] can quickly copy"),
         {{QStringLiteral("[Ctrl + C]"), true}, {QStringLiteral(" and "), false}, {QStringLiteral("[Ctrl + V]"), true},
          {QStringLiteral(" can quickly copy"), false}}},
        {QStringLiteral("Hold [Ctrl]"), {{QStringLiteral("Hold "), false}, {QStringLiteral("[Ctrl]"), true}}},
        // To the nearest closing bracket; an unclosed one is plain text.
        {QStringLiteral("[a]]b[c"), {{QStringLiteral("[a]"), true}, {QStringLiteral("]b[c"), false}}},
        {QString(), {{QString(), false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(TipTextSpans::buildTextSpans(c.text), c.runs);
    }
}

TEST(TipTextSpans, RichTextEscapesTheCatalogsText)
{
    const QString html = TipTextSpans::toRichText(TipTextSpans::buildTextSpans(QStringLiteral("<b>x</b> [&]")));
    EXPECT_FALSE(html.contains(QStringLiteral("<b>")));
    EXPECT_TRUE(html.contains(QStringLiteral("&lt;b&gt;x&lt;/b&gt;")));
    // A highlighted run is escaped like a plain one, and its brackets lie inside the coloured
    // part.
    EXPECT_TRUE(html.contains(QStringLiteral("color:#2196f3\">[&amp;]")));
}
