#include "pages/setting/version/version_down_view_model.h"

#include "common/log/llog.h"
#include "manager/net/download_job.h"
#include "tool/file/file_tool.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QUrl>

VersionDownViewModel::VersionDownViewModel(QString dataFolder, InstallerPlatform platform)
    : m_dataFolder(std::move(dataFolder))
    , m_platform(std::move(platform))
{
}

DownloadState VersionDownViewModel::build()
{
    // The dialog sets `installUrl` right after reading the holder; the start reads it later.
    m_start.startOnce(500, [this] { downloadFile(installUrl); });
    return DownloadState::inProgress(0);
}

QString VersionDownViewModel::installerPathFor(const QString& dataFolder, const QString& address)
{
    const QString segment = QUrl(address).path().section(QLatin1Char('/'), -1);
    const qsizetype dot = segment.lastIndexOf(QLatin1Char('.'));
    QString extension = dot >= 0 ? segment.mid(dot) : QString();
    // The name comes from the service: only a plain extension joins "install".
    static const QRegularExpression plain(QStringLiteral("^\\.[A-Za-z0-9]{1,10}$"));
    if (!plain.match(extension).hasMatch())
        extension.clear();
    return dataFolder + QStringLiteral("/install") + extension;
}

void VersionDownViewModel::downloadFile(const QString& address)
{
    // Without a data folder the target would land in the file system's root.
    if (m_dataFolder.isEmpty()) {
        setState(DownloadState::error());
        return;
    }
    m_installerPath = installerPathFor(m_dataFolder, address);
    llog().d(QStringLiteral("exe下载地址：") + m_installerPath);
    std::weak_ptr<state::Holder<DownloadState>> weak = weak_from_this();
    DownloadJob::Options options;
    options.cancel = &m_cancelToken;
    options.progress = [this, weak](qint64 received, qint64 total) {
        if (weak.expired() || total <= 0)
            return;
        setState(DownloadState::inProgress(double(received) / double(total), received, total));
    };
    DownloadJob::start(QUrl(address), m_installerPath, options, [this, weak](const DownloadOutcome& outcome) {
        if (weak.expired())
            return;
        setState(outcome.ok() ? DownloadState::completed() : DownloadState::error());
    });
}

bool VersionDownViewModel::doIntallEXE()
{
    if (!m_platform.isAuthentic || !m_platform.isAuthentic(m_installerPath)) {
        llog().w(QStringLiteral("installer refused: ") + m_installerPath);
        return false;
    }
    // On the clock itself, so closing the dialog (which releases this holder) cannot stop it.
    appClock().schedule(2000, [exit = m_platform.exitProcess] {
        if (exit)
            exit(0);
    });
    if (m_platform.start)
        m_platform.start(m_installerPath);
    return true;
}

InstallerPlatform VersionDownViewModel::defaultPlatform()
{
    InstallerPlatform platform;
    // No publisher signature can be checked on this platform, so no downloaded file is ever
    // started here.
    platform.isAuthentic = [](const QString&) { return false; };
    // One argument: no character of the path is read as a command.
    platform.start = [](const QString& path) { QProcess::startDetached(path, {}); };
    platform.exitProcess = [](int code) { QCoreApplication::exit(code); };
    return platform;
}

state::Single<VersionDownViewModel>& versionDownViewModelProvider()
{
    static state::Single<VersionDownViewModel> provider(
        [] { return std::make_shared<VersionDownViewModel>(fileTool().appDataSaveDirectoryPath()); },
        state::Lifetime::AutoDispose);
    return provider;
}
