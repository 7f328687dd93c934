/*
 * Exercises the delayed checks of a starting home page: a version check after one second and a
 * reminder to verify the e-mail address after two. Each test builds its checks object on lambdas
 * that return a given user, record the addresses sent for verification and count version checks,
 * next to a key-value store in a temporary directory. The tests move the fixture's clock to one
 * millisecond before a deadline and then onto it. The stored entry for user 77 carries the user's
 * choice from one checks object to the next.
 */
#include "pages/home/home_startup_checks.h"

#include "home_fixture.h"
#include "manager/database/hive_manager.h"
#include "widget/app_button.h"
#include "widget/overlay/overlay_service.h"

#include <QTemporaryDir>

namespace {

class HomeStartupChecksTest : public HomeFixture {
protected:
    HomeStartupChecksTest()
    {
        EXPECT_TRUE(dir.isValid());
        EXPECT_TRUE(db.initDB(dir.path()).ok());
    }

    StartupCheckServices services(std::optional<UserModel> user)
    {
        // The first function holds its own copy of the user. The other three reach into the
        // fixture through this, so the fixture must outlive the checks object.
        return {[user] { return user; }, [this](const QString& email) { emailChecks.append(email); },
                [this] { return db.keyValue(); }, [this] { ++versionChecks; }};
    }

    static UserModel user(const char* email, qint64 verified)
    {
        UserModel u;
        // This id is part of the key "NeedBindEmail-77" that the tests look up; change one and the
        // other has to follow.
        u.id = 77;
        u.email = QString::fromLatin1(email);
        u.emailVerification = verified;
        return u;
    }

    // Keeps three cases apart: nullopt when no bool can be read, otherwise the stored true or
    // false. A comparison with false therefore fails if the entry was never written.
    std::optional<bool> stored() const
    {
        const auto value = db.keyValue().getValue(QStringLiteral("NeedBindEmail-77"));
        if (!value || !value->get<bool>())
            return std::nullopt;
        return *value->get<bool>();
    }

    QWidget* reminder() const
    {
        const QStringList tags = overlay()->dialogTags();
        return tags.isEmpty() ? nullptr : overlay()->dialogContent(tags.last());
    }

    void tap(const QString& title)
    {
        // A failed assertion leaves this helper but not the calling test, which goes on to its
        // next check.
        QWidget* dialog = reminder();
        ASSERT_NE(dialog, nullptr);
        // Returns straight after the click, so the loop touches no further button if the click
        // takes the dialog down.
        for (AppButton* button : dialog->findChildren<AppButton*>()) {
            if (button->args().title == title)
                return button->click();
        }
        FAIL() << "no button " << title.toStdString();
    }

    OverlayService* overlay() const { return overlayService(); }

    QTemporaryDir dir;
    HiveManager db;
    QObject guard;
    QStringList emailChecks;
    int versionChecks = 0;
};

} // namespace

TEST_F(HomeStartupChecksTest, TheVersionCheckRuns1sLaterOncePerHomePage)
{
    HomeStartupChecks checks(services(std::nullopt));
    checks.run(&guard);
    checks.run(&guard);
    // Two run() calls on one object still give a single version check: none at 999 ms, one at 1000
    // ms, and still one at 6000 ms.
    clock.advance(999);
    EXPECT_EQ(versionChecks, 0);
    clock.advance(1);
    EXPECT_EQ(versionChecks, 1);
    clock.advance(5000);
    EXPECT_EQ(versionChecks, 1);
}

TEST_F(HomeStartupChecksTest, OnlyASignedInUserWithAnUnverifiedAddressIsReminded)
{
    // Each case lacks one condition for the reminder. The empty address comes with verification 0,
    // so only the missing address can keep that case silent.
    const struct {
        const char* name;
        std::optional<UserModel> user;
    } silent[] = {
        {"signed out", std::nullopt},
        {"no address", user("", 0)},
        {"verified", user("a@b.cd", 1)},
    };
    for (const auto& c : silent) {
        SCOPED_TRACE(c.name);
        HomeStartupChecks checks(services(c.user));
        checks.checkNeedBindEmail(&guard);
        // Goes well past the 2000 ms delay, so a reminder that was wrongly scheduled would be open
        // by now.
        clock.advance(3000);
        EXPECT_EQ(reminder(), nullptr);
        EXPECT_FALSE(db.keyValue().hasValue(QStringLiteral("NeedBindEmail-77")));
    }
}

TEST_F(HomeStartupChecksTest, TheReminderComes2sLaterAndNoRemindEndsItForGood)
{
    {
        HomeStartupChecks checks(services(user("a@b.cd", 0)));
        checks.checkNeedBindEmail(&guard);
        // The entry is written as true at once, two seconds before the dialog appears.
        EXPECT_EQ(stored(), true);
        clock.advance(1999);
        EXPECT_EQ(reminder(), nullptr);
        clock.advance(1);
        ASSERT_NE(reminder(), nullptr);
        // Considered once per home page.
        checks.checkNeedBindEmail(&guard);
        clock.advance(3000);
        EXPECT_EQ(overlay()->dialogTags().size(), 1);
        tap(QStringLiteral("verifyNow"));
        clock.advance(500);
        EXPECT_EQ(emailChecks, QStringList{QStringLiteral("a@b.cd")});
        EXPECT_EQ(stored(), true);
    }
    {
        // The next start: the entry is still true, so it comes again.
        HomeStartupChecks checks(services(user("a@b.cd", 0)));
        checks.checkNeedBindEmail(&guard);
        clock.advance(2000);
        ASSERT_NE(reminder(), nullptr);
        tap(QStringLiteral("noRemind"));
        clock.advance(500);
        EXPECT_EQ(stored(), false);
    }
    {
        // A new object has no memory of the earlier calls, so the silence here must come from the
        // false that noRemind stored.
        HomeStartupChecks checks(services(user("a@b.cd", 0)));
        checks.checkNeedBindEmail(&guard);
        clock.advance(3000);
        EXPECT_EQ(reminder(), nullptr);
    }
}
