/*
 * Runs the update check against a fake server and follows the answer from the request to the
 * dialog or toast the user sees. Some tests call the view model directly through runCheck();
 * others go through showVersion() and inspect the overlay service. Replies arrive through the
 * event loop, so tests set the canned answer first, start the check, wait for a condition and then
 * advance the fake clock to let dialogs close. The ignore list lives in a key-value store, which
 * the restart test closes and opens again.
 */
#include "version_fixture.h"

#include "pages/setting/version/show_version.h"
#include "pages/setting/version/version_dialogs.h"

#include "common/web/url_tool.h"
#include "widget/app_button.h"
#include "widget/kit_text.h"

#include <QLabel>

#include <optional>

namespace {

class VersionCheckTest : public VersionFixture {
protected:
    // Turns the callback into a return value by waiting until it has run. The result is empty if
    // the wait ends without an answer, so callers assert it before use. The reached flag is
    // written only when a pointer is given, and tells a real answer from the default one.
    std::optional<VersionModel> runCheck(bool useIgnoreList, bool* reached = nullptr)
    {
        std::optional<VersionModel> result;
        check->check(useIgnoreList, [&](const VersionModel& answer, bool wasReached) {
            result = answer;
            if (reached)
                *reached = wasReached;
        });
        waitFor([&] { return result.has_value(); });
        return result;
    }

    OverlayService* overlayService() const { return KitFixture::service; }
    // Text of the newest toast, or an empty string when there is no toast or it has no label.
    QString lastToastText() const
    {
        const std::vector<QWidget*> toasts = overlayService()->toastContents();
        const QLabel* text = toasts.empty() ? nullptr : toasts.back()->findChild<QLabel*>();
        return text ? text->text() : QString();
    }
    // Looks the tag up among the open dialogs before asking for its content; null means that no
    // version dialog is open.
    QWidget* versionDialog() const
    {
        return overlayService()->dialogTags().contains(QString::fromLatin1(kVersionDialogTag))
                   ? overlayService()->dialogContent(QString::fromLatin1(kVersionDialogTag))
                   : nullptr;
    }
};

} // namespace

TEST_F(VersionCheckTest, TheServiceIsAskedWithTheInstalledVersionAndItsAnswerNamesIt)
{
    answer(true);
    const std::optional<VersionModel> result = runCheck(true);
    ASSERT_TRUE(result);
    EXPECT_TRUE(result->hasNewVersion);
    EXPECT_EQ(result->version, QStringLiteral("1.3.0"));
    EXPECT_EQ(result->currentVersion, QStringLiteral("1.2.0"));
    ASSERT_EQ(fake.requestCount(), 1u);
    EXPECT_EQ(fake.last().method, "POST");
    // The whole body is compared, so the installed version must be the single field sent.
    EXPECT_EQ(fake.last().body, "{\"versionName\":\"1.2.0\"}");
}

TEST_F(VersionCheckTest, AnIgnoredVersionIsSkippedOnlyByTheAutomaticCheck)
{
    answer(true);
    // What gets recorded is the installed version, 1.2.0, not the one on offer. The automatic
    // check can therefore decide before asking, which is why no request is counted below.
    check->addIgnoreCurrentVerison();
    const std::optional<VersionModel> automatic = runCheck(true);
    ASSERT_TRUE(automatic);
    EXPECT_FALSE(automatic->showDialog);
    EXPECT_EQ(fake.requestCount(), 0u);

    // Without the ignore list the same view model does ask, and the count goes from 0 to 1.
    const std::optional<VersionModel> manual = runCheck(false);
    ASSERT_TRUE(manual);
    EXPECT_TRUE(manual->hasNewVersion);
    EXPECT_EQ(fake.requestCount(), 1u);
}

TEST_F(VersionCheckTest, IgnoredVersionsAccumulateAndSurviveARestart)
{
    const QString folder = dir.filePath(QStringLiteral("restart"));
    // Makes a package holder that reports the given version. Calling state() only starts the load;
    // the holder is ready after the clock step that follows.
    const auto installed = [](const char* version) {
        auto holder = std::make_shared<PackageDataViewModel>([version] {
            return PackageInfo{QStringLiteral("Quorventa"), QStringLiteral("Quorventa_desktop"), QString::fromLatin1(version)};
        });
        holder->state();
        return holder;
    };
    {
        // The inner block closes this store before the same folder is opened again, so the list
        // read afterwards must come from disk.
        HiveManager first;
        ASSERT_TRUE(first.initDB(folder).ok());
        auto old = installed("1.2.0");
        auto later = installed("1.3.0");
        clock.advance(0);
        VersionCheckViewModel(net, first.keyValue(), old).addIgnoreCurrentVerison();
        VersionCheckViewModel(net, first.keyValue(), later).addIgnoreCurrentVerison();
        // Adds 1.2.0 a second time. The list must stay at two entries in the order they were first
        // added.
        VersionCheckViewModel(net, first.keyValue(), old).addIgnoreCurrentVerison();
    }
    HiveManager reopened;
    ASSERT_TRUE(reopened.initDB(folder).ok());
    EXPECT_EQ(VersionCheckViewModel(net, reopened.keyValue(), package).ignoredVersions(),
              QStringList({QStringLiteral("1.2.0"), QStringLiteral("1.3.0")}));
}

