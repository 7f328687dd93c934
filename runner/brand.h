#pragma once
// The host's brand: read from APP_Name, it chooses only the window title and icon.
#include <QString>

namespace runner {

inline constexpr const char* kDefaultBrandName = "Quorventa";

// APP_Name, or "Quorventa" when it is absent.
QString brandNameFromEnvironment();
// Relative icon path, resolved against the current working directory.
QString iconFileForBrand(const QString& brandName);
QString titleForBrand(const QString& brandName);

} // namespace runner
