/*
 * Builds the crop dialog's picture area and tool bar, loads the picture and writes the chosen cut
 * to a new PNG. Loading runs at once or, when delayed, through a timer that may first swap in a
 * compressed temporary copy; either way it ends in publish(), and the tool actions do nothing
 * until then. Actions that change the cut go to the controller shared with the view and then ask
 * the view to repaint, because the controller itself notifies nobody. A successful crop hands path
 * and proportion to the callback and leaves the dialog open, while keeping the original closes it.
 */
#include "pages/edit/dialog/crop/crop_image_dialog.h"

#include "common/clock/timer.h"
#include "common/color/app_colors.h"
#include "common/log/llog.h"
#include "manager/screen/screen_manage.h"
#include "pages/edit/dialog/crop/crop_image_view.h"
#include "tool/file/file_tool_ex.h"
#include "tool/file/whole_file.h"
#include "tool/image/image_tool.h"
#include "widget/app_button.h"
#include "widget/fill_available_width.h"
#include "widget/dialog/public_dialog_widget.h"
#include "widget/drop_down_list.h"
#include "widget/filled_box.h"
#include "widget/kit_icons.h"
#include "widget/kit_text.h"
#include "widget/overlay/app_overlay.h"
#include "widget/overlay/overlay_service.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QTemporaryDir>
#include <QVBoxLayout>

namespace {

constexpr double kDialogWidth = 1200;
constexpr double kDialogHeight = 700;
constexpr double kTitleHeight = 50;
constexpr double kToolBarHeight = 80;
constexpr double kCellLineHeight = 48;
constexpr double kChoiceTextMax = 190;

int px(double design)
{
    return int(std::round(uiRatio(design)));
}

QByteArray readPicture(const QString& path)
{
    return FileToolEX::readRegularFile(path, ImageTool::kMaxFileBytes).bytes;
}

// An icon cell of the tool bar.
AppButton* iconCell(const QString& asset, const QString& tipKey, std::function<void()> onTap)
{
    auto* icon = new QLabel;
    icon->setAlignment(Qt::AlignCenter);
    icon->setPixmap(kit::assetPixmap(asset, QSizeF(uiRatio(30), uiRatio(30))));
    AppButtonArgs args;
    args.customChild = icon;
    args.bgColor = Qt::transparent;
    args.height = uiRatio(kToolBarHeight);
    args.tips = tipKey;
    args.onTap = std::move(onTap);
    auto* button = appButton(std::move(args));
    fillAvailableWidth(button);
    return button;
}

AppButton* textCell(const QString& key, QRgb color, std::function<void()> onTap)
{
    AppButtonArgs args;
    args.title = key;
    args.bgColor = Qt::transparent;
    args.height = uiRatio(kToolBarHeight);
    args.titleStyle = appTextStyle({.color = color, .fontSize = uiRatio(16)});
    args.onTap = std::move(onTap);
    auto* button = appButton(std::move(args));
    fillAvailableWidth(button);
    return button;
}

QWidget* cellLine()
{
    auto* line = new FilledBox(QColor::fromRgba(kCutOffRuleColor));
    line->setFixedSize(1, px(kCellLineHeight));
    return line;
}

// A free name "crop_<ms>.png" in `folder`: a later crop never replaces an earlier one.
QString freeCropName(const QString& folder)
{
    // The clock only gives the first candidate; a taken name moves on by one, so when
    // crop_1000.png exists the next try is crop_1001.png.
    qint64 ms = appClock().nowMs();
    QString target;
    do {
        target = QDir(folder).filePath(QStringLiteral("crop_%1.png").arg(ms++));
    } while (QFileInfo::exists(target));
    return target;
}

} // namespace