TEST_F(VersionCheckTest, AFailedRequestGivesTheDefaultAnswerMarkedUnreached)
{
    CannedReply broken;
    broken.status = 500;
    broken.body = "{}";
    fake.reply("/api/firmware/verifyForDesk", broken);
    // Starts as true, so a false afterwards can only come from the callback.
    bool reached = true;
    const std::optional<VersionModel> result = runCheck(false, &reached);
    ASSERT_TRUE(result);
    EXPECT_FALSE(reached);
    EXPECT_FALSE(result->hasNewVersion);
    // Even the default answer names the installed version, although the server gave none.
    EXPECT_EQ(result->currentVersion, QStringLiteral("1.2.0"));

    // The same view model works again once the server does. Having no new version still counts as
    // reached.
    answer(false);
    runCheck(false, &reached);
    EXPECT_TRUE(reached);
}

TEST_F(VersionCheckTest, TheManualCheckSaysItCouldNotCheckWhenNoServiceAnswers)
{
    // Nothing listens on the discard port of this host.
    NetService unreachable(QStringLiteral("http://127.0.0.1:9"), API::defHeaders(QStringLiteral("1.2.0")));
    // Drops the network service's own messages, so that the toasts counted below are those of the
    // check itself.
    unreachable.setToastSink([](const QString&) {});
    auto offline = std::make_shared<VersionCheckViewModel>(unreachable, db.keyValue(), package);
    for (const bool automatic : {false, true}) {
        SCOPED_TRACE(automatic ? "automatic" : "manual");
        // Toasts are counted against this start value, because those of the earlier round may
        // still be up.
        const int toastsBefore = overlayService()->toastCount();
        showVersion(false, automatic, offline.get());
        // The request is already under way when showVersion() returns.
        EXPECT_EQ(unreachable.openReplies(), 1);
        // Waits for the reply as well as the overlay: where no overlay is shown, its absence would
        // not tell that the check has ended.
        ASSERT_TRUE(waitFor([&] { return !overlayService()->loadingOpen() && unreachable.openReplies() == 0; }));
        QCoreApplication::processEvents();
        EXPECT_EQ(versionDialog(), nullptr) << "no \"Already Up to Date\"";
        // A failed automatic check stays silent, while a manual one adds exactly one toast, since
        // the user is waiting for an answer.
        EXPECT_EQ(overlayService()->toastCount(), toastsBefore + (automatic ? 0 : 1));
        if (!automatic)
            EXPECT_EQ(lastToastText(), kitText(QStringLiteral("versionCheckFailed")));
    }
}

TEST_F(VersionCheckTest, UpdateNowOpensTheDownloadInTheBrowserHere)
{
#ifdef Q_OS_WIN
    GTEST_SKIP() << "the installer is downloaded and started on Windows";
#endif
    QStringList opened;
    bool opens = true;
    // One launcher serves both rounds: it returns the current value of the flag, and false stands
    // for a system where no browser opened. Both locals are held by reference.
    UrlTool::setLauncher([&](const QString& address) {
        opened.append(address);
        return opens;
    });
    for (const bool browserOpens : {true, false}) {
        SCOPED_TRACE(browserOpens ? "browser opens" : "no browser");
        opens = browserOpens;
        opened.clear();
        const int toastsBefore = overlayService()->toastCount();
        answer(true);
        showVersion(false, true, check.get());
        ASSERT_TRUE(waitFor([&] { return versionDialog() != nullptr; }));
        AppButton* install = nullptr;
        for (AppButton* button : versionDialog()->findChildren<AppButton*>()) {
            // The button is found by its text key rather than the translated words, so the test
            // does not depend on the language.
            if (button->args().title == QStringLiteral("installNew"))
                install = button;
        }
        ASSERT_NE(install, nullptr);
        install->click();
        // Gives the dialog time to close before its absence is checked.
        clock.advance(500);
        QCoreApplication::processEvents();
        EXPECT_EQ(opened, QStringList{QStringLiteral("http://127.0.0.1/setup.exe")});
        EXPECT_EQ(versionDialog(), nullptr);
        // When no browser opens, the user is told where the new version is.
        EXPECT_EQ(overlayService()->toastCount(), toastsBefore + (browserOpens ? 0 : 1));
        if (!browserOpens)
            EXPECT_EQ(lastToastText(), QStringLiteral("http://127.0.0.1/setup.exe"));
    }
    // The launcher refers to locals of this test, so it must not outlive them.
    UrlTool::setLauncher(nullptr);
}

