#pragma once
// One print from the print panel: refuses the pseudo printer "PDF" with a toast, takes the
// resolution from the printer's model (when the printer reports none), keeps the loading overlay
// up while the print road runs, then stores the print-history copy and the recently opened entry
// when asked and something was printed, and says which labels failed and why, or which still
// wait at the printer.
#include "pages/edit/models/base/template_model.h"
#include "printer/print_road.h"

#include <QObject>
#include <QThreadPool>

#include <functional>
#include <optional>

class IndexPageVM2;

// What the user is told of a print that did not fully succeed, in the interface language: one
// line per reason naming the labels, and one for labels still queued; nothing when it succeeded.
QStringList printReportMessages(const PrintReport& report, const QString& printerName);

class PrintPanelPrinter : public QObject {
    Q_OBJECT
public:
    static inline const QString kNoPrinterToast = QStringLiteral("未选择打印机");
    static constexpr double kDefaultDpi = 203;

    struct Hooks {
        std::function<void(const QString& text)> toast;
        std::function<void()> showLoading;
        std::function<void()> closeLoading;
        // Starts storing the print-history copy (cover PNG or none, copies, printer name).
        std::function<void(std::optional<QByteArray> cover, qint64 copies, const QString& printer)> saveHistory;
        std::function<void(const TemplateModel& label)> addLastOpen;
        // The dpi of the printer model of that name; none when no model matches.
        std::function<std::optional<double>(const QString& printer)> printerDpi;
    };
    // The program's toasts, overlay, history store, recently opened list and model catalogue.
    static Hooks appHooks(std::function<void(std::optional<QByteArray>, qint64, const QString&)> saveHistory);

    struct Request {
        Printer printer;
        TemplateModel label;
        PdfPageFormat pageFormat;
        bool saveHistory = false;
        bool mirror = false;
        bool hasSerialOrExcel = false;
        bool hasExcel = false;
    };

    PrintPanelPrinter(PrintService& service, LabelRenderer& renderer, Hooks hooks, QObject* parent = nullptr);

    // Asks `printer` for its resolution off the UI thread, then has the renderer judge and draw
    // `label` at the dots a print to it would have, and calls `done` on the UI thread. An answer
    // that comes after another printer was asked about, or while a print runs, changes nothing.
    void followPrinter(const Printer& printer, const TemplateModel& label, std::function<void()> done);

    // Starts one print; false when nothing was started (no printer chosen, or one runs already).
    bool printImage(const Request& request, IndexPageVM2& range);
    bool running() const { return m_road.running(); }
    PrintRoad& road() { return m_road; }

signals:
    void finished(const PrintReport& report);

private:
    // What a print asked to be logged, kept until it is known what was printed.
    struct Record {
        std::optional<QByteArray> cover;
        TemplateModel label;
        qint64 copies = 0;
    };

    void onFinished(const PrintReport& report);
    void recordPrinted(const Record& record, const PrintReport& report);

    // The resolution of the printer model of that name; the board's when none matches.
    double modelDpi(const QString& printer) const;

    PrintService& m_service;
    LabelRenderer& m_renderer;
    int m_followed = 0;  // the last printer asked about, counted
    QThreadPool m_askPool;  // waited for when the panel closes: the service outlives no question
    QString m_printerName;
    Hooks m_hooks;
    std::optional<Record> m_record;
    PrintRoad m_road;
};
