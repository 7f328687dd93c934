#pragma once
// The brand, mode and environment this build was made for.
#include "env/build_flags.h"

#include <QString>

struct EnvConfig {
    QString name;     // brand name
    QString baseUrl;  // the service's base address
    bool release = true;
};

// References to the build's values, so that the code that reads them is the same for both brands.
namespace Env {
inline const bool& isQuorventa = env::build::isQuorventa;
inline const bool& isAppStore = env::build::isAppStore;
inline const bool& isRelease = env::build::isRelease;

// A new configuration on every call; each call prints its console line.
EnvConfig _getEnvConfig();
} // namespace Env

inline const bool& kIsQuorventa = env::build::isQuorventa;
inline const bool& isRelease = env::build::isRelease;

// Password of the backup archives, one character, the same in every build of both brands.
QString passwordBackup();
