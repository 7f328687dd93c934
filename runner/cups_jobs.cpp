#include "runner/cups_jobs.h"

#include "runner/cups_handles.h"

#include <algorithm>
#include <cstdlib>

namespace runner {
namespace {

CupsJobState fromIpp(ipp_jstate_t state)
{
    switch (state) {
    case IPP_JSTATE_PENDING: return CupsJobState::pending;
    case IPP_JSTATE_HELD: return CupsJobState::held;
    case IPP_JSTATE_PROCESSING: return CupsJobState::processing;
    case IPP_JSTATE_STOPPED: return CupsJobState::stopped;
    case IPP_JSTATE_CANCELED: return CupsJobState::cancelled;
    case IPP_JSTATE_ABORTED: return CupsJobState::aborted;
    case IPP_JSTATE_COMPLETED: return CupsJobState::completed;
    }
    return CupsJobState::unknown;
}

CupsSubmitResult refused(const char* what)
{
    const char* detail = cupsLastErrorString();
    const std::string text = detail ? detail : "unknown error";
    const ipp_status_t status = cupsLastError();
    const bool busy = status == IPP_STATUS_ERROR_BUSY
        || (status == IPP_STATUS_ERROR_NOT_POSSIBLE && text.find("Too many") != std::string::npos);
    return {0, std::string(what) + ": " + text, busy};
}

} // namespace

std::vector<CupsDestination> listDestinations()
{
    cups_dest_t* dests = nullptr;
    const int count = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
    std::vector<CupsDestination> list;
    list.reserve(count);
    for (int i = 0; i < count; ++i)
        list.push_back({dests[i].name ? dests[i].name : "", dests[i].instance ? dests[i].instance : "", dests[i].is_default != 0});
    cupsFreeDests(count, dests);
    return list;
}

bool isFinalJobState(CupsJobState state)
{
    return state == CupsJobState::completed || state == CupsJobState::cancelled || state == CupsJobState::aborted;
}

struct CupsJobSender::Handles {
    CupsDest dest;
    CupsDestInfo info;
};

CupsJobSender::CupsJobSender(const std::string& printer, const std::string& instance)
    : m_handles(std::make_unique<Handles>())
{
    m_handles->dest.reset(cupsGetNamedDest(CUPS_HTTP_DEFAULT, printer.c_str(), instance.empty() ? nullptr : instance.c_str()));
    if (!m_handles->dest) {
        m_lookupError = "no printer named " + printer;
        return;
    }
    m_handles->info.reset(cupsCopyDestInfo(CUPS_HTTP_DEFAULT, m_handles->dest.get()));
    if (!m_handles->info)
        m_lookupError = refused("printer information").error;
}

CupsJobSender::~CupsJobSender() = default;

CupsSubmitResult CupsJobSender::submitPdf(const std::string& title, const char* data, size_t size)
{
    if (!m_lookupError.empty())
        return {0, m_lookupError, false};
    cups_dest_t* dest = m_handles->dest.get();
    cups_dinfo_t* info = m_handles->info.get();

    // The destination's own options (the user's stored defaults among them), one copy per job.
    cups_option_t* options = nullptr;
    int count = 0;
    for (int i = 0; i < dest->num_options; ++i)
        count = cupsAddOption(dest->options[i].name, dest->options[i].value, count, &options);
    count = cupsAddOption("copies", "1", count, &options);

    int jobId = 0;
    const ipp_status_t created = cupsCreateDestJob(CUPS_HTTP_DEFAULT, dest, info, &jobId, title.c_str(), count, options);
    cupsFreeOptions(count, options);
    if (created > IPP_STATUS_OK_EVENTS_COMPLETE || jobId <= 0)
        return refused("creating the job");

    if (cupsStartDestDocument(CUPS_HTTP_DEFAULT, dest, info, jobId, title.c_str(), CUPS_FORMAT_PDF, 0, nullptr, 1)
        != HTTP_STATUS_CONTINUE) {
        CupsSubmitResult result = refused("starting the document");
        cupsCancelDestJob(CUPS_HTTP_DEFAULT, dest, jobId);
        return result;
    }
    size_t written = 0;
    while (written < size) {
        const size_t chunk = std::min<size_t>(size - written, 64 * 1024);
        if (cupsWriteRequestData(CUPS_HTTP_DEFAULT, data + written, chunk) != HTTP_STATUS_CONTINUE)
            break;
        written += chunk;
    }
    const ipp_status_t finished = cupsFinishDestDocument(CUPS_HTTP_DEFAULT, dest, info);
    if (written < size || finished > IPP_STATUS_OK_EVENTS_COMPLETE) {
        CupsSubmitResult result = refused("sending the document");
        cupsCancelDestJob(CUPS_HTTP_DEFAULT, dest, jobId);
        return result;
    }
    return {jobId, {}, false};
}

std::optional<CupsQueueStatus> queueStatus(const std::string& printer)
{
    CupsDest dest(cupsGetNamedDest(CUPS_HTTP_DEFAULT, printer.c_str(), nullptr));
    if (!dest)
        return std::nullopt;
    CupsQueueStatus status;
    if (const char* state = cupsGetOption("printer-state", dest->num_options, dest->options))
        status.stopped = std::atoi(state) == IPP_PSTATE_STOPPED;
    if (const char* message = cupsGetOption("printer-state-message", dest->num_options, dest->options))
        status.stateMessage = message;

    cups_job_t* jobs = nullptr;
    const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, printer.c_str(), 1, CUPS_WHICHJOBS_ACTIVE);
    for (int i = 0; i < count; ++i)
        status.unfinished[jobs[i].id] = fromIpp(jobs[i].state);
    cupsFreeJobs(count, jobs);
    return status;
}

CupsJobState jobState(int jobId)
{
    IppMessage request(ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES));
    const std::string uri = "ipp://localhost/jobs/" + std::to_string(jobId);
    ippAddString(request.get(), IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri.c_str());
    ippAddString(request.get(), IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    ippAddString(request.get(), IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr, "job-state");
    // cupsDoRequest frees the request.
    IppMessage response(cupsDoRequest(CUPS_HTTP_DEFAULT, request.release(), "/"));
    if (!response)
        return CupsJobState::unknown;
    ipp_attribute_t* state = ippFindAttribute(response.get(), "job-state", IPP_TAG_ENUM);
    return state ? fromIpp(ipp_jstate_t(ippGetInteger(state, 0))) : CupsJobState::unknown;
}

bool cancelJob(const std::string& printer, int jobId)
{
    return cupsCancelJob2(CUPS_HTTP_DEFAULT, printer.c_str(), jobId, 0) == IPP_STATUS_OK;
}

} // namespace runner
