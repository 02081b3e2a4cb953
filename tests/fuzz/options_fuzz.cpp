// The command line, as arguments split at NUL bytes, through the option parser: options within
// their bounds or a message, never anything else.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/desktop/options.h"

namespace {
void check(bool ok) {
    if (!ok) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> args;
    std::size_t start = 0;
    while (start < input.size()) {
        std::size_t end = input.find('\0', start);
        if (end == std::string::npos) end = input.size();
        args.push_back(input.substr(start, end - start));
        start = end + 1;
    }
    std::string error;
    const auto options = parseOptions(args, error);
    if (!options) {
        check(!error.empty());
        return 0;
    }
    check(options->size.width >= 1 && options->size.width <= 16384);
    check(options->size.height >= 1 && options->size.height <= 16384);
    check(options->script.empty() || options->headless);
    return 0;
}
