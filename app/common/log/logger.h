#pragma once
// One logger of the logging facility: a level filter in front of a printer.
#include <QString>

#include <functional>

enum class LogLevel { Debug, Trace, Warning, Error };

class Logger {
public:
    using Sink = std::function<void(LogLevel, const QString&)>;

    // passEvents: the development filter (every event in a debug build, none in release).
    explicit Logger(bool passEvents);

    void log(LogLevel level, const QString& text) const;
    // Whether log() prints anything: a caller may skip building a costly text.
    bool passes() const { return m_passEvents && m_sink; }

    // Replaces the printer (the console by default); tests collect lines this way.
    void setSink(Sink sink) { m_sink = std::move(sink); }
    // Lets every event through (tests that check what a release build would hide).
    void setPassEvents(bool pass) { m_passEvents = pass; }

private:
    bool m_passEvents;
    Sink m_sink;
};

// The logged text of a message: "【tag】message", or " message" without a tag.
QString composeLogText(const QString& message, const QString& tag);
