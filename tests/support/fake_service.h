#pragma once
// A fake of the service for tests: an HTTP server on 127.0.0.1 on its own thread that records
// every request and answers per path with canned replies (JSON, any status, non-JSON, held
// until released, a dropped connection, a body dripped a byte at a time, or a flood of bytes).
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
    // drip: the headers at once, then one byte of the body per FakeService::drip(), chunked.
    // flood: floodBytes bytes, with their length announced or chunked.
    // Both need a type the server does not compress ("application/json; charset=utf-8"): a
    // compressed body leaves the server only at its end.
    enum class Mode { answer, hold, drop, drip, flood };
    int status = 200;
    std::string body;
    std::string contentType = "application/json";
    Mode mode = Mode::answer;
    size_t floodBytes = 0;
    bool announceLength = true;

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
    // Lets the dripping reply of `path` send its next byte.
    void drip(const std::string& path);
    // The bytes that the dripping replies of `path` and all floods wrote to their connections.
    size_t drippedBytes(const std::string& path) const;
    size_t floodedBytes() const;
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
    bool m_stopping = false;
    std::map<std::string, size_t> m_dripsAllowed;
    std::map<std::string, size_t> m_dripped;
    size_t m_flooded = 0;
    std::map<std::string, CannedReply> m_replies;
    std::map<std::string, std::pair<std::string, std::string>> m_required;
    std::vector<RecordedRequest> m_requests;
};
