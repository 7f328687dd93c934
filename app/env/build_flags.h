#pragma once
// The brand, mode and addresses this build was made for. The values are defined in one source
// made per brand from the build's settings; everything else is compiled once for both brands,
// and each program, library and test links one brand's values.

namespace env::build {
extern const bool isQuorventa;
extern const bool isAppStore;
// The store page of this brand's application; empty outside store builds.
extern const char* const appStoreUrl;
extern const bool isRelease;
extern const char* const brandName;
extern const char* const baseUrl;
// The product version text of the program's version information ("1.2.0+13").
extern const char* const productVersion;
extern const char* const legalBaseUrlQuorventa;
extern const char* const legalBaseUrlDruma;
// The one-character password of the backup archives: it marks their format, it keeps no secret.
extern const char* const backupPassword;
} // namespace env::build
