/*
 * Drives the tip panel in a loop: the buttons change the tip holder or the label document, and the
 * watches on those two call rebuild(), which replaces the whole content. Adding, changing and
 * cropping a background all end in openBackgroundCrop(), whose callback keeps the cut in the
 * label's folder, writes its path into the document and then records the undo step. Clearing skips
 * the dialog and does the last two itself. Work that can outlast the panel holds shared pointers
 * to the document and the undo list instead of the panel.
 */
#include "pages/edit/widget/ribbon_control_tool/edit_learning_widget.h"

#include "common/color/app_colors.h"
#include "common/log/llog.h"
#include "env/env.h"
#include "manager/screen/screen_manage.h"
#include "pages/edit/dialog/crop/crop_image_dialog.h"
#include "pages/edit/provider/edit_all_ribbon.h"
#include "pages/edit/provider/edit_help_vm.h"
#include "pages/edit/provider/edit_template_view_model.h"
#include "pages/edit/provider/printer_catalogue_lookup.h"
#include "pages/edit/provider/ribbon/image/image_fetch.h"
#include "pages/edit/tool/edit_tool.h"
#include "pages/edit/widget/ribbon_control_tool/tip_text_spans.h"
#include "pages/edit/widget/ribbon_control_tool/tool_public.h"
#include "tool/file/file_tool_ex.h"
#include "widget/app_button.h"
#include "widget/fill_available_width.h"
#include "widget/app_text_style.h"
#include "widget/kit_icons.h"
#include "widget/kit_text.h"
#include "widget/overlay/app_overlay.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// A lookup key handed to showToastLocalize(), not display text, so its odd spelling and its comma
// have to stay as they are.
const QString kFailedKey = QStringLiteral("TheOperationFailed,pleaseTryAgain");

// Margins and fixed sizes take whole pixels, so the scaled size is rounded to the nearest one: a
// scaled 12.5 becomes 13.
int px(double design)
{
    return int(std::round(uiRatio(design)));
}

QLabel* textLabel(const QString& text, double fontSize, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setFont(appTextStyle({.fontSize = uiRatio(fontSize)}).font());
    label->setStyleSheet(QStringLiteral("color: #282828; background: transparent;"));
    return label;
}

// The picture and text sit in a plain row that becomes the button's custom child. The text has the
// stretch, so it takes the width the picture leaves.
AppButton* backgroundButton(const QString& icon, const QString& key, std::function<void()> onTap)
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(px(16), 0, px(16), 0);
    layout->setSpacing(px(8));
    auto* picture = new QLabel(row);
    picture->setPixmap(kit::assetPixmap(icon, QSizeF(uiRatio(32), uiRatio(32))));
    layout->addWidget(picture);
    layout->addWidget(textLabel(kitText(key), 14, row), 1);
    AppButtonArgs args;
    args.customChild = row;
    args.bgColor = QColor(Qt::white);
    args.height = uiRatio(40);
    args.onTap = std::move(onTap);
    auto* button = appButton(std::move(args));
    fillAvailableWidth(button);
    button->setMaximumWidth(px(500));
    return button;
}

// Offers `path` for cropping to the label's proportion; the cut becomes the background.
void openBackgroundCrop(const std::shared_ptr<EditTemplateViewModel>& document, const std::shared_ptr<EditAllRibbon>& list,
                        const QString& folder, const QString& path)
{
    // The proportion is taken when the dialog opens. A label without a positive width and height
    // leaves `ratio` empty, which also keeps a zero height out of the division; a label 50 wide
    // and 30 high gives about 1.67.
    const TemplateModel label = document->getLastState();
    std::optional<double> ratio;
    if (label.width > 0 && label.height > 0)
        ratio = label.width / label.height;
    // The callback owns copies of all it needs, so it can finish after the panel has been rebuilt
    // or destroyed.
    cropImageDialog(true, path, {}, [document, list, folder](const QString& cut, double) {
        // A cut already written into the label's folder is kept where it is.
        const FileToolEX::CopyResult kept = folder.isEmpty() ? FileToolEX::CopyResult{{}, QStringLiteral("No label folder")}
                                            : QFileInfo(cut).absolutePath() == QFileInfo(folder).absoluteFilePath()
                                                ? FileToolEX::CopyResult{cut, {}}
                                                : FileToolEX::copyFile(cut, folder);
        // Returning here leaves the document and the undo list untouched and does not close the
        // crop dialog.
        if (!kept.ok()) {
            llog().w(QStringLiteral("Cropped background not kept: ") + kept.error);
            showToastLocalize(kFailedKey);
            return;
        }
        // The document changes before the step is recorded, and both get the kept path, not the
        // path of the cut, which may lie outside the label's folder.
        document->updatBgColorImgStr(kept.path);
        list->record(kept.path);
        closeCropImageDialog();
    }, {.onlyOneRatio = ratio});
}

} // namespace

