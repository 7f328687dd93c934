/*
 * Checks which paths UploadablePicture::isAllowedIn accepts, using real files in a temporary tree.
 * The fixture creates the directories and the list of allowed folders, the test adds files and one
 * link, and a table pairs each path with its expected answer.
 */
#include "pages/share_template/provider/uploadable_picture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class UploadablePictureTest : public ::testing::Test {
protected:
    UploadablePictureTest()
    {
        // TemplateLocalEvil begins with the same characters as the allowed TemplateLocal, so a
        // bare string-prefix comparison would let its files through.
        for (const char* folder : {"data/TemplateLocal/label", "data/TemplateLocalEvil", "data/Database", "cache", "elsewhere"})
            QDir().mkpath(root.filePath(QString::fromLatin1(folder)));
        folders = {root.filePath(QStringLiteral("data/TemplateLocal")), root.filePath(QStringLiteral("cache"))};
    }
    // The parent folder must exist already, because QFile does not create it. The file is closed
    // when out goes out of scope.
    QString file(const QString& relative)
    {
        QFile out(root.filePath(relative));
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("x");
        return out.fileName();
    }

    QTemporaryDir root;
    QStringList folders;
};

TEST_F(UploadablePictureTest, OnlyExistingFilesInsideTheFolders)
{
    const QString inLabel = file(QStringLiteral("data/TemplateLocal/label/picture.png"));
    const QString inCache = file(QStringLiteral("cache/mirror.png"));
    const QString outside = file(QStringLiteral("elsewhere/private.png"));
    const QString sibling = file(QStringLiteral("data/TemplateLocalEvil/x.png"));
    const QString database = file(QStringLiteral("data/Database/token.box"));
    // The link itself lies in an allowed folder and its target does not, so the answer has to come
    // from the resolved path.
    const QString link = root.filePath(QStringLiteral("data/TemplateLocal/label/link.png"));
    ASSERT_TRUE(QFile::link(outside, link));

    struct Case {
        const char* name;
        QString path;
        bool allowed;
    };
    // The refused files really exist, apart from gone.png, so absence cannot explain those
    // refusals. The .. path climbs from label to TemplateLocal, data and the root, then enters
    // elsewhere.
    const Case cases[] = {
        {"a label's picture", inLabel, true},
        {"a picture in the cache", inCache, true},
        {"a file elsewhere", outside, false},
        {"a folder whose name only begins like an allowed one", sibling, false},
        {"the database beside the label folders", database, false},
        {"a way out through ..", root.filePath(QStringLiteral("data/TemplateLocal/label/../../../elsewhere/private.png")), false},
        {"a link inside pointing outside", link, false},
        {"a missing file inside", root.filePath(QStringLiteral("data/TemplateLocal/label/gone.png")), false},
        {"a folder inside", root.filePath(QStringLiteral("data/TemplateLocal/label")), false},
        {"the allowed folder itself", folders.front(), false},
        {"a relative path", QStringLiteral("data/TemplateLocal/label/picture.png"), false},
        {"nothing", QString(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(UploadablePicture::isAllowedIn(c.path, folders), c.allowed);
    }
}

} // namespace
