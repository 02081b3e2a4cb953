// The desktop game: `orvikit` plays in a window, `orvikit --headless` runs the script driver on
// standard input or a script file. Bad options exit with status 2, a missing asset pack with 1.
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "platform/desktop/asset_dir.h"
#include "platform/desktop/headless_driver.h"
#include "platform/desktop/options.h"
#include "platform/desktop/window_platform.h"

namespace {

int runHeadless(const DesktopOptions& options) {
    std::ifstream script;
    if (!options.script.empty()) {
        script.open(options.script);
        if (!script) {
            std::cerr << "orvikit: cannot read --script " << options.script << ": " << std::strerror(errno) << '\n';
            return 2;
        }
    }
    std::ofstream events;
    if (!options.events.empty()) {
        events.open(options.events, std::ios::trunc);
        if (!events) {
            std::cerr << "orvikit: cannot write --events " << options.events << ": " << std::strerror(errno) << '\n';
            return 2;
        }
    }
    HeadlessDriver::Config config;
    config.assetDir = options.assets;
    // Scripts replay the same game unless they ask for another seed.
    config.seed = options.seed.value_or(1);
    config.device = options.size;
    config.eventsOut = events.is_open() ? &events : nullptr;
    HeadlessDriver driver(config);
    return driver.run(options.script.empty() ? std::cin : script, std::cout, std::cerr);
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
        return 0;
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
    return run.headless ? runHeadless(run) : runWindow(run);
}
