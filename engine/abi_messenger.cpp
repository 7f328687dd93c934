/*
 * Forwards messages through the host's C function table. Each reply callback is boxed on the heap
 * to cross as a plain pointer, and comes back to deliverReply, which runs and frees it.
 */
#include "engine/abi_messenger.h"

#include <cstdio>

namespace engine {
namespace {

void deliverReply(void* replyContext, const uint8_t* data, size_t size)
{
    auto* reply = static_cast<BinaryReply*>(replyContext);
    if (*reply)
        (*reply)(Bytes(data, data + size));
    delete reply;
}

} // namespace

void AbiMessenger::send(const std::string& channel, const Bytes& message, BinaryReply reply)
{
    // Without a send function the caller still gets an empty reply, before this call returns.
    if (!m_api.send) {
        if (reply)
            reply({});
        return;
    }
    // Ownership of the boxed callback passes to deliverReply, which the host calls exactly once.
    auto* boxed = new BinaryReply(std::move(reply));
    m_api.send(m_api.context, channel.c_str(), message.data(), message.size(), &deliverReply, boxed);
}

void AbiMessenger::setMessageHandler(const std::string& channel, BinaryMessageHandler)
{
    std::fprintf(stderr, "The host sends no messages to the app; channel %s not registered\n", channel.c_str());
}

} // namespace engine
