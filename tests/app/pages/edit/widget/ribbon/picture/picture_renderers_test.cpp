/*
 * Renders picture elements into images and judges them by their pixels, mostly with a half red,
 * half blue picture that shows how it was stretched or mirrored. An element's JSON goes into
 * BoardCapture::element(), and frameOf() returns the drawn frame at 8 dots per unit, so 20 × 10
 * becomes 160 × 80. The fixture holds the temporary directory for the picture files and sets the
 * asset root for the length of a test. The tests that use ElementPictures directly follow its
 * cache through the state, image and decode count it reports.
 */
#include "board/board_capture.h"

#include "pages/edit/provider/ribbon/image/image_fetch.h"
#include "pages/edit/provider/ribbon/picture/edit_frame_ribbon_view_model.h"
#include "pages/edit/widget/ribbon/picture/element_pictures.h"
#include "pages/edit/widget/ribbon/picture/picture_board_element.h"
#include "widget/kit_icons.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A picture whose left half is red and right half blue, so that a mirror shows.
QImage halves(const QSize& size)
{
    QImage image(size, QImage::Format_ARGB32);
    QPainter p(&image);
    p.fillRect(QRect(0, 0, size.width() / 2, size.height()), Qt::red);
    // The right half takes whatever the integer division left over, so an odd width has no
    // unpainted column. That matters because a new QImage starts with undefined pixels.
    p.fillRect(QRect(size.width() / 2, 0, size.width() - size.width() / 2, size.height()), Qt::blue);
    p.end();
    return image;
}

// Allows each channel to be off by less than 40, so that smoothing and JPEG-like rounding do not
// fail a test, while red, blue, white and grey stay apart. Alpha is not compared.
bool near(QRgb a, QColor b)
{
    return std::abs(qRed(a) - b.red()) < 40 && std::abs(qGreen(a) - b.green()) < 40 && std::abs(qBlue(a) - b.blue()) < 40;
}

// The picture settings every picture element stores.
const QString kPictureFields = QStringLiteral(
    R"(,"brightness":0,"contrast":0,"extraFlags":0,"imageMode":0,"isLock":false,"imageBlackNum":0,"imageDanceNum":127,"imageStyle":1})");

QString imageJson(const QString& path, double rotation = 0)
{
    return (QStringLiteral(R"({"x":1,"y":1,"width":20,"height":10,"rotation":%1,"imageSrc":"%2")") + kPictureFields).arg(rotation).arg(path);
}

QString mirroredJson(const QString& path, bool mirror, double rotation)
{
    return (QStringLiteral(R"({"x":1,"y":1,"width":20,"height":20,"rotation":%1,"imageSrc":"%2","isMirror":%3)") + kPictureFields)
        .arg(rotation)
        .arg(path)
        .arg(mirror ? "true" : "false");
}

// The null picture is grey strokes on white: no red, no blue, some grey.
bool showsPlaceholder(const QImage& image)
{
    // A single red or blue pixel rules the placeholder out, since it means that some of the test
    // picture was drawn. More than 20 pixels darker than 230 are then required, so a blank white
    // frame does not pass either.
    int grey = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (near(p, Qt::red) || near(p, Qt::blue))
                return false;
            grey += qGray(p) < 230;
        }
    return grey > 20;
}

class PictureRenderersTest : public ::testing::Test {
protected:
    PictureRenderersTest() { kit::setAssetRoot(QStringLiteral(QV_APP_DIR)); }
    // The asset root is set through a free function and would outlive the fixture, so it is
    // cleared again for the tests that follow.
    ~PictureRenderersTest() override { kit::setAssetRoot({}); }
    QString write(const QString& name, const QByteArray& bytes)
    {
        const QString path = dir.filePath(name);
        // Closed by its destructor on return, so the bytes are on disk before a caller hands the
        // path to a renderer.
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    QString png(const QString& name, const QImage& image)
    {
        const QString path = dir.filePath(name);
        EXPECT_TRUE(image.save(path));
        return path;
    }
    QTemporaryDir dir;
};

} // namespace

