// A database file with a damaged record, met at start-up: the library and the print history
// list every record but the damaged one, a copy of the whole file is kept beside it first, and
// the user is told once.
#include "app/journeys/journey_app.h"

#include "manager/database/hive_manager.h"
#include "pages/edit/models/base/template_model.h"
#include "pages/home/home.h"
#include "pages/home/model/home_menu_type.h"
#include "pages/home/widget/home_menu_row.h"
#include "pages/home/widget/home_top_label_list_widget.h"
#include "pages/home/widget/left_menu_widget.h"
#include "pages/print_history/print_history_page.h"
#include "pages/template_widget/widget/home_template_widget.h"
#include "pages/template_widget/widget/template_card_grid.h"
#include "support/clock_wait.h"
#include "support/test_files.h"
#include "widget/tab/contained_tab_bar_view.h"

#include <QDir>
#include <QFileInfo>
#include <QTableWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QtEndian>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Damages one record in a real database file and follows it through start-up to what the user
// sees. For each parameter, writeDamagedBox fills a box through HiveManager and changes one byte
// on disk before the app starts. The test then compares the kept copy with those damaged bytes,
// counts the notices naming the database folder, and has listedNames click through the real window
// to read the library or the print history. The frame number doubles as the record number, which
// is how the expected list knows which name to leave out.
constexpr int kRecords = 12;

struct Damage {
    const char* name;
    bool history;   // the print history's box, else the label box
    int frame;      // the record whose frame gets one changed byte
};

// Found by googletest when it prints a parameter, so a failing case shows its name instead of raw
// bytes.
std::ostream& operator<<(std::ostream& out, const Damage& d) { return out << d.name; }

QString recordName(int i) { return QStringLiteral("Label %1").arg(i, 2, 10, QLatin1Char('0')); }

// Where each frame of a data file starts, by its length fields.
QList<qsizetype> frameStarts(const QByteArray& bytes)
{
    QList<qsizetype> starts;
    // Each step adds the length just read, so that length has to count the whole frame, its own
    // four bytes included. A frame at 0 with length 200 puts the next start at 200.
    for (qsizetype at = 0; at + 4 <= bytes.size(); at += qFromLittleEndian<quint32>(bytes.constData() + at))
        starts << at;
    return starts;
}

// The records stored one after the other by the program's own stores, then one byte of one
// frame's value changed on disk.
void writeDamagedBox(const QString& dataFolder, const Damage& damage, QByteArray& written)
{
    {
        // The inner scope destroys this manager before the file is read back and altered, so the
        // change is made to a file it has finished with.
        HiveManager db;
        ASSERT_TRUE(db.initDB(dataFolder).ok());
        for (int i = 0; i < kRecords; ++i) {
            TemplateModel label = makeTemplateModel(recordName(i));
            // Forty hex digits padded with the letter a: record 0 ends in 1, record 9 is all a,
            // record 11 ends in c. The names stay distinct for twelve records, but 161 would
            // repeat the name made for 1.
            label.localDirectoryName = QStringLiteral("%1").arg(i + 1, 40, 16, QLatin1Char('a'));
            if (damage.history) {
                label.localStorageType = 1;
                label.localHistoryPrintNum = 1;
                // One minute apart, so the newest-first order of the history is exactly the
                // reverse of the order of writing.
                label.localHistoryPrintTimeMillis = 1'700'000'000'000 + i * 60'000;
                ASSERT_TRUE(db.templateHistory().addTemplateHistoryModel(label));
            } else {
                ASSERT_TRUE(db.templates().addTemplateModel(label));
            }
        }
    }
    const QString file = dataFolder + (damage.history ? QStringLiteral("/Database/templatehistorybox.hive")
                                                      : QStringLiteral("/Database/templatebox.hive"));
    QByteArray bytes = readFile(file);
    const QList<qsizetype> starts = frameStarts(bytes);
    // One frame for each record, in the order written; without this, damage.frame could not stand
    // for the record's number.
    ASSERT_EQ(starts.size(), kRecords);
    // Sixty bytes in is well past the four-byte length, so the frame can still be walked and the
    // later ones found. Flipping a single bit guarantees that the byte differs from before.
    const qsizetype at = starts[damage.frame] + 60;
    bytes[at] = char(bytes[at] ^ 0x10);
    writeFile(file, bytes);
    written = bytes;
}

// Goes by way of the logo each time, so the menu can be reached whichever page is open; the clock
// is advanced after each click to let the window settle.
void goHomeTo(JourneyApp& app, HomeMenuType entry)
{
    HomeTopLabelListWidget* strip = app.home()->tabStrip();
    QTest::mouseClick(strip, Qt::LeftButton, {}, strip->logoBox().center());
    app.advance(300);
    for (HomeMenuRow* row : app.home()->menu()->rows())
        if (row->type() == entry)
            QTest::mouseClick(row, Qt::LeftButton, {}, row->rect().center());
    app.advance(300);
}

