/*
 * Covers the file work behind a label's folder: which fetched previews are stored, how a
 * whole-file write succeeds or fails, how the update time is spelled and how the preview's corners
 * are cut. WholeFile::write reports through an optional error, so an empty result means success,
 * while storeFetchedPreview answers true when it replaced the file. The tests share no state.
 */
#include "pages/edit/provider/save/label_folder_files.h"

#include "support/test_files.h"
#include "support/test_images.h"
#include "tool/file/whole_file.h"

#include <QDateTime>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(LabelFolderFiles, FetchedPreviewIsKeptOnlyWhenItIsAPictureAnsweredWith200)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("preview.png"));
    // The two pictures differ in size, so their bytes differ and reading the file back shows which
    // one is on disk.
    const QByteArray old = pngBytes(QSize(4, 4), Qt::red);
    const QByteArray fresh = pngBytes(QSize(8, 8), Qt::red);
    struct Case {
        int status;
        QByteArray body;
        bool replaced;
    };
    // Status and body must both be right. A real picture under 404 is refused, and so is a 200
    // whose body is HTML or empty.
    const Case cases[] = {
        {200, fresh, true},
        {404, fresh, false},
        {500, QByteArray("<html>error</html>"), false},
        {200, QByteArray("<html>not a picture</html>"), false},
        {200, QByteArray(), false},
        {0, QByteArray(), false},
    };
    for (const Case& c : cases) {
        // Puts the old preview back before each case, because the first case replaces it.
        ASSERT_FALSE(WholeFile::write(path, old).has_value());
        EXPECT_EQ(LabelFolderFiles::storeFetchedPreview(path, c.status, c.body), c.replaced) << c.status;
        EXPECT_EQ(readFile(path), c.replaced ? fresh : old) << c.status;
    }
}

TEST(LabelFolderFiles, AFailedWriteLeavesTheOldFileAndSaysWhy)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("template.json"));
    ASSERT_FALSE(WholeFile::write(path, "old").has_value());
    ASSERT_FALSE(WholeFile::write(path, "new").has_value());
    EXPECT_EQ(readFile(path), QByteArray("new"));

    // A folder where the file should be cannot be replaced.
    const QString blocked = dir.filePath(QStringLiteral("blocked"));
    ASSERT_TRUE(QDir().mkpath(blocked));
    const std::optional<WholeFile::WriteError> error = WholeFile::write(blocked, "x");
    ASSERT_TRUE(error.has_value());
    EXPECT_TRUE(error->text().contains(blocked));
    EXPECT_TRUE(QFileInfo(blocked).isDir());
    // No extra file, such as a half-written one, may remain listed beside the blocked folder.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("template.json")});
}

TEST(LabelFolderFiles, UpdateTimeHasMillisecondsAndNoZone)
{
    // Built in local time and expected in local time, so the result does not depend on the
    // machine's zone. The 40 milliseconds must be padded to 040, and the whole second below still
    // shows .000.
    const QDateTime local(QDate(2024, 3, 5), QTime(7, 8, 9, 40));
    EXPECT_EQ(LabelFolderFiles::updateTimeText(local.toMSecsSinceEpoch()), QStringLiteral("2024-03-05 07:08:09.040"));
    const QDateTime whole(QDate(2024, 12, 31), QTime(23, 59, 59));
    EXPECT_EQ(LabelFolderFiles::updateTimeText(whole.toMSecsSinceEpoch()), QStringLiteral("2024-12-31 23:59:59.000"));
}

TEST(LabelFolderFiles, ThePreviewLosesOnlyItsCorners)
{
    // The picture handed over as it is and as PNG bytes gives the same preview.
    QImage picture(400, 240, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    for (const std::optional<QByteArray>& bytes :
         {LabelFolderFiles::roundedPreview(picture, 6), LabelFolderFiles::roundedPreview(pngBytes(QSize(400, 240), Qt::red), 6)}) {
        ASSERT_TRUE(bytes.has_value());
        const QImage preview = QImage::fromData(*bytes).convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(preview.size(), QSize(400, 240));
        // With radius 6 the top left arc is centred on (6, 6). The nearest point of pixel (0, 0)
        // is (1, 1), about 7.1 away, so the pixel is fully clear. The farthest point of pixel (3,
        // 3) is about 4.2 away, so it stays solid.
        for (const QPoint corner : {QPoint(0, 0), QPoint(399, 0), QPoint(0, 239), QPoint(399, 239)})
            EXPECT_EQ(qAlpha(preview.pixel(corner)), 0) << corner.x() << "," << corner.y();
        // Just inside the arc, along the edges and in the middle the picture is whole.
        for (const QPoint inside : {QPoint(3, 3), QPoint(396, 236), QPoint(200, 0), QPoint(0, 120), QPoint(6, 0),
                                    QPoint(200, 120)})
            EXPECT_EQ(preview.pixel(inside), qRgba(255, 0, 0, 255)) << inside.x() << "," << inside.y();
    }
    // A null picture gives an empty optional instead of bytes.
    EXPECT_FALSE(LabelFolderFiles::roundedPreview(QImage(), 6).has_value());
}
