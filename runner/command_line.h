#pragma once
// Entry-point arguments from the process's command line.
#include <string>
#include <vector>

namespace runner {

// Every argument but the program path, in order; one that is not valid UTF-8 becomes the empty text.
std::vector<std::string> commandLineArguments(int argc, const char* const* argv);

} // namespace runner
