#pragma once
// The installer download of one opening of the download dialog: starts 500 ms after the
// holder is made, reports its progress, and starts the checked installer before the program
// ends.
#include "common/clock/timer.h"
#include "manager/net/cancel_token.h"
#include "pages/setting/version/download_state.h"
#include "shared/state/family.h"
#include "shared/state/holder.h"

#include <QString>

#include <functional>
#include <memory>

// What starting an installer needs of the operating system.
struct InstallerPlatform {
    // True only for a file whose publisher this program trusts.
    std::function<bool(const QString& path)> isAuthentic;
    // Starts the file through the system's handler; not waited for.
    std::function<void(const QString& path)> start;
    std::function<void(int code)> exitProcess;
};

class VersionDownViewModel : public state::Holder<DownloadState> {
public:
    explicit VersionDownViewModel(QString dataFolder, InstallerPlatform platform = defaultPlatform());

    QString installUrl;
    QString installerPath() const { return m_installerPath; }
    CancelToken& cancelToken() { return m_cancelToken; }

    void downloadFile(const QString& address);
    void cancelDown() { m_cancelToken.cancel(); }
    // Starts the installer and ends the program 2 s later; an installer that fails the check
    // is not started and the program keeps running. False when refused.
    bool doIntallEXE();

    // "install" plus the address's extension, in the data folder.
    static QString installerPathFor(const QString& dataFolder, const QString& address);
    static InstallerPlatform defaultPlatform();

protected:
    DownloadState build() override;

private:
    QString m_dataFolder;
    InstallerPlatform m_platform;
    QString m_installerPath;
    CancelToken m_cancelToken;
    Timer m_start;
};

// Released when no dialog watches it, so each opening gets a new holder and cancel token.
state::Single<VersionDownViewModel>& versionDownViewModelProvider();
