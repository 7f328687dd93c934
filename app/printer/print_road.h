#pragma once
// One print run from the label to the printer's jobs: renders each label number once (fill row
// i, give serial index i, render) at the printer's resolution, mirrors and turns the picture,
// wraps it in a one-page PDF of the label's size and sends it as a job of its own, following
// every job from the moment the printer takes it until the printer has finished or failed it.
// Pages are made on worker threads while the jobs go out in order from one sending thread; only
// a few pages are in flight, and a page's PDF is kept only while later copies still need it, so
// memory stays flat whatever the count.
#include "common/tool/pdf_page_format.h"
#include "common/clock/timer.h"
#include "printer/label_renderer.h"
#include "printer/print_plan.h"
#include "printer/print_report.h"
#include "printer/print_service.h"

#include <QFuture>
#include <QObject>
#include <QThreadPool>

#include <deque>
#include <map>
#include <memory>
#include <set>
#include <unordered_map>

class IndexPageVM2;

struct PrintRoadRequest {
    Printer printer;
    double dpi = 203;  // used when the printer reports no resolution of its own
    PdfPageFormat pageFormat;
    qint64 rotation = 90;
    bool mirror = false;
    PrintPlan plan;
    QString jobName = QStringLiteral("Document");
};

class PrintRoad : public QObject {
    Q_OBJECT
public:
    // A print of more jobs than this is refused rather than run for days.
    static constexpr qint64 kMaxJobs = 1'000'000;
    static constexpr qint64 kPollMs = 200;
    // Jobs of the run the printer may hold unfinished; the rest wait to be sent. CUPS keeps 500
    // jobs by default, finished ones among them, and forgets a finished job as soon as a new
    // one comes while it is full: with no more than this waiting there, a finished job stays
    // listed long enough for a poll to see how it ended.
    static constexpr qint64 kMaxQueuedJobs = 50;
    // Jobs that have not moved for this long are reported as still waiting.
    static constexpr qint64 kStallMs = 120'000;
    // Pictures are drawn at no more than this, whatever the printer reports.
    static constexpr double kMaxDpi = 600;

    PrintRoad(PrintService& service, LabelRenderer& renderer, QObject* parent = nullptr);

    // The resolution a page is drawn at for a printer of `printerDpi` (0: it reports none, and
    // `fallbackDpi` is taken): at most kMaxDpi, and never more dots than a label may have.
    static double drawingDpi(double printerDpi, double fallbackDpi, const PdfPageFormat& page);
    ~PrintRoad() override;

    // Starts a run; `range` (optional) follows the shown label and the jobs sent. finished()
    // comes once per call, also when the request is refused.
    void start(const PrintRoadRequest& request, IndexPageVM2* range = nullptr);
    bool running() const { return m_running; }
    // The resolution the pages of the run are drawn at (known once the printer has answered).
    double dotsPerInch() const { return m_request.dpi; }

signals:
    void jobAccepted(qint64 accepted, qint64 total);
    void finished(const PrintReport& report);

private:
    struct Page {
        QByteArray pdf;
        QString error;
        QString element;  // the element the label could not be drawn for
    };
    struct Slot {
        qint64 job;
        int label;
        QFuture<Page> page;
    };
    struct OpenJob {
        int label;
        bool seenPrinting = false;  // seen processing: once forgotten, it has finished
    };

    QString refusal(const PrintRoadRequest& request) const;
    void onSenderReady(double printerDpi);
    void pump();
    void fillWindow();
    void sendHead();
    void onSent(const Slot& slot, const Page& page, const JobSubmission& submission);
    void schedulePoll();
    void poll();
    void onPolled(const std::set<int>& asked, const std::optional<PrintQueueStatus>& status);
    void fail(int jobId, PrintProblem why, const QString& detail, bool cancel);
    void failLabel(int label, PrintProblem why, const QString& detail, const QString& element = {});
    void halt(PrintProblem why, const QString& detail);
    void addProblem(const QString& reason);
    void finish();

    PrintService& m_service;
    LabelRenderer& m_renderer;
    PrintRoadRequest m_request;
    PrintDots m_pageDots;   // the page's dots at the resolution of the run
    PrintDots m_labelDots;  // the same before the turn: the size of every picture
    IndexPageVM2* m_range = nullptr;
    PrintReport m_report;
    bool m_running = false;

    bool m_senderReady = false;
    std::optional<std::pair<PrintProblem, QString>> m_halted;  // why nothing more is sent

    QThreadPool m_pagePool;
    QThreadPool m_sendPool;  // one thread: the service's connection lives on it
    std::shared_ptr<PrintJobSender> m_sender;
    std::deque<Slot> m_inFlight;
    int m_window = 1;
    qint64 m_nextJob = 0;
    bool m_sending = false;
    std::unordered_map<int, QFuture<Page>> m_keptPages;  // label number → page still needed by later copies
    QImage m_plainImage;

    std::map<int, OpenJob> m_openJobs;  // job id → its label, for jobs not finished yet
    Timer m_pollTimer;
    Timer m_retryTimer;
    bool m_polling = false;
    bool m_lastPollFreed = true;  // the last poll found jobs finished: the next may as well come now
    qint64 m_lastChangeMs = 0;
};
