/*
 * Runs the label filter over small hand-made libraries, then the view model that holds the user's
 * choices, and ends with a timing run. The helpers build labels and filter inputs whose defaults
 * fit each other (device M1, no sizes, no search), so a test spells out just the field it varies.
 * Results are compared as lists of names in order, which checks the selection and the sorting
 * together. The view model test follows the pending choices and the confirmed ones apart: choices
 * change the pending state, updateLast() confirms it and useLast() goes back to what was
 * confirmed.
 */
#include "pages/template_widget/provider/template_filter.h"
#include "pages/template_widget/provider/template_filter_view_model.h"

#include "common/extension/double_extension.h"

#include <QDateTime>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <iostream>

namespace {

// The default device equals the one input() asks for, so a label made from a name alone passes the
// filter until a test changes something.
TemplateModel label(const QString& name, double w = 50, double h = 30, const QString& device = QStringLiteral("M1"),
                    const QString& updateTime = {})
{
    TemplateModel m;
    m.name = name;
    m.width = w;
    m.height = h;
    m.device = device;
    m.updateTime = updateTime;
    return m;
}

QStringList names(const QList<TemplateModel>& labels)
{
    QStringList list;
    for (const TemplateModel& m : labels)
        list.append(m.name);
    return list;
}

// Sort 2 orders by name, so the expected lists of tests that leave it alone are in name order, not
// in the order the labels were given.
TemplateFilterInput input(QStringList sizes = {}, QString search = {}, int sort = 2, QString device = QStringLiteral("M1"))
{
    return {std::move(sizes), std::move(search), sort, std::move(device)};
}

} // namespace