// `m_colour` reads the member `m_document` because the parameter of that name has been moved from
// by then; this relies on `m_document` being declared before `m_colour`. The printer is looked up
// once, so a later change of the label's device does not add or remove the background section.
EditLearningWidget::EditLearningWidget(QString localUUID, std::shared_ptr<EditTemplateViewModel> document,
                                       std::shared_ptr<EditAllRibbon> list, LearningPanelServices services, QWidget* parent)
    : QWidget(parent)
    , m_localUUID(std::move(localUUID))
    , m_document(std::move(document))
    , m_list(std::move(list))
    , m_services(std::move(services))
    , m_colour(printerCatalogueLookup().isColorPrinter(m_document->getLastState().device))
{
    m_services = withProgramServices(std::move(m_services), this, m_document);

    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    // The baseline that the document watch compares with. The first rebuild() reads it too, so it
    // is set before both.
    m_background = m_document->getLastState().bgColorImgStr;
    // The tips start at the first each time the panel is shown anew: the holder goes with it.
    m_tipWatch = editHelpVMProvider().watch(m_localUUID, [this](const QString&) { rebuild(); });
    // Label changes that leave the background path alone end here, so edits elsewhere on the label
    // do not rebuild the panel.
    m_documentWatch = m_document->watch([this](const TemplateModel& label) {
        if (label.bgColorImgStr == m_background)
            return;
        m_background = label.bgColorImgStr;
        rebuild();
    });
    // Texts are translated while the content is built, so a new language needs new content.
    onLanguageChanged(this, [this] { rebuild(); });
    rebuild();
}

QWidget* EditLearningWidget::backgroundSection(const QString& background)
{
    auto* section = new QWidget;
    section->setMaximumWidth(px(500));
    // The height follows the number of buttons, 140 for add alone and 360 for the three, and the
    // stretches below share out what the buttons leave.
    section->setFixedHeight(px(background.isEmpty() ? 140 : 360));
    auto* column = new QVBoxLayout(section);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(textLabel(kitText(QStringLiteral("mainImage")), 14, section));
    // The old pointers lead into content that rebuild() has already scheduled for deletion.
    m_backgroundButtons.clear();
    if (background.isEmpty()) {
        m_backgroundButtons.append(
            backgroundButton(QStringLiteral("assets/icons/main_image_add@2x.png"), QStringLiteral("add"), [this] { addMainBgImage(); }));
    } else {
        m_backgroundButtons.append(backgroundButton(QStringLiteral("assets/icons/main_image_clean@2x.png"),
                                                    QStringLiteral("button_clean"), [this] { clearMainBgImage(); }));
        m_backgroundButtons.append(backgroundButton(QStringLiteral("assets/icons/main_image_change@2x.png"),
                                                    QStringLiteral("changeImage"), [this] { addMainBgImage(); }));
        m_backgroundButtons.append(
            backgroundButton(QStringLiteral("assets/icons/main_image_crop@2x.png"), QStringLiteral("crop"), [this] { cropMainBgImage(); }));
    }
    // The items spread over the section's height.
    for (AppButton* button : std::as_const(m_backgroundButtons)) {
        column->addStretch(1);
        column->addWidget(button);
    }
    // The closing stretch makes the space below the last button equal to the gaps above: three
    // buttons get four equal stretches.
    column->addStretch(1);
    return section;
}

