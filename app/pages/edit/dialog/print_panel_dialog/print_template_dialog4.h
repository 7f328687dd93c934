#pragma once
// The print panel: a preview of the label as it prints, the printer choice with its settings,
// the copies, the mirror switch and, for labels bound to a spreadsheet, the print range; its Print
// button prints through the print road. It works on a private copy of the label, so printing
// never changes the editor's elements.
#include "pages/edit/dialog/print_panel_dialog/print_label_board.h"
#include "pages/edit/dialog/print_panel_dialog/print_panel_printer.h"
#include "printer/index_page_vm2.h"
#include "printer/printer_list.h"
#include "shared/state/subscription.h"

#include <QThreadPool>
#include <QWidget>

#include <memory>
#include <optional>

class AppButton;
class ArrowListButton;
class InputQty;
class PrintPanelIcon;
class PrintPreviewView;
class QLabel;
class QRadioButton;
class QVBoxLayout;
class SwitchButton;

// What the panel reaches outside itself; the program's own unless a test gives others.
struct PrintPanelDeps {
    PrintService* service = nullptr;            // printService()
    std::shared_ptr<PrinterList> printers;      // printerListProvider()
    std::optional<double> maxPrintNum;          // of the selected printer model
    std::optional<PrintPanelPrinter::Hooks> hooks;  // PrintPanelPrinter::appHooks over the panel's document
    std::function<void(const QString& printer)> openPrinterSettings;  // the host's settings dialog
    PrintLabelBoard::FillRow fillRow;           // spreadsheet rows into the bound elements
};

class PrintTemplateDialog4 : public QWidget {
    Q_OBJECT
public:
    static constexpr qint64 kPrintDelayMs = 300;
    // The copies input's ceiling when the printer model sets none.
    static constexpr int kMaxCopies = 100'000;

    PrintTemplateDialog4(TemplateModel label, bool saveHistory, std::optional<ExcelRibbonModel> excelRibbonModel,
                         PrintPanelDeps deps = {}, QWidget* parent = nullptr);
    ~PrintTemplateDialog4() override;

    PrintLabelBoard& labelBoard() { return *m_board; }
    IndexPageVM2& range() { return *m_range; }
    PrinterList& printers() { return *m_printers; }
    PrintPanelPrinter& printer() { return *m_printer; }
    PdfPageFormat pageFormat() const { return m_pageFormat; }
    int maxCopies() const { return m_maxCopies; }

    AppButton* printButton() const { return m_printButton; }
    AppButton* settingsButton() const { return m_settingsButton; }
    AppButton* refreshButton() const { return m_refreshButton; }
    ArrowListButton* printerSelector() const { return m_selector; }
    InputQty* copiesInput() const { return m_copies; }
    SwitchButton* mirrorSwitch() const { return m_mirrorSwitch; }
    QWidget* rangeSection() const { return m_rangeSection; }
    QRadioButton* rangeChoice(PrintRangeType type) const;
    InputQty* rangeStartInput() const { return m_rangeStart; }
    InputQty* rangeEndInput() const { return m_rangeEnd; }
    QWidget* navigationBar() const { return m_navBar; }
    QLabel* navigationText() const { return m_navText; }
    QLabel* sizeText() const { return m_sizeText; }
    QLabel* directionText() const { return m_directionText; }
    PrintPanelIcon* rotationArrow() const { return m_arrow; }
    PrintPreviewView* preview() const { return m_preview; }
    bool mirror() const { return m_mirror; }
    // The paper the current printer prints the label on; none before its answer, or for "PDF".
    const std::optional<PrintMedia>& media() const { return m_media; }
    // The codes that reach into the edges the printer cannot print, by tag.
    QList<int> codesInUnprintedEdge() const;

    // The Print button: disabled at once, printing 300 ms later, enabled again when it ends. When
    // the printer would cut a code or scale the label, it asks first.
    void tapPrint();
    enum class Nav { first, previous, next, last };
    // The navigation buttons: move the shown label and show it on the board.
    void navigate(Nav which);
    void setMirror(bool on);
    void setCopies(int copies);
    void chooseRange(PrintRangeType type);
    // The close button: clears the label offset and closes; nothing while a print runs.
    void closePanel();
    std::function<void()> onClose;

signals:
    void printFinished(const PrintReport& report);
    void mediaChanged();

private:
    QWidget* buildPrinterColumn();
    QWidget* buildPreviewColumn();
    QWidget* buildRangeSection();
    QWidget* buildNavigationBar();
    void showPrinters();
    int selectorWidth() const;
    void rebuildRangeFields();
    void refreshSections();
    void showRangeFields();
    void showShownLabel();
    void beginPrint();
    void startPrint();
    void loadMedia();
    void showMedia();
    // What the user should know before this print; empty when nothing.
    QString printWarning() const;
    void placePrintButton(bool enabled);
    void openSettings();

    TemplateModel m_label;
    bool m_saveHistory;
    std::optional<ExcelRibbonModel> m_excel;
    PrintPanelDeps m_deps;
    std::unique_ptr<PrintLabelBoard> m_board;
    std::shared_ptr<IndexPageVM2> m_range;
    std::shared_ptr<PrinterList> m_printers;
    std::unique_ptr<PrintPanelPrinter> m_printer;
    PdfPageFormat m_pageFormat;
    int m_maxCopies = 1;
    bool m_mirror = false;
    bool m_hasExcel = false;
    bool m_hasSerialOrExcel = false;
    bool m_printPending = false;
    QString m_followedPrinter;  // whose dots the preview judges at
    int m_fieldsPagex = -1;
    std::optional<PrintMedia> m_media;
    QString m_mediaPrinter;  // the printer m_media, or the question under way, is for
    int m_mediaAsks = 0;     // only the newest answer is shown
    QThreadPool m_mediaPool; // the questions to the printing service; waited for when the panel goes

    QWidget* m_selectorRow = nullptr;
    ArrowListButton* m_selector = nullptr;
    AppButton* m_settingsButton = nullptr;
    AppButton* m_refreshButton = nullptr;
    InputQty* m_copies = nullptr;
    SwitchButton* m_mirrorSwitch = nullptr;
    QWidget* m_rangeSection = nullptr;
    QWidget* m_rangeFields = nullptr;
    QRadioButton* m_rangeChoices[3] = {};
    InputQty* m_rangeStart = nullptr;
    InputQty* m_rangeEnd = nullptr;
    QWidget* m_navBar = nullptr;
    QLabel* m_navText = nullptr;
    QLabel* m_sizeText = nullptr;
    QLabel* m_directionText = nullptr;
    PrintPanelIcon* m_arrow = nullptr;
    PrintPreviewView* m_preview = nullptr;
    QWidget* m_printRow = nullptr;
    AppButton* m_printButton = nullptr;
    state::Subscription m_rangeWatch;
    state::Subscription m_printerWatch;
};

// Opens the print panel over the main window as a modal dialog tagged "printTemplate" that a tap
// on the mask does not close; false, and nothing opened, when one is open already or there is no
// main window yet.
bool showPrintTemplateDialog4(const TemplateModel& label, bool saveHistory, std::optional<ExcelRibbonModel> excelRibbonModel);
// The panel in its dialog frame, for a caller that shows it under the same tag itself.
QWidget* printTemplateDialog4Frame(const TemplateModel& label, bool saveHistory, const std::optional<ExcelRibbonModel>& excelRibbonModel);
