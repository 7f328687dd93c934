/*
 * Turns a picture source into a decoded image, or into the answer that it is pending or failed. A
 * source starting with http is read from the cache folder when its file is there; otherwise a
 * fetch is started and the caller gets pending without waiting. One mutex guards the kept images,
 * the sets of URLs and the counters, and it is released while a file is read and decoded. When a
 * fetch ends, the generation goes up and the boards repaint, so drawing asks for the picture
 * again.
 */
#include "pages/edit/widget/ribbon/picture/element_pictures.h"

#include "common/log/llog.h"
#include "pages/edit/label_board/label_board.h"
#include "pages/edit/provider/ribbon/image/image_fetch.h"
#include "tool/file/file_tool.h"
#include "tool/file/file_tool_ex.h"
#include "tool/image/image_tool.h"

#include <QApplication>
#include <QFileInfo>
#include <QMutexLocker>
#include <QWidget>

namespace {

// Decoded pictures beyond this many kept files are dropped, oldest key first.
constexpr int kMaxKept = 64;

void repaintBoards()
{
    for (QWidget* widget : QApplication::allWidgets())
        if (auto* board = qobject_cast<LabelBoard*>(widget))
            board->update();
}

} // namespace

ElementPictures::ElementPictures(QString cacheFolder)
    : m_cacheFolder(std::move(cacheFolder))
{
}

ElementPictures::Picture ElementPictures::picture(const QString& source)
{
    if (source.isEmpty())
        return {};
    if (source.startsWith(QLatin1String("http")))
        return remote(source);
    return local(source);
}

quint64 ElementPictures::generation() const
{
    QMutexLocker lock(&m_mutex);
    return m_generation;
}

int ElementPictures::decodeCount() const
{
    QMutexLocker lock(&m_mutex);
    return m_decodes;
}

ElementPictures::Picture ElementPictures::local(const QString& path)
{
    const QFileInfo info(path);
    if (!info.isFile())
        return {};
    const qint64 size = info.size();
    const qint64 modified = info.lastModified().toMSecsSinceEpoch();
    {
        // A file that could not be decoded is kept too, with a null image, so it answers failed
        // without another read until its size or modification time changes.
        QMutexLocker lock(&m_mutex);
        const auto kept = m_local.constFind(path);
        if (kept != m_local.cend() && kept->size == size && kept->modified == modified)
            return {kept->image.isNull() ? State::failed : State::ready, kept->image};
    }
    // Decoded outside the lock: another thread may decode the same file meanwhile, harmlessly.
    QImage image;
    if (const FileToolEX::ReadResult file = FileToolEX::readRegularFile(path, ImageTool::kMaxFileBytes); file.ok())
        image = ImageTool::decodeImage(file.bytes, kMaxSide);
    // The painter draws these two as they are; any other form it would convert on every draw.
    if (!image.isNull())
        image.convertTo(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    if (image.isNull())
        llog().e(QStringLiteral("加载图片失败    ") + path);
    QMutexLocker lock(&m_mutex);
    ++m_decodes;
    // Only a new path pushes an entry out: with 64 kept, one goes and one comes, and the count
    // stays 64.
    if (m_local.size() >= kMaxKept && !m_local.contains(path))
        m_local.erase(m_local.begin());
    m_local.insert(path, {size, modified, image});
    return {image.isNull() ? State::failed : State::ready, image};
}

ElementPictures::Picture ElementPictures::remote(const QString& url)
{
    const QString cached = ImageFetch::cachedPath(url, m_cacheFolder);
    if (!cached.isEmpty())
        return local(cached);
    {
        QMutexLocker lock(&m_mutex);
        // A URL that failed is not fetched again by this object, and one already being fetched
        // starts no second fetch.
        if (m_failed.contains(url))
            return {};
        if (m_fetching.contains(url))
            return {State::pending, {}};
        m_fetching.insert(url);
    }
    // The mutex must be free here: called on the UI thread this runs at once, and the completion
    // takes the same non-recursive mutex.
    QMetaObject::invokeMethod(qApp, [this, url] {
        ImageFetch::downImage(url, m_cacheFolder, [this, url](const ImageFetch::Fetched& fetched) {
            {
                QMutexLocker lock(&m_mutex);
                m_fetching.remove(url);
                // A failed fetch counts as well, so what was drawn as pending gives way to the
                // failed state.
                ++m_generation;
                if (!fetched.ok())
                    m_failed.insert(url);
            }
            if (!fetched.ok())
                llog().e(QStringLiteral("加载图片失败    ") + fetched.error);
            repaintBoards();
        });
    });
    return {State::pending, {}};
}

ElementPictures& elementPictures()
{
    static ElementPictures pictures(fileTool().cacheDirectoryPath());
    return pictures;
}
