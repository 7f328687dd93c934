/*
 * Hands out the one provider of the home area's size, created at the first call.
 */
#include "pages/home/provider/home_size_notifier.h"

state::Single<HomeSizeNotifier>& homeSizeProvider()
{
    static state::Single<HomeSizeNotifier> provider([] { return std::make_shared<HomeSizeNotifier>(); },
                                                    state::Lifetime::KeepAlive);
    return provider;
}
