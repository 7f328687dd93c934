/*
 * Prints PDFs through CUPS and follows the jobs. CupsJobSender looks up the printer, its media and
 * its resolution once and keeps them, or the lookup error, for submitPdf, which creates a job,
 * streams the document and cancels the job if that fails. queueStatus and jobState ask the
 * scheduler for states and translate them through fromIpp. Failures come back in return values;
 * refused takes their text from the last CUPS error, so it has to run before another CUPS call
 * replaces that error.
 */
#include "runner/cups_jobs.h"

#include "runner/cups_handles.h"

#include <optional>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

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
    // Two answers count as busy: the busy status itself, and a "not possible" whose text contains
    // "Too many".
    const bool busy = status == IPP_STATUS_ERROR_BUSY
        || (status == IPP_STATUS_ERROR_NOT_POSSIBLE && text.find("Too many") != std::string::npos);
    return {0, std::string(what) + ": " + text, busy, status == IPP_STATUS_ERROR_NOT_FOUND};
}

bool hasOption(const cups_dest_t* dest, const char* name)
{
    return cupsGetOption(name, dest->num_options, dest->options) != nullptr;
}

} // namespace

// Returns whole dots per inch, or 0 for text it cannot read or a value that is not positive. Of
// two numbers the first is used: "300x600dpi" gives 300.
int dotsPerInchOf(const std::string& resolution)
{
    int x = 0;
    int y = 0;
    char unit[5] = {};
    // On "600dpi" this stops at the missing x, and the shorter form below is tried. The limit of 4
    // letters leaves room in unit[5] for the closing zero.
    if (std::sscanf(resolution.c_str(), "%dx%d%4[a-z]", &x, &y, unit) != 3) {
        if (std::sscanf(resolution.c_str(), "%d%4[a-z]", &x, unit) != 2)
            return 0;
    }
    const std::string u = unit;
    if (x <= 0)
        return 0;
    if (u == "dpi")
        return x;
    // 118dpcm is 118 x 2.54 = 299.72, rounded to 300; cutting the fraction off would give 299.
    if (u == "dpcm")
        return int(std::lround(x * 2.54));
    return 0;
}

