/*
 * Builds the property panel of an image element and runs the actions behind its controls. The
 * picture actions share one way of sizing: take the frame as it is now, convert it to the unturned
 * box, derive one side from the picture's proportions there, and turn the result back. Replacing
 * and cropping first get a copy of the picture into the label's folder, then update the frame,
 * then the picture path, and record last, so a single undo step covers both changes. A failure on
 * the way leaves the element as it was. Work that outlives a nested event loop or a callback runs
 * on copies of the shared pointers, not on members.
 */
#include "pages/edit/widget/ribbon_control_tool/edit_tool_image_widget.h"

#include "common/extension/size_ex.h"
#include "common/log/llog.h"
#include "manager/screen/layout_constants.h"
#include "manager/screen/screen_manage.h"
#include "pages/edit/dialog/crop/crop_image_dialog.h"
#include "pages/edit/provider/edit_all_ribbon.h"
#include "pages/edit/provider/edit_template_tool.h"
#include "pages/edit/provider/edit_template_view_model.h"
#include "pages/edit/provider/ribbon/image/image_fetch.h"
#include "pages/edit/widget/ribbon/edit_image_ribbon_widget.h"
#include "pages/edit/widget/ribbon_control_tool/segment_switch.h"
#include "pages/edit/widget/ribbon_control_tool/tool_public.h"
#include "tool/file/file_tool_ex.h"
#include "tool/file/whole_file.h"
#include "widget/overlay/app_overlay.h"
#include "widget/views/label_widget.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QPointer>
#include <QTemporaryDir>
#include <QVBoxLayout>

namespace {

const QString kFailedKey = QStringLiteral("TheOperationFailed,pleaseTryAgain");

// One prefix covers both http and https; any other source is handled as a local path.
bool isWebAddress(const QString& src)
{
    return src.startsWith(QLatin1String("http"));
}

// The file name the bytes are kept under: the picked name, with the extension of the format
// the bytes are in when compression changed it (a PNG name never holds JPEG or WebP bytes).
QString keptName(const QString& pickedName, const QByteArray& bytes, bool compressed)
{
    // Unchanged bytes still match the name they were picked under, so there is nothing to detect.
    if (!compressed)
        return pickedName;
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    // The reader gets a bare buffer with no file name, so the format comes from the bytes
    // themselves and the picked extension cannot mislead it.
    const QByteArray format = QImageReader(&buffer).format();
    // Qt reports "jpeg" while the usual extension is "jpg", hence the one special case.
    const QString extension = format == "jpeg" ? QStringLiteral("jpg") : QString::fromLatin1(format);
    const QFileInfo info(pickedName);
    // Only the part after the last dot is exchanged: "shop.logo.png" holding JPEG bytes becomes
    // "shop.logo.jpg". When Qt does not recognise the format, the picked name stays.
    return extension.isEmpty() ? pickedName : info.completeBaseName() + QLatin1Char('.') + extension;
}

// The picture is drawn upright in the frame's unturned box and turned with the frame: the sizes
// that follow the picture are of that box, whose sides are exchanged while the element lies on
// its side. Exchanging them again gives the frame.
QSizeF unturned(const QSizeF& size, double rotation)
{
    // The first two entries are the sides after turning. At a quarter turn 100 x 200 becomes 200 x
    // 100, and a second call gives 100 x 200 again, which is why one helper serves both
    // directions.
    const QList<double> sides = EditTemplateTool::getRotationSize(size, rotation);
    return QSizeF(sides.at(0), sides.at(1));
}

// Writes the bytes into `folder` under `name`, or name(1), name(2)… when taken.
FileToolEX::CopyResult writeUnderFreeName(const QByteArray& bytes, const QString& name, const QString& folder)
{
    // mkpath also succeeds when the folder already exists, so only an empty path or a folder that
    // cannot be created stops here.
    if (folder.isEmpty() || !QDir().mkpath(folder))
        return {{}, QStringLiteral("No label folder")};
    // The staging folder is removed with everything in it when this object goes out of scope, on
    // the error returns as well.
    QTemporaryDir staging;
    if (!staging.isValid())
        return {{}, QStringLiteral("No temporary folder")};
    // The copy below is given only a source path and a target folder, so the staged file must
    // already carry the wanted name. Taking fileName() keeps it directly inside the staging
    // folder.
    const QString staged = staging.filePath(QFileInfo(name).fileName());
    if (const std::optional<WholeFile::WriteError> error = WholeFile::write(staged, bytes))
        return {{}, error->text()};
    return FileToolEX::copyFile(staged, folder);
}

} // namespace

