#pragma once
// The CUPS side of printing: the destinations the scheduler lists, sending one PDF document as a
// job with the destination's own options and the label's page size, and the states of the jobs
// sent.
#include "runner/cups_media.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace runner {

struct CupsDestination {
    std::string name;
    std::string instance;  // empty for the destination itself
    bool isDefault = false;
    bool operator==(const CupsDestination&) const = default;
};

// The destinations in the scheduler's order; empty when it cannot be reached.
std::vector<CupsDestination> listDestinations();

enum class CupsJobState { pending, held, processing, stopped, cancelled, aborted, completed, unknown };
// Completed, cancelled and aborted jobs change no more.
bool isFinalJobState(CupsJobState state);

struct CupsSubmitResult {
    int jobId = 0;
    std::string error;  // why the scheduler did not take the job
    bool busy = false;  // refused for now (too many active jobs): try again later
    bool gone = false;  // the scheduler does not know the destination
    bool ok() const { return jobId > 0 && error.empty(); }
};

// Dots per inch of a resolution value ("300dpi", "203x203dpi", "118dpcm"); 0 when it reads none.
int dotsPerInchOf(const std::string& resolution);

// Sends jobs to one destination: looks it up once and keeps it for every job. Use it from one
// thread only (CUPS keeps one connection per thread).
class CupsJobSender {
public:
    // `pageWidthMm` × `pageHeightMm`: the page of every job; 0 sends no page size. Unless the
    // user's stored options name a media, each job asks for the paper destinationMedia chooses
    // for that page with print-scaling none.
    explicit CupsJobSender(const std::string& printer, const std::string& instance = {}, double pageWidthMm = 0,
                           double pageHeightMm = 0);
    ~CupsJobSender();
    CupsJobSender(const CupsJobSender&) = delete;
    CupsJobSender& operator=(const CupsJobSender&) = delete;

    // Empty when the destination was found; else why not.
    const std::string& lookupError() const { return m_lookupError; }
    // The media each job asks for; empty when the user's stored choice (or none) goes.
    const std::string& media() const { return m_media; }
    // How that paper holds the page, and its margins.
    const CupsMediaChoice& mediaChoice() const { return m_choice; }
    // The destination's resolution: the user's stored choice, else its default; 0 when unknown.
    int dotsPerInch() const { return m_dpi; }
    // One job of one PDF document of `title`, one copy, with the destination's own options.
    CupsSubmitResult submitPdf(const std::string& title, const char* data, size_t size);

private:
    struct Handles;
    std::unique_ptr<Handles> m_handles;
    std::string m_lookupError;
    std::string m_media;
    CupsMediaChoice m_choice{{}, CupsMediaFit::chosen, {}};
    int m_dpi = 0;
};

struct CupsQueueStatus {
    bool stopped = false;       // the queue is disabled or its device failed
    std::string stateMessage;   // the scheduler's words on why
    // This user's jobs on the queue that the scheduler still knows, finished ones among them (it
    // forgets the oldest finished jobs beyond its history limit).
    std::map<int, CupsJobState> jobs;
    bool jobsListed = true;  // false when the scheduler did not answer for the jobs
};
// Nothing when the scheduler does not know the destination. `firstJobId`: jobs older than it
// are not asked for.
std::optional<CupsQueueStatus> queueStatus(const std::string& printer, int firstJobId = 0);
// The state of one job; unknown when the scheduler has forgotten it.
CupsJobState jobState(int jobId);
bool cancelJob(const std::string& printer, int jobId);

} // namespace runner
