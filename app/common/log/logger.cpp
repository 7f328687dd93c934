/*
 * Filters log texts and hands the accepted ones to a replaceable sink, which by default prints a
 * stamped line to stderr.
 */
#include "common/log/logger.h"

#include <QDateTime>

#include <cstdio>

namespace {

const char* levelMarker(LogLevel level)
{
    switch (level) {
    case LogLevel::Debug:
        return "D";
    case LogLevel::Trace:
        return "T";
    case LogLevel::Warning:
        return "W";
    case LogLevel::Error:
        return "E";
    }
    // Reached only by a value outside the four enumerators.
    return "?";
}

void printToConsole(LogLevel level, const QString& text)
{
    const QString time = QDateTime::currentDateTime().toString(QStringLiteral("HH:mm:ss.zzz"));
    // No separator stands between time and text, because composeLogText starts the text with a
    // space or the tag bracket: "[D] 09:05:01.007 ready".
    std::fprintf(stderr, "[%s] %s%s\n", levelMarker(level), qPrintable(time), qPrintable(text));
}

} // namespace

Logger::Logger(bool passEvents)
    : m_passEvents(passEvents)
    , m_sink(&printToConsole)
{
}

void Logger::log(LogLevel level, const QString& text) const
{
    // An empty sink is skipped, since calling an empty std::function throws.
    if (m_passEvents && m_sink)
        m_sink(level, text);
}

QString composeLogText(const QString& message, const QString& tag)
{
    return tag.isEmpty() ? QLatin1Char(' ') + message : QStringLiteral("【") + tag + QStringLiteral("】") + message;
}
