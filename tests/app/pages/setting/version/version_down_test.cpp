/*
 * Checks the installer download, from the path a file is saved under to the dialog that shows its
 * progress. Delays run on the fixture's fake clock and pass only when a test advances it, while
 * the transfer runs in the real event loop and is awaited with waitFor. The view model tests read
 * state() first and then give the address, either through installUrl, which waits for the delay,
 * or straight to downloadFile. The actions that would touch the system, checking and starting the
 * installer and ending the program, are replaced by lambdas.
 */
#include "version_fixture.h"

#include "pages/setting/version/version_dialogs.h"
#include "pages/setting/version/version_down_view_model.h"
#include "tool/file/file_tool.h"
#include "widget/app_button.h"

#include <QFile>
#include <QLabel>
#include <QProgressBar>

namespace {

class VersionDownTest : public VersionFixture {
protected:
    QString address(const std::string& path) const { return QString::fromStdString(fake.baseUrl() + path); }

    // The body is one letter repeated, so the size alone tells whether the file arrived whole.
    void serveInstaller(const std::string& path, qsizetype bytes)
    {
        CannedReply reply;
        reply.body = std::string(size_t(bytes), 'x');
        reply.contentType = "application/octet-stream";
        fake.reply(path, reply);
    }
};

} // namespace

