#pragma once
// A named channel of method calls over a BinaryMessenger, encoded with the standard codec.
#include "engine/binary_messenger.h"

#include <functional>
#include <string>

namespace engine {

class MethodChannel {
public:
    using Result = std::function<void(const MethodReply&)>;
    using Handler = std::function<void(const MethodCall& call, Result result)>;

    MethodChannel(BinaryMessenger& messenger, std::string name);

    const std::string& name() const { return m_name; }

    void invokeMethod(const std::string& method, const EncodableValue& arguments, Result onReply);
    void setMethodCallHandler(Handler handler);

private:
    BinaryMessenger& m_messenger;
    std::string m_name;
};

} // namespace engine
