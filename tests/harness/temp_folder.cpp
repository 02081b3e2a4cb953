/*
 * Builds a folder path from the process id and test name, clears what an earlier run left there,
 * and reads and writes whole files in binary, so bytes stay unchanged.
 */
#include "harness/temp_folder.h"

#include <unistd.h>

#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

namespace fs = std::filesystem;

TempFolder::TempFolder() {
    std::string name = "orvikit_" + std::to_string(::getpid());
    // Null when no test is running; the name then holds only the process id.
    if (const auto* info = ::testing::UnitTest::GetInstance()->current_test_info())
        name += std::string("_") + info->test_suite_name() + "_" + info->name();
    // Parameterised test names contain slashes, which would otherwise create nested folders.
    for (char& c : name)
        if (c == '/') c = '_';
    path_ = fs::temp_directory_path() / name;
    fs::remove_all(path_);
    fs::create_directories(path_);
}

TempFolder::~TempFolder() {
    // The error code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    fs::remove_all(path_, ec);
}

void TempFolder::writeText(const std::string& name, const std::string& content) const {
    fs::create_directories((path_ / name).parent_path());
    std::ofstream(path_ / name, std::ios::binary | std::ios::trunc) << content;
}

fs::path bundledAssets() { return ORVIKIT_ASSET_DIR; }

std::string readBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}