TEST(VersionDownPaths, TheInstallerIsNamedInstallWithTheAddressExtension)
{
    // The extension comes from the last segment of the path only: the query of
    // setup.msi?sig=abc.def adds nothing and the dot in the folder v1.2 does not count. An
    // extension holding an encoded slash, as in .ex%2Fe, is dropped, and so is the bare "..". In
    // all these cases the file stays directly in /data under the base name install.
    const struct {
        const char* address;
        const char* path;
    } cases[] = {
        {"https://cdn.example/app/Setup-1.3.0.exe", "/data/install.exe"},
        {"https://cdn.example/app/setup.msi?sig=abc.def", "/data/install.msi"},
        {"https://cdn.example/app/setup", "/data/install"},
        {"https://cdn.example/v1.2/setup", "/data/install"},
        {"https://cdn.example/app/setup.ex%2Fe", "/data/install"},
        {"https://cdn.example/app/..", "/data/install"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(VersionDownViewModel::installerPathFor(QStringLiteral("/data"), QString::fromLatin1(c.address)),
                  QString::fromLatin1(c.path))
            << c.address;
}

TEST(VersionDownPaths, SizeTextInMegabytes)
{
    // A megabyte is 1048576 bytes here: 1572864 / 1048576 gives 1.5 and 20971520 / 1048576 gives
    // 20.0. 1024 bytes are about 0.001 MB and round to 0.0.
    EXPECT_EQ(downloadSizeText(std::nullopt, std::nullopt), QString());
    EXPECT_EQ(downloadSizeText(1572864, 20971520), QStringLiteral("1.5 MB / 20.0 MB"));
    EXPECT_EQ(downloadSizeText(0, 1024), QStringLiteral("0.0 MB / 0.0 MB"));
}

TEST_F(VersionDownTest, TheDownloadStartsAfter500msAndEndsCompletedWithTheFile)
{
    serveInstaller("/setup.exe", 300000);
    auto holder = std::make_shared<VersionDownViewModel>(dir.path());
    std::vector<DownloadState> seen;
    auto watch = holder->watch([&](const DownloadState& state) { seen.push_back(state); });
    EXPECT_EQ(holder->state(), DownloadState::inProgress(0));
    holder->installUrl = address("/setup.exe");
    // One millisecond before the delay ends no request may have gone out; the next step makes it
    // exactly 500. The address was set after state() was first read and is still the one fetched.
    clock.advance(499);
    EXPECT_EQ(fake.requestCount(), 0u);
    clock.advance(1);
    ASSERT_TRUE(waitFor([&] { return holder->state().isCompleted; }));
    EXPECT_EQ(holder->installerPath(), dir.filePath(QStringLiteral("install.exe")));
    EXPECT_EQ(QFile(holder->installerPath()).size(), 300000);
    ASSERT_GE(seen.size(), 2u);
    // The completed state comes last, so the one before it is the final progress report. The
    // ASSERT above matters because size() is unsigned and size() - 2 would wrap around on a
    // shorter list. With both values missing the comparison below is -1 against 0 / 300000 = 0, so
    // it fails.
    const DownloadState& last = seen[seen.size() - 2];
    EXPECT_EQ(last.total, 300000);
    EXPECT_DOUBLE_EQ(last.progress.value_or(-1), double(last.received.value_or(0)) / 300000.0);
}

TEST_F(VersionDownTest, AFailedOrCancelledDownloadEndsInTheErrorStateWithoutAFile)
{
    CannedReply missing;
    missing.status = 404;
    fake.reply("/gone.exe", missing);
    auto failed = std::make_shared<VersionDownViewModel>(dir.path());
    failed->state();
    // A direct call to downloadFile does not wait for the 500 ms, so the clock need not move.
    failed->downloadFile(address("/gone.exe"));
    ASSERT_TRUE(waitFor([&] { return failed->state() == DownloadState::error(); }));
    EXPECT_FALSE(QFile::exists(failed->installerPath()));

    // Without a data folder nothing is written anywhere.
    VersionDownViewModel nowhere{QString()};
    nowhere.state();
    nowhere.downloadFile(address("/gone.exe"));
    // Without a folder the error is already there when downloadFile returns, so this is checked
    // without waiting.
    EXPECT_EQ(nowhere.state(), DownloadState::error());
    EXPECT_TRUE(nowhere.installerPath().isEmpty());

    CannedReply held;
    held.mode = CannedReply::Mode::hold;
    fake.reply("/slow.exe", held);
    auto cancelled = std::make_shared<VersionDownViewModel>(dir.path());
    cancelled->state();
    cancelled->downloadFile(address("/slow.exe"));
    // /gone.exe accounts for the first request and /slow.exe for the second. Waiting for it makes
    // the cancel hit a transfer that has reached the service.
    ASSERT_TRUE(waitFor([&] { return fake.requestCount() >= 2; }));
    cancelled->cancelDown();
    ASSERT_TRUE(waitFor([&] { return cancelled->state() == DownloadState::error(); }));
    // A cancel after the end must leave the error state as it is.
    cancelled->cancelDown();
    EXPECT_EQ(cancelled->state(), DownloadState::error());
    fake.releaseHeld();
}

TEST_F(VersionDownTest, OnlyAnAuthenticInstallerIsStartedAndTheProgramEnds2sLater)
{
    QStringList started;
    std::optional<int> exitCode;
    // The three functions are the check, the start and the exit. The last two write to started and
    // exitCode by reference, so both must outlive the pending exit; authentic is copied because
    // the parameter is gone once this lambda returns.
    const auto platform = [&](bool authentic) {
        return InstallerPlatform{[authentic](const QString&) { return authentic; },
                                 [&](const QString& path) { started.append(path); },
                                 [&](int code) { exitCode = code; }};
    };
    auto refused = std::make_shared<VersionDownViewModel>(dir.path(), platform(false));
    refused->state();
    refused->downloadFile(address("/none.exe"));
    EXPECT_FALSE(refused->doIntallEXE());
    // 3000 ms is well past the 2 s exit delay, so an exit planned in spite of the refusal would
    // show here.
    clock.advance(3000);
    EXPECT_TRUE(started.isEmpty());
    EXPECT_FALSE(exitCode);

    // The platform's own check accepts nothing it cannot verify.
    EXPECT_FALSE(VersionDownViewModel::defaultPlatform().isAuthentic(refused->installerPath()));

    auto accepted = std::make_shared<VersionDownViewModel>(dir.path(), platform(true));
    accepted->state();
    accepted->downloadFile(address("/ok.exe"));
    // The installer path is set as soon as downloadFile returns, and the faked check does not look
    // at the file. So the test needs neither a reply for /ok.exe nor a wait for the download.
    EXPECT_TRUE(accepted->doIntallEXE());
    EXPECT_EQ(started, QStringList{dir.filePath(QStringLiteral("install.exe"))});
    // Closing the dialog releases the holder; the exit still comes.
    accepted.reset();
    clock.advance(1999);
    EXPECT_FALSE(exitCode);
    clock.advance(1);
    EXPECT_EQ(exitCode, 0);
}

TEST_F(VersionDownTest, TheDialogShowsProgressThenTheInstallButton)
{
    QTemporaryDir programData;
    ASSERT_TRUE(programData.isValid());
    // The dialog is given only an address and takes its folder from the program's own. The
    // variables must therefore be set before configDirectory() is called.
    qputenv("XDG_DATA_HOME", programData.filePath(QStringLiteral("data")).toUtf8());
    qputenv("XDG_CACHE_HOME", programData.filePath(QStringLiteral("cache")).toUtf8());
    fileTool().configDirectory();
    serveInstaller("/setup.exe", 2 * 1024 * 1024);
    auto* dialog = new VersionDownDialog(address("/setup.exe"));
    KitFixture::service->showDialog(dialog);
    EXPECT_EQ(dialog->button()->args().title, QStringLiteral("button_cancel"));
    EXPECT_EQ(dialog->sizeText()->text(), QString());
    EXPECT_EQ(dialog->progressBar()->value(), 0);
    clock.advance(500);
    ASSERT_TRUE(waitFor([&] { return dialog->holder().state().isCompleted; }));
    // The holder can be completed before the widgets have followed, so pending events are run
    // before they are read.
    QCoreApplication::processEvents();
    EXPECT_TRUE(dialog->progressBar()->isHidden());
    EXPECT_EQ(dialog->button()->args().title, QStringLiteral("installNew"));
    EXPECT_TRUE(dialog->holder().installerPath().startsWith(programData.path()));
}
