#pragma once
// The running program's package information (application name, package name, version),
// read once from the platform shortly after the first read; the settings, about and version
// check parts take the version text from here.
#include "shared/state/family.h"
#include "shared/state/holder.h"

#include <QString>

#include <functional>
#include <optional>

struct PackageInfo {
    QString appName;
    QString packageName;
    QString version;
    bool operator==(const PackageInfo&) const = default;
};

// The holder's value: still loading, read, or failed.
struct PackageLoad {
    enum class Phase { loading, data, error };
    Phase phase = Phase::loading;
    PackageInfo info;
    bool operator==(const PackageLoad&) const = default;
};

class PackageDataViewModel : public state::Holder<PackageLoad> {
public:
    // None: the information could not be read.
    using Reader = std::function<std::optional<PackageInfo>()>;

    explicit PackageDataViewModel(Reader reader);

    // "" until the information has been read.
    QString version() const { return m_version; }
    // Runs `then` once the information is read or failed: at once when it already is.
    void whenLoaded(std::function<void(const PackageLoad&)> then);

protected:
    PackageLoad build() override;

private:
    void read();

    Reader m_reader;
    QString m_version;
    bool m_readScheduled = false;
    std::vector<std::function<void(const PackageLoad&)>> m_waiting;
};

// What this build says about itself: the brand name, the program's name and the version
// without its build number ("1.2.0").
std::optional<PackageInfo> platformPackageInfo();

// Replaces the platform reader (tests); call before the provider's first read, or reset it.
void setPackageInfoReader(PackageDataViewModel::Reader reader);
// Lives for the whole run.
state::Single<PackageDataViewModel>& packageDataViewModelProvider();
