/*
 * Lets the user pick local labels in a grid and sends them to the upload queue. The selection
 * lives in the local-data view model: a cell or the select-all button changes it there, and the
 * model reports back to selectionChanged(), which updates the marks and rebuilds the bar. OK goes
 * through confirm(), with a settings step for system templates, to uploadFunc(), which fills the
 * queue and starts it. The queue's callbacks capture nothing of the dialog, so a run does not
 * depend on it staying open.
 */
#include "pages/share_template/widget/upload_multi_dialog_widget.h"

#include "common/color/app_colors.h"
#include "common/log/console.h"
#include "l10n/localize.h"
#include "l10n/text_localize.h"
#include "manager/screen/layout_constants.h"
#include "manager/screen/screen_manage.h"
#include "pages/share_template/widget/designer_setting_dialog.h"
#include "pages/share_template/widget/template_uploader.h"
#include "pages/share_template/widget/upload_select_cell.h"
#include "pages/template_widget/provider/template_local_data_view_model.h"
#include "widget/app_button.h"
#include "widget/dialog/custom_dialog.h"
#include "widget/dialog/public_dialog_widget.h"
#include "widget/overlay/app_overlay.h"
#include "widget/overlay/overlay_service.h"
#include "widget/views/null_box_widget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include <cmath>

namespace {

constexpr double kCellMax = 240;
constexpr double kCellGap = 20;

// What a finished run tells the user: all stored, or label by label.
void reportResults(const QList<UploadQueueResult>& results)
{
    QStringList lines;
    // Starts true and turns false at the first label not stored, so an empty list counts as
    // success.
    bool allStored = true;
    for (const UploadQueueResult& r : results) {
        const UploadTemplateRet ret = r.outcome.ok() ? r.outcome.result.uploadResult : UploadTemplateRet::failed;
        allStored = allStored && ret == UploadTemplateRet::success;
        // Every label gets a line, the stored ones too, so a mixed run shows which ones went
        // through.
        lines.append(r.model.name + QStringLiteral(": ") + keyLookup(upload_template_ret::messageKey(ret)));
    }
    if (allStored)
        return showToastLocalize(QStringLiteral("uploadSuccess"));
    CustomDialogArgs args;
    args.title = QStringLiteral("uploadFailed");
    args.content = lines.join(QLatin1Char('\n'));
    args.cancelTitle.clear();
    customDialog(std::move(args));
}

} // namespace

UploadMultiDialogWidget::UploadMultiDialogWidget(bool makeSystem, TemplateLibraryContext context,
                                                 UploadTask::Operation operation, QWidget* parent)
    : QWidget(parent)
    , m_makeSystem(makeSystem)
    , m_context(std::move(context))
    , m_operation(std::move(operation))
    , m_vm(templateLocalDataViewModelProvider().read())
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_scroll = new QScrollArea(this);
    m_scroll->setFrameShape(QFrame::NoFrame);
    // layoutGrid() sizes the grid box itself, so the scroll area must not.
    m_scroll->setWidgetResizable(false);
    m_gridBox = new QWidget;
    m_scroll->setWidget(m_gridBox);
    column->addWidget(m_scroll, 1);

    m_bar = new QWidget(this);
    m_bar->setFixedHeight(int(uiRatio(kBottomBarH)));
    m_bar->setAutoFillBackground(true);
    QPalette white = m_bar->palette();
    white.setColor(QPalette::Window, Qt::white);
    m_bar->setPalette(white);
    auto* bar = new QHBoxLayout(m_bar);
    bar->setContentsMargins(int(uiRatio(20)), 0, int(uiRatio(20)), 0);
    m_count = new QLabel(m_bar);
    bar->addWidget(m_count);
    bar->addStretch();
    m_buttons = new QHBoxLayout;
    m_buttons->setSpacing(int(uiRatio(10)));
    bar->addLayout(m_buttons);
    column->addWidget(m_bar);

    // Selection changes arrive here and list changes through the watch below. The two calls after
    // them draw the state the model already has.
    m_vm->createStreamController([this](const QStringList& ids) { selectionChanged(ids); });
    m_labels = m_vm->watch([this](const QList<TemplateModel>&) { rebuildGrid(); });
    rebuildGrid();
    rebuildButtons(m_vm->selectIds());
}

