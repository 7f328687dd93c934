/*
 * Shows a searchable grid of printer models and stores the one tapped. Typed text goes to the
 * catalogue, whose state change comes back through the watch and makes rebuild fill the body anew.
 * The search field stands outside that body, so it keeps its text and focus across rebuilds. A tap
 * ends in pick, which updates the selection and the filter and then closes the popup.
 */
#include "pages/template_widget/widget/template_printer_popup.h"

#include "manager/screen/screen_manage.h"
#include "pages/home/dialog/printer_model_cell.h"
#include "widget/input/text_controller.h"
#include "widget/overlay/app_overlay.h"
#include "widget/overlay/overlay_service.h"
#include "widget/views/null_box_widget.h"
#include "widget/views/search_suggestion_bar.h"

#include <QGridLayout>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

// Cell width, cell position and the stretched row all depend on this number.
constexpr int kColumns = 3;

} // namespace

TemplatePrinterPopup::TemplatePrinterPopup(std::shared_ptr<PrinterInfoViewModel> catalogue,
                                           std::shared_ptr<SelectPrinterViewModel> selection,
                                           std::shared_ptr<TemplateFilterViewModel> filter, QWidget* parent)
    : TemplatePopupPanel(parent)
    , m_catalogue(std::move(catalogue))
    , m_selection(std::move(selection))
    , m_filter(std::move(filter))
{
    setObjectName(QStringLiteral("printerPopup"));
    setFixedSize(int(uiRatio(450)), int(uiRatio(650)));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(int(uiRatio(15)), int(uiRatio(15)), int(uiRatio(15)), int(uiRatio(15)));
    column->setSpacing(int(uiRatio(20)));

    // Starts with the text the catalogue already holds, so the field and the models shown agree
    // from the beginning.
    m_search = new TextController(m_catalogue->searchText(), this);
    SearchSuggestionBarArgs args;
    args.width = uiRatio(350);
    args.height = uiRatio(35);
    args.showSuggestion = false;
    auto* searchBox = new QWidget(this);
    searchBox->setObjectName(QStringLiteral("printerSearchBox"));
    searchBox->setFixedSize(int(uiRatio(360)), int(uiRatio(40)));
    // The selector by object name keeps the border on this box; a bare rule would reach the child
    // widgets too.
    searchBox->setStyleSheet(QStringLiteral("#printerSearchBox{border:1px solid #DDDDDD;border-radius:%1px;}").arg(int(uiRatio(6))));
    auto* bar = searchSuggestionBar(m_search, {}, {}, args, searchBox);
    bar->move(int(uiRatio(5)), int(uiRatio(2.5)));
    column->addWidget(searchBox, 0, Qt::AlignHCenter);
    connect(m_search, &TextController::changed, this, [this] { m_catalogue->setSearchText(m_search->text()); });

    m_body = new QWidget(this);
    auto* body = new QVBoxLayout(m_body);
    body->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_body, 1);

    // The watch covers later changes; the direct call shows the state that is already there.
    m_catalogueWatch = m_catalogue->watch([this](const PrinterInfoState&) { rebuild(); });
    rebuild();
}