TEST_F(PictureRenderersTest, AnImageFillsItsFrameStretched)
{
    // The picture is square and the frame is 2:1. Kept in proportion and centred it would be 80
    // wide with white bands of 40 at both sides, so colour at x = 2 and x = 157 proves that it was
    // stretched.
    const QString path = png("logo.png", halves(QSize(40, 40)));
    const QImage image = BoardCapture::frameOf(BoardCapture::element(imageJson(path), RibbonType::image));
    ASSERT_EQ(image.size(), QSize(160, 80));
    EXPECT_TRUE(near(image.pixel(2, 2), Qt::red));
    EXPECT_TRUE(near(image.pixel(2, 77), Qt::red));
    EXPECT_TRUE(near(image.pixel(157, 40), Qt::blue));
}

TEST_F(PictureRenderersTest, AMissingTruncatedOrForeignFileShowsThePlaceholder)
{
    QByteArray whole;
    {
        QBuffer buffer(&whole);
        buffer.open(QIODevice::WriteOnly);
        halves(QSize(200, 200)).save(&buffer, "PNG");
    }
    // Covers a path with no file, a real PNG cut off after a third, plain words under a .png name,
    // and a file of no bytes. The name alone must not make a file count as a picture.
    const QString cases[] = {
        dir.filePath("missing.png"),
        write("truncated.png", whole.left(whole.size() / 3)),
        write("notes.png", "these are words, not a picture"),
        write("empty.png", {}),
    };
    for (const QString& path : cases) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_TRUE(showsPlaceholder(BoardCapture::frameOf(BoardCapture::element(imageJson(path), RibbonType::image))));
    }
}

TEST_F(PictureRenderersTest, MirroredClipArtIsTheFlipOfTheUnmirroredDrawing)
{
    const QString path = png("art.png", halves(QSize(60, 30)));
    // The box is square, so quarter turns leave the frame at 160 × 160 and the two drawings can be
    // compared pixel by pixel. The mirror is expected left to right on the finished frame,
    // whatever the rotation.
    for (const double rotation : {0.0, 90.0, 180.0, 270.0}) {
        SCOPED_TRACE(rotation);
        const QImage plain = BoardCapture::frameOf(BoardCapture::element(mirroredJson(path, false, rotation), RibbonType::resource));
        const QImage mirrored = BoardCapture::frameOf(BoardCapture::element(mirroredJson(path, true, rotation), RibbonType::resource));
        ASSERT_EQ(plain.size(), QSize(160, 160));
        EXPECT_EQ(mirrored, plain.mirrored(true, false));
        // On its side the halves lie one above the other, which a mirror keeps.
        if (int(rotation) % 180 == 0)
            EXPECT_NE(mirrored, plain);
    }
    // Clip art keeps its aspect: a 2:1 picture in a square box leaves bands above and below.
    const QImage plain = BoardCapture::frameOf(BoardCapture::element(mirroredJson(path, false, 0), RibbonType::resource));
    // The 60 × 30 picture becomes 160 × 80 and sits in rows 40 to 119, so row 5 falls in the white
    // band and row 80 in the picture.
    EXPECT_EQ(qGray(plain.pixel(40, 5)), 255);
    EXPECT_TRUE(near(plain.pixel(40, 80), Qt::red));
    // An image element has no mirror of its own.
    const QImage image = BoardCapture::frameOf(BoardCapture::element(mirroredJson(path, true, 0), RibbonType::image));
    EXPECT_TRUE(near(image.pixel(5, 80), Qt::red));
}

