/*
 * Checks mirroring of selected elements. A picture is flipped into a new file in the cache folder
 * and the element is pointed at it, while clip art just toggles a flag; a whole call makes one
 * undo step. The work ends through a callback, so the fixture runs the event loop until that
 * arrives and then advances the clock to let the step be recorded. Undo brings back the old path
 * and flag but leaves the flipped file in place.
 */
#include "pages/edit/provider/edit_all_ribbon.h"

#include "label_fixture.h"
#include "pages/edit/provider/image_mirror.h"
#include "pages/edit/provider/ribbon/ribbon_view_models.h"
#include "support/fake_clock.h"
#include "tool/file/file_tool.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A 2 × 1 picture, red on the left and blue on the right.
QImage twoPixels()
{
    QImage picture(2, 1, QImage::Format_RGB32);
    picture.setPixel(0, 0, qRgb(255, 0, 0));
    picture.setPixel(1, 0, qRgb(0, 0, 255));
    return picture;
}

class EditAllRibbonMirrorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        // Set before the file tool is asked for its folders, so that caches and data land in the
        // temporary folder and not in the user's own.
        qputenv("XDG_CACHE_HOME", folder.filePath(QStringLiteral("cache")).toUtf8());
        qputenv("XDG_DATA_HOME", folder.filePath(QStringLiteral("data")).toUtf8());
        fileTool().configDirectory();
        RibbonViewModels::registerAll();
    }
    // The format argument, not the file name, decides the encoding, so a test can store JPEG data
    // under a .png name.
    QString write(const QString& name, const char* format)
    {
        const QString path = folder.filePath(name);
        EXPECT_TRUE(twoPixels().save(path, format));
        return path;
    }
    void mirror(Label& label, const QList<int>& tags)
    {
        // The callback writes to this local, so the function must not return before it has run.
        // The loop sleeps until events come and would wait on if the callback never did.
        bool done = false;
        label.list->mirrorRibbon(tags, [&done] { done = true; });
        while (!done)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        clock.advance(0);
    }
    QString imageSrc(Label& label, int tag)
    {
        // Reports an unknown tag as a test failure and returns an empty path instead of
        // dereferencing null.
        if (!label.list->getTapRibbon(tag)) {
            ADD_FAILURE() << "no element " << tag;
            return {};
        }
        return std::get<ImageRibbonModel>(label.list->getTapRibbon(tag)->ribbonViewModel->getLastState()).imageSrc;
    }
    bool resourceMirrored(Label& label, int tag)
    {
        return std::get<ResourceRibbonModel>(label.list->getTapRibbon(tag)->ribbonViewModel->getLastState()).isMirror;
    }

    FakeClock clock;
    QTemporaryDir folder;
};

