#pragma once
// The CUPS side of printing: the destinations the scheduler lists, sending one PDF document as a
// job with the destination's own options, and the states of the jobs sent.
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
    bool ok() const { return jobId > 0 && error.empty(); }
};

// Sends jobs to one destination: looks it up once and keeps it for every job. Use it from one
// thread only (CUPS keeps one connection per thread).
class CupsJobSender {
public:
    explicit CupsJobSender(const std::string& printer, const std::string& instance = {});
    ~CupsJobSender();
    CupsJobSender(const CupsJobSender&) = delete;
    CupsJobSender& operator=(const CupsJobSender&) = delete;

    // Empty when the destination was found; else why not.
    const std::string& lookupError() const { return m_lookupError; }
    // One job of one PDF document of `title`, one copy, with the destination's own options.
    CupsSubmitResult submitPdf(const std::string& title, const char* data, size_t size);

private:
    struct Handles;
    std::unique_ptr<Handles> m_handles;
    std::string m_lookupError;
};

struct CupsQueueStatus {
    bool stopped = false;       // the queue is disabled or its device failed
    std::string stateMessage;   // the scheduler's words on why
    std::map<int, CupsJobState> unfinished;  // this user's jobs on the queue that are not final
};
// Nothing when the scheduler does not know the destination.
std::optional<CupsQueueStatus> queueStatus(const std::string& printer);
// The state of one job; unknown when the scheduler has forgotten it.
CupsJobState jobState(int jobId);
bool cancelJob(const std::string& printer, int jobId);

} // namespace runner
