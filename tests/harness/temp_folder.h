// A fresh folder for one test's files, and the bundled asset pack the tests read from.
#pragma once

#include <filesystem>
#include <string>

// A folder under the system's temporary directory, named after the running test and this
// process (so that build trees testing at once keep apart), emptied when made and removed with
// the object.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string file(const std::string& name) const { return (path_ / name).string(); }
    // Writes (or replaces) a file, making the folders on its way.
    void writeText(const std::string& name, const std::string& content) const;

private:
    std::filesystem::path path_;
};

// The asset pack of the checkout, as the game is built to find it.
std::filesystem::path bundledAssets();
// The whole content of a file; empty when it cannot be read.
std::string readBytes(const std::filesystem::path& file);
