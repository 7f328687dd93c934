#pragma once
// A fake of the cloud object storage for tests: an HTTP server on 127.0.0.1 on its own thread
// that checks every PUT as the storage does (host, security token, public-read ACL, content
// MD5, key form and the request signature, recomputed here) and records what was sent.
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
}

struct StoredObject {
    std::string key;          // the object key, decoded
    std::string host;
    std::string contentType;
    std::string acl;
    std::string body;
    std::vector<std::string> problems;  // every check the request failed; empty when it passed
    int status = 0;                     // what the store answered
};

class FakeObjectStore {
public:
    struct Account {
        std::string bucket = "label-bucket";
        std::string endpoint = "oss-test.example.com";
        std::string accessKeyId = "STS.test-key";
        std::string accessKeySecret = "test-secret";
        std::string securityToken = "test-token";
        std::string folder = "share/";
    };

    FakeObjectStore();
    explicit FakeObjectStore(Account account);
    ~FakeObjectStore();
    FakeObjectStore(const FakeObjectStore&) = delete;
    FakeObjectStore& operator=(const FakeObjectStore&) = delete;

    const Account& account() const { return m_account; }
    // "http://127.0.0.1:<port>"
    std::string baseUrl() const;
    // Requests that pass every check get this status (200 unless set); failing ones get 403.
    void answerWith(int status);
    std::vector<StoredObject> puts() const;
    size_t requestCount() const;

private:
    void handle(const void* request, void* response);

    Account m_account;
    std::unique_ptr<httplib::Server> m_server;
    std::thread m_thread;
    int m_port = 0;
    mutable std::mutex m_mutex;
    int m_status = 200;
    std::vector<StoredObject> m_puts;
};
