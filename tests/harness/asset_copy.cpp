#include "harness/asset_copy.h"

#include <unistd.h>

#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

namespace fs = std::filesystem;

AssetCopy::AssetCopy() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = "orvikit_pack_" + std::to_string(::getpid());
    if (info) name += std::string("_") + info->test_suite_name() + "_" + info->name();
    for (char& c : name)
        if (c == '/') c = '_';
    path_ = fs::temp_directory_path() / name;
    fs::remove_all(path_);
    fs::copy(ORVIKIT_ASSET_DIR, path_, fs::copy_options::recursive);
}

AssetCopy::~AssetCopy() {
    std::error_code ec;
    fs::remove_all(path_, ec);
}

std::string AssetCopy::bundled(const std::string& name) {
    std::ifstream in(fs::path(ORVIKIT_ASSET_DIR) / name, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void AssetCopy::write(const std::string& name, const std::string& bytes) const {
    std::ofstream(path_ / name, std::ios::binary | std::ios::trunc) << bytes;
}

void AssetCopy::remove(const std::string& name) const { fs::remove(path_ / name); }
