/*
 * Checks cropping, rotating, measuring, compressing, picking and capturing of pictures. The
 * sources are built in memory and handed over as encoded bytes or as files in a temporary
 * directory; results are decoded again and compared by size, pixels, transparency and resolution.
 * Depending on the call, a failure shows as an empty optional, a zero size or a result that is not
 * ok. The file tests also read the file back, because compression replaces some files and must
 * leave others alone.
 */
#include "tool/image/image_tool.h"

#include "support/test_images.h"

#include <zlib.h>

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

namespace {

// A missing result becomes a null image of size 0 × 0, so a failed call appears as a size mismatch
// instead of a dereferenced empty optional.
QImage decoded(const std::optional<QByteArray>& bytes)
{
    return bytes ? QImage::fromData(*bytes) : QImage();
}

// The format is recognised from the content, as a buffer has no file name to go by.
QByteArray formatOf(const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return QImageReader(&buffer).format();
}

// Noise that PNG cannot shrink: about 3 bytes a pixel.
QImage noise(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    // The fixed seed gives the same picture on each run, so the file sizes that the compression
    // tests depend on do not vary by chance.
    QRandomGenerator generator(7);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, 0xFF000000 | generator.bounded(0x1000000));
    return image;
}

// Builds one PNG chunk: the length of the data alone, the type, the data and a checksum. The
// checksum covers type and data but not the length, and both numbers are big-endian. Empty data,
// as for IEND, gives 12 bytes.
QByteArray chunk(const char* type, const QByteArray& data)
{
    QByteArray out(4, '\0');
    qToBigEndian<quint32>(quint32(data.size()), out.data());
    const QByteArray body = QByteArray(type) + data;
    QByteArray crc(4, '\0');
    qToBigEndian<quint32>(quint32(crc32(0, reinterpret_cast<const Bytef*>(body.constData()), uInt(body.size()))), crc.data());
    return out + body + crc;
}

// A PNG that claims 30000 × 30000 RGBA pixels.
QByteArray hugePng()
{
    // Width and height fill bytes 0 to 3 and 4 to 7. The bytes left at zero choose the standard
    // compression and filter and no interlacing.
    QByteArray header(13, '\0');
    qToBigEndian<quint32>(30000, header.data());
    qToBigEndian<quint32>(30000, header.data() + 4);
    header[8] = 8;  // bit depth
    header[9] = 6;  // RGBA
    // qCompress puts a four-byte length before the zlib stream, which PNG does not know, so mid(4)
    // removes it. The file stays tiny although its header asks for 30000 × 30000 × 4 bytes, 3.6
    // GB.
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", header) + chunk("IDAT", qCompress(QByteArray(30001, '\0')).mid(4))
         + chunk("IEND", {});
}

class ImageToolTest : public ::testing::Test {
protected:
    // The file is closed when the function returns, so its bytes are on hand for whoever opens the
    // path next. A second call with the same name replaces the content, which the loop over source
    // sizes uses.
    QString writeFile(const QString& name, const QByteArray& bytes)
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    // Gives empty bytes when the file cannot be opened, so a vanished file fails the comparison
    // with its expected content.
    static QByteArray readFile(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    QTemporaryDir dir;
};

} // namespace

TEST(ImageTool, CropCutsWholePixels)
{
    QImage source(200, 100, QImage::Format_ARGB32);
    source.fill(Qt::red);
    // Fractions of a pixel are dropped, not rounded: 100.7 × 50.2 becomes 100 × 50.
    const QImage cut = decoded(ImageTool::cropImage(pngBytes(source), QRectF(10, 10, 100.7, 50.2)));
    EXPECT_EQ(cut.size(), QSize(100, 50));
    EXPECT_EQ(cut.pixelColor(50, 25), QColor(Qt::red));

    // An empty source, a zero or negative width and undecodable bytes all give no result.
    EXPECT_FALSE(ImageTool::cropImage(QByteArray(), QRectF(0, 0, 10, 10)));
    EXPECT_FALSE(ImageTool::cropImage(pngBytes(source), QRectF(0, 0, 0, 10)));
    EXPECT_FALSE(ImageTool::cropImage(pngBytes(source), QRectF(10, 0, -5, 10)));
    EXPECT_FALSE(ImageTool::cropImage(QByteArray("not a picture"), QRectF(0, 0, 10, 10)));
}

