// The documents the game keeps across runs as files in one folder: `--data DIR`, or the user's
// configuration folder for the game (`$XDG_CONFIG_HOME/orvikit`, `~/.config/orvikit` when unset).
// A document is replaced whole: written to a temporary file beside it, flushed to the disk and
// renamed over it, so that a crash or a full disk leaves the old one or the new one, never half.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "engine/storage.h"

class FolderStorage : public eng::Storage {
public:
    // The folder need not exist yet: the first write makes it.
    explicit FolderStorage(std::filesystem::path folder) : folder_(std::move(folder)) {}

    // Documents larger than this are not read: no document of the game comes near it.
    static constexpr std::size_t kLargest = 1 << 20;

    Read read(const std::string& name) override;
    std::string write(const std::string& name, const std::string& text) override;
    std::string where(const std::string& name) const override { return (folder_ / name).string(); }

private:
    std::filesystem::path folder_;
};

// The desktop's data folder when no --data is given: `$XDG_CONFIG_HOME/orvikit` (an absolute
// path; a relative one is ignored, as the XDG rules say), else `$HOME/.config/orvikit`; none
// without a home.
std::optional<std::filesystem::path> userDataFolder();
