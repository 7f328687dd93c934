/*
 * Drives ContryListVM and the country name holder against a fake service and a hand-moved clock. A
 * list arrives with the marks the service sent; after kSelectDelayMs the mark moves to the id the
 * holder was opened with. Filtering narrows what is shown, and selecting moves the mark in the
 * whole list. Holders come from a provider keyed by id and stay there while somebody watches them,
 * so the fixture owns the subscription and releases it before the environment goes.
 */
#include "auth_env.h"

#include "pages/auth/provider/contry_list_vm.h"
#include "pages/auth/provider/get_country_name.h"

namespace {

// Niger arrives marked, which lets the tests tell the service's mark from the user's own. The
// nameless entry 9 is there for the filter cases.
const char* kList = R"([{"countryName":"Germany","id":7},{"countryName":"United Kingdom","id":8},)"
                    R"({"countryName":"","id":9},{"countryName":"Niger","id":10,"select":true}])";

class ContryListVMTest : public ::testing::Test {
protected:
    ContryListVMTest() { env.storeUser(signedInUser()); }
    ~ContryListVMTest() override
    {
        // The subscription goes first, then the provider's holders. This body runs before the
        // members are destroyed, so env still exists while they are released.
        m_watch = {};
        contryListVMProvider().clear();
    }

    // The holder of `id`, watched, once its list has arrived.
    std::shared_ptr<ContryListVM> loaded(qint64 id)
    {
        auto vm = contryListVMProvider().read(id);
        // The subscription is stored in the fixture because dropping it removes the holder from
        // the provider.
        m_watch = vm->watch([](const ContryListState&) {});
        EXPECT_EQ(vm->state().phase, ContryListState::Phase::loading);
        EXPECT_TRUE(env.waitFor([&] { return vm->state().phase != ContryListState::Phase::loading; }));
        return vm;
    }
    static QStringList names(const QList<CountryModel>& list)
    {
        QStringList out;
        for (const CountryModel& c : list)
            out.append(c.countryName);
        return out;
    }
    // Collects a list and not a single id, so that a second mark left behind would fail the
    // comparison.
    static QList<qint64> marked(const QList<CountryModel>& list)
    {
        QList<qint64> out;
        for (const CountryModel& c : list)
            if (c.select)
                out.append(c.id);
        return out;
    }