CropImageDialog::CropImageDialog(bool delayed, QString path, std::function<void()> onUncropped, CropAction onCropped,
                                 CropImageDialogArgs args, QWidget* parent)
    : QWidget(parent)
    , m_path(std::move(path))
    , m_onUncropped(std::move(onUncropped))
    , m_onCropped(std::move(onCropped))
    , m_args(std::move(args))
{
    m_controller.setAspectRatio(m_args.onlyOneRatio);
    // apply() selects the proportion by position in this list, so the order here and the cases
    // there must change together.
    m_choices = m_args.onlyOneRatio
                    ? QStringList{QStringLiteral("paperValidArea")}
                    : QStringList{QStringLiteral("freeCrop"), QStringLiteral("1:1"), QStringLiteral("2:1"), QStringLiteral("1:2"),
                                  QStringLiteral("4:3"), QStringLiteral("16:9"), QStringLiteral("paperValidArea")};

    auto* content = new QWidget;
    // The dialog frame holds its content at the content's own size: the crop area and the tool
    // bar take the dialog's whole width.
    content->setFixedWidth(px(kDialogWidth));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_view = new CropImageView(m_controller, content);
    // Of the 700 design units, 570 remain after the title and the tool bar; the one pixel taken
    // off is the height of the rule below.
    m_view->setFixedHeight(px(kDialogHeight - kTitleHeight - kToolBarHeight) - 1);
    column->addWidget(m_view);
    auto* rule = new FilledBox(QColor::fromRgba(kCutOffRuleColor));
    rule->setFixedHeight(1);
    column->addWidget(rule);

    auto* bar = new QWidget(content);
    bar->setFixedHeight(px(kToolBarHeight));
    auto* cells = new QHBoxLayout(bar);
    cells->setContentsMargins(0, 0, 0, 0);
    cells->setSpacing(0);
    m_tools.append(iconCell(QStringLiteral("assets/icons/crop_reset@2x.png"), QStringLiteral("reset"),
                            [this] { reset(); }));
    m_choiceLabel = new QLabel;
    m_choiceLabel->setAlignment(Qt::AlignCenter);
    m_choiceLabel->setFont(appTextStyle({.fontSize = uiRatio(16)}).font());
    AppButtonArgs choice;
    choice.customChild = m_choiceLabel;
    choice.bgColor = Qt::transparent;
    choice.height = uiRatio(kToolBarHeight);
    choice.onTap = [this] { openChoices(); };
    m_choiceButton = appButton(std::move(choice));
    m_tools.append(m_choiceButton);
    m_tools.append(iconCell(QStringLiteral("assets/icons/crop_rotate_left@2x.png"), QStringLiteral("rotateLeft"), [this] { rotateLeft(); }));
    m_tools.append(iconCell(QStringLiteral("assets/icons/crop_rotate_right@2x.png"), QStringLiteral("rotateRight"), [this] { rotateRight(); }));
    if (!m_args.onlyOneRatio)
        m_tools.append(textCell(QStringLiteral("originalImage"), kBlackColor, [this] { keepOriginal(); }));
    m_tools.append(textCell(QStringLiteral("crop"), kThemeColor, [this] { crop(); }));
    // A line goes before each cell but the first, so the bar has lines between cells and none at
    // its ends.
    for (int i = 0; i < m_tools.size(); ++i) {
        if (i > 0)
            cells->addWidget(cellLine(), 0, Qt::AlignVCenter);
        // The choice keeps the width of its text; the others share the rest.
        cells->addWidget(m_tools.at(i), m_tools.at(i) == m_choiceButton ? 0 : 1);
    }
    column->addWidget(bar);
    // Writes to both the label and its button, so it has to come after they are built.
    showChoice();

    PublicDialogArgs frame;
    frame.width = uiRatio(kDialogWidth);
    frame.height = uiRatio(kDialogHeight);
    frame.dialogBgColor = Qt::white;
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(publicDialogWidget(content, QStringLiteral("cropImage"), std::move(frame)));

    // Until publish() sets m_loadedPath, canAction() refuses the tools, so taps during the delay
    // have no effect.
    if (delayed)
        runAfter(this, kPrepareDelayMs, [this] { prepare(); });
    else
        publish(m_path);
}

// Defined here, where QTemporaryDir is a complete type: the header only declares it, and the
// unique_ptr member needs its destructor. Destroying m_workDir also removes the compressed copy
// from disk.
CropImageDialog::~CropImageDialog() = default;

