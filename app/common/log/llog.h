#pragma once
// The two process-wide loggers: llog() for diagnostics, llogT() for timing and progress of
// long work. Both are silent in release builds. Never log a token, password, signature or
// other credential.
#include "common/log/logger.h"

class LLog {
public:
    explicit LLog(bool passEvents) : m_logger(passEvents) {}
    void d(const QString& message, const QString& tagStr = {}) const;
    void t(const QString& message, const QString& tagStr = {}) const;
    void w(const QString& message, const QString& tagStr = {}) const;
    void e(const QString& message) const;
    bool passes() const { return m_logger.passes(); }
    Logger& logger() { return m_logger; }

private:
    Logger m_logger;
};

class LLogTime {
public:
    explicit LLogTime(bool passEvents) : m_logger(passEvents) {}
    void d(const QString& message, const QString& tagStr = {}) const;
    void t(const QString& message) const;
    void e(const QString& message) const;
    Logger& logger() { return m_logger; }

private:
    Logger m_logger;
};

LLog& llog();
LLogTime& llogT();
