#pragma once
// The first-run printer-model chooser: a grid of the catalogue's models with the shared search
// field; a tap selects a model for now and clears the library's filter, OK stores it as the last
// used model and closes. It has no close button: it is left by confirming a model.
#include "pages/home/provider/printer_info_view_model.h"
#include "pages/home/provider/select_printer_view_model.h"
#include "pages/template_widget/provider/template_filter_view_model.h"
#include "shared/state/subscription.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class AppButton;
class PrinterModelCell;
class QHBoxLayout;
class TextController;

class FirstSelectPrinterDialog : public QWidget {
    Q_OBJECT
public:
    FirstSelectPrinterDialog(std::shared_ptr<PrinterInfoViewModel> catalogue, std::shared_ptr<SelectPrinterViewModel> selection,
                             std::shared_ptr<TemplateFilterViewModel> filter, std::function<void()> close,
                             QWidget* parent = nullptr);

    AppButton* okButton() const { return m_ok; }
    TextController* searchController() const { return m_search; }
    // The models shown, in grid order.
    QStringList shownModels() const;
    // Taps the cell of that model; false when it is not shown.
    bool tapModel(const QString& deviceName);
    void confirm();

private:
    void rebuild();
    void pick(const PrinterInfoModel& model);
    void placeOkButton(bool enabled);

    std::shared_ptr<PrinterInfoViewModel> m_catalogue;
    std::shared_ptr<SelectPrinterViewModel> m_selection;
    std::shared_ptr<TemplateFilterViewModel> m_filter;
    std::function<void()> m_close;
    TextController* m_search = nullptr;
    QWidget* m_body = nullptr;
    AppButton* m_ok = nullptr;
    QHBoxLayout* m_okRow = nullptr;
    QList<QPointer<PrinterModelCell>> m_cells;
    state::Subscription m_catalogueWatch;
    state::Subscription m_selectionWatch;
};

// Opens the chooser over the main window with the process-wide holders.
void firstSelectPrinterDialog();

// The home view's first-run check: once per view, when no model is selected, opens the chooser
// 500 ms later.
class FirstSelectPrinterCheck {
public:
    static constexpr qint64 kDelayMs = 500;
    // True when it scheduled the chooser.
    bool check(SelectPrinterViewModel& selection, QObject* guard, std::function<void()> open = firstSelectPrinterDialog);

private:
    bool m_fired = false;
};
