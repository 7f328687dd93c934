// Stand-in for libFuzzer where the compiler has none: runs the target over the seed corpus, then
// over random mutations of it until the time is up. Usage: driver [--seconds=N] corpus-dir...
#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

// Defined by the fuzz target linked with this driver; C linkage keeps the name as libFuzzer
// expects it.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
// Optional, as with libFuzzer: set-up that runs once before the first input.
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* argc, char*** argv);

namespace {

// The return value is ignored: a failure has to end the process.
void run(const std::string& input)
{
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(input.data()), input.size());
}

// Applies one to four random edits to its own copy, leaving the corpus unchanged.
std::string mutate(std::string input, std::mt19937& random)
{
    // Includes numbers at the limits: 1e400 overflows a double, and 9223372036854775808 is one
    // more than the largest signed 64-bit integer.
    static const char* const tokens[] = {"\"", "{", "}", "[", "]", ",", ":", "null", "true", "1e400", "-0", "2.5",
                                         "9223372036854775808", "-1", "\\\"", "\\u0000", "\"x\":", "NaN"};
    const int steps = 1 + int(random() % 4);
    for (int i = 0; i < steps; ++i) {
        // Avoids a modulo by zero on empty input; 0 is still a valid place to insert or erase.
        const size_t at = input.empty() ? 0 : random() % input.size();
        switch (random() % 5) {
        case 0:
            if (!input.empty())
                input[at] = char(random() % 256);
            break;
        case 1:
            input.insert(at, tokens[random() % std::size(tokens)]);
            break;
        case 2:
            input.erase(at, random() % 16);
            break;
        case 3:
            input.insert(at, input.substr(at, random() % 64));
            break;
        default:
            if (!input.empty())
                input[at] = "0123456789.-e"[random() % 13];
            break;
        }
    }
    return input;
}

} // namespace

int main(int argc, char** argv)
{
    // A weak function that nobody defines has a null address.
    if (LLVMFuzzerInitialize)
        LLVMFuzzerInitialize(&argc, &argv);
    int seconds = 10;
    std::vector<std::string> corpus;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Searching backwards from position 0 matches only a prefix, and 10 is that prefix's
        // length.
        if (arg.rfind("--seconds=", 0) == 0) {
            seconds = std::stoi(arg.substr(10));
            continue;
        }
        const QDir dir(QString::fromStdString(arg));
        for (const QString& name : dir.entryList(QDir::Files)) {
            QFile file(dir.filePath(name));
            if (file.open(QIODevice::ReadOnly))
                corpus.push_back(file.readAll().toStdString());
        }
    }
    if (corpus.empty()) {
        std::fprintf(stderr, "no seed corpus\n");
        return 2;
    }
    // Seeds run unmodified first, so even --seconds=0 tests the corpus.
    for (const std::string& seed : corpus)
        run(seed);
    // The fixed seed repeats the same random sequence, but the time limit decides how far it gets.
    std::mt19937 random(20240305);
    QElapsedTimer timer;
    timer.start();
    long runs = 0;
    // The clock is checked only between inputs, so a slow one can overrun the limit.
    while (timer.elapsed() < seconds * 1000LL) {
        run(mutate(corpus[random() % corpus.size()], random));
        ++runs;
    }
    std::printf("%ld mutated inputs, no failure\n", runs);
    return 0;
}
