/*
 * Both loggers join message and tag through composeLogText and pass the result to their own
 * Logger, which decides whether it is printed. The text is composed before that filter runs, so a
 * disabled logger still pays for it.
 */
#include "common/log/llog.h"

#include "env/env.h"

void LLog::d(const QString& message, const QString& tagStr) const
{
    m_logger.log(LogLevel::Debug, composeLogText(message, tagStr));
}

void LLog::t(const QString& message, const QString& tagStr) const
{
    m_logger.log(LogLevel::Trace, composeLogText(message, tagStr));
}

void LLog::w(const QString& message, const QString& tagStr) const
{
    m_logger.log(LogLevel::Warning, composeLogText(message, tagStr));
}

void LLog::e(const QString& message) const
{
    m_logger.log(LogLevel::Error, composeLogText(message, {}));
}

void LLogTime::d(const QString& message, const QString& tagStr) const
{
    m_logger.log(LogLevel::Debug, composeLogText(message, tagStr));
}

void LLogTime::t(const QString& message) const
{
    m_logger.log(LogLevel::Trace, composeLogText(message, {}));
}

void LLogTime::e(const QString& message) const
{
    m_logger.log(LogLevel::Error, composeLogText(message, {}));
}

// Built on the first call, which C++ makes thread-safe. The filter is set from isRelease at that
// moment; later changes go through logger().
LLog& llog()
{
    static LLog instance(!isRelease);
    return instance;
}

LLogTime& llogT()
{
    static LLogTime instance(!isRelease);
    return instance;
}
