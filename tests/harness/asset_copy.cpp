/*
 * Duplicates the pack into the object's own folder, where single files are then deleted by name.
 */
#include "harness/asset_copy.h"

#include <filesystem>

namespace fs = std::filesystem;

AssetCopy::AssetCopy() { fs::copy(bundledAssets(), folder_.path(), fs::copy_options::recursive); }

void AssetCopy::remove(const std::string& name) const { fs::remove(folder_.path() / name); }
