#pragma once
// The dialogs the right column of the home page opens, given by the program's root view.
#include <functional>

struct HomeUserActions {
    std::function<void()> openLogin;         // the sign-in dialog
    std::function<void()> openUserSettings;  // the account settings of the signed-in user
    std::function<void()> openSettings;      // the settings dialog
};
