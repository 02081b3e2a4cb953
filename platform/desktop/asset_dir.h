// Where the desktop game finds its asset pack when no --assets is given: beside its own
// executable, so an installed game and one run from a build folder of the checkout both find
// theirs without any path of the build machine compiled in.
// [x] installed and build-folder layouts  [x] the executable's folder as SDL reports it
// [ ] environment variables  [ ] several packs at once
#pragma once

#include <filesystem>
#include <optional>
#include <vector>

// The folders tried, in order, for an executable in `exeDir`: `../share/orvikit` (installed
// under a prefix, such as /usr/games beside /usr/share), then, when `exeDir` is a build folder
// (it holds the build's CMakeCache.txt), `assets` of the source folder that the cache names,
// wherever the build folder lies, then `../assets` and `../../assets` (build/ or build/release/
// of a checkout that has moved since it was configured).
std::vector<std::filesystem::path> assetDirCandidates(const std::filesystem::path& exeDir);

// The first candidate for `exeDir` that holds a pack: the picture the first screen draws is
// there.
std::optional<std::filesystem::path> findAssetDir(const std::filesystem::path& exeDir);

// The folder of the running executable, or empty when the system cannot tell.
std::filesystem::path executableDir();
