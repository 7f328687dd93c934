#pragma once
// The host's messenger: channel handlers of the host, reached by the app through the entry ABI.
#include "engine/binary_messenger.h"
#include "engine/engine_abi.h"

#include <map>

namespace runner {

class HostMessenger : public engine::BinaryMessenger {
public:
    void send(const std::string& channel, const engine::Bytes& message, engine::BinaryReply reply) override;
    void setMessageHandler(const std::string& channel, engine::BinaryMessageHandler handler) override;

    // The ABI view of this messenger, handed to the app's entry point.
    EngineMessengerApi abi();

private:
    std::map<std::string, engine::BinaryMessageHandler> m_handlers;
};

} // namespace runner
