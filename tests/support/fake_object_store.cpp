/*
 * Runs an HTTP server on its own thread that judges each upload and keeps a record of it. handle()
 * gathers every failed check instead of stopping at the first, so a test sees all the problems of
 * a request at once. The server's threads and the test share the records and the configured status
 * under one mutex; the account is fixed at construction and read without it.
 */
#include "fake_object_store.h"

#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <algorithm>
#include <cctype>
#include <regex>
#include <stdexcept>

namespace {

std::string base64(const unsigned char* data, size_t length)
{
    // Every 3 bytes started take 4 characters: a 20-byte SHA-1 gives 4 * (22 / 3) = 28.
    // EVP_EncodeBlock also writes a closing NUL, which falls on the string's own terminator.
    std::string out(4 * ((length + 2) / 3), '\0');
    const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), data, int(length));
    out.resize(size_t(written));
    return out;
}

// Encodes the 16 raw digest bytes, not their hex form, as Content-MD5 requires.
std::string md5Base64(const std::string& body)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(body.data(), body.size(), digest, &length, EVP_md5(), nullptr);
    return base64(digest, length);
}

std::string hmacSha1Base64(const std::string& key, const std::string& text)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    HMAC(EVP_sha1(), key.data(), int(key.size()), reinterpret_cast<const unsigned char*>(text.data()), text.size(),
         digest, &length);
    return base64(digest, length);
}

std::string lower(std::string text)
{
    // The unsigned char parameter matters: tolower is undefined for negative values.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

// Lets a folder name stand literally inside a pattern: "a.b/" becomes "a\.b/", so its dot matches
// just a dot.
std::string escapedForRegex(const std::string& text)
{
    static const std::regex special(R"([.^$|()\[\]{}*+?\\])");
    return std::regex_replace(text, special, R"(\$&)");
}

} // namespace

FakeObjectStore::FakeObjectStore()
    : FakeObjectStore(Account{})
{
}

FakeObjectStore::FakeObjectStore(Account account)
    : m_account(std::move(account))
    , m_server(std::make_unique<httplib::Server>())
{
    auto handler = [this](const httplib::Request& request, httplib::Response& response) { handle(&request, &response); };
    m_server->Get(".*", handler);
    m_server->Post(".*", handler);
    m_server->Put(".*", handler);
    // Binding happens here rather than on the thread, so the port is known, and a failure can be
    // thrown, before the constructor ends.
    m_port = m_server->bind_to_any_port("127.0.0.1");
    if (m_port <= 0)
        throw std::runtime_error("fake object store: cannot bind 127.0.0.1");
    m_thread = std::thread([this] { m_server->listen_after_bind(); });
    // stop() has no effect on a server that is not running yet, and the destructor would then wait
    // for a thread that never ends.
    while (!m_server->is_running())
        std::this_thread::yield();
}

FakeObjectStore::~FakeObjectStore()
{
    m_server->stop();
    if (m_thread.joinable())
        m_thread.join();
}

std::string FakeObjectStore::baseUrl() const
{
    return "http://127.0.0.1:" + std::to_string(m_port);
}

void FakeObjectStore::answerWith(int status)
{
    std::lock_guard lock(m_mutex);
    m_status = status;
}

std::vector<StoredObject> FakeObjectStore::puts() const
{
    std::lock_guard lock(m_mutex);
    return m_puts;
}

// Counts refused requests as well, and those with another method: handle() records whatever it
// receives.
size_t FakeObjectStore::requestCount() const
{
    std::lock_guard lock(m_mutex);
    return m_puts.size();
}

void FakeObjectStore::handle(const void* requestPtr, void* responsePtr)
{
    const auto& request = *static_cast<const httplib::Request*>(requestPtr);
    auto& response = *static_cast<httplib::Response*>(responsePtr);
    const Account& a = m_account;

    StoredObject object;
    // Drops the leading slash: "/share/x" has the key "share/x".
    object.key = request.path.empty() ? std::string() : request.path.substr(1);
    object.host = request.get_header_value("Host");
    object.contentType = request.get_header_value("Content-Type");
    object.acl = request.get_header_value("x-oss-object-acl");
    object.body = request.body;
    auto problem = [&object](const std::string& what) { object.problems.push_back(what); };

    if (request.method != "PUT")
        problem("method " + request.method);
    // The bucket is part of the host name, so the client must send that Host even though it
    // connects to the local server.
    if (object.host != a.bucket + "." + a.endpoint)
        problem("host " + object.host);
    if (request.get_header_value("x-oss-security-token") != a.securityToken)
        problem("security token");
    if (object.acl != "public-read")
        problem("acl " + object.acl);
    const std::string md5 = request.get_header_value("Content-MD5");
    // The header is optional; when absent it still takes up an empty line in the signed text
    // below.
    if (!md5.empty() && md5 != md5Base64(request.body))
        problem("content md5");
    // The key must start with the folder and end in 40 lower-case hex digits, with an optional
    // extension such as ".png".
    const std::regex keyForm("^" + escapedForRegex(a.folder) + ".*[0-9a-f]{40}(\\.[A-Za-z0-9]+)?$");
    if (!std::regex_match(object.key, keyForm))
        problem("key form " + object.key);

    // The signature, recomputed from what arrived.
    std::vector<std::pair<std::string, std::string>> storageHeaders;
    for (const auto& [name, value] : request.headers) {
        const std::string lowered = lower(name);
        if (lowered.rfind("x-oss-", 0) == 0)
            storageHeaders.emplace_back(lowered, value);
    }
    // The signed text needs these headers in lower case and sorted, in whatever order they
    // arrived.
    std::sort(storageHeaders.begin(), storageHeaders.end());
    // One line each for method, MD5, type and date, then the storage headers, then "/bucket/key"
    // without a line end. A missing header leaves its line empty but keeps the line break.
    std::string text = request.method + "\n" + md5 + "\n" + object.contentType + "\n" + request.get_header_value("Date") + "\n";
    for (const auto& [name, value] : storageHeaders)
        text += name + ":" + value + "\n";
    text += "/" + a.bucket + "/" + object.key;
    const std::string expected = "OSS " + a.accessKeyId + ":" + hmacSha1Base64(a.accessKeySecret, text);
    if (request.get_header_value("Authorization") != expected)
        problem("signature");

    // Taken only now, as the checks work on the request, local values and the account.
    std::lock_guard lock(m_mutex);
    object.status = object.problems.empty() ? m_status : 403;
    // Recorded before the answer goes out, so a client that has its reply can already find the
    // upload in puts().
    m_puts.push_back(object);
    response.status = object.status;
    response.set_content(object.status == 200 ? "" : "<Error><Code>Refused</Code></Error>", "application/xml");
}
