/*
 * Carries method calls over a named channel: StandardMethodCodec turns calls and replies into
 * bytes on the way out and back into values on the way in. The messenger is held by reference and
 * must outlive the channel.
 */
#include "engine/method_channel.h"

#include <cstdio>

namespace engine {

MethodChannel::MethodChannel(BinaryMessenger& messenger, std::string name)
    : m_messenger(messenger)
    , m_name(std::move(name))
{
}

void MethodChannel::invokeMethod(const std::string& method, const EncodableValue& arguments, Result onReply)
{
    m_messenger.send(m_name, StandardMethodCodec::encodeMethodCall({method, arguments}),
                     [onReply = std::move(onReply)](const Bytes& bytes) {
                         // An empty callback is allowed and leaves the reply undecoded.
                         if (!onReply)
                             return;
                         auto reply = StandardMethodCodec::decodeReply(bytes.data(), bytes.size());
                         onReply(reply ? *reply
                                       : MethodReply::failure({"decode-error", "Reply could not be decoded", {}}));
                     });
}

void MethodChannel::setMethodCallHandler(Handler handler)
{
    if (!handler) {
        m_messenger.setMessageHandler(m_name, {});
        return;
    }
    // The lambda holds its own name and handler, so the registration does not depend on this
    // object's lifetime.
    m_messenger.setMessageHandler(m_name, [name = m_name, handler = std::move(handler)](const Bytes& message,
                                                                                       BinaryReply reply) {
        auto call = StandardMethodCodec::decodeMethodCall(message.data(), message.size());
        if (!call) {
            std::fprintf(stderr, "Unable to construct method call from message on channel %s\n", name.c_str());
            // The empty reply decodes as "not implemented", so the caller is not left waiting.
            reply({});
            return;
        }
        handler(*call, [reply](const MethodReply& r) { reply(StandardMethodCodec::encodeReply(r)); });
    });
}

} // namespace engine