void CropImageDialog::prepare()
{
    // Large pictures are cut from a compressed copy; the caller's file stays as it is, so that
    // closing the dialog or keeping the picture uncropped loses nothing.
    QString working = m_path;
    // A failure at any step below leaves `working` at the caller's file, so loading goes on with
    // the uncompressed picture.
    if (QFileInfo(m_path).size() > ImageTool::kCompressAboveMiB * 1024 * 1024) {
        // Owned by this block until the compression has succeeded; on a failure the folder and the
        // copy in it are removed when the block ends.
        auto dir = std::make_unique<QTemporaryDir>();
        const QString copy = dir->isValid() ? dir->filePath(QStringLiteral("picture")) : QString();
        if (!copy.isEmpty() && QFile::copy(m_path, copy)) {
            ImageToolData data;
            data.path = copy;
            const ImageTool::CompressResult compressed = ImageTool::compressImage(data);
            if (compressed.ok()) {
                working = copy;
                // The folder has to live as long as the dialog, because m_loadedPath will point
                // into it.
                m_workDir = std::move(dir);
            } else {
                llog().w(QStringLiteral("Crop picture not compressed: ") + compressed.error);
            }
        } else {
            llog().w(QStringLiteral("Crop picture not copied for compression: ") + m_path);
        }
    }
    publish(working);
}

void CropImageDialog::publish(const QString& path)
{
    // Set even when decoding fails, which is why crop() also asks the view whether it has an
    // image.
    m_loadedPath = path;
    // A picture that does not decode keeps the spinner, and Crop does nothing.
    m_view->setImage(ImageTool::decodeImage(readPicture(path)));
}

void CropImageDialog::showChoice()
{
    QString text = kitText(m_choices.value(m_choiceIndex));
    // Measured before the arrow is appended; the arrow gets a fixed width of its own, so turning
    // it does not resize the button. Where px() returns its argument, a text 60 wide gives 60 + 25
    // + 20 = 105.
    const int textWidth = std::min(QFontMetrics(m_choiceLabel->font()).horizontalAdvance(text), px(kChoiceTextMax));
    int arrowWidth = 0;
    if (m_choices.size() > 1) {
        text += m_listOpen ? QStringLiteral(" ▴") : QStringLiteral(" ▾");
        arrowWidth = px(20);
    }
    m_choiceLabel->setText(text);
    m_choiceLabel->setStyleSheet(QStringLiteral("color: %1; background: transparent;")
                                     .arg(QColor::fromRgba(m_listOpen ? kThemeColor : kBlackColor).name()));
    m_choiceButton->setFixedWidth(textWidth + px(25) + arrowWidth);
}

QString CropImageDialog::choiceText() const
{
    return m_choiceLabel->text();
}

void CropImageDialog::openChoices()
{
    // A single choice leaves nothing to pick, so no list opens.
    if (!canAction() || m_choices.size() < 2)
        return;
    std::vector<ArrowListModel> rows;
    for (const QString& c : std::as_const(m_choices))
        rows.push_back({1, c, std::nullopt});
    m_listOpen = true;
    showChoice();
    DropDownListArgs args;
    args.itemForShow = int(rows.size());
    // The callback is held by the list, not by this dialog; the guarded pointer makes a pick that
    // comes after the dialog's destruction do nothing.
    QPointer<CropImageDialog> self = this;
    DropDownList* list = dropDownlistDialog({}, m_choiceButton, std::move(rows),
                                            [self](int index, const QString&) {
                                                if (self)
                                                    self->chooseRatio(index);
                                            },
                                            args);
    // The arrow turns back when the list closes, picked or not.
    if (list)
        connect(list, &QObject::destroyed, this, [this] {
            // With `this` as the connection's context, the handler is dropped if the dialog is
            // destroyed before the list.
            m_listOpen = false;
            showChoice();
        });
}

void CropImageDialog::chooseRatio(int index)
{
    if (!canAction() || index < 0 || index >= m_choices.size())
        return;
    m_choiceIndex = index;
    apply(index);
    showChoice();
}

