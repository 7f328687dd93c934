#pragma once
// The printer-model popup of the library: the catalogue's search field over a grid of its
// models; a tap stores the model as the selected one, empties the filter's sizes and sort, and
// closes. However it closes, the catalogue's search text is emptied.
#include "pages/home/provider/printer_info_view_model.h"
#include "pages/home/provider/select_printer_view_model.h"
#include "pages/template_widget/provider/template_filter_view_model.h"
#include "pages/template_widget/widget/template_popup_panel.h"
#include "shared/state/subscription.h"

#include <QList>
#include <QPointer>

#include <memory>

class PrinterModelCell;
class TextController;

class TemplatePrinterPopup : public TemplatePopupPanel {
    Q_OBJECT
public:
    TemplatePrinterPopup(std::shared_ptr<PrinterInfoViewModel> catalogue, std::shared_ptr<SelectPrinterViewModel> selection,
                         std::shared_ptr<TemplateFilterViewModel> filter, QWidget* parent = nullptr);

    TextController* searchController() const { return m_search; }
    // The models shown, in grid order.
    QStringList shownModels() const;
    // Taps the cell of that model; false when it is not shown.
    bool tapModel(const QString& deviceName);

    // Opens the popup under `anchor` over the process-wide catalogue and selection.
    static TemplatePrinterPopup* show(QWidget* anchor, std::shared_ptr<TemplateFilterViewModel> filter);

private:
    void rebuild();
    void pick(const PrinterInfoModel& model);

    std::shared_ptr<PrinterInfoViewModel> m_catalogue;
    std::shared_ptr<SelectPrinterViewModel> m_selection;
    std::shared_ptr<TemplateFilterViewModel> m_filter;
    TextController* m_search = nullptr;
    QWidget* m_body = nullptr;
    QList<QPointer<PrinterModelCell>> m_cells;
    state::Subscription m_catalogueWatch;
};
