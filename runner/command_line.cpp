#include "runner/command_line.h"

#include <QString>

namespace runner {
namespace {

bool isValidUtf8(const std::string& text)
{
    const QString decoded = QString::fromUtf8(text.data(), qsizetype(text.size()));
    return decoded.toUtf8() == QByteArray(text.data(), qsizetype(text.size()));
}

} // namespace

std::vector<std::string> commandLineArguments(int argc, const char* const* argv)
{
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i] ? argv[i] : "";
        args.push_back(isValidUtf8(arg) ? arg : std::string());
    }
    return args;
}

} // namespace runner