TEST(ImageTool, RoundedCornersStayTransparent)
{
    QImage source(100, 100, QImage::Format_ARGB32);
    source.fill(Qt::transparent);
    for (const std::optional<QColor>& background : {std::optional<QColor>(), std::optional<QColor>(Qt::blue)}) {
        SCOPED_TRACE(background ? "with background" : "without background");
        // The source is fully clear, so any colour in the result comes from the background. It has
        // to fill the middle but stay inside the rounded shape, leaving the four corner pixels at
        // alpha 0.
        const QImage cut = decoded(ImageTool::cropImage(pngBytes(source), QRectF(0, 0, 40, 40), background, 6));
        ASSERT_EQ(cut.size(), QSize(40, 40));
        for (const QPoint corner : {QPoint(0, 0), QPoint(39, 0), QPoint(0, 39), QPoint(39, 39)})
            EXPECT_EQ(qAlpha(cut.pixel(corner)), 0);
        EXPECT_EQ(cut.pixelColor(20, 20), background ? QColor(Qt::blue) : QColor(Qt::transparent));
    }
}

TEST(ImageTool, RoundedCornersCutOnlyTheCornersAndKeepTheResolution)
{
    QImage picture(400, 240, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    picture.setDotsPerMeterX(7992);  // 203 dpi
    picture.setDotsPerMeterY(7992);
    // The crop covers the whole picture, so only the corners of radius 6 may change.
    const QImage clear = decoded(ImageTool::cropImage(pngBytes(picture), QRectF(0, 0, 400, 240), {}, 6));
    ASSERT_EQ(clear.size(), QSize(400, 240));
    EXPECT_EQ(qAlpha(clear.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(clear.pixel(399, 0)), 0);
    EXPECT_EQ(clear.pixelColor(200, 120), QColor(Qt::red));
    // On the top edge the arc ends at x = 6, so this pixel is the first that must be fully red.
    EXPECT_EQ(clear.pixelColor(6, 0), QColor(Qt::red));
    // PNG stores whole dots per metre, so the resolution has to come back exactly.
    EXPECT_EQ(clear.dotsPerMeterX(), 7992);
    EXPECT_EQ(clear.dotsPerMeterY(), 7992);
}

TEST(ImageTool, RotationDirections)
{
    // One red pixel left of one blue pixel tells the directions apart: a clockwise quarter turn
    // brings red to the top, a counter-clockwise one brings blue there.
    QImage source(2, 1, QImage::Format_RGB32);
    source.setPixel(0, 0, qRgb(255, 0, 0));
    source.setPixel(1, 0, qRgb(0, 0, 255));
    const struct {
        bool clockwise;
        double angle;
        QSize size;
        QRgb top;
    } cases[] = {
        {true, 90, {1, 2}, qRgb(255, 0, 0)},
        {false, 90, {1, 2}, qRgb(0, 0, 255)},   // counter-clockwise, as clockwise 270
        {true, 270, {1, 2}, qRgb(0, 0, 255)},
        {false, 180, {2, 1}, qRgb(0, 0, 255)},  // pixel (0, 0)
        {true, 90.9, {1, 2}, qRgb(255, 0, 0)},  // whole degrees only
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.clockwise << " " << c.angle);
        const QImage turned = decoded(ImageTool::rotateImage(pngBytes(source), c.clockwise, c.angle));
        ASSERT_EQ(turned.size(), c.size);
        // Setting the alpha bits on the result leaves only the colour to be compared.
        EXPECT_EQ(turned.pixel(0, 0) | 0xFF000000, c.top);
    }
    // A square of 100 turned by 45 degrees needs its diagonal, 141.4, and the canvas is rounded up
    // to 142.
    EXPECT_EQ(decoded(ImageTool::rotateImage(pngBytes(QImage(100, 100, QImage::Format_RGB32)), true, 45)).width(), 142);
    EXPECT_FALSE(ImageTool::rotateImage(QByteArray("x"), true, 90));
}

TEST(ImageTool, HostileSizesFailCleanly)
{
    const QByteArray huge = hugePng();
    EXPECT_TRUE(ImageTool::decodeImage(huge).isNull());
    EXPECT_EQ(ImageTool::getImageSize(QString(), huge).size, QSize(0, 0));
    EXPECT_FALSE(ImageTool::cropImage(huge, QRectF(0, 0, 10, 10)));
    EXPECT_FALSE(ImageTool::rotateImage(huge, true, 90));
    QImage small(10, 10, QImage::Format_RGB32);
    small.fill(Qt::white);
    // Here the source is small and the requested area is the problem: 40000 × 40000 pixels at four
    // bytes each would take 6.4 GB.
    EXPECT_FALSE(ImageTool::cropImage(pngBytes(small), QRectF(0, 0, 40000, 40000)));
}

TEST_F(ImageToolTest, ImageSizeFromBytesOrFile)
{
    const QByteArray bytes = pngBytes(QImage(30, 20, QImage::Format_RGB32));
    EXPECT_EQ(ImageTool::getImageSize(QString(), bytes).size, QSize(30, 20));
    EXPECT_EQ(ImageTool::getImageSize(writeFile("a.png", bytes)).size, QSize(30, 20));
    // Nothing given, or nothing that decodes: the zero size, not an invalid one.
    EXPECT_EQ(ImageTool::getImageSize(QString()).size, QSize(0, 0));
    EXPECT_EQ(ImageTool::getImageSize(QString(), QByteArray()).size, QSize(0, 0));
    EXPECT_EQ(ImageTool::getImageSize(QString(), QByteArray("junk")).size, QSize(0, 0));
    EXPECT_EQ(ImageTool::getImageSize(writeFile("b.png", "junk")).size, QSize(0, 0));
    // A path without a file has to be reported as an error, not just as the zero size that
    // undecodable content gives.
    const ImageTool::ImageSizeResult missing = ImageTool::getImageSize(dir.filePath("missing.png"));
    EXPECT_FALSE(missing.ok());
}

TEST_F(ImageToolTest, CompressSizeScalesTheLargerSideTo300)
{
    // One factor, 300 divided by the larger side, applies to both sides: 100 × 50 is enlarged by 3
    // to 300 × 150, and 1200 × 900 is reduced by 4 to 300 × 225.
    const struct {
        QSize source;
        QSize result;
    } cases[] = {{{100, 50}, {300, 150}}, {{50, 100}, {150, 300}}, {{80, 80}, {300, 300}}, {{1200, 900}, {300, 225}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source.width());
        const std::optional<QByteArray> jpeg = ImageTool::compressImageSize(writeFile("s.png", pngBytes(noise(c.source.width(), c.source.height()))));
        ASSERT_TRUE(jpeg);
        EXPECT_EQ(formatOf(*jpeg), "jpeg");
        EXPECT_EQ(decoded(jpeg).size(), c.result);
    }
    EXPECT_FALSE(ImageTool::compressImageSize(writeFile("bad.png", "junk")));
}

TEST_F(ImageToolTest, CompressImageSizeFlattensATransparentPictureOnWhiteNotBlack)
{
    // A logo on a clear ground, half of it a translucent red.
    QImage logo(200, 100, QImage::Format_ARGB32);
    logo.fill(Qt::transparent);
    QPainter paint(&logo);
    paint.fillRect(50, 25, 50, 50, QColor(0, 0, 255));
    paint.fillRect(100, 25, 50, 50, QColor(255, 0, 0, 128));
    // Painting has to end before the picture is encoded.
    paint.end();
    const std::optional<QByteArray> jpeg = ImageTool::compressImageSize(writeFile("logo.png", pngBytes(logo)));
    ASSERT_TRUE(jpeg);
    EXPECT_EQ(formatOf(*jpeg), "jpeg");
    const QImage back = decoded(jpeg);
    ASSERT_EQ(back.size(), QSize(300, 150));
    // The result is 1.5 times the logo, so (110, 75) comes from about (73, 50) in the blue square
    // and (185, 75) from about (123, 50) in the red one. Red at alpha 128 over white keeps 255 -
    // 128 = 127 of green and blue.
    struct Probe {
        QPoint at;
        QColor near;
    } probes[] = {{{20, 20}, Qt::white}, {{110, 75}, QColor(0, 0, 255)}, {{185, 75}, QColor(255, 127, 127)}};
    for (const Probe& p : probes) {
        const QColor c = back.pixelColor(p.at);
        // JPEG is lossy, so each colour channel may be off by up to 12.
        EXPECT_NEAR(c.red(), p.near.red(), 12) << p.at.x();
        EXPECT_NEAR(c.green(), p.near.green(), 12) << p.at.x();
        EXPECT_NEAR(c.blue(), p.near.blue(), 12) << p.at.x();
    }
}

TEST_F(ImageToolTest, CompressOnlyAboveOneAndAHalfMiB)
{
    const QByteArray large = pngBytes(noise(800, 800));   // about 1.8 MiB
    const QByteArray small = pngBytes(noise(640, 640));   // about 1.2 MiB
    // These two checks guard the premise: the pictures must lie on either side of the limit of
    // 1572864 bytes, or the cases below would prove nothing.
    ASSERT_GT(large.size(), 1.5 * 1024 * 1024);
    ASSERT_LT(small.size(), 1.5 * 1024 * 1024);

    // A working file without bytes is replaced by the compressed picture.
    ImageToolData working;
    working.path = writeFile("work.png", large);
    const ImageTool::CompressResult compressed = ImageTool::compressImage(working);
    ASSERT_TRUE(compressed.ok()) << compressed.error.toStdString();
    ASSERT_TRUE(compressed.data.bytes);
    EXPECT_EQ(formatOf(*compressed.data.bytes), "webp");
    EXPECT_LT(compressed.data.bytes->size(), large.size());
    // The path stays the same, so work.png now holds WebP data and its ending no longer tells the
    // format.
    EXPECT_EQ(readFile(working.path), *compressed.data.bytes);
    EXPECT_EQ(decoded(compressed.data.bytes).size(), QSize(800, 800));

    // Small files stay as they are.
    ImageToolData smallFile;
    smallFile.path = writeFile("small.png", small);
    const ImageTool::CompressResult untouched = ImageTool::compressImage(smallFile);
    EXPECT_TRUE(untouched.ok());
    // Equality with the input also means that bytes stays unset: a small file is not loaded into
    // the result.
    EXPECT_EQ(untouched.data, smallFile);
    EXPECT_EQ(readFile(smallFile.path), small);

    // A picked file keeps its content; the result travels in bytes.
    ImageToolData picked;
    picked.path = writeFile("picked.png", large);
    // Having bytes is what separates this case from the working file above: the same large
    // picture, but the file on disk must not be touched.
    picked.bytes = large;
    picked.isCancelled = true;
    const ImageTool::CompressResult fromPicked = ImageTool::compressImage(picked);
    ASSERT_TRUE(fromPicked.ok());
    EXPECT_FALSE(fromPicked.data.isCancelled);
    EXPECT_NE(*fromPicked.data.bytes, large);
    EXPECT_EQ(readFile(picked.path), large);

    // An undecodable large file is an error, and stays as it was.
    ImageToolData broken;
    // The size of 2 MiB matters: content below the limit is left as it is, so only a larger file
    // gets as far as failing to decode.
    broken.path = writeFile("broken.png", QByteArray(2 * 1024 * 1024, 'x'));
    EXPECT_FALSE(ImageTool::compressImage(broken).ok());
    EXPECT_EQ(readFile(broken.path).size(), 2 * 1024 * 1024);
}

TEST_F(ImageToolTest, CompressingALargeTransparentPictureKeepsItClear)
{
    // Left half clear, right half opaque noise; large enough to be compressed.
    QImage picture = noise(900, 900).convertToFormat(QImage::Format_ARGB32);
    // Only the alpha is cleared and the noisy colours stay underneath. With the colours wiped as
    // well, the left half would shrink to almost nothing and the file, at about 1.2 MB, would fall
    // below the limit.
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width() / 2; ++x)
            picture.setPixel(x, y, picture.pixel(x, y) & 0x00FFFFFF);
    const QByteArray large = pngBytes(picture);
    ASSERT_GT(large.size(), 1.5 * 1024 * 1024);
    ImageToolData picked;
    picked.path = writeFile("clear.png", large);
    picked.bytes = large;
    const ImageTool::CompressResult compressed = ImageTool::compressImage(picked);
    ASSERT_TRUE(compressed.ok()) << compressed.error.toStdString();
    const QImage back = decoded(compressed.data.bytes);
    ASSERT_EQ(back.size(), QSize(900, 900));
    EXPECT_EQ(qAlpha(back.pixel(100, 450)), 0);
    EXPECT_EQ(qAlpha(back.pixel(800, 450)), 255);
}