// Replaces the whole content of the body with one of four views: loading, error, empty or grid.
// m_cells is filled only for the grid, so in the other states shownModels is empty and tapModel
// finds nothing.
void TemplatePrinterPopup::rebuild()
{
    QLayout* layout = m_body->layout();
    // takeAt hands over the layout item but not its widget, so each is released separately.
    // deleteLater waits for the event loop, so a widget still handling an event is not destroyed
    // under it.
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* w = item->widget())
            w->deleteLater();
        delete item;
    }
    m_cells.clear();
    const PrinterInfoState& state = m_catalogue->state();
    if (state.phase == PrinterInfoState::Phase::loading) {
        layout->addWidget(loadingBoxWidget(QString(), m_body));
        return;
    }
    if (state.phase == PrinterInfoState::Phase::error) {
        auto* error = new QLabel(state.error, m_body);
        error->setAlignment(Qt::AlignCenter);
        error->setWordWrap(true);
        layout->addWidget(error);
        return;
    }
    if (state.models.isEmpty()) {
        layout->addWidget(nullBoxWidget({.title = QStringLiteral("tips_nullContent")}, m_body));
        return;
    }
    auto* scroll = new QScrollArea(m_body);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* grid = new QWidget;
    auto* cells = new QGridLayout(grid);
    const int spacing = int(uiRatio(10));
    cells->setSpacing(spacing);
    cells->setContentsMargins(0, 0, 0, 0);
    // Three columns across the popup, leaving room for the scroll bar.
    const int cellW = (width() - int(uiRatio(30)) - 2 * spacing - scroll->verticalScrollBar()->sizeHint().width()) / kColumns;
    const QString selected = m_selection->getState().deviceName;
    for (int i = 0; i < state.models.size(); ++i) {
        const PrinterInfoModel& model = state.models[i];
        // The test for an empty selection keeps a model without a name from being marked when
        // nothing is selected.
        auto* cell = new PrinterModelCell(model, !selected.isEmpty() && model.deviceName == selected,
                                          [this](const PrinterInfoModel& tapped) { pick(tapped); }, grid);
        // At a ratio of 1 with a scroll bar 10 wide, (450 - 30 - 20 - 10) / 3 gives a width of
        // 130, and 130 / 0.75 a height of 173.
        cell->setFixedSize(cellW, int(cellW / 0.75));
        m_cells.append(cell);
        // Fills row by row: model 4 goes to row 1, column 1.
        cells->addWidget(cell, i / kColumns, i % kColumns, Qt::AlignLeft | Qt::AlignTop);
    }
    // An empty row below the cells takes the spare height, so short grids stay at the top. With 7
    // models the cells use rows 0 to 2 and row 3 stretches.
    cells->setRowStretch(int(state.models.size()) / kColumns + 1, 1);
    // The scroll area takes ownership of the grid, which was made without a parent.
    scroll->setWidget(grid);
    layout->addWidget(scroll);
}

// Closing comes last, so nothing here touches the popup after it.
void TemplatePrinterPopup::pick(const PrinterInfoModel& model)
{
    m_selection->update(model, true);
    m_filter->cleanAllData();
    closeOwnDialog(this);
}

QStringList TemplatePrinterPopup::shownModels() const
{
    QStringList names;
    // The cells are held by QPointer, so one that has been destroyed reads as null and is skipped.
    for (const QPointer<PrinterModelCell>& cell : m_cells)
        if (cell)
            names.append(cell->model().deviceName);
    return names;
}

bool TemplatePrinterPopup::tapModel(const QString& deviceName)
{
    for (const QPointer<PrinterModelCell>& cell : m_cells) {
        if (cell && cell->model().deviceName == deviceName) {
            // Takes the same path as a real tap and returns at once, without going back to the
            // list after the popup was told to close.
            pick(cell->model());
            return true;
        }
    }
    return false;
}

// Returns null when there is no overlay service. The dismiss handler holds the catalogue itself
// rather than the popup, so it does not depend on the popup still being there.
TemplatePrinterPopup* TemplatePrinterPopup::show(QWidget* anchor, std::shared_ptr<TemplateFilterViewModel> filter)
{
    OverlayService* overlay = overlayService();
    if (!overlay)
        return nullptr;
    const std::shared_ptr<PrinterInfoViewModel> catalogue = printerInfoViewModelProvider().read();
    auto* popup = new TemplatePrinterPopup(catalogue, selectPrinterViewModelProvider().read(), std::move(filter));
    AttachOptions options;
    options.target = anchor;
    // Picked or closed from outside: the next opening starts with the whole catalogue.
    options.onDismiss = [catalogue] { catalogue->setSearchText(QString()); };
    overlay->showAttached(popup, options);
    return popup;
}