EditToolImageWidget::EditToolImageWidget(std::shared_ptr<EditImageRibbonWidget> view,
                                         std::shared_ptr<EditTemplateViewModel> document, std::shared_ptr<EditAllRibbon> list,
                                         ImagePanelServices services, QWidget* parent)
    : QScrollArea(parent)
    , m_view(std::move(view))
    , m_document(std::move(document))
    , m_list(std::move(list))
    , m_services(std::move(services))
{
    // Must be settled before a button can be pressed: the actions read the label folder, the file
    // picker and the cache folder from m_services.
    m_services = withProgramServices(std::move(m_services), this, m_document);

    setUpToolPanel(this);

    auto* content = new QWidget;
    auto* column = toolColumn(content);
    column->addWidget(labelWidget(QStringLiteral("eidtor_ribbonImage"), {.bottomPadding = 0, .fontSize = uiRatio(17), .topPadding = 0}));
    column->addWidget(labelWidget(QStringLiteral("editor_scalingMode")));
    RibbonLocaltionViewModel* frame = m_view->localtionViewModel();
    // Value 1 stands for free resizing and 0 for proportional; the watch at the end of the
    // constructor uses the same mapping.
    m_scaling = new SegmentSwitch({{.value = 0, .text = QStringLiteral("editor_ProportionalScaling")}, {.value = 1, .text = QStringLiteral("editor_FreeScaling")}},
                                  frame->getLastState().isFreeDarg ? 1 : 0, [this](int value) { chooseScaling(value == 1); },
                                  content);
    column->addWidget(m_scaling);
    column->addWidget(labelWidget(QStringLiteral("eidtor_ribbonImage")));
    // Layout spacing takes whole pixels, so the scaled gap is rounded once and reused between the
    // buttons.
    const int gap = int(std::round(uiRatio(16)));
    column->addWidget(toolBtn([this] { replaceImage(); }, QStringLiteral("editor_changeImage"), content));
    column->addSpacing(gap);
    column->addWidget(toolBtn([this] { restoreRatio(); }, QStringLiteral("editor_resetScale"), content));
    column->addSpacing(gap);
    column->addWidget(toolBtn([this] { cropImage(); }, QStringLiteral("crop"), content));
    column->addStretch(1);
    setWidget(toolWidget(content, m_view->ribbonUUID));

    // Keeps the switch in step when the mode changes by some other way than this panel. Set up
    // last because the callback uses m_scaling.
    m_frameWatch = frame->watch([this](const EditRibbonLocationModel& f) { m_scaling->setValue(f.isFreeDarg ? 1 : 0); });
}

// Changes the resizing mode alone; the frame keeps its present size.
void EditToolImageWidget::chooseScaling(bool isFreeDarg)
{
    RibbonLocaltionViewModel* frame = m_view->localtionViewModel();
    // The segment already chosen is no change and no step.
    if (frame->getLastState().isFreeDarg == isFreeDarg)
        return;
    frame->updateFreeDarg(isFreeDarg);
    m_list->record();
}

// Runs in stages: pick, compress, copy into the label's folder, then change the element. The
// element is first touched after the last stage that can fail, so an early exit needs nothing
// rolled back.
void EditToolImageWidget::replaceImage()
{
    // The picker runs its own event loop: a second press meanwhile opens nothing, and the panel
    // may be gone when it returns, so what follows holds the element, not the panel.
    if (m_picking)
        return;
    std::shared_ptr<EditImageRibbonWidget> view = m_view;
    std::shared_ptr<EditAllRibbon> list = m_list;
    const std::function<QString()> labelFolder = m_services.labelFolder;
    const ImageTool::FilePicker pick = m_services.pick;
    // Turns null if the panel is destroyed while the picker is open, which makes the check after
    // the picker possible.
    QPointer<EditToolImageWidget> self = this;
    m_picking = true;
    const ImageToolData picked = ImageTool::openImageGetData(pick);
    // Cleared before the cancel check, so that a cancelled pick also lets the button work again.
    if (self)
        self->m_picking = false;
    // Leaves before the loading dialog is shown; every exit after that has to dismiss it.
    if (picked.isCancelled)
        return;

    showLodingLocalize();
    // Only the bytes are compressed; the picked file is never written.
    const ImageTool::CompressResult compressed = ImageTool::compressImage(picked);
    const ImageToolData& data = compressed.data;
    // The positive width also guards the division that computes the new height further down.
    const bool usable = compressed.ok() && data.bytes && !data.bytes->isEmpty() && data.width > 0 && data.height > 0;
    FileToolEX::CopyResult kept;
    if (usable) {
        const bool changed = picked.bytes != data.bytes;
        kept = writeUnderFreeName(*data.bytes, keptName(QFileInfo(picked.path).fileName(), *data.bytes, changed), labelFolder());
    }
    // kept is filled only for a usable picture, so the message is taken from whichever stage
    // actually failed.
    if (!usable || !kept.ok()) {
        llog().w(QStringLiteral("Picture not replaced: ") + (usable ? kept.error : compressed.error));
        dismissDialog();
        showToastLocalize(kFailedKey);
        return;
    }
    RibbonLocaltionViewModel* frame = view->localtionViewModel();
    const EditRibbonLocationModel now = frame->getLastState();
    // The width of the unturned box is kept and the height follows the new picture. A 200 x 100
    // frame given an 800 x 600 picture becomes 200 x 150. Lying on its side, the same frame is 100
    // x 200 and ends as 150 x 200.
    const double width = unturned(QSizeF(now.width, now.height), now.rotation).width();
    frame->updateSize(unturned(QSizeF(width, width * data.height / data.width), now.rotation));
    view->imageViewModel()->updateImgSrc(kept.path);
    list->record();
    dismissDialog();
}

