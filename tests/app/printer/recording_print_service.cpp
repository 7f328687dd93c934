/*
 * Puts a wrapper round each job sender the inner service makes, so jobs pass through unchanged
 * while the ids of accepted ones are noted.
 */
#include "recording_print_service.h"

namespace {

class RecordingSender : public PrintJobSender {
public:
    RecordingSender(std::unique_ptr<PrintJobSender> inner, QList<int>* ids) : m_inner(std::move(inner)), m_ids(ids) {}
    JobSubmission submit(const QString& name, const QByteArray& pdf) override
    {
        JobSubmission s = m_inner->submit(name, pdf);
        // A refused job adds nothing, so the list keeps the accepted ids in order of submission.
        if (s.accepted())
            m_ids->append(s.jobId);
        return s;
    }
    double dotsPerInch() const override { return m_inner->dotsPerInch(); }

private:
    std::unique_ptr<PrintJobSender> m_inner;
    QList<int>* m_ids;
};

} // namespace

std::unique_ptr<PrintJobSender> RecordingService::sender(const Printer& printer, const QSizeF& pageMm)
{
    return std::make_unique<RecordingSender>(m_inner.sender(printer, pageMm), m_ids);
}
