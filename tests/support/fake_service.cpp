/*
 * Runs an HTTP server on its own thread that records each request and answers with the reply set
 * for its path, or 404 when there is none. Besides plain replies it can hold an answer back, break
 * off the body, send it a byte at a time or send a very large one. One mutex guards the shared
 * state, and one condition variable wakes both held and dripping replies. The test steers these
 * through releaseHeld() and drip() while the server's threads wait.
 */
#include "fake_service.h"

#include <httplib.h>

#include <algorithm>
#include <stdexcept>

// Compares names with their case, unlike HTTP itself, so tests can check the exact spelling sent.
// A missing header and an empty one both give an empty string; hasHeader() tells them apart.
std::string RecordedRequest::header(const std::string& exactName) const
{
    for (const auto& [name, value] : headers) {
        if (name == exactName)
            return value;
    }
    return {};
}

bool RecordedRequest::hasHeader(const std::string& exactName) const
{
    for (const auto& entry : headers) {
        if (entry.first == exactName)
            return true;
    }
    return false;
}

// The data goes in as it is and must already be JSON: envelope(0, "[]") gives
// {"ret":0,"msg":"ok","data":[]}. The message stays "ok" whatever `ret` is.
CannedReply CannedReply::envelope(int ret, const std::string& dataJson)
{
    CannedReply reply;
    reply.body = "{\"ret\":" + std::to_string(ret) + ",\"msg\":\"ok\",\"data\":" + dataJson + "}";
    return reply;
}

FakeService::FakeService()
    : m_server(std::make_unique<httplib::Server>())
{
    auto handler = [this](const httplib::Request& request, httplib::Response& response) { handle(&request, &response); };
    m_server->Get(".*", handler);
    m_server->Post(".*", handler);
    m_server->Put(".*", handler);
    m_server->Delete(".*", handler);
    m_port = m_server->bind_to_any_port("127.0.0.1");
    if (m_port <= 0)
        throw std::runtime_error("fake service: cannot bind 127.0.0.1");
    m_thread = std::thread([this] { m_server->listen_after_bind(); });
    // stop() only acts on a running server.
    while (!m_server->is_running())
        std::this_thread::yield();
}

// Waiting replies are woken before the server stops; otherwise their threads would stay blocked
// and the join would not return.
FakeService::~FakeService()
{
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    // Its notify_all also wakes dripping replies, which then see m_stopping and give up.
    releaseHeld();
    m_server->stop();
    if (m_thread.joinable())
        m_thread.join();
}

std::string FakeService::baseUrl() const
{
    return "http://127.0.0.1:" + std::to_string(m_port);
}

// Replaces an earlier reply for the path. Requests already being answered keep the copy they took.
void FakeService::reply(const std::string& path, CannedReply reply)
{
    std::lock_guard lock(m_mutex);
    m_replies[path] = std::move(reply);
}

std::vector<RecordedRequest> FakeService::requests() const
{
    std::lock_guard lock(m_mutex);
    return m_requests;
}

size_t FakeService::requestCount() const
{
    std::lock_guard lock(m_mutex);
    return m_requests.size();
}

// Gives an empty record when nothing has arrived yet.
RecordedRequest FakeService::last() const
{
    std::lock_guard lock(m_mutex);
    return m_requests.empty() ? RecordedRequest{} : m_requests.back();
}

// Holds one rule per path: a second call replaces the first, and an empty value removes it. The
// path is compared in its decoded form.
void FakeService::requireHeader(const std::string& path, const std::string& header, const std::string& value)
{
    std::lock_guard lock(m_mutex);
    if (value.empty())
        m_required.erase(path);
    else
        m_required[path] = {header, value};
}

void FakeService::releaseHeld()
{
    {
        std::lock_guard lock(m_mutex);
        // A flag rather than a bare wake-up, so a request that reaches its wait after this call is
        // let through too.
        m_releaseHeld = true;
    }
    m_released.notify_all();
}

void FakeService::drip(const std::string& path)
{
    {
        std::lock_guard lock(m_mutex);
        // Permits are counted, so calls made before the reply starts waiting are not lost: three
        // calls let three bytes out.
        ++m_dripsAllowed[path];
    }
    m_released.notify_all();
}

size_t FakeService::drippedBytes(const std::string& path) const
{
    std::lock_guard lock(m_mutex);
    const auto it = m_dripped.find(path);
    // Looks the path up without adding it; a path that has dripped nothing reads as 0.
    return it == m_dripped.end() ? 0 : it->second;
}

size_t FakeService::floodedBytes() const
{
    std::lock_guard lock(m_mutex);
    return m_flooded;
}

