/*
 * Runs method channels over an in-memory messenger, so a call travels to the handler and its reply
 * back before invokeMethod or send returns. The messenger finds the handler by channel name, which
 * lets two channel objects of one name act as the two ends. The messenger is declared first
 * because the channels work through a reference to it.
 */
#include "engine/method_channel.h"

#include <gtest/gtest.h>

#include <map>

using namespace engine;

namespace {

// Delivers messages synchronously to the handler of the channel.
class LoopbackMessenger : public BinaryMessenger {
public:
    void send(const std::string& channel, const Bytes& message, BinaryReply reply) override
    {
        // A channel nobody handles gets an empty reply. The handler runs from inside the map, so
        // it must not replace itself there while it is running.
        auto it = handlers.find(channel);
        if (it == handlers.end())
            return reply({});
        it->second(message, reply);
    }
    void setMessageHandler(const std::string& channel, BinaryMessageHandler handler) override
    {
        handlers[channel] = std::move(handler);
    }
    std::map<std::string, BinaryMessageHandler> handlers;
};

} // namespace

TEST(MethodChannel, CallReachesHandlerAndReplyComesBack)
{
    LoopbackMessenger messenger;
    MethodChannel host(messenger, "com.example.channel");
    host.setMethodCallHandler([](const MethodCall& call, MethodChannel::Result result) {
        result(MethodReply::success(EncodableValue(call.method + "!")));
    });
    // A second channel of the same name must not displace the handler set through the first:
    // "ping" goes to host and returns as "ping!".
    MethodChannel app(messenger, "com.example.channel");
    std::optional<MethodReply> reply;
    app.invokeMethod("ping", EncodableValue(), [&](const MethodReply& r) { reply = r; });
    ASSERT_TRUE(reply);
    ASSERT_EQ(reply->kind, MethodReply::Kind::Success);
    EXPECT_EQ(reply->value.get<std::string>(), "ping!");
}

TEST(MethodChannel, UndecodableMessageIsNotImplementedAndLogged)
{
    LoopbackMessenger messenger;
    MethodChannel host(messenger, "com.example.channel");
    bool called = false;
    host.setMethodCallHandler([&](const MethodCall&, MethodChannel::Result) { called = true; });
    testing::internal::CaptureStderr();
    // The optional tells an empty reply, which is expected here, from no reply at all.
    std::optional<Bytes> reply;
    messenger.send("com.example.channel", Bytes{0xff, 0x00}, [&](const Bytes& r) { reply = r; });
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(called);
    ASSERT_TRUE(reply);
    EXPECT_TRUE(reply->empty());
    EXPECT_NE(err.find("Unable to construct method call from message on channel com.example.channel"), std::string::npos);
}
