/*
 * Hands out the one provider of the menu choice, created at the first call and shared by its
 * callers.
 */
#include "pages/home/provider/home_menu_switch_view_model.h"

state::Single<HomeMenuSwitchViewModel>& homeMenuSwitchViewModelProvider()
{
    static state::Single<HomeMenuSwitchViewModel> provider([] { return std::make_shared<HomeMenuSwitchViewModel>(); },
                                                           state::Lifetime::KeepAlive);
    return provider;
}
