#pragma once
// What the material, frame and resource catalogues reach outside themselves: the service
// client, the local store, the selected printer, the signed-in user, the picture history
// folder and the app's notices. Start-up installs the app's own; tests give their own.
#include "pages/auth/model/user_model.h"
#include "shared/state/subscription.h"

#include <QString>

#include <functional>
#include <vector>

class HiveManager;
class NetService;

struct CatalogueServices {
    NetService* net = nullptr;   // none: every page comes back empty
    HiveManager* db = nullptr;   // none: no history
    std::function<QString()> deviceName;  // of the selected printer model
    std::function<UserModel()> currentUser;
    std::function<QString()> imageHistoryFolder;
    std::function<void(const QString& key)> toast;
    std::function<void()> showLoading;
    std::function<void()> dismissLoading;
    // Opens the sign-in dialog with its "tips_plsLogin" notice.
    std::function<void()> askSignIn;
    // Each calls back after every change of what it names, for as long as the subscription it
    // gives lives; none: that never changes.
    using ChangeWatch = std::function<state::Subscription(std::function<void()>)>;
    ChangeWatch watchLanguage;
    ChangeWatch watchPrinterModel;
    ChangeWatch watchUser;

    QString device() const { return deviceName ? deviceName() : QString(); }
    UserModel user() const { return currentUser ? currentUser() : UserModel{}; }
    bool isDesigner() const { return user().isDesigner == 1; }
};

// Watches with `changed` through each of `watches` that is set.
std::vector<state::Subscription> watchCatalogueChanges(std::initializer_list<CatalogueServices::ChangeWatch> watches,
                                                       const std::function<void()>& changed);

void installCatalogueServices(CatalogueServices services);
const CatalogueServices& catalogueServices();