void FakeService::handle(const void* requestPtr, void* responsePtr)
{
    const auto& request = *static_cast<const httplib::Request*>(requestPtr);
    auto& response = *static_cast<httplib::Response*>(responsePtr);

    RecordedRequest record;
    record.method = request.method;
    const std::string& target = request.target;
    // Splits the raw target, so escapes stay as sent: "/a%20b?x=1" gives the path "/a%20b" and the
    // query "x=1". Without a question mark the whole target is the path.
    const size_t question = target.find('?');
    record.path = target.substr(0, question);
    record.query = question == std::string::npos ? std::string() : target.substr(question + 1);
    for (const auto& header : request.headers)
        record.headers.emplace_back(header.first, header.second);
    record.body = request.body;
    if (!request.files.empty()) {
        // Only the first uploaded file in the map is recorded.
        const auto& file = request.files.begin()->second;
        record.fileName = file.filename;
        record.fileContent = file.content;
    }

    CannedReply reply;
    bool known = false;
    {
        std::unique_lock lock(m_mutex);
        // Recorded before any waiting, so a test can see that a held request has arrived.
        m_requests.push_back(record);
        // Routes are matched on the decoded path as well, for readable tests.
        auto it = m_replies.find(record.path);
        if (it == m_replies.end())
            it = m_replies.find(request.path);
        if (it != m_replies.end()) {
            // Copied, so the answer can be sent without the lock even if the test changes the
            // reply meanwhile.
            reply = it->second;
            known = true;
        }
        // A missing header reads as empty and so fails too, since a required value is not empty.
        // The refusal is an envelope with code 4002 in place of the set reply.
        if (const auto required = m_required.find(request.path);
            known && required != m_required.end() && record.header(required->second.first) != required->second.second)
            reply = CannedReply::envelope(4002);
        // The wait gives up the mutex, so other requests and the test's own calls go on meanwhile.
        if (known && reply.mode == CannedReply::Mode::hold)
            m_released.wait(lock, [this] { return m_releaseHeld; });
    }
    if (!known) {
        response.status = 404;
        response.set_content("{\"error\":\"no such path\"}", "application/json");
        return;
    }
    response.status = reply.status;
    if (reply.mode == CannedReply::Mode::drop) {
        // Headers promise a body that never comes: the connection closes under the client.
        response.set_content_provider(
            1000, reply.contentType, [](size_t, size_t, httplib::DataSink&) { return false; });
        return;
    }
    if (reply.mode == CannedReply::Mode::drip) {
        // The provider runs after this function has returned, so it owns copies of the body and
        // the path.
        response.set_chunked_content_provider(reply.contentType, [this, body = reply.body, path = record.path](
                                                                     size_t offset, httplib::DataSink& sink) {
            // The offset counts the bytes sent so far; done() ends the chunked body properly.
            if (offset >= body.size()) {
                sink.done();
                return true;
            }
            {
                std::unique_lock lock(m_mutex);
                m_released.wait(lock, [this, &path] { return m_stopping || m_dripsAllowed[path] > 0; });
                if (m_stopping)
                    return false;
                // Spent under the same lock that saw the permit, so two replies on one path cannot
                // use the same one.
                --m_dripsAllowed[path];
            }
            // Written without the lock, so a slow client does not block the others; the byte is
            // counted only once the write has succeeded.
            if (!sink.write(body.data() + offset, 1))
                return false;
            std::lock_guard lock(m_mutex);
            ++m_dripped[path];
            return true;
        });
        return;
    }
    if (reply.mode == CannedReply::Mode::flood) {
        const size_t total = reply.floodBytes;
        const auto send = [this, total, filler = std::string(64 * 1024, ' ')](size_t offset, httplib::DataSink& sink) {
            // The last piece is cut to fit: a total of 100000 goes out as 65536 and then 34464
            // bytes.
            const size_t n = std::min(total - offset, filler.size());
            if (!sink.write(filler.data(), n))
                return false;
            std::lock_guard lock(m_mutex);
            m_flooded += n;
            return true;
        };
        // With an announced length httplib stops asking once the total is sent; a chunked body has
        // no such end, so that branch checks the offset and calls done() itself.
        if (reply.announceLength) {
            response.set_content_provider(total, reply.contentType,
                                          [send](size_t offset, size_t, httplib::DataSink& sink) { return send(offset, sink); });
        } else {
            response.set_chunked_content_provider(reply.contentType, [send, total](size_t offset, httplib::DataSink& sink) {
                if (offset >= total) {
                    sink.done();
                    return true;
                }
                return send(offset, sink);
            });
        }
        return;
    }
    // Reached by plain replies, and by held ones once they are released.
    response.set_content(reply.body, reply.contentType);
}
