/*
 * Finds out whether there is a newer version to tell of. check() waits for the package data,
 * compares the installed version with the ignored ones if asked to, and only then turns to the
 * service. addIgnoreCurrentVerison() writes the set that check() reads. What is ignored is the
 * installed version, not the offered one, so the silence covers every later release until another
 * version is installed.
 */
#include "pages/setting/version/version_check_view_model.h"

#include "manager/database/hive_manager.h"
#include "manager/net/net_service.h"
#include "manager/net/net_service_firmware.h"
#include "pages/home/provider/package_data_view_model.h"

#include <QPointer>

VersionCheckViewModel::VersionCheckViewModel(NetService& net, HiveKeyValueEx store,
                                             std::shared_ptr<PackageDataViewModel> package)
    : m_net(net)
    , m_store(store)
    , m_package(std::move(package))
{
}

VersionModel VersionCheckViewModel::noDialog()
{
    VersionModel answer;
    answer.showDialog = false;
    return answer;
}

QStringList VersionCheckViewModel::ignoredVersions() const
{
    const std::optional<hive::HiveValue> value = m_store.getValue(kIgnoreVersionKey);
    if (!value)
        return {};
    // Accepts several stored shapes: the text set written below, a plain list, or a set of mixed
    // values, of which only the texts count. Any other shape reads as nothing ignored.
    if (const auto* set = value->get<hive::TextSet>())
        return set->items;
    if (const auto* list = value->get<QStringList>())
        return *list;
    QStringList texts;
    if (const auto* set = value->get<hive::ValueSet>()) {
        for (const hive::HiveValue& item : set->items) {
            if (const auto* text = item.get<QString>())
                texts.append(*text);
        }
    }
    return texts;
}

void VersionCheckViewModel::check(bool useIgnoreList, std::function<void(const VersionModel&, bool)> done)
{
    std::weak_ptr<state::Holder<int>> weak = weak_from_this();
    m_package->whenLoaded([this, weak, useIgnoreList, done = std::move(done)](const PackageLoad& load) {
        // Tested before any member is touched, as the load may finish after the holder is gone.
        // `done` is then never called, so a caller who needs the answer must keep the holder
        // alive.
        if (weak.expired())
            return;
        const QString installed = load.info.version;
        if (useIgnoreList && ignoredVersions().contains(installed)) {
            done(noDialog(), true);
            return;
        }
        // This callback does not use `this`, so the answer gets through even when the holder is
        // released meanwhile.
        NetServiceFirmware::askForDesk(m_net, installed, [installed, done](std::optional<VersionModel> result) {
            // An answer that did not decode counts as no answer: the default record.
            VersionModel answer = result.value_or(VersionModel{});
            answer.currentVersion = installed;
            done(answer, result.has_value());
        });
    });
}

void VersionCheckViewModel::addIgnoreCurrentVerison()
{
    const QString installed = m_package->version();
    QStringList versions = ignoredVersions();
    if (!versions.contains(installed))
        versions.append(installed);
    // Writes the whole set back as a text set, whatever shape it was read from.
    m_store.addKeyValue(kIgnoreVersionKey, hive::TextSet{versions});
}

state::Single<VersionCheckViewModel>& versionCheckViewModelProvider()
{
    static state::Single<VersionCheckViewModel> provider(
        [] {
            return std::make_shared<VersionCheckViewModel>(netSerice(), hiveDB().keyValue(),
                                                           packageDataViewModelProvider().read());
        },
        state::Lifetime::AutoDispose);
    return provider;
}
