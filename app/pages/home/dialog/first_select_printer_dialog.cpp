/*
 * Builds the chooser's search field, model grid and OK button on top of shared view models. Taps
 * and typing only change those models; their watches then call rebuild(), which discards the grid
 * and the button and makes them again from the current state. confirm() stores the choice, empties
 * the search and runs the close callback last. FirstSelectPrinterCheck decides whether the chooser
 * should open at all, and firstSelectPrinterDialog() puts it in an overlay dialog.
 */
#include "pages/home/dialog/first_select_printer_dialog.h"

#include "common/clock/timer.h"
#include "common/color/app_colors.h"
#include "common/log/llog.h"
#include "manager/screen/layout_constants.h"
#include "manager/screen/screen_manage.h"
#include "pages/home/dialog/printer_model_cell.h"
#include "widget/app_button.h"
#include "widget/clear_layout.h"
#include "widget/dialog/public_dialog_widget.h"
#include "widget/input/text_controller.h"
#include "widget/overlay/app_overlay.h"
#include "widget/overlay/overlay_service.h"
#include "widget/views/null_box_widget.h"
#include "widget/views/search_suggestion_bar.h"

#include <QGridLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

constexpr int kColumns = 6;

} // namespace

FirstSelectPrinterDialog::FirstSelectPrinterDialog(std::shared_ptr<PrinterInfoViewModel> catalogue,
                                                   std::shared_ptr<SelectPrinterViewModel> selection,
                                                   std::shared_ptr<TemplateFilterViewModel> filter, std::function<void()> close,
                                                   QWidget* parent)
    : QWidget(parent)
    , m_catalogue(std::move(catalogue))
    , m_selection(std::move(selection))
    , m_filter(std::move(filter))
    , m_close(std::move(close))
{
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, int(uiRatio(20)), 0, 0);
    column->setSpacing(0);

    // The field starts with the catalogue's own search text, so the words shown match the list
    // from the first build.
    m_search = new TextController(m_catalogue->searchText(), this);
    SearchSuggestionBarArgs searchArgs;
    searchArgs.width = uiRatio(350);
    searchArgs.height = uiRatio(35);
    searchArgs.showSuggestion = false;
    auto* searchBox = new QWidget(this);
    searchBox->setFixedSize(int(uiRatio(360)), int(uiRatio(40)));
    searchBox->setStyleSheet(QStringLiteral("border: 1px solid #DDDDDD; border-radius: %1px;").arg(int(uiRatio(6))));
    auto* bar = searchSuggestionBar(m_search, {}, {}, searchArgs, searchBox);
    bar->setStyleSheet({});
    bar->move(int(uiRatio(5)), int(uiRatio(2.5)));
    column->addWidget(searchBox, 0, Qt::AlignHCenter);
    // Typing does not touch the grid directly: the catalogue changes its state and its watch
    // rebuilds. The field sits outside m_body, so it is not replaced while the user types in it.
    connect(m_search, &TextController::changed, this, [this] { m_catalogue->setSearchText(m_search->text()); });

    m_body = new QWidget(this);
    new QVBoxLayout(m_body);
    m_body->layout()->setContentsMargins(int(uiRatio(20)), int(uiRatio(20)), int(uiRatio(20)), int(uiRatio(20)));
    column->addWidget(m_body, 1);

    m_okRow = new QHBoxLayout();
    m_okRow->setContentsMargins(int(uiRatio(20)), 0, int(uiRatio(20)), int(uiRatio(20)));
    // The stretch goes in first and takes the spare width, which keeps each OK button added after
    // it at the right edge.
    m_okRow->addStretch(1);
    column->addLayout(m_okRow);

    // rebuild() uses both m_body and m_okRow, so the watches and the first build must come after
    // those two are made.
    m_catalogueWatch = m_catalogue->watch([this](const PrinterInfoState&) { rebuild(); });
    m_selectionWatch = m_selection->watch([this](const PrinterInfoModel&) { rebuild(); });
    rebuild();
}

void FirstSelectPrinterDialog::rebuild()
{
    QLayout* layout = m_body->layout();
    clearLayout(layout);
    m_cells.clear();
    // Done before the early returns below, so the button follows the selection while the catalogue
    // is loading, failed or empty as well.
    placeOkButton(m_selection->hasSelection());

    const PrinterInfoState& state = m_catalogue->state();
    if (state.phase == PrinterInfoState::Phase::loading) {
        layout->addWidget(loadingBoxWidget());
        return;
    }
    if (state.phase == PrinterInfoState::Phase::error) {
        layout->addWidget(new QLabel(state.error));
        return;
    }
    if (state.models.isEmpty()) {
        NullBoxArgs empty;
        empty.title = QStringLiteral("tips_nullContent");
        layout->addWidget(nullBoxWidget(empty));
        return;
    }
    auto* scroll = new QScrollArea();
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    auto* grid = new QWidget();
    auto* cells = new QGridLayout(grid);
    cells->setSpacing(int(uiRatio(10)));
    cells->setContentsMargins(0, 0, 0, 0);
    const QString selected = m_selection->getState().deviceName;
    const int cellW = int(uiRatio(150));
    for (int i = 0; i < state.models.size(); ++i) {
        const PrinterInfoModel& model = state.models[i];
        // Without the empty test, a model with no name would be drawn as selected while nothing is
        // chosen.
        auto* cell = new PrinterModelCell(model, !selected.isEmpty() && model.deviceName == selected,
                                          [this](const PrinterInfoModel& tapped) { pick(tapped); });
        // The cell is 0.8 times as wide as it is high: a width of 150 gives 187.5, cut to 187.
        cell->setFixedSize(cellW, int(cellW / 0.8));
        m_cells.append(cell);
        // The list fills the grid row by row: with six columns, index 8 lands in row 1, column 2.
        cells->addWidget(cell, i / kColumns, i % kColumns, Qt::AlignLeft | Qt::AlignTop);
    }
    // A row and a column past the last cell take the spare room, so the cells stay packed at the
    // top left. With 13 models the rows used are 0 to 2 and row 3 stretches.
    cells->setRowStretch(int(state.models.size()) / kColumns + 1, 1);
    cells->setColumnStretch(kColumns, 1);
    scroll->setWidget(grid);
    layout->addWidget(scroll);
}

