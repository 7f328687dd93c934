/*
 * Checks web addresses and folders before handing them to one shared launch step, which uses the
 * replacement launcher if one is set and the desktop services otherwise.
 */
#include "common/web/url_tool.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include <algorithm>

namespace {

// Holds the process-wide replacement; an empty function means the system handler.
UrlTool::Launcher& launcher()
{
    static UrlTool::Launcher instance;
    return instance;
}

bool launch(const QString& address)
{
    if (launcher())
        return launcher()(address);
    return QDesktopServices::openUrl(QUrl(address));
}

bool isInside(const QString& path, const QString& root)
{
    if (root.isEmpty())
        return false;
    // Canonical paths have symbolic links and ".." resolved, so neither can make an outside folder
    // look inside. They are empty for a path that does not exist, which is refused.
    const QString canonicalRoot = QFileInfo(root).canonicalFilePath();
    const QString canonicalPath = QFileInfo(path).canonicalFilePath();
    if (canonicalRoot.isEmpty() || canonicalPath.isEmpty())
        return false;
    // The added slash keeps a sibling such as /data/app2 from matching the root /data/app.
    return canonicalPath == canonicalRoot || canonicalPath.startsWith(canonicalRoot + QLatin1Char('/'));
}

} // namespace

std::optional<QString> UrlTool::openURL(const QString& address)
{
    const QUrl url(address, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    const bool web = url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
                     && !url.host().isEmpty();
    // Other schemes, such as file, never reach the handler.
    if (!web || !launch(url.toString()))
        return QStringLiteral("Could not launch ") + address;
    return std::nullopt;
}

void UrlTool::openExplorer(const QString& path, const QStringList& allowedRoots)
{
    const bool allowed = std::any_of(allowedRoots.begin(), allowedRoots.end(),
                                     [&](const QString& root) { return isInside(path, root); });
    if (!allowed || !QFileInfo(path).isDir())
        return;
    // Opens the resolved path, the same form that was compared with the roots.
    launch(QUrl::fromLocalFile(QFileInfo(path).canonicalFilePath()).toString());
}

void UrlTool::setLauncher(Launcher l)
{
    launcher() = std::move(l);
}
