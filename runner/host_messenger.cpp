/*
 * Routes each message to the handler registered for its channel, whether it comes through send or
 * through the C function table given to the app.
 */
#include "runner/host_messenger.h"

namespace runner {
namespace {

void sendFromApp(void* context, const char* channel, const uint8_t* data, size_t size, EngineReplyFn reply,
                 void* replyContext)
{
    auto* messenger = static_cast<HostMessenger*>(context);
    messenger->send(channel ? channel : "", engine::Bytes(data, data + size),
                    [reply, replyContext](const engine::Bytes& answer) {
                        if (reply)
                            reply(replyContext, answer.data(), answer.size());
                    });
}

} // namespace

void HostMessenger::send(const std::string& channel, const engine::Bytes& message, engine::BinaryReply reply)
{
    auto it = m_handlers.find(channel);
    // An unhandled channel still answers, with empty bytes, so the sender is not left waiting.
    if (it == m_handlers.end()) {
        if (reply)
            reply({});
        return;
    }
    // Handlers get a callable reply even when the sender wants none.
    it->second(message, reply ? reply : [](const engine::Bytes&) {});
}

void HostMessenger::setMessageHandler(const std::string& channel, engine::BinaryMessageHandler handler)
{
    if (handler)
        m_handlers[channel] = std::move(handler);
    else
        m_handlers.erase(channel);
}

EngineMessengerApi HostMessenger::abi()
{
    // The table holds a plain pointer to this messenger, which must outlive every use of it.
    return EngineMessengerApi{this, &sendFromApp};
}

} // namespace runner
