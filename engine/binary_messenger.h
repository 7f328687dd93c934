#pragma once
// The messenger between the app and the host: named channels carrying byte messages.
#include "engine/standard_method_codec.h"

#include <functional>
#include <string>

namespace engine {

using BinaryReply = std::function<void(const Bytes& reply)>;
using BinaryMessageHandler = std::function<void(const Bytes& message, BinaryReply reply)>;

class BinaryMessenger {
public:
    virtual ~BinaryMessenger() = default;
    // Sends a message; `reply` runs once with the answer (empty when nobody listens).
    virtual void send(const std::string& channel, const Bytes& message, BinaryReply reply) = 0;
    // Listens on a channel; an empty handler stops listening.
    virtual void setMessageHandler(const std::string& channel, BinaryMessageHandler handler) = 0;
};

} // namespace engine