TEST(ImageTool, CompressionFallsBackToJpegOnWhite)
{
    QImage transparent(20, 20, QImage::Format_ARGB32);
    transparent.fill(Qt::transparent);
    // The formats are tried in order: the unknown first one is passed over and JPEG is used. JPEG
    // has no alpha, hence the white ground. If no format in the list works, there is no result.
    const std::optional<QByteArray> jpeg = ImageTool::encodeCompressed(transparent, {"no-such-format", "jpeg"}, 60);
    ASSERT_TRUE(jpeg);
    EXPECT_EQ(formatOf(*jpeg), "jpeg");
    EXPECT_EQ(decoded(jpeg).pixelColor(10, 10), QColor(Qt::white));
    EXPECT_FALSE(ImageTool::encodeCompressed(transparent, {"no-such-format"}, 60));

    // Flattened, it keeps the resolution it had.
    transparent.setDotsPerMeterX(7992);
    // The vertical value is twice the horizontal one, so swapped axes would be noticed.
    transparent.setDotsPerMeterY(15984);
    const QImage flat = decoded(ImageTool::encodeCompressed(transparent, {"jpeg"}, 95));
    // JPEG keeps its resolution in coarser whole steps than PNG. One dot per inch is 39.4 dots per
    // metre, so 40 allows for one such step.
    EXPECT_NEAR(flat.dotsPerMeterX(), 7992, 40);
    EXPECT_NEAR(flat.dotsPerMeterY(), 15984, 40);
}