UploadMultiDialogWidget::~UploadMultiDialogWidget()
{
    // The callback is removed before the selection is cleared, so the clearing is not reported to
    // a dialog under destruction. Clearing it means the next dialog starts with nothing selected.
    m_vm->createStreamController({});
    m_vm->cleanSelect();
}

QString UploadMultiDialogWidget::customPaper() const
{
    return keyLookup(QStringLiteral("papercodeCustom"));
}

// Deletes all cells and makes new ones from the filtered list. The marks survive because they are
// read back from the model's selection, whose ids are the labels' local directory names.
void UploadMultiDialogWidget::rebuildGrid()
{
    qDeleteAll(m_cells);
    m_cells.clear();
    delete m_empty;
    m_empty = nullptr;
    const QList<TemplateModel> labels = m_vm->fliterModelList(m_vm->state());
    const QString custom = customPaper();
    for (const TemplateModel& label : labels) {
        const bool eligible = TemplateLocalDataViewModel::eligible(label, m_makeSystem, custom);
        const QString id = label.localDirectoryName;
        auto* cell = new UploadSelectCell(label, eligible, [this, id] { m_vm->addSelectId(id); }, m_gridBox);
        cell->setSelected(m_vm->selectIds().contains(id));
        // A child added to a parent that is already visible stays hidden until it is shown.
        cell->show();
        m_cells.append(cell);
    }
    if (labels.isEmpty()) {
        m_empty = nullBoxWidget({}, m_gridBox);
        m_empty->show();
    }
    layoutGrid();
}

// Rounding the column count up keeps a cell from exceeding kCellMax. At a ratio of 1 and a width
// of 1000, 1020 / 260 is about 3.9, so there are 4 columns and each side is (1000 - 60) / 4 = 235.
void UploadMultiDialogWidget::layoutGrid()
{
    const double width = std::max(1, m_scroll->viewport()->width());
    const double gap = uiRatio(kCellGap);
    const int columns = std::max(1, int(std::ceil((width + gap) / (uiRatio(kCellMax) + gap))));
    const double side = (width - gap * (columns - 1)) / columns;
    for (int i = 0; i < m_cells.size(); ++i) {
        const int row = i / columns;
        const int col = i % columns;
        m_cells[i]->setGeometry(QRectF(col * (side + gap), row * (side + gap), side, side).toRect());
    }
    // Rounds up, so a partly filled row counts: 9 cells in 4 columns give (9 + 3) / 4 = 3 rows.
    const int rows = (int(m_cells.size()) + columns - 1) / columns;
    // At least the height of the viewport, so a few cells or the empty box still fill the view.
    const int height = std::max(m_scroll->viewport()->height(), int(rows * (side + gap)));
    m_gridBox->resize(int(width), height);
    if (m_empty)
        m_empty->setGeometry(0, 0, int(width), m_scroll->viewport()->height());
}

void UploadMultiDialogWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutGrid();
}

void UploadMultiDialogWidget::selectionChanged(const QStringList& ids)
{
    // Stored before rebuildButtons(), which reads it. Until the first event it holds no value,
    // which is not the same as an empty selection.
    m_lastEvent = ids;
    for (UploadSelectCell* cell : m_cells)
        cell->setSelected(ids.contains(cell->label().localDirectoryName));
    rebuildButtons(ids);
}

