// The desktop game: `orvikit` plays in a window, `orvikit --headless` runs the script driver on
// standard input or a script file. Bad options and a script that cannot be read exit with
// status 2; a missing asset pack and output that cannot be written with status 1.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "platform/desktop/asset_dir.h"
#include "platform/desktop/headless_driver.h"
#include "platform/desktop/io_error.h"
#include "platform/desktop/options.h"
#include "platform/desktop/window_platform.h"

namespace {

int runHeadless(const DesktopOptions& options) {
    std::ifstream script;
    if (!options.script.empty()) {
        std::error_code ec;
        if (std::filesystem::is_directory(options.script, ec)) {
            std::cerr << "orvikit: cannot read --script " << options.script << ": " << std::strerror(EISDIR) << '\n';
            return 2;
        }
        errno = 0;
        script.open(options.script);
        // Opening succeeds for some files that cannot be read; the first read tells.
        if (script) script.peek();
        if (!script.is_open() || script.bad()) {
            std::cerr << "orvikit: cannot read --script " << options.script << ": " << ioReason(errno) << '\n';
            return 2;
        }
    }
    std::ofstream events;
    if (!options.events.empty() && !openEventsFile(events, options.events)) return 2;
    HeadlessDriver::Config config;
    config.assetDir = options.assets;
    // Scripts replay the same game unless they ask for another seed.
    config.seed = options.seed.value_or(1);
    config.device = options.size;
    config.eventsOut = events.is_open() ? &events : nullptr;
    config.eventsName = options.events;
    config.dataDir = options.data;
    config.today = options.today;
    int status = 0, readErrno = 0;
    {
        HeadlessDriver driver(config);
        status = driver.run(options.script.empty() ? std::cin : script, std::cout, std::cerr);
        readErrno = driver.readErrno();
    }
    if (status != 0) return status;
    if (options.script.empty() && std::ferror(stdin)) {
        std::cerr << "orvikit: cannot read standard input: " << ioReason(readErrno) << '\n';
        return 2;
    }
    if (events.is_open() && !closeEventsFile(events, options.events)) return 1;
    return 0;
}

// Standard output at the end: whatever is still buffered must reach its file.
int flushedOutput(int status) {
    errno = 0;
    std::cout.flush();
    if (std::fflush(stdout) == 0 && !std::ferror(stdout) && std::cout) return status;
    if (status == 0) std::cerr << "orvikit: cannot write standard output: " << ioReason(errno) << '\n';
    return status == 0 ? 1 : status;
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    const auto options = parseOptions(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::cerr << "orvikit: " << error << '\n' << usageText();
        return 2;
    }
    if (options->help) {
        std::cout << usageText();
        return flushedOutput(0);
    }
    DesktopOptions run = *options;
    if (run.assets.empty()) {
        const auto exeDir = executableDir();
        const auto found = findAssetDir(exeDir);
        if (!found) {
            std::cerr << "orvikit: no asset pack found beside the program";
            if (!exeDir.empty()) {
                const char* sep = " (looked in ";
                for (const auto& dir : assetDirCandidates(exeDir)) {
                    std::cerr << sep << dir.lexically_normal().string();
                    sep = ", ";
                }
                std::cerr << ")";
            }
            std::cerr << "; give one with --assets DIR\n";
            return 1;
        }
        run.assets = found->string();
    }
    return flushedOutput(run.headless ? runHeadless(run) : runWindow(run));
}