TEST_F(VersionCheckTest, AnswersAreShownAsTheManualAndTheAutomaticCheckSay)
{
    enum class Shown { none, newer, newest };
    struct Case {
        const char* name;
        bool hasNew;
        bool showDialog;
        bool automatic;
        Shown shown;
    };
    // The automatic check differs in one case: it keeps quiet when the installed version is the
    // newest. An answer that asks for no dialog shows none, even with a newer version.
    const Case cases[] = {
        {"newer, manual", true, true, false, Shown::newer},
        {"newer, automatic", true, true, true, Shown::newer},
        {"newest, manual", false, true, false, Shown::newest},
        {"newest, automatic", false, true, true, Shown::none},
        {"no dialog, manual", true, false, false, Shown::none},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        answer(c.hasNew, c.showDialog);
        // The server's count runs on through the cases, so each one waits for it to pass its own
        // start value.
        const size_t before = fake.requestCount();
        showVersion(true, c.automatic, check.get());
        // Looked at before any reply can be handled: a manual check blocks the window with the
        // loading overlay at once, an automatic one does not.
        EXPECT_EQ(overlayService()->loadingOpen(), !c.automatic);
        ASSERT_TRUE(waitFor([&] { return fake.requestCount() > before; }));
        // A case that expects a dialog waits for it too. Where none is expected there is nothing
        // to wait for but the overlay, and the checks below decide the outcome.
        waitFor([&] { return !overlayService()->loadingOpen() && (c.shown == Shown::none || versionDialog()); });
        QCoreApplication::processEvents();
        EXPECT_FALSE(overlayService()->loadingOpen());
        QWidget* shown = versionDialog();
        switch (c.shown) {
        case Shown::none:
            EXPECT_EQ(shown, nullptr);
            break;
        case Shown::newer:
            ASSERT_NE(shown, nullptr);
            EXPECT_NE(shown->findChild<VersionCheckDialog*>(), nullptr);
            break;
        case Shown::newest: {
            ASSERT_NE(shown, nullptr);
            auto* text = shown->findChild<QLabel*>(QStringLiteral("isNewstVersion"));
            ASSERT_NE(text, nullptr);
            EXPECT_EQ(text->text(), QStringLiteral("1.2.0 is the latest version"));
            break;
        }
        }
        if (shown)
            overlayService()->dismiss(QString::fromLatin1(kVersionDialogTag));
        // Lets the closing finish, so the next case does not find this dialog under the same tag.
        clock.advance(500);
        QCoreApplication::processEvents();
        EXPECT_TRUE(overlayService()->dialogTags().isEmpty());
    }
}

TEST_F(VersionCheckTest, IgnoringClosesTheOfferAndRecordsTheInstalledVersion)
{
    // The dialog's buttons work on the program's holders.
    QTemporaryDir programData;
    // The buttons reach the process-wide store, network service and package details rather than
    // the fixture's, so these have to be ready before the click.
    ASSERT_TRUE(hiveDB().initDB(programData.path()).ok());
    NetService::init(QStringLiteral("http://127.0.0.1:9"), {});
    setPackageInfoReader([] { return PackageInfo{{}, {}, QStringLiteral("1.2.0")}; });
    packageDataViewModelProvider().reset();
    packageDataViewModelProvider().read()->state();
    // Finishes loading the installed version, which the ignore button is going to record.
    clock.advance(0);

    answer(true);
    showVersion(true, true, check.get());
    ASSERT_TRUE(waitFor([&] { return versionDialog() != nullptr; }));
    AppButton* ignore = nullptr;
    for (AppButton* button : versionDialog()->findChildren<AppButton*>()) {
        if (button->args().title == QStringLiteral("ignoreThisVersion"))
            ignore = button;
    }
    ASSERT_NE(ignore, nullptr);
    ignore->click();
    clock.advance(500);
    QCoreApplication::processEvents();
    EXPECT_EQ(versionDialog(), nullptr);
    // Reads the list back from the program's store through a new view model. It holds the
    // installed 1.2.0, although the version offered was another.
    EXPECT_EQ(VersionCheckViewModel(net, hiveDB().keyValue(), package).ignoredVersions(), QStringList{QStringLiteral("1.2.0")});
}