TEST_F(ImageToolTest, OpenImageGetData)
{
    // The picker is passed in as a function, so no dialog opens. An empty optional means that the
    // user cancelled, and then all other fields keep their defaults.
    const ImageToolData cancelled = ImageTool::openImageGetData([] { return std::optional<ImageTool::PickedFile>(); });
    EXPECT_TRUE(cancelled.isCancelled);
    EXPECT_EQ(cancelled, (ImageToolData{.isCancelled = true}));

    const QByteArray bytes = pngBytes(QImage(30, 20, QImage::Format_RGB32));
    const QString path = writeFile("p.png", bytes);
    const ImageToolData chosen = ImageTool::openImageGetData([&] { return std::optional(ImageTool::PickedFile{path, "p.png"}); });
    EXPECT_FALSE(chosen.isCancelled);
    EXPECT_EQ(chosen.fileName, "p.png");
    EXPECT_EQ(chosen.bytes, bytes);
    // This size counts decimal megabytes of 1000 × 1000 bytes, unlike the compression limit, which
    // is in MiB.
    EXPECT_DOUBLE_EQ(*chosen.fileSizeMB, bytes.size() / 1000.0 / 1000.0);
    EXPECT_EQ(chosen.width, 30);
    EXPECT_EQ(chosen.height, 20);
    EXPECT_TRUE(chosen.hasImage());

    const QString junk = writeFile("junk.png", "not a picture");
    // A file that is no picture still counts as chosen: its bytes are kept and only the measures
    // are 0.
    const ImageToolData bad = ImageTool::openImageGetData([&] { return std::optional(ImageTool::PickedFile{junk, "junk.png"}); });
    EXPECT_EQ(bad.bytes, QByteArray("not a picture"));
    EXPECT_EQ(bad.width, 0);
    EXPECT_EQ(bad.height, 0);
}

TEST(ImageTool, CapturedViewAsCroppedPng)
{
    // Plays a view of 50 × 40 units drawn at the requested pixel ratio, so ratio 2 gives 100 × 80
    // pixels.
    const ImageTool::ViewCapture capture = [](double ratio) {
        QImage image(int(50 * ratio), int(40 * ratio), QImage::Format_ARGB32);
        image.fill(Qt::green);
        return image;
    };
    EXPECT_EQ(decoded(ImageTool::widget2Png(capture)).size(), QSize(50, 40));
    EXPECT_EQ(decoded(ImageTool::widget2Png(capture, {}, 2)).size(), QSize(100, 80));
    // The crop is given in view units and scaled with the ratio: 10 × 20 at ratio 2 gives 20 × 40
    // pixels.
    EXPECT_EQ(decoded(ImageTool::widget2Png(capture, QRectF(5, 5, 10, 20), 2)).size(), QSize(20, 40));
    // A crop that gives nothing keeps the uncropped picture.
    EXPECT_EQ(decoded(ImageTool::widget2Png(capture, QRectF(5, 5, 0, 20))).size(), QSize(50, 40));
    EXPECT_FALSE(ImageTool::widget2Png([](double) { return QImage(); }));
}
