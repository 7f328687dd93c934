/*
 * Loads the package information once and hands it to those waiting. The first build returns the
 * loading state and schedules read on the application clock; read then stores the version,
 * publishes the result and runs the callbacks that whenLoaded had queued.
 */
#include "pages/home/provider/package_data_view_model.h"

#include "common/clock/clock.h"
#include "common/log/llog.h"
#include "env/build_flags.h"
#include "pages/home/provider/package_version.h"

#include <QCoreApplication>

namespace {

// The provider copies this reader when it creates its holder, so a later replacement does not
// reach a holder that already exists.
PackageDataViewModel::Reader& installedReader()
{
    static PackageDataViewModel::Reader reader = platformPackageInfo;
    return reader;
}

} // namespace

PackageDataViewModel::PackageDataViewModel(Reader reader)
    : m_reader(std::move(reader))
{
}

PackageLoad PackageDataViewModel::build()
{
    // The platform is asked once, after the first reader has taken the loading state.
    if (!m_readScheduled) {
        m_readScheduled = true;
        std::weak_ptr<state::Holder<PackageLoad>> weak = weak_from_this();
        // The raw pointer is used only while the locked one keeps the holder alive; if the holder
        // has gone by then, nothing is read.
        appClock().schedule(0, [weak, self = this] {
            if (auto strong = weak.lock())
                self->read();
        });
    }
    return {};
}

void PackageDataViewModel::read()
{
    // A missing reader counts as a failed read.
    const std::optional<PackageInfo> info = m_reader ? m_reader() : std::nullopt;
    PackageLoad next;
    if (info) {
        llog().d(QStringLiteral("包信息 : %1 %2   %3").arg(info->appName, info->packageName, info->version));
        // Set before setState, so a watcher told of the new state already gets the text from
        // version().
        m_version = info->version;
        next = {PackageLoad::Phase::data, *info};
    } else {
        next.phase = PackageLoad::Phase::error;
    }
    setState(next);
    // The queue is moved out before it is run, so a callback can call whenLoaded without changing
    // the list being walked.
    auto waiting = std::move(m_waiting);
    m_waiting.clear();
    for (auto& then : waiting)
        then(next);
}

void PackageDataViewModel::whenLoaded(std::function<void(const PackageLoad&)> then)
{
    const PackageLoad& current = state();
    if (current.phase != PackageLoad::Phase::loading)
        then(current);
    else
        m_waiting.push_back(std::move(then));
}

std::optional<PackageInfo> platformPackageInfo()
{
    const QString version = packageVersion();
    if (version.isEmpty())
        return std::nullopt;
    // An unset application name falls back to a fixed one; only an empty version makes the whole
    // read fail.
    QString package = QCoreApplication::applicationName();
    if (package.isEmpty())
        package = QStringLiteral("Quorventa_desktop");
    return PackageInfo{QString::fromUtf8(env::build::brandName), package, version};
}

void setPackageInfoReader(PackageDataViewModel::Reader reader)
{
    installedReader() = std::move(reader);
}

state::Single<PackageDataViewModel>& packageDataViewModelProvider()
{
    static state::Single<PackageDataViewModel> provider(
        [] { return std::make_shared<PackageDataViewModel>(installedReader()); }, state::Lifetime::KeepAlive);
    return provider;
}