// Keeps the unturned width and recomputes the height from the picture's pixel size. For a 300 x
// 300 frame and a 400 x 200 picture the size before the limit check is 300 x 150.
void EditToolImageWidget::restoreRatio()
{
    const QString src = m_view->imageViewModel()->lastState().imageSrc;
    // A web picture is measured from the copy already fetched, if any.
    const QString file = isWebAddress(src) ? ImageFetch::cachedPath(src, m_services.cacheFolder) : src;
    const QSize picture = file.isEmpty() ? QSize(0, 0) : ImageTool::getImageSize(file).size;
    // A picture that is not in the cache or cannot be measured ends here with no change and no
    // undo step; it also keeps zero out of the division below.
    if (picture.width() <= 0 || picture.height() <= 0)
        return;
    RibbonLocaltionViewModel* frame = m_view->localtionViewModel();
    const EditRibbonLocationModel now = frame->getLastState();
    const double width = unturned(QSizeF(now.width, now.height), now.rotation).width();
    // The limits are applied to the unturned size, so they have to come before the sides are
    // exchanged back.
    const QSizeF size = SizeEX::checkOutofValue(QSizeF(width, width * picture.height() / picture.width()), 0,
                                                kGestureWidgetMinWidth(), false);
    frame->updateSize(unturned(size, now.rotation));
    m_list->record();
}

// Works in two waits: fetching the picture, then the crop dialog. Each callback carries by value
// what it needs.
void EditToolImageWidget::cropImage()
{
    // Everything below holds the element, not the panel, which may be gone by the time it runs.
    std::shared_ptr<EditImageRibbonWidget> view = m_view;
    std::shared_ptr<EditTemplateViewModel> document = m_document;
    std::shared_ptr<EditAllRibbon> list = m_list;
    std::function<QString()> labelFolder = m_services.labelFolder;
    showLodingLocalize();
    ImageFetch::downImage(view->imageViewModel()->lastState().imageSrc, m_services.cacheFolder,
                          [view, document, list, labelFolder](const ImageFetch::Fetched& fetched) {
        // Comes first so that the loading dialog is gone on both outcomes, before a toast or the
        // crop dialog appears.
        dismissDialog();
        if (!fetched.ok()) {
            llog().w(QStringLiteral("Picture not fetched for cropping: ") + fetched.error);
            showToastLocalize(kFailedKey);
            return;
        }
        const QSizeF printable = document->getEffectivePrintingRect().size();
        // The label's folder and the frame are read once the fetch has finished, not when the
        // button was pressed, and the crop result is applied to these values.
        const QString folder = labelFolder();
        const EditRibbonLocationModel before = view->localtionViewModel()->getLastState();
        cropImageDialog(false, fetched.path, {},
                        [view, list, folder, before](const QString& path, double aspect) {
                            closeCropImageDialog();
                            QSizeF size = unturned(QSizeF(before.width, before.height), before.rotation);
                            // aspect is width divided by height. The longer side of the cut keeps
                            // its frame side and the other shrinks or grows to fit: an unturned
                            // 200 x 100 box becomes 200 x 50 for aspect 4 and 50 x 100 for aspect
                            // 0.5.
                            if (aspect > 1)
                                size.setHeight(size.width() / aspect);
                            else if (aspect < 1)
                                size.setWidth(size.height() * aspect);
                            size = unturned(size, before.rotation);
                            // A cut already written into the label's folder is kept where it is.
                            const FileToolEX::CopyResult kept =
                                folder.isEmpty() ? FileToolEX::CopyResult{{}, QStringLiteral("No label folder")}
                                : QFileInfo(path).absolutePath() == QFileInfo(folder).absoluteFilePath()
                                    ? FileToolEX::CopyResult{path, {}}
                                    : FileToolEX::copyFile(path, folder);
                            // The dialog is already closed here, but neither the frame nor the
                            // picture has been changed yet.
                            if (!kept.ok()) {
                                llog().w(QStringLiteral("Cropped picture not kept: ") + kept.error);
                                showToastLocalize(kFailedKey);
                                return;
                            }
                            view->localtionViewModel()->updateSize(size);
                            view->imageViewModel()->updateImgSrc(kept.path);
                            list->record();
                        },
                        {.effectiveSize = printable});
    });
}

QWidget* editImageToolWidget(const std::shared_ptr<EditRibbonBaseWidget>& view,
                             const std::shared_ptr<EditTemplateViewModel>& document, const std::shared_ptr<EditAllRibbon>& list,
                             ImagePanelServices services, QWidget* parent)
{
    auto image = std::dynamic_pointer_cast<EditImageRibbonWidget>(view);
    // The actions use the view model, the document and the list without testing them, so a missing
    // one gives the empty box too.
    if (!image || !image->imageViewModel() || !document || !list)
        return new QWidget(parent);
    return new EditToolImageWidget(std::move(image), document, list, std::move(services), parent);
}
