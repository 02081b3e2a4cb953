// A copy of the bundled asset pack in a fresh temporary folder, removed with the object, in which
// a test breaks files to see the game go on without them.
#pragma once

#include <filesystem>
#include <string>

class AssetCopy {
public:
    AssetCopy();
    ~AssetCopy();
    AssetCopy(const AssetCopy&) = delete;
    AssetCopy& operator=(const AssetCopy&) = delete;

    std::string folder() const { return path_.string(); }
    // The bytes of a file of the bundled pack.
    static std::string bundled(const std::string& name);
    // Replaces (or with `remove`, deletes) a file of the copy.
    void write(const std::string& name, const std::string& bytes) const;
    void remove(const std::string& name) const;

private:
    std::filesystem::path path_;
};
