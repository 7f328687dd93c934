/*
 * Exercises the printer catalogue over a temporary database, an asset reader and a service answer
 * that the test controls. A catalogue takes its list from the service when that answers with
 * models, else from the store, else from the bundled text, and ends in an error when none of them
 * gives a list. The fixture's members are the inputs: a test sets them first, then calls open(),
 * which builds a catalogue and waits until it has left the loading phase. The later tests cover
 * name matching, the search filter, refreshing and the per-printer questions.
 */
#include "pages/home/provider/printer_info_view_model.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// An empty colour stands for a model that carries no colour value, which is kept apart from the
// value 0.
PrinterInfoModel model(const QString& name, std::optional<qint64> color = 0, qint64 halfInch = 0)
{
    PrinterInfoModel m;
    m.deviceName = name;
    m.color = color;
    m.isHalfInch = halfInch;
    m.dpi = 203;
    return m;
}

QStringList names(const QList<PrinterInfoModel>& models)
{
    QStringList list;
    for (const PrinterInfoModel& m : models)
        list.append(m.deviceName);
    return list;
}

class PrinterInfoViewModelTest : public ::testing::Test {
protected:
    // The database is opened here because a fatal assertion needs a void function, and one that
    // fails in SetUp keeps the test body from running.
    void SetUp() override { ASSERT_TRUE(db.initDB(dir.path()).ok()); }

    // Each call stands for one run of the program: a new catalogue over the same database. What an
    // earlier call stored is therefore visible to the next, and assetReads adds up over the calls.
    std::shared_ptr<PrinterInfoViewModel> open()
    {
        auto vm = std::make_shared<PrinterInfoViewModel>(
            db,
            [this]() -> ModelResult<QString> {
                ++assetReads;
                if (!assetText)
                    return ModelError{ModelError::Kind::format, QStringLiteral("printer.json cannot be read")};
                return *assetText;
            },
            [this](std::function<void(QList<PrinterInfoModel>)> done) {
                // The answer is queued on the event loop, so it comes after the constructor has
                // returned and the loading phase can still be seen. The member is read when the
                // queued call runs, not when it is posted.
                QMetaObject::invokeMethod(qApp, [this, done] { done(service); }, Qt::QueuedConnection);
            });
        EXPECT_EQ(vm->state().phase, PrinterInfoState::Phase::loading);
        EXPECT_TRUE(QTest::qWaitFor([&] { return vm->state().phase != PrinterInfoState::Phase::loading; }, 5000));
        return vm;
    }

    QTemporaryDir dir;
    HiveManager db;
    std::optional<QString> assetText = QStringLiteral(R"({"ret": 0, "msg": "", "data": []})");
    QList<PrinterInfoModel> service;
    int assetReads = 0;
};

} // namespace

TEST_F(PrinterInfoViewModelTest, FirstRunOfflinePublishesTheBundledCatalogueWithoutStoringIt)
{
    QFile bundled(QStringLiteral(QV_PRINTER_ASSET));
    ASSERT_TRUE(bundled.open(QIODevice::ReadOnly));
    assetText = QString::fromUtf8(bundled.readAll());
    auto vm = open();
    EXPECT_EQ(names(vm->state().models), (QStringList{"L1", "L2 Pro", "M12"}));
    // The bundled list is shown but not written to the store, so an empty store still means that
    // the service has never delivered a list.
    EXPECT_TRUE(db.printers().getAllPrinterInfoModels().isEmpty());
    EXPECT_EQ(vm->getPrinterInfoModel(QStringLiteral("L2 Pro"))->dpi, 300);
    open();
    EXPECT_EQ(assetReads, 2);  // read again on the next run
}

TEST_F(PrinterInfoViewModelTest, TheServiceListIsStoredAndUsedByALaterRunWithoutNetwork)
{
    service = {model(QStringLiteral("B2")), model(QStringLiteral("A1"))};
    auto online = open();
    EXPECT_EQ(names(online->state().models), (QStringList{"B2", "A1"}));
    // An empty service list plays the part of being offline; the second run has to live on what
    // the first one stored.
    service.clear();
    auto offline = open();
    EXPECT_EQ(names(offline->state().models), (QStringList{"A1", "B2"}));  // the store's key order
    EXPECT_EQ(assetReads, 1);  // only the first run, whose store was empty
}