TEST_F(PictureRenderersTest, AHalfInchFrameReportsItsMinimumLength)
{
    // A 160 × 40 border on a frame 300 wide and 40 high: 40 × 70/40 + 40 × 60/40 + 3 = 133.
    EXPECT_DOUBLE_EQ(PictureBoardElement::minimumLength(QSize(160, 40), QSizeF(300, 40)), 133);
    const QString path = png("border.png", halves(QSize(160, 40)));
    struct Case {
        double rotation;
        QString size;
        bool asHeight;
    };
    // Both rows have the same 300 × 40 box. Turned by 90 degrees the frame is 40 wide and 300
    // high, so the same 133 has to be reported as a height, and the other limit has to stay unset.
    for (const Case& c : {Case{0, R"("width":37.5,"height":5)", false}, Case{90, R"("width":37.5,"height":5)", true}}) {
        SCOPED_TRACE(c.rotation);
        const auto element = BoardCapture::element(
            (QStringLiteral(R"({"x":5,"y":25,%1,"rotation":%2,"imageSrc":"%3","isMirror":false)") + kPictureFields).arg(c.size).arg(c.rotation).arg(path),
            RibbonType::frame, true);
        const QImage image = BoardCapture::frameOf(element);
        const auto& summary = element->view()->ribbonCombinedProvider;
        if (c.asHeight) {
            ASSERT_TRUE(summary->minDragHeight().has_value());
            EXPECT_NEAR(*summary->minDragHeight(), 133, 1e-9);
            EXPECT_FALSE(summary->minDragWidth().has_value());
        } else {
            ASSERT_TRUE(summary->minDragWidth().has_value());
            EXPECT_NEAR(*summary->minDragWidth(), 133, 1e-9);
            EXPECT_FALSE(summary->minDragHeight().has_value());
        }
        // The ends keep their proportions: the left cap is red, the right cap blue.
        const bool upright = c.rotation == 0;
        // On its side the left cap lies at the top, so the same two spots are probed with x and y
        // exchanged.
        EXPECT_TRUE(near(upright ? image.pixel(10, 20) : image.pixel(20, 10), Qt::red));
        EXPECT_TRUE(near(upright ? image.pixel(290, 20) : image.pixel(20, 290), Qt::blue));
    }
}

TEST_F(PictureRenderersTest, AStretchedFrameShowsThePlaceholderOnlyAfterItHadAPicture)
{
    const QString border = png("border.png", halves(QSize(160, 40)));
    const auto json = [](const QString& path) {
        return (QStringLiteral(R"({"x":5,"y":25,"width":37.5,"height":5,"rotation":0,"imageSrc":"%1","isMirror":false)") + kPictureFields)
            .arg(path);
    };
    const auto element = BoardCapture::element(json(dir.filePath("gone.png")), RibbonType::frame, true);
    // Points into the view model that the element owns, so the element has to stay alive while the
    // test changes pictures through it.
    auto* frame = dynamic_cast<EditFrameRibbonViewModel*>(element->view()->ribbonViewModel.get());
    ASSERT_TRUE(frame);
    const auto& summary = element->view()->ribbonCombinedProvider;
    // Compares with exact white rather than with near(), because even pale strokes of a
    // placeholder have to count as something drawn.
    const auto blank = [](const QImage& image) {
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) != qRgb(255, 255, 255))
                    return false;
        return true;
    };

    // The first load fails: nothing shows and no shortest length is known.
    QImage image = BoardCapture::frameOf(element);
    ASSERT_EQ(image.size(), QSize(300, 40));
    EXPECT_TRUE(blank(image));
    EXPECT_FALSE(summary->minDragWidth().has_value());
    // A picture comes: its ends show.
    frame->updateImageUrl(border);
    image = BoardCapture::frameOf(element);
    EXPECT_TRUE(near(image.pixel(10, 20), Qt::red));
    EXPECT_TRUE(near(image.pixel(290, 20), Qt::blue));
    // Then one that cannot be had: the placeholder over the whole frame, and the picture it had
    // still sets the shortest length.
    frame->updateImageUrl(dir.filePath("gone-too.png"));
    image = BoardCapture::frameOf(element);
    EXPECT_TRUE(showsPlaceholder(image));
    ASSERT_TRUE(summary->minDragWidth().has_value());
    EXPECT_NEAR(*summary->minDragWidth(), 133, 1e-9);
}

TEST_F(PictureRenderersTest, ALocalPictureIsDecodedOncePerPathSizeAndModification)
{
    ElementPictures pictures(dir.filePath("cache"));
    const QString path = png("big.png", halves(QSize(300, 200)));
    // Asked five times without the file changing, so a count of one shows that the later answers
    // came from memory.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(pictures.picture(path).state, ElementPictures::State::ready);
    EXPECT_EQ(pictures.decodeCount(), 1);
    // Saved again with other content: decoded again.
    png("big.png", halves(QSize(10, 10)));
    QFile(path).setFileTime(QDateTime::currentDateTime().addSecs(60), QFileDevice::FileModificationTime);
    EXPECT_EQ(pictures.picture(path).image.size(), QSize(10, 10));
    EXPECT_EQ(pictures.decodeCount(), 2);
}