// The names the list of the damaged box shows.
QStringList listedNames(JourneyApp& app, bool history)
{
    QStringList names;
    if (history) {
        goHomeTo(app, HomeMenuType::printHistory);
        auto* page = qobject_cast<PrintHistoryPage*>(app.home()->contentPage(HomeMenuType::printHistory));
        if (!page)
            return {};
        // Ten rows a page; the range text gives the whole count.
        names << page->rangeText()->text();
        for (int row = 0; row < page->historyList()->rowCount(); ++row)
            names << page->historyList()->item(row, 1)->text();
        return names;
    }
    goHomeTo(app, HomeMenuType::myTemplate);
    auto* library = qobject_cast<HomeTemplateWidget*>(app.home()->contentPage(HomeMenuType::myTemplate));
    if (!library)
        return {};
    QWidget* tabs = library->tabView()->tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, QPoint(tabs->width() / 6, tabs->height() / 2));
    TemplateListModel* list = library->grid(0)->model();
    // Reading the labels at once could find a list not yet filled. If no row comes in time, the
    // names stay empty and the caller's comparison fails.
    advanceUntil(app.clock(), 100, [list] { return list->rowCount() > 0; }, 10000);
    for (const TemplateModel& label : list->labels())
        names << label.name;
    return names;
}

class DatabaseDamageJourney : public ::testing::TestWithParam<Damage> {};

} // namespace

TEST_P(DatabaseDamageJourney, OnlyTheDamagedRecordIsMissingAndTheFileIsKeptAndSaidOnce)
{
    const Damage damage = GetParam();
    QString database;
    QByteArray damaged;
    JourneyApp::Options options;
    options.beforeStart = [&](const QString& library) {
        // The callback is given the library's folder; the database lies beside it, under the same
        // parent. The app's own data folder confirms this after the start.
        const QString dataFolder = QFileInfo(library).absolutePath();
        database = dataFolder + QStringLiteral("/Database");
        writeDamagedBox(dataFolder, damage, damaged);
    };
    JourneyApp app(options);
    ASSERT_TRUE(app.started());
    ASSERT_EQ(database, app.dataFolder() + QStringLiteral("/Database"));

    const QString box = damage.history ? QStringLiteral("templatehistorybox") : QStringLiteral("templatebox");
    const QStringList kept = QDir(database).entryList({box + QStringLiteral(".hive.damaged-*")});
    ASSERT_EQ(kept.size(), 1);
    // Equal to the damaged bytes, not merely present: the copy has to be taken before anything
    // repairs or rewrites the box.
    EXPECT_EQ(readFile(database + QLatin1Char('/') + kept.front()), damaged);

    const QStringList told = app.shownTexts(QDir::toNativeSeparators(database));
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told.front().startsWith(QStringLiteral("Some saved records were damaged and could not be read")))
        << told.front().toStdString();
    app.shot(QStringLiteral("database-damage-") + QString::fromLatin1(damage.name));

    QStringList expected;
    for (int i = 0; i < kRecords; ++i)
        if (i != damage.frame)
            expected << recordName(i);
    if (damage.history) {
        // Newest first, ten a page.
        std::reverse(expected.begin(), expected.end());
        // Eleven records remain, one more than a page holds, so the oldest falls off: with record
        // 11 damaged the page runs from Label 10 down to Label 01. The range text, "1 - 10(11)",
        // goes in front because listedNames reads it first. Fewer than eleven records in all would
        // break both.
        expected = expected.mid(0, 10);
        expected.prepend(QStringLiteral("1 - 10(%1)").arg(kRecords - 1));
    }
    EXPECT_EQ(listedNames(app, damage.history), expected);
}

// First, middle and last frame are 0, 6 and 11, for each box. Hyphens become underscores because
// googletest accepts only letters, digits and underscores in these names.
INSTANTIATE_TEST_SUITE_P(Boxes, DatabaseDamageJourney,
                         ::testing::Values(Damage{"labels-first", false, 0}, Damage{"labels-middle", false, kRecords / 2},
                                           Damage{"labels-last", false, kRecords - 1},
                                           Damage{"history-first", true, 0}, Damage{"history-middle", true, kRecords / 2},
                                           Damage{"history-last", true, kRecords - 1}),
                         [](const ::testing::TestParamInfo<Damage>& info) {
                             return QString::fromLatin1(info.param.name).replace(QLatin1Char('-'), QLatin1Char('_')).toStdString();
                         });