TEST_F(PrinterInfoViewModelTest, NoStoreNoAssetNoServiceIsAnError)
{
    // With the store and the service list empty as well, the reader's error is the only result
    // left, and its message is passed on unchanged.
    assetText.reset();
    auto vm = open();
    EXPECT_EQ(vm->state().phase, PrinterInfoState::Phase::error);
    EXPECT_EQ(vm->state().error, QStringLiteral("printer.json cannot be read"));
}

TEST_F(PrinterInfoViewModelTest, MatchRuleTable)
{
    // Only the device name is split at commas, not the model names. For the device A1,B2 both B2
    // and A1 fit, and B2 wins because it stands first in the list, even before the model whose
    // whole name is equal.
    const QList<PrinterInfoModel> list = {model(QStringLiteral("B2")), model(QStringLiteral("A1")), model(QStringLiteral("A1,B2"))};
    struct Case {
        QString device;
        std::optional<QString> found;
    } cases[] = {
        {QStringLiteral("A1,B2"), QStringLiteral("B2")},  // first match in list order
        {QStringLiteral("A1"), QStringLiteral("A1")},
        {QStringLiteral("a1"), std::nullopt},             // case counts
        {QStringLiteral("A"), std::nullopt},              // no comma: exact only
        {QStringLiteral("X9,A1"), QStringLiteral("A1")},
        {QString(), std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<PrinterInfoModel> m = PrinterInfoViewModel::match(list, c.device);
        EXPECT_EQ(m ? std::optional<QString>(m->deviceName) : std::nullopt, c.found) << c.device.toStdString();
    }
    // The reverse does not hold: a model called A1,B2 is not found by one of its parts.
    EXPECT_FALSE(PrinterInfoViewModel::match({model(QStringLiteral("A1,B2"))}, QStringLiteral("A1")));
}

TEST_F(PrinterInfoViewModelTest, SearchIsCaseInsensitiveBothWaysAndAReloadShowsEverything)
{
    service = {model(QStringLiteral("Alpha")), model(QStringLiteral("Beta")), model(QStringLiteral("alpha pro max"))};
    auto vm = open();
    vm->setSearchText(QStringLiteral("Alpha Pro"));
    // A model is shown when its name contains the text or the text contains its name. Alpha lies
    // within "Alpha Pro", which in turn lies within "alpha pro max"; Beta fits neither way.
    EXPECT_EQ(names(vm->state().models), (QStringList{"Alpha", "alpha pro max"}));
    vm->setSearchText(QStringLiteral("zzz"));
    EXPECT_TRUE(vm->state().models.isEmpty());
    // The refresh reports its end only once the new list is published.
    std::optional<qsizetype> shownWhenDone;
    vm->refreshConfig([&] { shownWhenDone = vm->state().models.size(); });
    EXPECT_FALSE(shownWhenDone);
    EXPECT_TRUE(QTest::qWaitFor([&] { return shownWhenDone.has_value(); }, 5000));
    // All three models are back although the text "zzz" was never cleared, so publishing a
    // reloaded list drops the old filter result.
    EXPECT_EQ(shownWhenDone, 3);
    vm->setSearchText(QString());
    EXPECT_EQ(vm->state().models.size(), 3);
    // Look-ups never see the filter.
    vm->setSearchText(QStringLiteral("Beta"));
    EXPECT_TRUE(vm->getPrinterInfoModel(QStringLiteral("Alpha")));
}

TEST_F(PrinterInfoViewModelTest, ARefreshThatCannotReadTheCatalogueStillEnds)
{
    auto vm = open();
    assetText.reset();
    bool done = false;
    vm->refreshConfig([&] { done = true; });
    // No event loop runs between the call and this check, so the callback must already have been
    // called inside refreshConfig(). A caller waiting for the end would otherwise hang on failure.
    EXPECT_TRUE(done);
}

TEST_F(PrinterInfoViewModelTest, HalfInchAndColourAskTheLoadedList)
{
    // Only the colour value 1 counts as a colour printer; 2 and a missing value do not. A name
    // that is not in the list gives false rather than an error.
    service = {model(QStringLiteral("C1"), 1), model(QStringLiteral("C2"), 2), model(QStringLiteral("C3"), std::nullopt, 1)};
    auto vm = open();
    EXPECT_TRUE(vm->isColorPrinter(QStringLiteral("C1")));
    EXPECT_FALSE(vm->isColorPrinter(QStringLiteral("C2")));
    EXPECT_FALSE(vm->isColorPrinter(QStringLiteral("C3")));
    EXPECT_TRUE(vm->isHalfInch(QStringLiteral("C3")));
    EXPECT_FALSE(vm->isHalfInch(QStringLiteral("nope")));
}
