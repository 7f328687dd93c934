#pragma once
// A fake of the service for tests: an HTTP server on 127.0.0.1 on its own thread that records
// every request and answers per path with canned replies (JSON, any status, non-JSON, held
// until released, or a dropped connection).
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace httplib {
class Server;
}

struct RecordedRequest {
    std::string method;
    std::string path;   // as sent, still percent-encoded
    std::string query;  // as sent, without the "?"
    std::vector<std::pair<std::string, std::string>> headers;  // names as sent
    std::string body;
    std::string fileName;     // multipart: the file part's name and content
    std::string fileContent;

    // The value of the header written exactly so; empty when absent.
    std::string header(const std::string& exactName) const;
    bool hasHeader(const std::string& exactName) const;
};

struct CannedReply {
    enum class Mode { answer, hold, drop };
    int status = 200;
    std::string body;
    std::string contentType = "application/json";
    Mode mode = Mode::answer;

    // An envelope {"ret":..,"msg":"ok","data":..} with `data` given as JSON text.
    static CannedReply envelope(int ret, const std::string& dataJson = "null");
};

class FakeService {
public:
    FakeService();
    ~FakeService();
    FakeService(const FakeService&) = delete;
    FakeService& operator=(const FakeService&) = delete;

    // "http://127.0.0.1:<port>"
    std::string baseUrl() const;
    // Every method of this path (without query) gets the reply; unknown paths get 404.
    void reply(const std::string& path, CannedReply reply);
    std::vector<RecordedRequest> requests() const;
    size_t requestCount() const;
    RecordedRequest last() const;
    // Lets held replies go (answered with their status and body).
    void releaseHeld();
    // Like a strict service: a request to `path` without `header` set to `value` gets the
    // expiry envelope (ret 4002) in place of its reply. An empty value lifts the check.
    void requireHeader(const std::string& path, const std::string& header, const std::string& value);

private:
    void handle(const void* request, void* response);

    std::unique_ptr<httplib::Server> m_server;
    std::thread m_thread;
    int m_port = 0;
    mutable std::mutex m_mutex;
    std::condition_variable m_released;
    bool m_releaseHeld = false;
    std::map<std::string, CannedReply> m_replies;
    std::map<std::string, std::pair<std::string, std::string>> m_required;
    std::vector<RecordedRequest> m_requests;
};
