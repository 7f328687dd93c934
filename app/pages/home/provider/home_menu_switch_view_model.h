#pragma once
// Which home page the content area shows; only a menu click changes it.
#include "pages/home/model/home_menu_type.h"
#include "shared/state/family.h"
#include "shared/state/holder.h"

class HomeMenuSwitchViewModel : public state::Holder<HomeMenuType> {
public:
    void select(HomeMenuType type) { setState(type); }

protected:
    HomeMenuType build() override { return HomeMenuType::myTemplate; }
};

// Lives for the whole run.
state::Single<HomeMenuSwitchViewModel>& homeMenuSwitchViewModelProvider();