void FirstSelectPrinterDialog::placeOkButton(bool enabled)
{
    // The button is replaced rather than updated. Its own tap runs confirm(), and a state change
    // made there can lead back here, so the old button is deleted later and not under its running
    // handler.
    if (m_ok) {
        m_okRow->removeWidget(m_ok);
        m_ok->deleteLater();
    }
    AppButtonArgs ok;
    ok.title = QStringLiteral("button_ok");
    ok.width = uiRatio(230);
    ok.height = uiRatio(40);
    ok.titleColor = Qt::white;
    ok.fontSize = uiRatio(17);
    ok.isEnable = enabled;
    ok.bgColor = enabled ? QColor(kThemeColor) : QColor(0xFFC8C8C8);
    ok.onTap = [this] { confirm(); };
    m_ok = appButton(ok, this);
    m_ok->setEnabled(enabled);
    m_okRow->addWidget(m_ok);
}

QStringList FirstSelectPrinterDialog::shownModels() const
{
    QStringList names;
    // In any phase but value the grid is not built, so the list of names stays empty.
    const PrinterInfoState& state = m_catalogue->state();
    if (state.phase == PrinterInfoState::Phase::value)
        for (const PrinterInfoModel& model : state.models)
            names.append(model.deviceName);
    return names;
}

void FirstSelectPrinterDialog::pick(const PrinterInfoModel& model)
{
    llog().d(QStringLiteral("first select printer: ") + model.deviceName);
    // Chosen for now; stored only on OK. The library's sizes belong to the model chosen before.
    m_selection->setState(model);
    if (m_filter)
        m_filter->cleanAllData();
}

bool FirstSelectPrinterDialog::tapModel(const QString& deviceName)
{
    // The cells are guarded pointers, so one that has already been deleted reads as null and is
    // passed over.
    for (const QPointer<PrinterModelCell>& cell : m_cells) {
        if (cell && cell->model().deviceName == deviceName) {
            // The rebuild after the pick deletes the cell: keep the model.
            const PrinterInfoModel model = cell->model();
            // pick() can lead to rebuild(), which clears m_cells during this loop; the method must
            // return straight after it.
            pick(model);
            return true;
        }
    }
    return false;
}

void FirstSelectPrinterDialog::confirm()
{
    if (!m_selection->hasSelection())
        return;
    m_selection->update(m_selection->getState(), true);
    // The catalogue keeps its search text beyond this dialog, and the next chooser would start
    // with it, so both the field and the catalogue are emptied.
    m_search->setText(QString());
    m_catalogue->setSearchText(QString());
    // Closing comes last because the callback dismisses the dialog that holds this widget.
    if (m_close)
        m_close();
}

void firstSelectPrinterDialog()
{
    OverlayService* overlay = overlayService();
    if (!overlay)
        return;
    // The close callback has to exist before showDialog() returns the dialog's id. Both share this
    // string, which is filled in once the dialog is up.
    auto holder = std::make_shared<QString>();
    auto* chooser = new FirstSelectPrinterDialog(printerInfoViewModelProvider().read(), selectPrinterViewModelProvider().read(),
                                                 templateFilterViewModelProvider().read(), [holder] { dismissDialog(*holder); });
    // The frame shows its content at the content's own size: the chooser fills the area under
    // the title bar, so the dialog reads as one white panel.
    chooser->setFixedSize(int(kPrintDialogW()), int(uiRatio(650)));
    PublicDialogArgs frame;
    frame.height = uiRatio(700);
    frame.showCloseBtn = false;
    DialogOptions options;
    options.clickMaskDismiss = false;
    options.backDismiss = false;
    *holder = overlay->showDialog(publicDialogWidget(chooser, QStringLiteral("selectDeviceModel"), frame), options);
}

bool FirstSelectPrinterCheck::check(SelectPrinterViewModel& selection, QObject* guard, std::function<void()> open)
{
    // An existing selection returns before m_fired is set, so it does not use up the single
    // opening: a later check can still schedule the chooser.
    if (m_fired || selection.hasSelection())
        return false;
    m_fired = true;
    runAfter(guard, kDelayMs, std::move(open));
    return true;
}