    AuthEnv env;
    state::Subscription m_watch;
};

TEST_F(ContryListVMTest, MarksTheUsersEntryAfterTheDelay)
{
    env.service.reply("/api/user/getCountryList", CannedReply::envelope(200, kList));
    auto vm = loaded(7);
    EXPECT_EQ(env.service.last().path, "/api/user/getCountryList");
    ASSERT_EQ(vm->state().phase, ContryListState::Phase::data);
    // In the service's order, with the marks it sent, until the delay has passed.
    EXPECT_EQ(names(vm->state().shown), (QStringList{"Germany", "United Kingdom", "", "Niger"}));
    EXPECT_EQ(marked(vm->state().shown), QList<qint64>{10});
    // One millisecond short of the delay the old mark must still stand; the next millisecond moves
    // it from 10 to 7.
    env.clock.advance(ContryListVM::kSelectDelayMs - 1);
    EXPECT_EQ(marked(vm->state().shown), QList<qint64>{10});
    env.clock.advance(1);
    EXPECT_EQ(marked(vm->state().shown), QList<qint64>{7});
    ASSERT_TRUE(vm->getSelectModel());
    EXPECT_EQ(vm->getSelectModel()->id, 7);
}

// Id 0 matches no entry, yet the delay still has its effect: the mark the service put on 10 is
// taken away as well.
TEST_F(ContryListVMTest, AnIdNotInTheListMarksNothing)
{
    env.service.reply("/api/user/getCountryList", CannedReply::envelope(200, kList));
    auto vm = loaded(0);
    env.clock.advance(ContryListVM::kSelectDelayMs);
    EXPECT_TRUE(marked(vm->state().shown).isEmpty());
    EXPECT_FALSE(vm->getSelectModel());
}

TEST_F(ContryListVMTest, FilterByLowerCasedContainmentBothWays)
{
    env.service.reply("/api/user/getCountryList", CannedReply::envelope(200, kList));
    auto vm = loaded(7);
    env.clock.advance(ContryListVM::kSelectDelayMs);
    // A name is kept when it contains the typed text or the typed text contains it. "GER" is
    // lowered to "ger", which is found in "germany" and in "niger". An empty name would be
    // contained in whatever is typed, so it needs to be ruled out; only an empty search shows it.
    struct Case {
        const char* typed;
        QStringList kept;
    } cases[] = {
        {"GER", {"Germany", "Niger"}},
        {"ger", {"Germany", "Niger"}},
        {"kingdom", {"United Kingdom"}},
        {"the united kingdom of", {"United Kingdom"}},  // the whole name inside the text
        {"xyz", {}},                                     // a nameless entry matches no search
        {"", {"Germany", "United Kingdom", "", "Niger"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        vm->fliterName(QString::fromUtf8(c.typed));
        EXPECT_EQ(names(vm->state().shown), c.kept);
        // The holder keeps the lowered text, not the text as typed.
        EXPECT_EQ(vm->searchText(), QString::fromUtf8(c.typed).toLower());
    }
}

TEST_F(ContryListVMTest, SelectingInAFilteredListKeepsTheFilter)
{
    env.service.reply("/api/user/getCountryList", CannedReply::envelope(200, kList));
    auto vm = loaded(7);
    env.clock.advance(ContryListVM::kSelectDelayMs);
    vm->fliterName(QStringLiteral("ger"));
    // Moves the mark from 7 to 10 while only Germany and Niger are shown.
    vm->selectId(10);
    EXPECT_EQ(names(vm->state().shown), (QStringList{"Germany", "Niger"}));
    EXPECT_EQ(marked(vm->state().shown), QList<qint64>{10});
    EXPECT_EQ(vm->getSelectModel()->id, 10);
    // Clearing the filter brings back the whole list, which shows that the mark was set there and
    // not just in the filtered copy.
    vm->fliterName(QString());
    EXPECT_EQ(marked(vm->state().shown), QList<qint64>{10});
}

TEST_F(ContryListVMTest, AFailedListIsEmptyAndFiltersNothing)
{
    env.service.reply("/api/user/getCountryList", CannedReply::envelope(2004));
    auto vm = loaded(7);
    // A refused request still ends in the data phase, with an empty list and one toast, so a view
    // waiting for loading to end is not stuck.
    EXPECT_EQ(vm->state().phase, ContryListState::Phase::data);
    EXPECT_TRUE(vm->state().shown.isEmpty());
    EXPECT_EQ(env.toasts, QStringList{QStringLiteral("NetworkCode2004")});
    vm->fliterName(QStringLiteral("a"));
    vm->selectId(7);
    // The delayed marking must also cope with a list that has no entries.
    env.clock.advance(ContryListVM::kSelectDelayMs);
    EXPECT_TRUE(vm->state().shown.isEmpty());
    EXPECT_FALSE(vm->getSelectModel());
}

TEST_F(ContryListVMTest, AHolderDroppedBeforeTheDelayMarksNothingAndEachOpeningLoadsAgain)
{
    env.service.reply("/api/user/getCountryList", CannedReply::envelope(200, kList));
    auto vm = loaded(7);
    // Ends the only subscription. The provider lets go of the holder, but the local pointer keeps
    // the object alive so its list can be read after the delay has passed.
    m_watch = {};
    EXPECT_FALSE(contryListVMProvider().contains(7));
    env.clock.advance(ContryListVM::kSelectDelayMs);
    EXPECT_EQ(marked(vm->allCountries()), QList<qint64>{10});
    vm.reset();
    // Counted after the old holder is gone; opening the same id again must then cost exactly one
    // new request.
    const size_t before = env.service.requestCount();
    loaded(7);
    EXPECT_EQ(env.service.requestCount(), before + 1);
}

TEST_F(ContryListVMTest, CountryNameFromItsOwnRequest)
{
    // The data is a bare JSON string, hence the quotes inside the raw literal.
    env.service.reply("/api/user/getCountryName/7", CannedReply::envelope(200, R"("Germany")"));
    env.service.reply("/api/user/getCountryName/8", CannedReply::envelope(2004));
    for (const auto& [id, name] : {std::pair<qint64, QString>{7, QStringLiteral("Germany")}, {8, QString()}}) {
        SCOPED_TRACE(id);
        auto holder = getCountryNameProvider().read(id);
        state::Subscription watch = holder->watch([](const CountryNameState&) {});
        // A failed request also ends with loaded set, and the name is then empty, as the row for
        // id 8 expects.
        EXPECT_FALSE(holder->state().loaded);
        ASSERT_TRUE(env.waitFor([&] { return holder->state().loaded; }));
        EXPECT_EQ(holder->state().name, name);
        EXPECT_EQ(env.service.last().path, "/api/user/getCountryName/" + std::to_string(id));
    }
}

} // namespace
