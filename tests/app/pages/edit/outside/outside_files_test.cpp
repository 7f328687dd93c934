// Files the user hands the program (a picture, a font, a spreadsheet) that are no regular file:
// each is refused at once with a reason, where reading it would wait for ever.
#include "pages/edit/editor_board/editor_board_image.h"
#include "pages/edit/provider/excel/excel_tool.h"
#include "pages/edit/provider/net/font_registration.h"
#include "tool/image/image_tool.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

#include <sys/stat.h>

TEST(OutsideFiles, AFifoOrADeviceHandedAsAPictureAFontOrASpreadsheetIsRefused)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString pipe = dir.filePath(QStringLiteral("handed"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString folder = dir.filePath(QStringLiteral("label"));
    QDir().mkpath(folder);

    // Each road answers whether it took the file.
    const struct {
        const char* what;
        std::function<bool(const QString& path)> take;
    } roads[] = {
        {"a picture for an image element",
         [&](const QString& path) {
             const EditorBoardImage::CopyResult copy = EditorBoardImage::copyIntoLabelFolder(path, folder);
             EXPECT_FALSE(copy.error.isEmpty());
             return copy.ok();
         }},
        {"a picture to compress", [](const QString& path) { return ImageTool::compressImageSize(path).has_value(); }},
        {"a downloaded font", [](const QString& path) { return registerFontFile(QStringLiteral("Handed"), path); }},
        {"a spreadsheet", [](const QString& path) { return !ExcelTool::openExcel(path).err; }},
        {"a spreadsheet's type", [](const QString& path) { return ExcelTool::isXLSXFileType(path).has_value(); }},
    };
    for (const QString& path : {pipe, QStringLiteral("/dev/zero")}) {
        for (const auto& road : roads) {
            SCOPED_TRACE(std::string(road.what) + " from " + path.toStdString());
            EXPECT_FALSE(road.take(path));
        }
    }
    EXPECT_TRUE(QDir(folder).isEmpty());
}
