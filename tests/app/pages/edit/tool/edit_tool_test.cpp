/*
 * Exercises picking a picture through EditTool::selectImage and the file chooser behind
 * imageFilePicker. Most tests pass a picker lambda in place of the dialog, then look at the
 * returned record, the copied file and the number of toasts on the overlay service. The last one
 * opens the real chooser and lets an event filter read its file types and cancel it.
 */
#include "pages/edit/tool/edit_tool.h"

#include "l10n/localize.h"
#include "pages/edit/tool/image_file_picker.h"

#include "support/fake_clock.h"
#include "support/test_images.h"
#include "widget/overlay/overlay_service.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

class EditToolTest : public ::testing::Test {
protected:
    EditToolTest()
    {
        window.resize(800, 600);
        service = new OverlayService(&window);
        setOverlayService(service);
        window.show();
    }
    // The overlay service is set globally, so it is taken back before the window and the other
    // members are destroyed.
    ~EditToolTest() override { setOverlayService(nullptr); }

    QString writeFile(const QString& name, const QByteArray& bytes)
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        // The QFile closes itself on return, so the bytes are written out before the caller uses
        // the path.
        return path;
    }
    // A picker that answers at once with the given path and opens no dialog.
    static ImageTool::FilePicker pick(const QString& path)
    {
        return [path]() -> std::optional<ImageTool::PickedFile> { return ImageTool::PickedFile{path, QFileInfo(path).fileName()}; };
    }

    FakeClock clock;
    QWidget window;
    OverlayService* service = nullptr;
    QTemporaryDir dir;
    EditTool tool;
};

TEST_F(EditToolTest, CancelledPickGivesACancelledRecordAndNoToast)
{
    const EditTool::SelectResult result = tool.selectImage([] { return std::optional<ImageTool::PickedFile>{}; });
    ASSERT_TRUE(result.image.has_value());
    // Cancelling still gives an image record, marked as cancelled. A file that is no picture gives
    // no record at all, so callers can tell the two apart.
    EXPECT_TRUE(result.image->isCancelled);
    EXPECT_DOUBLE_EQ(result.image->width, 0);
    EXPECT_TRUE(result.image->path.isEmpty());
    EXPECT_EQ(service->toastCount(), 0);
}

TEST_F(EditToolTest, FileThatIsNoPictureGivesTheToastAndNothing)
{
    const QString path = writeFile(QStringLiteral("fake.png"), QByteArray("not a picture at all"));
    const EditTool::SelectResult result = tool.selectImage(pick(path));
    // ok() is true even though no image came back, so a caller must test image as well.
    EXPECT_TRUE(result.ok());
    EXPECT_FALSE(result.image.has_value());
    EXPECT_EQ(service->toastCount(), 1);
    EXPECT_FALSE(tool.isBusy());
}

TEST_F(EditToolTest, CopyTakesTheNextFreeNameAndLeavesTheExistingFile)
{
    QTemporaryDir save;
    const QByteArray old = pngBytes(QSize(6, 4), Qt::red);
    QFile existing(save.filePath(QStringLiteral("logo.png")));
    existing.open(QIODevice::WriteOnly);
    existing.write(old);
    existing.close();

    // Same size as the existing picture but another colour, so only the bytes show whether the
    // right file was copied.
    const QByteArray picked = pngBytes(QSize(6, 4), Qt::blue);
    const QString path = writeFile(QStringLiteral("logo.png"), picked);
    const EditTool::SelectResult result = tool.selectImage(pick(path), save.path());
    ASSERT_TRUE(result.ok());
    ASSERT_TRUE(result.image.has_value());
    // logo.png is taken in the target folder, so the copy becomes logo(1).png.
    EXPECT_EQ(result.image->path, save.filePath(QStringLiteral("logo(1).png")));
    EXPECT_DOUBLE_EQ(result.image->width, 6);
    EXPECT_DOUBLE_EQ(result.image->height, 4);
    QFile copy(result.image->path);
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), picked);
    existing.open(QIODevice::ReadOnly);
    EXPECT_EQ(existing.readAll(), old);
}

TEST_F(EditToolTest, SecondPickWhileOneIsOpenGivesNothing)
{
    const QString path = writeFile(QStringLiteral("a.png"), pngBytes(QSize(6, 4), Qt::green));
    EditTool::SelectResult inner;
    // The picker calls selectImage again while the outer call is still waiting for it. The inner
    // call must come back empty without disturbing the outer one, and the busy state must be gone
    // at the end.
    const EditTool::SelectResult outer = tool.selectImage([&]() -> std::optional<ImageTool::PickedFile> {
        // The dialog's own event loop lets a second click through.
        inner = tool.selectImage(pick(path));
        return ImageTool::PickedFile{path, QStringLiteral("a.png")};
    });
    EXPECT_FALSE(inner.image.has_value());
    ASSERT_TRUE(outer.image.has_value());
    EXPECT_FALSE(tool.isBusy());
}

} // namespace

namespace {

// Notes the file types of each file chooser that opens, and cancels it as the user would.
class ChooserWatch : public QObject {
public:
    // A filter on the application sees the events of every object in its thread, so the chooser is
    // found without a pointer to it. The destructor removes it, leaving one watch per language.
    ChooserWatch() { qApp->installEventFilter(this); }
    ~ChooserWatch() override { qApp->removeEventFilter(this); }
    QStringList filters;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* chooser = qobject_cast<QFileDialog*>(watched);
        if (chooser && event->type() == QEvent::Show) {
            filters = chooser->nameFilters();
            // Show arrives while the dialog is still opening, so the reject is queued and runs
            // later from the event loop.
            QMetaObject::invokeMethod(chooser, &QDialog::reject, Qt::QueuedConnection);
        }
        // False lets every event go on to its receiver.
        return false;
    }
};

} // namespace

// The picture chooser names its file type in the interface's language.
TEST_F(EditToolTest, ThePictureChooserNamesItsFileTypeInTheUsersLanguage)
{
    // Makes Qt use its own dialog widget, which the watch can see and reject. A platform dialog
    // would wait for a user.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    // English comes last, so the interface is left in English when the loop ends.
    for (const char* language : {"de", "ar", "en"}) {
        SCOPED_TRACE(language);
        Localize::load(LocaleId(QString::fromLatin1(language)));
        ChooserWatch watch;
        EXPECT_FALSE(imageFilePicker(&window)().has_value());
        EXPECT_EQ(watch.filters, QStringList{keyLookup(QStringLiteral("imageFiles")) + QStringLiteral(" (*.jpg *.png *.jpeg)")});
        // The check above takes its text from the same lookup as the expected value, so it would
        // pass even if all languages gave English. This one requires "Images" for English and
        // something else for German and Arabic.
        EXPECT_EQ(watch.filters.value(0).startsWith(QLatin1String("Images")), QByteArray(language) == "en");
    }
}
