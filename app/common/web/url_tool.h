#pragma once
// Opening addresses in the browser and the program's own folders in the file manager.
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace UrlTool {

// Hands an http(s) address to the system's default handler. The error text
// ("Could not launch " + address) when the address is refused or the launch fails.
std::optional<QString> openURL(const QString& address);

// Shows a folder in the file manager, only when it lies inside one of `allowedRoots`
// (the program's data and cache folders); returns at once.
void openExplorer(const QString& path, const QStringList& allowedRoots);

// Replaces the system handler (tests); nullptr restores it.
using Launcher = std::function<bool(const QString& address)>;
void setLauncher(Launcher launcher);

} // namespace UrlTool
