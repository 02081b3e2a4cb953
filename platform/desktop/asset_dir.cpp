#include "platform/desktop/asset_dir.h"

#include <SDL.h>

#include <fstream>
#include <string>

namespace {

// The title screen's background: every run draws it first, and every pack has it.
constexpr const char* kPackMarker = "Main_ms_bg.png";

bool isAssetPack(const std::filesystem::path& dir) {
    std::error_code ec;
    return std::filesystem::is_regular_file(dir / kPackMarker, ec);
}

// The checkout a build folder was configured from, as its CMakeCache.txt names it; empty when
// the cache cannot be read or names none.
std::filesystem::path sourceDirOf(const std::filesystem::path& cache) {
    static const std::string kKey = "CMAKE_HOME_DIRECTORY:INTERNAL=";
    std::ifstream in(cache);
    for (std::string line; std::getline(in, line);) {
        if (line.starts_with(kKey)) return line.substr(kKey.size());
    }
    return {};
}

}  // namespace

std::vector<std::filesystem::path> assetDirCandidates(const std::filesystem::path& exeDir) {
    std::vector<std::filesystem::path> dirs{exeDir / ".." / "share" / "orvikit"};
    // A build folder is where the build's cache is: only there is the checkout's pack looked for,
    // first in the checkout the cache names (the build folder may lie anywhere), then above it.
    std::error_code ec;
    const std::filesystem::path cache = exeDir / "CMakeCache.txt";
    if (std::filesystem::is_regular_file(cache, ec)) {
        if (const std::filesystem::path source = sourceDirOf(cache); !source.empty()) dirs.push_back(source / "assets");
        dirs.push_back(exeDir / ".." / "assets");
        dirs.push_back(exeDir / ".." / ".." / "assets");
    }
    return dirs;
}

std::optional<std::filesystem::path> findAssetDir(const std::filesystem::path& exeDir) {
    if (exeDir.empty()) return std::nullopt;
    for (const auto& dir : assetDirCandidates(exeDir)) {
        if (isAssetPack(dir)) return dir.lexically_normal();
    }
    return std::nullopt;
}

std::filesystem::path executableDir() {
    char* base = SDL_GetBasePath();
    if (!base) return {};
    std::filesystem::path dir(base);
    SDL_free(base);
    return dir;
}
