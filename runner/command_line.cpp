#include "runner/command_line.h"

#include <QStringDecoder>

namespace runner {
namespace {

// Strict, and with a leading byte-order mark taken as a character like any other.
bool isValidUtf8(const std::string& text)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    [[maybe_unused]] const QString decoded = decoder.decode(QByteArrayView(text.data(), qsizetype(text.size())));
    return !decoder.hasError();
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
