/*
 * Downloads a font's compressed file into the font folder, has it unpacked to the .ttf path and
 * reports that path, or none on failure. Both paths are worked out before the transfer starts, and
 * if either is empty nothing is requested. The callbacks hold what they need themselves and do not
 * use the downloader object.
 */
#include "pages/edit/provider/net/net_font_file_downloader.h"

#include "common/log/console.h"
#include "common/log/llog.h"
#include "manager/net/net_download.h"
#include "pages/edit/provider/net/font_file_names.h"

#include <QDir>
#include <QMetaObject>
#include <QCoreApplication>

void NetFontFileDownloader::download(const QString& address, const QString& fontName,
                                     std::function<void(std::optional<QString>)> done)
{
    QDir().mkpath(m_folder);
    const QString ttfPath = FontFileNames::ttfFilePath(m_folder, fontName);
    // Needs the font's path as well, so that the compressed file gets a different name.
    const QString gzPath = FontFileNames::compressedFilePath(m_folder, address, ttfPath);
    if (ttfPath.isEmpty() || gzPath.isEmpty()) {
        llog().e(QStringLiteral("no safe file name for the font ") + fontName);
        // Answer later, like every download.
        QMetaObject::invokeMethod(QCoreApplication::instance(), [done = std::move(done)] { done(std::nullopt); },
                                  Qt::QueuedConnection);
        return;
    }
    // The failure and success callbacks both need the moved-in function, so they share one copy of
    // it.
    auto reply = std::make_shared<std::function<void(std::optional<QString>)>>(std::move(done));
    net_download::downloadTTF(
        address, gzPath, ttfPath,
        [reply](const QString&) {
            consoleLine(QStringLiteral("下载失败"));
            (*reply)(std::nullopt);
        },
        [reply, ttfPath] {
            consoleLine(QStringLiteral("下载完成"));
            (*reply)(ttfPath);
        },
        [](qint64 received, qint64 total) {
            consoleLine(QStringLiteral("下载进度 count: %1, total: %2").arg(received).arg(total));
        });
}