TEST_F(PictureRenderersTest, ALargePictureIsDecodedOnceAtTheMostALabelDrawsInTheFormThePainterDraws)
{
    // A camera's photo is kept at no more than the longest side a label draws, in proportion, and
    // in the form the painter draws without converting it on every draw.
    const int most = ElementPictures::kMaxSide;
    // Sizes above the limit are scaled so that the longer side meets it: 1500 × 6000 is 1:4 and
    // becomes most / 4 by most. A side exactly at the limit stays, and a small logo is not
    // enlarged. The last row halves 64 to 32, which holds only while kMaxSide is 4096, half of
    // 8192.
    const struct {
        const char* file;
        QSize stored;
        bool alpha;
        QSize kept;
    } cases[] = {
        {"photo.jpg", QSize(6000, 3000), false, QSize(most, most / 2)},
        {"upright.jpg", QSize(1500, 6000), false, QSize(most / 4, most)},
        {"at-the-most.jpg", QSize(most, 200), false, QSize(most, 200)},
        {"logo.png", QSize(300, 200), true, QSize(300, 200)},
        {"wide-logo.png", QSize(8192, 64), true, QSize(most, 32)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        QImage stored(c.stored, c.alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
        stored.fill(c.alpha ? QColor(200, 40, 40, 128) : QColor(40, 120, 200));
        const QString path = dir.filePath(QString::fromLatin1(c.file));
        ASSERT_TRUE(stored.save(path));
        // Created anew for each file, so the decode count starts at zero and the expected 1
        // belongs to this file alone.
        ElementPictures pictures(dir.filePath("cache"));
        for (int i = 0; i < 3; ++i) {
            const ElementPictures::Picture picture = pictures.picture(path);
            ASSERT_EQ(picture.state, ElementPictures::State::ready);
            EXPECT_EQ(picture.image.size(), c.kept);
            // Pictures with alpha are expected premultiplied and opaque ones as plain RGB32, so
            // the format depends on whether the stored file has transparency.
            EXPECT_EQ(picture.image.format(), c.alpha ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
        }
        EXPECT_EQ(pictures.decodeCount(), 1);
    }
}

TEST_F(PictureRenderersTest, AWebPictureIsReadFromTheFileItWasFetchedInto)
{
    const QString cache = dir.filePath("cache");
    // QImage::save() does not create directories, so the cache has to exist before the picture is
    // put there.
    QDir().mkpath(cache);
    const QString url = QStringLiteral("https://pictures.invalid/a/b/logo.png?size=2");
    // Puts the file where a finished fetch is expected to leave it, under the base name made from
    // the address. The lookup can then answer ready at once, and the .invalid host, which never
    // resolves, is not needed.
    halves(QSize(20, 20)).save(QDir(cache).filePath(ImageFetch::cacheBaseName(url) + ".png"));
    ElementPictures pictures(cache);
    const ElementPictures::Picture picture = pictures.picture(url);
    EXPECT_EQ(picture.state, ElementPictures::State::ready);
    EXPECT_EQ(picture.image.size(), QSize(20, 20));
    // Another address with the same last segment is not that file.
    EXPECT_EQ(pictures.picture(QStringLiteral("https://other.invalid/logo.png")).state, ElementPictures::State::pending);
}

TEST(SpreadsheetBoardElement, DrawsNothing)
{
    const auto element = BoardCapture::element(R"({"x":1,"y":1,"width":20,"height":10,"rotation":0})", RibbonType::excel);
    // The element can come back null, and this has to be checked before frameOf() is given it. The
    // test is then reported as skipped, not as passed.
    if (!element)
        GTEST_SKIP() << "no spreadsheet element view";
    const QImage image = BoardCapture::frameOf(element);
    // Looks at every third pixel in both directions, which is enough to notice any drawing at
    // least 3 dots wide and high.
    for (int y = 0; y < image.height(); y += 3)
        for (int x = 0; x < image.width(); x += 3)
            ASSERT_EQ(image.pixel(x, y), qRgb(255, 255, 255));
}