TEST_F(EditAllRibbonMirrorTest, PicturesAreFlippedIntoTheCacheClipArtTogglesAndOneStepIsRecorded)
{
    const QString png = write(QStringLiteral("logo.png"), "PNG");
    const QString data = QStringLiteral(R"({"x":1,"y":1,"width":10,"height":5,"imageSrc":"%1","brightness":0,"contrast":0,"extraFlags":0,"imageMode":0})").arg(png);
    // Three kinds side by side: text (1), clip art (6) and a picture (7), under the tags 0, 1 and
    // 2.
    Label label({wrapperText(QStringLiteral(R"({"x":1,"y":1,"width":10,"height":5,"content":"A"})"), 1, 0),
                 wrapperText(QStringLiteral(R"({"x":1,"y":1,"width":10,"height":5,"imageSrc":"clip.png"})"), 6, 1),
                 wrapperText(data, 7, 2)});
    // The expected file name is worked out from the source path and this second, so it is read
    // before mirroring.
    const qint64 seconds = clock.nowMs() / 1000;
    // Tag 0 is a text element and 9 does not exist; neither may stop the other two.
    mirror(label, {0, 1, 2, 9});
    EXPECT_TRUE(resourceMirrored(label, 1));
    const QString mirrored = imageSrc(label, 2);
    EXPECT_EQ(QFileInfo(mirrored).fileName(), ImageMirror::mirrorFileName(png, seconds));
    EXPECT_EQ(QFileInfo(mirrored).absolutePath(), QFileInfo(fileTool().cacheDirectoryPath()).absoluteFilePath());
    QFile file(mirrored);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The leading bytes are the PNG signature: the copy is really stored in the source's format,
    // not just named so.
    EXPECT_TRUE(file.read(4).startsWith("\x89PNG"));
    const QImage flipped(mirrored);
    EXPECT_EQ(flipped.pixel(0, 0), qRgb(0, 0, 255));
    EXPECT_EQ(flipped.pixel(1, 0), qRgb(255, 0, 0));
    EXPECT_EQ(label.list->recordProvider->state().nodes.size(), 2);

    // Undone, the picture and the flag come back; the mirrored file stays.
    ASSERT_TRUE(label.list->undoRecord());
    clock.advance(50);
    EXPECT_EQ(imageSrc(label, 2), png);
    EXPECT_FALSE(resourceMirrored(label, 1));
    EXPECT_TRUE(QFileInfo::exists(mirrored));
}

TEST_F(EditAllRibbonMirrorTest, AJpegNamedPngStaysJpegAndAnUnreadablePictureIsKept)
{
    const QString jpeg = write(QStringLiteral("photo.png"), "JPEG");
    const QString broken = folder.filePath(QStringLiteral("broken.png"));
    QFile junk(broken);
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not a picture");
    junk.close();
    Label label({wrapperText(QStringLiteral(R"({"x":1,"y":1,"width":10,"height":5,"imageSrc":"%1","brightness":0,"contrast":0,"extraFlags":0,"imageMode":0})").arg(broken), 7, 0),
                 wrapperText(QStringLiteral(R"({"x":1,"y":1,"width":10,"height":5,"imageSrc":"%1","brightness":0,"contrast":0,"extraFlags":0,"imageMode":0})").arg(jpeg), 7, 1)});
    // The unreadable picture comes first, so its failure must not keep the second from being
    // flipped. It keeps its old path, and the call still records one step.
    mirror(label, {0, 1});
    EXPECT_EQ(imageSrc(label, 0), broken);
    const QString mirrored = imageSrc(label, 1);
    EXPECT_TRUE(mirrored.endsWith(QStringLiteral(".png")));
    QFile file(mirrored);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.read(3).startsWith("\xFF\xD8\xFF"));
    EXPECT_EQ(label.list->recordProvider->state().nodes.size(), 2);
}

TEST_F(EditAllRibbonMirrorTest, TwoPicturesOfOneNameInOneSecondKeepTheirOwnCopies)
{
    QDir(folder.path()).mkpath(QStringLiteral("a"));
    QDir(folder.path()).mkpath(QStringLiteral("b"));
    const QString a = write(QStringLiteral("a/logo.png"), "PNG");
    // A picture 3 pixels wide against 2 for the first, so the widths tell which source a copy came
    // from.
    QImage other(3, 1, QImage::Format_RGB32);
    other.fill(Qt::green);
    const QString b = folder.filePath(QStringLiteral("b/logo.png"));
    ASSERT_TRUE(other.save(b, "PNG"));
    const QString out = folder.filePath(QStringLiteral("out"));
    const auto first = ImageMirror::updateMirror(a, out, 1700000000);
    // Same file name, same folder and same second, differing just in the source path: the second
    // copy must not overwrite the first.
    const auto second = ImageMirror::updateMirror(b, out, 1700000000);
    ASSERT_TRUE(first && second);
    EXPECT_NE(*first, *second);
    EXPECT_EQ(QImage(*first).width(), 2);
    EXPECT_EQ(QImage(*second).width(), 3);
}

} // namespace
