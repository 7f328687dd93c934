#pragma once
// Asks the service whether a newer desktop version exists, and keeps the set of installed
// versions for which the user chose not to be told again.
#include "manager/database/hive_key_value_ex.h"
#include "pages/home/model/version_model.h"
#include "shared/state/family.h"
#include "shared/state/holder.h"

#include <functional>
#include <memory>

class NetService;
class PackageDataViewModel;

class VersionCheckViewModel : public state::Holder<int> {
public:
    static inline const QString kIgnoreVersionKey = QStringLiteral("ignoreVersionKey");

    VersionCheckViewModel(NetService& net, HiveKeyValueEx store, std::shared_ptr<PackageDataViewModel> package);

    // The answer, with `currentVersion` set to the installed version; with `useIgnoreList` and
    // the installed version ignored, the no-dialog answer without asking the service. `reached`
    // is false when no usable answer came (no service, a refusal): the answer is then the
    // default record and says nothing about newer versions.
    void check(bool useIgnoreList, std::function<void(const VersionModel& answer, bool reached)> done);
    void addIgnoreCurrentVerison();
    QStringList ignoredVersions() const;

    // The answer that shows nothing.
    static VersionModel noDialog();

protected:
    int build() override { return 0; }

private:
    NetService& m_net;
    HiveKeyValueEx m_store;
    std::shared_ptr<PackageDataViewModel> m_package;
};

// Released when no longer used; built over the program's service client and database.
state::Single<VersionCheckViewModel>& versionCheckViewModelProvider();
