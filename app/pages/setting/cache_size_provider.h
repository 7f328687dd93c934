#pragma once
// The size of the cache folder in bytes, counted shortly after the first watcher arrives;
// none while it is being counted. Released when no view watches it, so each opening of the
// settings counts again.
#include "shared/state/family.h"
#include "shared/state/holder.h"

#include <QString>

#include <optional>

class CacheSizeViewModel : public state::Holder<std::optional<qint64>> {
protected:
    std::optional<qint64> build() override;
};

// The byte total of the cache folder; 0 when no cache folder is set.
qint64 cacheSize();
// "1.23M": bytes ÷ 1000 ÷ 1000 with two decimals.
QString cacheSizeText(qint64 bytes);

state::Single<CacheSizeViewModel>& cacheSizeProvider();
