#include "platform/desktop/asset_dir.h"

#include <SDL.h>

namespace {

// The title screen's background: every run draws it first, and every pack has it.
constexpr const char* kPackMarker = "Main_ms_bg.png";

bool isAssetPack(const std::filesystem::path& dir) {
    std::error_code ec;
    return std::filesystem::is_regular_file(dir / kPackMarker, ec);
}

}  // namespace

std::vector<std::filesystem::path> assetDirCandidates(const std::filesystem::path& exeDir) {
    std::vector<std::filesystem::path> dirs{exeDir / ".." / "share" / "orvikit"};
    // A build folder is where the build's cache is: only there is the checkout's pack looked for.
    std::error_code ec;
    if (std::filesystem::is_regular_file(exeDir / "CMakeCache.txt", ec)) {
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