// Builds everything anew from `m_background`, the holder's current tip and the current language,
// so a caller need not say what changed. Pointers taken earlier from backgroundButtons(),
// nextButton() or tipLabel() belong to the old content and must not be kept across a call.
void EditLearningWidget::rebuild()
{
    // Later: a button of the old content may be running the click that caused this.
    if (m_content) {
        // The old content lives until control is back in the event loop; hidden, it takes no room
        // in the layout beside the new one.
        m_content->hide();
        m_content->deleteLater();
    }
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    if (m_colour)
        column->addWidget(backgroundSection(m_background));
    else
        m_backgroundButtons.clear();
    column->addSpacing(px(m_colour ? 40 : 180));
    auto* heading = textLabel(kitText(QStringLiteral("editor_noSelectRibbon")), 18, content);
    heading->setAlignment(Qt::AlignCenter);
    heading->setWordWrap(true);
    column->addWidget(heading);

    const QString key = editHelpVMProvider().read(m_localUUID)->state();
    m_tip = new QLabel(content);
    m_tip->setTextFormat(Qt::RichText);
    m_tip->setText(TipTextSpans::toRichText(TipTextSpans::buildTextSpans(kitText(key))));
    m_tip->setFont(appTextStyle({.fontSize = uiRatio(14), .fontWeight = 400}).font());
    m_tip->setAlignment(Qt::AlignCenter);
    m_tip->setWordWrap(true);
    // 60 high, more for a tip that needs a fourth line in the column: a tip is never cut.
    m_tip->setMinimumHeight(px(60));
    // The translated text does not tell which tip is shown, so the key stays on the label as a
    // property.
    m_tip->setProperty("tipKey", key);
    column->addWidget(m_tip);

    AppButtonArgs next;
    next.title = QStringLiteral("button_next");
    next.width = uiRatio(200);
    next.height = uiRatio(45);
    next.bgColor = QColor::fromRgba(kNattierThemeColor);
    next.titleStyle = appTextStyle({.color = kThemeColor, .fontSize = uiRatio(18)});
    // `this->` is needed because the local `next` hides the method of the same name.
    next.onTap = [this] { this->next(); };
    m_next = appButton(std::move(next), content);
    column->addWidget(m_next, 0, Qt::AlignHCenter);

    auto* picture = new QLabel(content);
    picture->setPixmap(kit::assetPixmap(kIsQuorventa ? QStringLiteral("assets/images/learning_image.png")
                                                     : QStringLiteral("assets/druma/images/learning_image.png"),
                                        QSizeF(uiRatio(250), 0)));
    column->addWidget(picture, 0, Qt::AlignHCenter);
    column->addStretch(1);

    m_content = toolWidget(content, QString());
    m_layout->addWidget(m_content);
}

// Only the holder moves on; its change comes back through `m_tipWatch`, which rebuilds the panel
// with the new tip.
void EditLearningWidget::next()
{
    editHelpVMProvider().read(m_localUUID)->next();
}

// Serves both the add and the change button. The current background stays in the document until
// the crop callback has kept a new cut.
void EditLearningWidget::addMainBgImage()
{
    // Checked before the picker opens, so the user does not choose a picture that could not be
    // kept.
    const QString folder = m_services.labelFolder();
    if (folder.isEmpty()) {
        llog().w(QStringLiteral("No label folder for the background picture"));
        showToastLocalize(kFailedKey);
        return;
    }
    // The picker runs its own event loop; the panel may be gone when it returns.
    std::shared_ptr<EditTemplateViewModel> document = m_document;
    std::shared_ptr<EditAllRibbon> list = m_list;
    const ImageTool::FilePicker pick = m_services.pick;
    // Below this call only the local copies may be used, no member of the panel.
    const EditTool::SelectResult result = editTool().selectImage(pick, folder);
    if (!result.ok()) {
        llog().w(QStringLiteral("Background picture not kept: ") + result.error);
        showToastLocalize(kFailedKey);
        return;
    }
    // A cancelled pick, or a picture without a size (the picker told the user), ends here.
    if (!result.image || result.image->isCancelled || !QFileInfo::exists(result.image->path) || !(result.image->width > 0)
        || !(result.image->height > 0))
        return;
    openBackgroundCrop(document, list, folder, result.image->path);
}

void EditLearningWidget::cropMainBgImage()
{
    const QString background = m_document->getLastState().bgColorImgStr;
    if (background.isEmpty())
        return;
    // An empty folder does not stop the dialog from opening here; the crop callback then reports
    // the failure when it has a cut to keep.
    const QString folder = m_services.labelFolder();
    // The prefix matches both http and https addresses; anything else is taken as a local path and
    // cropped directly.
    if (!background.startsWith(QLatin1String("http"))) {
        openBackgroundCrop(m_document, m_list, folder, background);
        return;
    }
    // A web background is fetched into the cache folder, never over a file of the label's
    // folder that happens to have the address's name; the cut is kept in the label's folder.
    showLodingLocalize();
    std::shared_ptr<EditTemplateViewModel> document = m_document;
    std::shared_ptr<EditAllRibbon> list = m_list;
    ImageFetch::downImage(background, m_services.cacheFolder, [document, list, folder](const ImageFetch::Fetched& fetched) {
        // Dismissed before the outcome is looked at, so the loading dialog goes away on failure as
        // well as on success.
        dismissDialog();
        if (!fetched.ok()) {
            llog().w(QStringLiteral("Background not fetched for cropping: ") + fetched.error);
            showToastLocalize(kFailedKey);
            return;
        }
        openBackgroundCrop(document, list, folder, fetched.path);
    });
}

// An empty path stands for no background, and the rebuilt section then offers add alone. The empty
// string is passed to record() explicitly so that the step carries the cleared background.
void EditLearningWidget::clearMainBgImage()
{
    m_document->updatBgColorImgStr(QString());
    m_list->record(QString());
}
