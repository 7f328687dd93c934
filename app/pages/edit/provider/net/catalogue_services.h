#pragma once
// What the material, frame and resource catalogues reach outside themselves: the service
// client, the local store, the selected printer, the signed-in user, the picture history
// folder and the app's notices. Start-up installs the app's own; tests give their own.
#include "pages/auth/model/user_model.h"

#include <QString>

#include <functional>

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

    QString device() const { return deviceName ? deviceName() : QString(); }
    UserModel user() const { return currentUser ? currentUser() : UserModel{}; }
    bool isDesigner() const { return user().isDesigner == 1; }
};

void installCatalogueServices(CatalogueServices services);
const CatalogueServices& catalogueServices();
