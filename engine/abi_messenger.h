#pragma once
// The app's side of the messenger: sends messages to the host through the entry-point ABI.
#include "engine/binary_messenger.h"
#include "engine/engine_abi.h"

namespace engine {

class AbiMessenger : public BinaryMessenger {
public:
    explicit AbiMessenger(EngineMessengerApi api) : m_api(api) {}

    void send(const std::string& channel, const Bytes& message, BinaryReply reply) override;
    // The host never calls into the app, so the app cannot listen on a channel.
    void setMessageHandler(const std::string& channel, BinaryMessageHandler handler) override;

private:
    EngineMessengerApi m_api;
};

} // namespace engine
