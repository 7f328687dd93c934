/*
 * Runs AvatarPicture::prepare on pictures drawn by the tests and checks the file it writes. The
 * fixture saves a picture into one temporary directory, reads it back through ImageTool as if a
 * user had picked it, and gives the result to prepare with a second directory as cache. The tests
 * then compare bytes, pixel sizes, encodings and name suffixes of the output, or expect an empty
 * path for unreadable input.
 */
#include "pages/auth/provider/avatar_picture.h"
#include "tool/image/image_tool.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QImage gradient(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, qRgb(x * 255 / w, y * 255 / h, 128));
    return image;
}

// Noise that PNG cannot shrink, so the file is over the compression limit.
QImage noise(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    // The fixed seed gives the same pixels on each run. The mask below sets the top byte, so the
    // pixels are opaque.
    QRandomGenerator random(7);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, random.generate() | 0xFF000000);
    return image;
}

class AvatarPictureTest : public ::testing::Test {
protected:
    QString write(const QString& name, const QImage& image, const char* format)
    {
        const QString path = dir.filePath(name);
        EXPECT_TRUE(image.save(path, format));
        return path;
    }
    // A file that cannot be opened reads as empty bytes instead of failing the test here.
    static QByteArray bytesOf(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // The lambda stands in for the file dialog: it answers with the path and the bare file name.
    QString prepare(const QString& path)
    {
        const ImageToolData picked = ImageTool::openImageGetData(
            [&] { return std::optional<ImageTool::PickedFile>({path, QFileInfo(path).fileName()}); });
        return AvatarPicture::prepare(picked, cache.path());
    }

    // Sources and output are kept apart, so that a listing of the cache shows just what prepare
    // wrote.
    QTemporaryDir dir;
    QTemporaryDir cache;
};

// The bytes must stay identical, while the upper-case suffix PNG of the source becomes a
// lower-case .png.
TEST_F(AvatarPictureTest, APngGoesUpAsPicked)
{
    const QString picked = write(QStringLiteral("me.PNG"), gradient(640, 480), "png");
    const QString prepared = prepare(picked);
    ASSERT_FALSE(prepared.isEmpty());
    EXPECT_TRUE(prepared.startsWith(cache.path()));
    EXPECT_TRUE(prepared.endsWith(QStringLiteral(".png")));
    EXPECT_EQ(bytesOf(prepared), bytesOf(picked));
}

TEST_F(AvatarPictureTest, OtherPicturesGoUpAsA300PixelJpegNamedForIt)
{
    // The longer side becomes 300 and the other follows the ratio, also when that enlarges:
    // 4000x3000 times 0.075 is 300x225, 200x100 times 1.5 is 300x150, and 100x400 times 0.75 is
    // 75x300.
    struct Case {
        QSize picked;
        QSize sent;
    } cases[] = {{{4000, 3000}, {300, 225}}, {{200, 100}, {300, 150}}, {{100, 400}, {75, 300}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picked.width());
        const QString prepared = prepare(write(QStringLiteral("photo.jpeg"), gradient(c.picked.width(), c.picked.height()), "jpeg"));
        ASSERT_FALSE(prepared.isEmpty());
        EXPECT_TRUE(prepared.endsWith(QStringLiteral(".jpg")));
        QBuffer buffer;
        buffer.setData(bytesOf(prepared));
        // A buffer has no file name, so the format is found from the bytes and not from the
        // suffix.
        QImageReader reader(&buffer);
        EXPECT_EQ(reader.format(), "jpeg");
        EXPECT_EQ(reader.size(), c.sent);
    }
}

TEST_F(AvatarPictureTest, EveryWrittenFileIsNamedAfterTheEncodingItHolds)
{
    // A large PNG is re-encoded before it goes up; its name must follow.
    const QString prepared = prepare(write(QStringLiteral("big.png"), noise(1000, 800), "png"));
    ASSERT_FALSE(prepared.isEmpty());
    EXPECT_NE(QFileInfo(prepared).suffix(), QStringLiteral("png"));
    EXPECT_EQ(AvatarPicture::extensionOf(bytesOf(prepared)), QLatin1Char('.') + QFileInfo(prepared).suffix());
    const QStringList written = QDir(cache.path()).entryList(QDir::Files);
    // One file means that no intermediate encoding stays behind in the cache.
    EXPECT_EQ(written.size(), 1);
    for (const QString& name : written)
        EXPECT_EQ(AvatarPicture::extensionOf(bytesOf(cache.filePath(name))), QLatin1Char('.') + QFileInfo(name).suffix());
}

TEST_F(AvatarPictureTest, APictureThatCannotBeReadGivesNothing)
{
    const QString path = dir.filePath(QStringLiteral("broken.jpg"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a picture");
    // Closing flushes the text to disk before prepare opens the same path.
    file.close();
    EXPECT_EQ(prepare(path), QString());
}

} // namespace
