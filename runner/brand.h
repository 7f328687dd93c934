#pragma once
// The host's brand: read from APP_Name, it chooses only the window title and icon.
#include <QString>
#include <QStringList>

namespace runner {

inline constexpr const char* kDefaultBrandName = "Quorventa";

// APP_Name, or "Quorventa" when it is absent.
QString brandNameFromEnvironment();
// Relative icon path, resolved against the current working directory.
QString iconFileForBrand(const QString& brandName);
QString titleForBrand(const QString& brandName);
// The brand's icon at the sizes a Linux desktop asks for (resources/hicolor/<n>x<n>/apps/), in
// the same relative form; the icon of the desktop file has the brand's lower-case name.
QStringList desktopIconFilesForBrand(const QString& brandName);

} // namespace runner
