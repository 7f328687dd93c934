/*
 * Holds the one messenger to the host, starting with a stand-by that answers with empty bytes.
 */
#include "common/host/host_messenger.h"

namespace {

class UnconnectedMessenger : public engine::BinaryMessenger {
public:
    void send(const std::string&, const engine::Bytes&, engine::BinaryReply reply) override
    {
        // The reply runs inside send(), before it returns.
        if (reply)
            reply({});
    }
    void setMessageHandler(const std::string&, engine::BinaryMessageHandler) override {}
};

std::unique_ptr<engine::BinaryMessenger>& current()
{
    static std::unique_ptr<engine::BinaryMessenger> messenger = std::make_unique<UnconnectedMessenger>();
    return messenger;
}

} // namespace

engine::BinaryMessenger& hostMessenger()
{
    return *current();
}

// The previous messenger is destroyed here, so references obtained earlier from hostMessenger()
// become invalid. The new one must not be null.
void setHostMessenger(std::unique_ptr<engine::BinaryMessenger> messenger)
{
    current() = std::move(messenger);
}
