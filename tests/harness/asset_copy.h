// A copy of the bundled asset pack in a fresh temporary folder, removed with the object, in which
// a test breaks files to see the game go on without them.
#pragma once

#include <string>

#include "harness/temp_folder.h"

class AssetCopy {
public:
    AssetCopy();

    std::string folder() const { return folder_.path().string(); }
    // Replaces (or with `remove`, deletes) a file of the copy.
    void write(const std::string& name, const std::string& bytes) const { folder_.writeText(name, bytes); }
    void remove(const std::string& name) const;

private:
    TempFolder folder_;
};
