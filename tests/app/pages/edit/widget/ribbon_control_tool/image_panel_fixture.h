/*
 * Gives image panel tests a page with one selected-size picture to work on, backed by real PNG
 * files in a temporary folder. The constructor sets the overlay service, creates the label and
 * picked folders, writes a 400 by 400 picture and adds it as an element, whose view it keeps.
 * Helpers write further pictures, read files back and give the element's current frame and source.
 */
#pragma once
// The editor page of the fixture label with an image element added and selected, the overlay
// service over the page, and a label folder and a folder of picked files in a temporary folder.
#include "app/pages/edit/editor_board_tool_widget/editor_page_fixture.h"
#include "pages/edit/widget/ribbon/edit_image_ribbon_widget.h"
#include "widget/overlay/overlay_service.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QRandomGenerator>
#include <QTemporaryDir>

class ImagePanelFixture : public EditorPageFixture {
protected:
    ImagePanelFixture()
    {
        overlay = new OverlayService(page.get());
        setOverlayService(overlay);
        // The folders must exist before the first picture is written, because saving an image does
        // not create them.
        QDir().mkpath(labelFolder());
        QDir().mkpath(pickedFolder());
        const QString start = writePicture(QDir(labelFolder()).filePath(QStringLiteral("start.png")), {400, 400});
        model->allRibbonProvider->addNewRibbon({makeBaseImageModel(start, 10, 10)});
        clock.advance(200);
        image = std::dynamic_pointer_cast<EditImageRibbonWidget>(views().back());
    }
    // The service is unset before it is deleted, so the global pointer never dangles. Deferred
    // deletions are then run while the page and the temporary folder still exist; both go after
    // this body.
    ~ImagePanelFixture() override
    {
        setOverlayService(nullptr);
        delete overlay;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QString labelFolder() const { return dir.filePath(QStringLiteral("label")); }
    QString pickedFolder() const { return dir.filePath(QStringLiteral("picked")); }
    static QString writePicture(const QString& path, const QSize& size, QColor color = Qt::darkCyan)
    {
        QImage picture(size, QImage::Format_RGB32);
        picture.fill(color);
        picture.save(path, "png");
        return path;
    }
    // Noise does not compress: its PNG is several MiB.
    static QString writeNoise(const QString& path, const QSize& size)
    {
        QImage picture(size, QImage::Format_RGB32);
        // The fixed seed gives the same pixels on each run. The mask below sets the unused top
        // byte of each pixel.
        QRandomGenerator random(11);
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x)
                picture.setPixel(x, y, random.generate() | 0xFF000000);
        picture.save(path, "png");
        return path;
    }
    static QByteArray bytesOf(const QString& path)
    {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }
    EditRibbonLocationModel frame() const { return image->localtionViewModel()->getLastState(); }
    QString imageSrc() const { return image->imageViewModel()->lastState().imageSrc; }
    // Sets the size on the view model directly, without going through the panel.
    void setFrameSize(const QSizeF& size) { image->localtionViewModel()->updateSize(size); }

    QTemporaryDir dir;
    OverlayService* overlay = nullptr;
    std::shared_ptr<EditImageRibbonWidget> image;
};
