/*
 * Supplies the figure of the cache row: the holder starts with no value, posts the count to the
 * clock, and the result reaches the watchers through setState.
 */
#include "pages/setting/cache_size_provider.h"

#include "common/clock/clock.h"
#include "tool/file/file_tool.h"

std::optional<qint64> CacheSizeViewModel::build()
{
    // Counted on the next turn of the clock, so the row first shows nothing.
    std::weak_ptr<state::Holder<std::optional<qint64>>> weak = weak_from_this();
    // The weak pointer lets the holder go while the count is pending; then nothing is counted or
    // set.
    appClock().schedule(0, [weak] {
        if (auto holder = weak.lock(); holder && !holder->disposed())
            holder->setState(cacheSize());
    });
    return std::nullopt;
}

qint64 cacheSize()
{
    return fileTool().getCacheDirectorySize();
}

QString cacheSizeText(qint64 bytes)
{
    return QString::number(double(bytes) / 1000.0 / 1000.0, 'f', 2) + QLatin1Char('M');
}

state::Single<CacheSizeViewModel>& cacheSizeProvider()
{
    static state::Single<CacheSizeViewModel> provider([] { return std::make_shared<CacheSizeViewModel>(); },
                                                      state::Lifetime::AutoDispose);
    return provider;
}
