/*
 * Checks how a picture file becomes a copy in a label's folder and how large its frame on the
 * board is. The copy tests write source files into a temporary directory, pass them to
 * copyIntoLabelFolder, then read back the result's path, pixel size and stored pixels. The kept
 * name depends on the content rather than the source name, and a source that is no picture gives a
 * result that is not ok. The frame test needs no files: it feeds sizes and crop ratios to the
 * frame functions and compares the numbers.
 */
#include "pages/edit/editor_board/editor_board_image.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Every picture gets the name image.png, so callers must pass different folders to have several
// sources at once; a second call with the same folder overwrites the first file.
QString writePng(const QString& folder, QColor color, QSize size = QSize(30, 20))
{
    QDir().mkpath(folder);
    QImage image(size, QImage::Format_ARGB32);
    image.fill(color);
    const QString path = folder + QStringLiteral("/image.png");
    image.save(path, "PNG");
    return path;
}

TEST(EditorBoardImageTest, TwoDifferentPicturesOfOneNameNeverReplaceEachOther)
{
    QTemporaryDir dir;
    const QString labelFolder = dir.filePath(QStringLiteral("label"));
    const EditorBoardImage::CopyResult red = EditorBoardImage::copyIntoLabelFolder(writePng(dir.filePath("a"), Qt::red), labelFolder);
    const EditorBoardImage::CopyResult blue = EditorBoardImage::copyIntoLabelFolder(writePng(dir.filePath("b"), Qt::blue), labelFolder);
    ASSERT_TRUE(red.ok());
    ASSERT_TRUE(blue.ok());
    EXPECT_NE(red.path, blue.path);
    EXPECT_TRUE(red.path.endsWith(QStringLiteral(".png")));
    EXPECT_EQ(red.pixelSize, QSizeF(30, 20));
    // Read only after both copies were made, so a blue copy written over the red one would show
    // here.
    EXPECT_EQ(QImage(red.path).pixelColor(0, 0), QColor(Qt::red));
    EXPECT_EQ(QImage(blue.path).pixelColor(0, 0), QColor(Qt::blue));
    // The same picture again is the same copy.
    const EditorBoardImage::CopyResult again = EditorBoardImage::copyIntoLabelFolder(writePng(dir.filePath("c"), Qt::red), labelFolder);
    EXPECT_EQ(again.path, red.path);
    // Three sources went in, but the repeated red one added no file.
    EXPECT_EQ(QDir(labelFolder).entryList(QDir::Files).size(), 2);
}

TEST(EditorBoardImageTest, NamedExtensionFollowsTheContentAndNonPicturesAreRefused)
{
    QTemporaryDir dir;
    // A JPEG named .png keeps a .jpg copy.
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::green);
    const QString misnamed = dir.filePath(QStringLiteral("photo.png"));
    // The explicit format decides the bytes, so the file holds JPEG data although its name ends in
    // .png.
    image.save(misnamed, "JPEG");
    const EditorBoardImage::CopyResult jpeg = EditorBoardImage::copyIntoLabelFolder(misnamed, dir.filePath("label"));
    ASSERT_TRUE(jpeg.ok());
    EXPECT_TRUE(jpeg.path.endsWith(QStringLiteral(".jpg")));

    const QString fake = dir.filePath(QStringLiteral("fake.png"));
    QFile file(fake);
    file.open(QIODevice::WriteOnly);
    file.write("this is text, not a picture");
    file.close();
    const EditorBoardImage::CopyResult refused = EditorBoardImage::copyIntoLabelFolder(fake, dir.filePath("label2"));
    EXPECT_FALSE(refused.ok());
    // A refused source may leave the folder absent or empty; only a file left inside it fails.
    EXPECT_FALSE(QDir(dir.filePath("label2")).exists() && !QDir(dir.filePath("label2")).isEmpty());
    EXPECT_FALSE(EditorBoardImage::copyIntoLabelFolder(dir.filePath("missing.png"), dir.filePath("label3")).ok());
}

TEST(EditorBoardImageTest, AnSvgIsKeptAsThePictureItDrawsWhateverItsName)
{
    QTemporaryDir dir;
    const QByteArray svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="20">)"
                           R"(<rect width="40" height="20" fill="#ff0000"/></svg>)";
    for (const char* name : {"shape.svg", "shape.png"}) {
        SCOPED_TRACE(name);
        const QString path = dir.filePath(QLatin1String(name));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(svg);
        file.close();
        const EditorBoardImage::CopyResult kept = EditorBoardImage::copyIntoLabelFolder(path, dir.filePath("label"));
        ASSERT_TRUE(kept.ok()) << kept.error.toStdString();
        EXPECT_TRUE(kept.path.endsWith(QStringLiteral(".png")));
        EXPECT_EQ(kept.pixelSize, QSizeF(40, 20));
        const QImage stored(kept.path, "PNG");
        ASSERT_FALSE(stored.isNull());
        // (20, 10) is the middle of the 40 × 20 drawing, well inside the red rectangle.
        EXPECT_EQ(stored.pixelColor(20, 10), QColor(Qt::red));
    }
}

TEST(EditorBoardImageTest, FramesFollowThePictureAndTheCrop)
{
    const QSizeF web = EditorBoardImage::defaultFrame(QSizeF(300, 200));
    EXPECT_NEAR(web.width(), 141.3, 1e-9);
    EXPECT_NEAR(web.height(), 94.2, 1e-9);
    const QSizeF mm = EditorBoardImage::toMillimetres(web);
    // About 7.99 units make a millimetre: a plain division by 8 would give 17.66, outside the
    // tolerance.
    EXPECT_NEAR(mm.width(), 17.68, 0.005);
    EXPECT_NEAR(mm.height(), 11.79, 0.005);

    const QSizeF picture(300, 200);
    // A ratio of 2 keeps the width, 141.3, and halves it for the height; 0.5 keeps the height,
    // 94.2, and halves it for the width. A ratio that is not a number leaves the width uncropped.
    EXPECT_NEAR(EditorBoardImage::croppedFrame(picture, 2).height(), 141.3 / 2, 1e-9);
    EXPECT_NEAR(EditorBoardImage::croppedFrame(picture, 0.5).width(), 47.1, 1e-9);
    EXPECT_NEAR(EditorBoardImage::croppedFrame(picture, std::nan("")).width(), 141.3, 1e-9);
    // 1200 × 600 is reduced to 1000 × 500; 30 × 20 is enlarged to 60 × 40.
    const QSizeF wide = EditorBoardImage::croppedFrame(QSizeF(1200, EditorBoardImage::kDefaultHeight), 2);
    EXPECT_NEAR(wide.width(), 1000, 1e-6);
    EXPECT_NEAR(wide.height(), 500, 1e-6);
    const QSizeF small = EditorBoardImage::croppedFrame(QSizeF(30, EditorBoardImage::kDefaultHeight), 1.5);
    EXPECT_NEAR(small.width(), 60, 1e-6);
    EXPECT_NEAR(small.height(), 40, 1e-6);
}

} // namespace
