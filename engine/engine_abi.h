#pragma once
// The C boundary between the host program and the app library: the host resolves
// APP_ENTRY_SYMBOL in data/libapp.so and calls it once with these arguments. Everything that
// crosses is copied by the receiver; nothing is freed on the other side.
#include <stddef.h>
#include <stdint.h>

extern "C" {

typedef void (*EngineReplyFn)(void* replyContext, const uint8_t* data, size_t size);

// Sends one message on a named channel; the reply (possibly empty) arrives through `reply`,
// on the UI thread, exactly once.
typedef struct EngineMessengerApi {
    void* context;
    void (*send)(void* context, const char* channel, const uint8_t* data, size_t size,
                 EngineReplyFn reply, void* replyContext);
} EngineMessengerApi;

typedef struct EngineEntryArgs {
    int argc;
    const char* const* argv;  // UTF-8 entry-point arguments (the command line without the program)
    EngineMessengerApi messenger;
    void* view;               // the QWidget the app draws into; owned by the host
    const char* dataDir;      // absolute path of the bundle's data folder
} EngineEntryArgs;

// Returns 0 when the app started and built its root view into `view`.
typedef int (*AppEntryFn)(const EngineEntryArgs* args);
}

#define APP_ENTRY_SYMBOL "app_main"