TEST(TemplateFilter, SizeTextsAndTheSizeTest)
{
    // The long form keeps at least one decimal (50 gives 50.0), while the short form drops a zero
    // decimal and rounds to one place. The match below has to bridge the two forms.
    EXPECT_EQ(TemplateFilter::sizeText(50, 30), QStringLiteral("50.0x30.0"));
    EXPECT_EQ(TemplateFilter::sizeText(40.25, 30.5), QStringLiteral("40.25x30.5"));
    // A size with two decimals is offered rounded, and the rounded size keeps no such label.
    EXPECT_EQ(TemplateFilter::shortSizeText(40.25, 30), QStringLiteral("40.3x30"));
    EXPECT_EQ(TemplateFilter::shortSizeText(50, 30), QStringLiteral("50x30"));

    struct Case {
        const char* size;
        QStringList list;
        // Width and height are not interchangeable: 30.0x50.0 fails against 50x30. An entry that
        // merely differs lets the walk go on, so 40.5x30.0 passes 10x10 and matches the second
        // entry.
        bool match;
    } cases[] = {
        {"50.0x30.0", {"50x30"}, true},
        {"30.0x50.0", {"50x30"}, false},
        {"40.25x30.0", {"40.3x30"}, false},
        {"40.5x30.0", {"10x10", "40.5x30"}, true},
        {"50.0x30.0", {"bad", "50x30"}, false},  // an entry of one part ends the walk
        {"50.0x30.0", {"ax30", "50x30"}, false}, // a part that is no number gives no match
        {"50.0", {"50x30"}, false},
        {"50.0x30.0", {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        EXPECT_EQ(TemplateFilter::compareSizeWithList(QString::fromLatin1(c.size), c.list), c.match);
    }
}

TEST(TemplateFilter, EachTestOverALibrary)
{
    // Given out of name order on purpose, so a result left unsorted fails the comparison.
    const QList<TemplateModel> labels{label("Cab"),
                                      label("AB"),
                                      label("a"),
                                      label(""),
                                      label("xyz"),
                                      label("rotated", 30, 50),
                                      label("wide", 40.25, 30),
                                      label("pair", 50, 30, QStringLiteral("M1,M2")),
                                      label("other", 50, 30, QStringLiteral("M2"))};
    struct Case {
        const char* name;
        TemplateFilterInput filter;
        // An empty size list means no size filter here, although compareSizeWithList() itself
        // answers false for an empty list. For the search "ab", "Cab" contains the term, "AB"
        // equals it but for case, and "a" is contained in it.
        QStringList kept;
    } cases[] = {
        {"no filter keeps the model's labels", input(),
         {"", "AB", "Cab", "a", "pair", "rotated", "wide", "xyz"}},
        {"size 50x30 drops 30 x 50 and 40.25", input({"50x30"}), {"", "AB", "Cab", "a", "pair", "xyz"}},
        {"40.3 keeps nothing of 40.25", input({"40.3x30"}), {}},
        {"search either way round, empty names pass", input({}, "ab"), {"", "AB", "Cab", "a"}},
        {"a comma means substring", input({}, {}, 2, "M"), {"pair"}},
        {"no comma means exactly", input({}, {}, 2, "M2"), {"other", "pair"}},
        {"no model: only empty devices and lists", input({}, {}, 2, ""), {"pair"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(names(TemplateFilter::fliterModel(labels, c.filter)), c.kept);
    }
}

TEST(TemplateFilter, SortOrdersAndTheTimeKey)
{
    // Each of these two labels has its time in a different field, and "none" has no time at all,
    // so the sort has to fall back from one field to the next.
    TemplateModel byCreate = label("byCreate");
    byCreate.createTime = QStringLiteral("2024-01-02 00:00:00.000");
    TemplateModel byStamp = label("byStamp");
    // Built from local time, and the key is expected as the same wall-clock text, so the check
    // holds in whatever time zone the test runs.
    byStamp.updateTimeStamp = QDateTime(QDate(2024, 1, 3), QTime(0, 0)).toMSecsSinceEpoch();
    const QList<TemplateModel> labels{label("apple", 50, 30, "M1", "2024-01-01 00:00:00.000"),
                                      label("Banana", 50, 30, "M1", "2024-01-04 00:00:00.000"), byCreate, byStamp,
                                      label("none")};
    EXPECT_EQ(TemplateFilter::timeKey(byStamp), QStringLiteral("2024-01-03 00:00:00.000"));
    // Newest first. The keys run 4, 3, 2 and 1 January, and the label without a time counts as
    // older than the dated ones; sort 1 is the exact reverse.
    EXPECT_EQ(names(TemplateFilter::fliterModel(labels, input({}, {}, 0))),
              (QStringList{"Banana", "byStamp", "byCreate", "apple", "none"}));
    EXPECT_EQ(names(TemplateFilter::fliterModel(labels, input({}, {}, 1))),
              (QStringList{"none", "apple", "byCreate", "byStamp", "Banana"}));
    // Character codes: upper case before lower case.
    EXPECT_EQ(names(TemplateFilter::fliterModel(labels, input({}, {}, 2))),
              (QStringList{"Banana", "apple", "byCreate", "byStamp", "none"}));
    EXPECT_EQ(names(TemplateFilter::fliterModel(labels, input({}, {}, 3))),
              (QStringList{"none", "byStamp", "byCreate", "apple", "Banana"}));
}

TEST(TemplateFilterViewModel, ConfirmedSizesAndDroppedChanges)
{
    TemplateFilterViewModel filter;
    // The selections may notify as well, so the test later compares the difference across one call
    // instead of a total.
    int told = 0;
    auto sub = filter.watch([&told](const TemplateDataFilterModel&) { ++told; });
    filter.selectSize(QStringLiteral("50x30"));
    filter.selectSize(QStringLiteral("40x30"));
    filter.selectSize(QStringLiteral("40x30"), false);  // a suggestion only adds
    EXPECT_EQ(filter.state().sizeList, (QStringList{"50x30", "40x30"}));
    // The title is made from the confirmed sizes, so two pending ones do not show in it yet.
    EXPECT_EQ(filter.title(), QStringLiteral("home_allSize"));
    filter.updateLast();
    EXPECT_EQ(filter.title(), QStringLiteral("50x30, 40x30"));
    const int afterConfirm = told;
    filter.updateLast();  // told even though nothing changed
    EXPECT_EQ(told, afterConfirm + 1);

    filter.selectSize(QStringLiteral("50x30"));  // a tap toggles it off
    filter.setSort(2);
    filter.useLast();  // a click outside the popup
    // The pending state had become just 40x30 with sort 2; going back restores the list and the
    // sort together.
    EXPECT_EQ(filter.state().sizeList, (QStringList{"50x30", "40x30"}));
    EXPECT_EQ(filter.state().sort, 0);

    filter.setSearchText(QStringLiteral("AbC"));
    filter.cleanAllData();
    EXPECT_TRUE(filter.lastFilter().sizeList.isEmpty());
    EXPECT_EQ(filter.input(QStringLiteral("M1")).search, QStringLiteral("abc"));  // the field keeps its text
}

// 10,000 labels of mixed sizes, names and devices; the aim is under 20 ms for each order.
TEST(TemplateFilterBenchmark, TenThousandLabels)
{
    QList<TemplateModel> labels;
    for (int i = 0; i < 10'000; ++i) {
        // Widths run from 30 to 70 and heights from 20 to 40 in steps of 10. Every fourth label
        // lists two devices and the rest cycle through M0, M1 and M2, so the device filter alone
        // keeps 5,000 of the 10,000.
        TemplateModel m = label(QStringLiteral("Label %1 %2").arg(i % 97).arg(i), 30 + i % 5 * 10, 20 + i % 3 * 10,
                                i % 4 == 0 ? QStringLiteral("M1,M2") : QStringLiteral("M%1").arg(i % 3));
        // Day and minute are padded to two digits so that text order is time order. The times
        // repeat after 420 labels, which gives the time sorts many equal keys.
        m.updateTime = QStringLiteral("2024-01-%1 10:%2:00.000").arg(1 + i % 28, 2, 10, QLatin1Char('0')).arg(i % 60, 2, 10, QLatin1Char('0'));
        labels.append(m);
    }
    for (int sort = 0; sort < 4; ++sort) {
        QElapsedTimer timer;
        timer.start();
        const QList<TemplateModel> all = TemplateFilter::fliterModel(labels, input({}, {}, sort, "M1"));
        const qint64 plainMs = timer.elapsed();
        timer.restart();
        const QList<TemplateModel> some = TemplateFilter::fliterModel(labels, input({"50x30", "30x20"}, "label 1", sort, "M1"));
        const qint64 filteredMs = timer.elapsed();
        std::cout << "[ bench ] sort " << sort << ": device only " << plainMs << " ms (" << all.size()
                  << " kept), size+name+device " << filteredMs << " ms (" << some.size() << " kept)\n";
        // The times are reported, not checked: a loaded machine makes any bound flaky.
        EXPECT_GT(all.size(), 0);
    }
}