std::vector<CupsDestination> listDestinations()
{
    cups_dest_t* dests = nullptr;
    const int count = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
    std::vector<CupsDestination> list;
    list.reserve(count);
    for (int i = 0; i < count; ++i)
        list.push_back({dests[i].name ? dests[i].name : "", dests[i].instance ? dests[i].instance : "", dests[i].is_default != 0});
    // Freed only after the loop, which reads the names from this array.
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

// A failed lookup does not throw: it leaves its text in m_lookupError, and submitPdf returns that
// for each job.
CupsJobSender::CupsJobSender(const std::string& printer, const std::string& instance, double pageWidthMm, double pageHeightMm)
    : m_handles(std::make_unique<Handles>())
{
    m_handles->dest.reset(cupsGetNamedDest(CUPS_HTTP_DEFAULT, printer.c_str(), instance.empty() ? nullptr : instance.c_str()));
    if (!m_handles->dest) {
        m_lookupError = "no printer named " + printer;
        return;
    }
    cups_dest_t* dest = m_handles->dest.get();
    m_handles->info.reset(cupsCopyDestInfo(CUPS_HTTP_DEFAULT, dest));
    if (!m_handles->info) {
        m_lookupError = refused("printer information").error;
        return;
    }
    cups_dinfo_t* info = m_handles->info.get();

    if (pageWidthMm > 0 && pageHeightMm > 0) {
        m_choice = destinationMedia(dest, info, pageWidthMm, pageHeightMm);
        m_media = m_choice.media;
    }

    // The destination's stored options come before the printer's default below. A name whose text
    // yields 0 leaves the next one its chance.
    for (const char* name : {"printer-resolution", "Resolution"}) {
        if (const char* chosen = cupsGetOption(name, dest->num_options, dest->options); chosen && !m_dpi)
            m_dpi = dotsPerInchOf(chosen);
    }
    if (!m_dpi) {
        if (ipp_attribute_t* def = cupsFindDestDefault(CUPS_HTTP_DEFAULT, dest, info, "printer-resolution")) {
            int y = 0;
            ipp_res_t units = IPP_RES_PER_INCH;
            const int x = ippGetResolution(def, 0, &y, &units);
            // Units other than per inch are taken as per centimetre.
            if (x > 0)
                m_dpi = units == IPP_RES_PER_INCH ? x : int(std::lround(x * 2.54));
        }
    }
}

CupsJobSender::~CupsJobSender() = default;

CupsSubmitResult CupsJobSender::submitPdf(const std::string& title, const char* data, size_t size)
{
    // The last flag is true only when the printer itself was not found, not when just its
    // information failed.
    if (!m_lookupError.empty())
        return {0, m_lookupError, false, !m_handles->dest};
    cups_dest_t* dest = m_handles->dest.get();
    cups_dinfo_t* info = m_handles->info.get();

    // The destination's own options (the user's stored defaults among them), one copy per job.
    cups_option_t* options = nullptr;
    // cupsAddOption returns the new count and may move the array, so both are carried from call to
    // call.
    int count = 0;
    for (int i = 0; i < dest->num_options; ++i)
        count = cupsAddOption(dest->options[i].name, dest->options[i].value, count, &options);
    // A name added again replaces the earlier value, so this overrides a stored number of copies.
    count = cupsAddOption("copies", "1", count, &options);
    if (!m_media.empty()) {
        // The page is the label: the printer takes it as its size and neither fits nor scales it.
        count = cupsAddOption("media", m_media.c_str(), count, &options);
        // A stored print-scaling was copied above and is kept.
        if (!hasOption(dest, "print-scaling"))
            count = cupsAddOption("print-scaling", "none", count, &options);
    }

    int jobId = 0;
    const ipp_status_t created = cupsCreateDestJob(CUPS_HTTP_DEFAULT, dest, info, &jobId, title.c_str(), count, options);
    // Freed before the status is tested, so the failing path does not leak it.
    cupsFreeOptions(count, options);
    if (created > IPP_STATUS_OK_EVENTS_COMPLETE || jobId <= 0)
        return refused("creating the job");

    if (cupsStartDestDocument(CUPS_HTTP_DEFAULT, dest, info, jobId, title.c_str(), CUPS_FORMAT_PDF, 0, nullptr, 1)
        != HTTP_STATUS_CONTINUE) {
        // The error is taken before cancelling, which is a CUPS call that may replace it.
        CupsSubmitResult result = refused("starting the document");
        cupsCancelDestJob(CUPS_HTTP_DEFAULT, dest, jobId);
        return result;
    }
    size_t written = 0;
    while (written < size) {
        // At most 64 KiB at a time: 150000 bytes go out as 65536, 65536 and 18928.
        const size_t chunk = std::min<size_t>(size - written, 64 * 1024);
        if (cupsWriteRequestData(CUPS_HTTP_DEFAULT, data + written, chunk) != HTTP_STATUS_CONTINUE)
            break;
        written += chunk;
    }
    // Also called after a broken write, to end the request; written is then below size and the job
    // is cancelled.
    const ipp_status_t finished = cupsFinishDestDocument(CUPS_HTTP_DEFAULT, dest, info);
    if (written < size || finished > IPP_STATUS_OK_EVENTS_COMPLETE) {
        CupsSubmitResult result = refused("sending the document");
        cupsCancelDestJob(CUPS_HTTP_DEFAULT, dest, jobId);
        return result;
    }
    return {jobId, {}, false};
}

// Returns nullopt when the printer is not found; a printer whose jobs could not be listed still
// gives a status, with jobsListed false.
std::optional<CupsQueueStatus> queueStatus(const std::string& printer, int firstJobId)
{
    CupsDest dest(cupsGetNamedDest(CUPS_HTTP_DEFAULT, printer.c_str(), nullptr));
    if (!dest)
        return std::nullopt;
    CupsQueueStatus status;
    if (const char* state = cupsGetOption("printer-state", dest->num_options, dest->options))
        status.stopped = std::atoi(state) == IPP_PSTATE_STOPPED;
    if (const char* message = cupsGetOption("printer-state-message", dest->num_options, dest->options))
        status.stateMessage = message;

    // Finished jobs too: a job is followed until it is seen finished, not only until it leaves
    // the active list. Only the id and state, and only from the oldest job still followed: the
    // scheduler reloads every finished job it lists from disk.
    IppMessage request(ippNewRequest(IPP_OP_GET_JOBS));
    char uri[HTTP_MAX_URI];
    // The coding flag escapes characters a URI cannot hold: a queue named "a b" becomes
    // /printers/a%20b.
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", 0, "/printers/%s", printer.c_str());
    ippAddString(request.get(), IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    ippAddString(request.get(), IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    // Works with the user name above: only that user's jobs are listed.
    ippAddBoolean(request.get(), IPP_TAG_OPERATION, "my-jobs", 1);
    ippAddString(request.get(), IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "which-jobs", nullptr, "all");
    if (firstJobId > 0)
        ippAddInteger(request.get(), IPP_TAG_OPERATION, IPP_TAG_INTEGER, "first-job-id", firstJobId);
    static const char* const wanted[] = {"job-id", "job-state"};
    // The 2 is the length of wanted and has to change with it.
    ippAddStrings(request.get(), IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 2, nullptr, wanted);
    // cupsDoRequest frees the request.
    IppMessage response(cupsDoRequest(CUPS_HTTP_DEFAULT, request.release(), "/"));
    if (!response || ippGetStatusCode(response.get()) > IPP_STATUS_OK_EVENTS_COMPLETE) {
        status.jobsListed = false;
        return status;
    }
    int id = 0;
    std::optional<ipp_jstate_t> state;
    // Stores the job gathered so far if both its id and state were seen, then clears both so
    // nothing carries over to the next job.
    const auto keep = [&] {
        if (id > 0 && state)
            status.jobs[id] = fromIpp(*state);
        id = 0;
        state.reset();
    };
    // The response is one flat list. For id 7, processing, separator, id 8, completed, the
    // separator stores 7 and the keep() after the loop stores 8, which no separator need follow.
    for (ipp_attribute_t* a = ippFirstAttribute(response.get()); a; a = ippNextAttribute(response.get())) {
        const char* name = ippGetName(a);
        if (!name) {  // between two jobs
            keep();
            continue;
        }
        if (ippGetGroupTag(a) != IPP_TAG_JOB)
            continue;
        if (!std::strcmp(name, "job-id") && ippGetValueTag(a) == IPP_TAG_INTEGER)
            id = ippGetInteger(a, 0);
        else if (!std::strcmp(name, "job-state") && ippGetValueTag(a) == IPP_TAG_ENUM)
            state = ipp_jstate_t(ippGetInteger(a, 0));
    }
    keep();
    return status;
}

// Asks for one job by its id alone, without the printer. A request that gets no response and a
// response without a job-state both give unknown.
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
    // The final 0 cancels without purging the job. jobId has to be a real, positive id, as CUPS
    // reads 0 and -1 as the current job and all jobs.
    return cupsCancelJob2(CUPS_HTTP_DEFAULT, printer.c_str(), jobId, 0) == IPP_STATUS_OK;
}

} // namespace runner
