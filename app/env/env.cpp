/*
 * Copies the build's constants into Qt strings: a fresh configuration with a console line on each
 * call, and the backup password, converted once and then reused.
 */
#include "env/env.h"

#include <cstdio>

EnvConfig Env::_getEnvConfig()
{
    EnvConfig config{QString::fromUtf8(env::build::brandName), QString::fromUtf8(env::build::baseUrl),
                     env::build::isRelease};
    std::printf("name : %s   当前设置运行模式 %s \n", qPrintable(config.name), config.release ? "release" : "debug");
    std::fflush(stdout);
    return config;
}

QString passwordBackup()
{
    static const QString value = QString::fromUtf8(env::build::backupPassword);
    return value;
}