void UploadMultiDialogWidget::rebuildButtons(const QStringList& ids)
{
    m_count->setText(keyLookup(QStringLiteral("hasSelect")) + QLatin1Char(' ') + QString::number(ids.size()));
    // The old buttons may be the ones whose click is being answered: they go once it is done.
    for (AppButton* old : {m_ok, m_selectAll}) {
        // Both are null on the first call, from the constructor.
        if (!old)
            continue;
        m_buttons->removeWidget(old);
        old->hide();
        old->deleteLater();
    }

    AppButtonArgs ok;
    ok.title = QStringLiteral("button_ok");
    ok.width = uiRatio(200);
    ok.height = uiRatio(40);
    ok.isEnable = !ids.isEmpty();
    QColor theme(kThemeColor);
    // The tint follows the last reported selection, while isEnable follows ids. Before the first
    // event the button is therefore pale.
    if (!(m_lastEvent && !m_lastEvent->isEmpty()))
        theme.setAlphaF(0.42);
    ok.bgColor = theme;
    ok.titleColor = Qt::white;
    ok.onTap = [this] { confirm(); };
    m_ok = appButton(ok, m_bar);

    AppButtonArgs all;
    // Before the first event the title is select all without asking the model. Both titles run the
    // same selectAllId() call, so the model decides what a click does.
    const bool everything = m_lastEvent && m_vm->selectAll(m_makeSystem, customPaper());
    all.title = everything ? QStringLiteral("button_unSelectAll") : QStringLiteral("button_selectAll");
    all.width = uiRatio(200);
    all.height = uiRatio(40);
    all.bgColor = QColor(kThemeColor);
    all.titleColor = Qt::white;
    all.onTap = [this] { m_vm->selectAllId(m_makeSystem, customPaper()); };
    m_selectAll = appButton(all, m_bar);

    m_buttons->addWidget(m_ok);
    m_buttons->addWidget(m_selectAll);
}

void UploadMultiDialogWidget::confirm()
{
    // Asks the model again instead of relying on the button's state, since the selection belongs
    // to the model.
    if (m_vm->selectIds().isEmpty())
        return;
    if (!m_makeSystem)
        return uploadFunc(std::nullopt);
    // The settings are answered later, when this dialog may already be gone; then nothing is
    // queued.
    QPointer<UploadMultiDialogWidget> self(this);
    showSystemSettingDialog([self](const designer::NewSizeModel& settings) {
        if (self)
            self->uploadFunc(settings);
    });
}

void UploadMultiDialogWidget::uploadFunc(const std::optional<designer::NewSizeModel>& typeModel)
{
    showLodingLocalize();
    UploadQueue& queue = UploadQueue::instance();
    for (const TemplateModel& stored : m_vm->selectModels()) {
        // Language and type are set on a copy, so they go with the upload and the stored label
        // keeps its own.
        TemplateModel label = stored;
        if (typeModel) {
            label.language = typeModel->langID;
            label.templateType = typeModel->templateTypeIds();
        }
        // The presence of settings is also the flag for a system template, so a plain upload
        // passes nullopt and its labels go out unchanged.
        queue.addTask({label, typeModel.has_value(), m_operation});
        consoleLine(QStringLiteral("upload queued: ") + label.name);
    }
    // A local copy for the failure callback, which would otherwise have to capture the dialog.
    const TemplateLibraryContext context = m_context;
    queue.startUpload(
        [](const QList<UploadQueueResult>& results) {
            // The lists are reloaded and the overlay closed before the report, so that closing
            // does not hit the report's own dialog.
            reloadUploadedLists(true);
            dismissDialog();
            reportResults(results);
        },
        [context](const UploadTemplateModel& ret, const TemplateModel& model) {
            dismissDialog();
            // Only a missing image is answered with the offer to edit or delete; for other results
            // closing the overlay is all that happens here.
            if (ret.uploadResult != UploadTemplateRet::noimage)
                return;
            // The hook finds the multi dialog by its tag and needs no pointer to it. It runs only
            // if the user picks edit, so after cancel or delete the dialog is not closed by it.
            offerEditOrDelete(context, model, ret, [] { dismissDialog(QString::fromLatin1(kUploadMultiDialogTag)); });
        });
}

void showUploadMultiDialog(bool makeSystem, TemplateLibraryContext context, UploadTask::Operation operation)
{
    OverlayService* overlay = overlayService();
    if (!overlay)
        return;
    auto* content = new UploadMultiDialogWidget(makeSystem, std::move(context), std::move(operation));
    PublicDialogArgs frame;
    frame.width = uiRatio(UploadMultiDialogWidget::kDialogW);
    frame.height = uiRatio(UploadMultiDialogWidget::kDialogH);
    frame.bgColor = QColor(0xFFF5F5F5);
    const QString title = makeSystem ? QStringLiteral("生成系统模板") : QStringLiteral("templateCellMenuType_uploadMulti");
    auto* dialog = publicDialogWidget(content, title, frame);
    // A click beside the dialog does not close it, since closing would clear the selection made so
    // far.
    overlay->showDialog(dialog, {.tag = QString::fromLatin1(kUploadMultiDialogTag), .clickMaskDismiss = false});
}
