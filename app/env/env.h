#pragma once
// The brand, mode and environment this build was made for.
#include "env/build_flags.h"

#include <QString>

struct EnvConfig {
    QString name;     // brand name
    QString baseUrl;  // the service's base address
    bool release = true;
};

namespace Env {
inline constexpr bool isQuorventa = env::build::isQuorventa;
inline constexpr bool isAppStore = env::build::isAppStore;
inline constexpr bool isRelease = env::build::isRelease;

// A new configuration on every call; each call prints its console line.
EnvConfig _getEnvConfig();
} // namespace Env

inline constexpr bool kIsQuorventa = Env::isQuorventa;
inline constexpr bool isRelease = Env::isRelease;

// Password of the backup archives; empty when the build was configured without one.
QString passwordBackup();