void CropImageDialog::apply(int index)
{
    std::optional<double> ratio;
    // With a single choice, index 0 means the given proportion and not the free crop that it
    // stands for in the full list.
    if (m_choices.size() == 1) {
        ratio = m_args.onlyOneRatio;
    } else {
        switch (index) {
        case 1: ratio = 1.0; break;
        case 2: ratio = 2.0; break;
        case 3: ratio = 0.5; break;
        case 4: ratio = 4.0 / 3.0; break;
        case 5: ratio = 16.0 / 9.0; break;
        case 6:
            // An absent size or a zero height leaves no proportion, so this choice then acts like
            // the free crop. An area of 50 × 30 gives about 1.67.
            if (m_args.effectiveSize && m_args.effectiveSize->height() > 0)
                ratio = m_args.effectiveSize->width() / m_args.effectiveSize->height();
            break;
        default: break;
        }
    }
    // The proportion goes first so that resetRect() fits the start rectangle to it: on a 1000 ×
    // 800 picture with 1:1, the start cut of 800 × 640 becomes 640 × 640 about the same centre.
    m_controller.setAspectRatio(ratio);
    m_controller.resetRect();
    m_view->refresh();
}

void CropImageDialog::reset()
{
    if (!canAction())
        return;
    // The turns go back first so that the start rectangle is fitted to the unturned picture; the
    // chosen proportion stays in force.
    m_controller.resetRotation();
    apply(m_choiceIndex);
}

void CropImageDialog::rotateLeft()
{
    if (!canAction())
        return;
    m_controller.rotateLeft();
    m_view->refresh();
}

void CropImageDialog::rotateRight()
{
    if (!canAction())
        return;
    m_controller.rotateRight();
    m_view->refresh();
}

void CropImageDialog::keepOriginal()
{
    if (!canAction())
        return;
    if (m_onUncropped)
        m_onUncropped();
    closeOwnDialog(this);
}

bool CropImageDialog::crop()
{
    if (!canAction() || !m_view->hasImage())
        return false;
    // The result is null when the bitmap's size is not the one the controller was fitted to, or
    // when the cut holds no pixels.
    const QImage cut = m_controller.crop(m_view->image());
    if (cut.isNull())
        return false;
    // Encoded in memory first, so that a failed encoding leaves no file behind.
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!cut.save(&buffer, "png")) {
        llog().w(QStringLiteral("Crop not encoded"));
        return false;
    }
    // Beside the caller's file, also when the cut came from a compressed copy; PNG bytes under
    // a PNG name.
    const QString target = freeCropName(QFileInfo(m_path).absolutePath());
    if (const std::optional<WholeFile::WriteError> error = WholeFile::write(target, png)) {
        llog().w(QStringLiteral("Crop not written: ") + error->text());
        return false;
    }
    // The proportion of the picture as delivered, turned or not.
    const double aspect = double(cut.width()) / double(cut.height());
    // A missing callback does not change the result: the file is written, so the answer is still
    // true.
    if (m_onCropped)
        m_onCropped(target, aspect);
    return true;
}

CropImageDialog* cropImageDialog(bool delayed, const QString& path, std::function<void()> onUncropped, CropAction onCropped,
                                 CropImageDialogArgs args)
{
    // Without an overlay neither callback is ever called; the caller learns of it only from the
    // null result.
    OverlayService* overlay = overlayService();
    if (!overlay) {
        llog().w(QStringLiteral("no window for the crop dialog"));
        return nullptr;
    }
    auto* dialog = new CropImageDialog(delayed, path, std::move(onUncropped), std::move(onCropped), std::move(args));
    // closeCropImageDialog() finds the dialog by this tag, so both have to use the same constant.
    overlay->showDialog(dialog, {.tag = QString::fromLatin1(kCropImageDialogTag), .clickMaskDismiss = false});
    return dialog;
}

void closeCropImageDialog()
{
    dismissDialog(QString::fromLatin1(kCropImageDialogTag));
}
