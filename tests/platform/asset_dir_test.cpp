// Finding the asset pack beside the executable: installed under a prefix, in a build folder of
// the checkout, or nowhere.
#include <gtest/gtest.h>

#include <fstream>

#include "harness/temp_folder.h"
#include "platform/desktop/asset_dir.h"

namespace {

namespace fs = std::filesystem;

// Builds small folder trees in a temporary root and asks findAssetDir, from the executable's
// folder alone, which pack it picks. Each Layout describes one tree and the expected answer, with
// paths relative to the root. A single loop creates the folders, marks the packs with the title
// picture, writes a build cache where the layout has one, and then compares the result. Two
// further tests cover an empty executable folder and the lookup of the running program's own
// folder.
struct Layout {
    const char* name;
    std::vector<const char*> packs;   // folders holding a pack, relative to the temporary root
    std::vector<const char*> others;  // folders without one
    const char* exeDir;
    bool buildFolder;              // the executable's folder holds a build's cache
    const char* expected;          // relative to the root; nullptr: none found
    const char* source = nullptr;  // the source folder the cache names, relative to the root
};

TEST(AssetDir, FindsThePackOfEachLayout) {
    // The layouts also fix how far the search climbs: from checkout/build/release the pack two
    // levels up is found, while from x/y/z the one three levels up is not.
    const Layout layouts[] = {
        {"installed", {"usr/share/orvikit"}, {}, "usr/bin", false, "usr/share/orvikit"},
        {"build preset folder",
         {"checkout/assets"},
         {"checkout/build/release"},
         "checkout/build/release",
         true,
         "checkout/assets"},
        {"plain build folder", {"checkout/assets"}, {"checkout/build"}, "checkout/build", true, "checkout/assets"},
        {"installed wins over a checkout above", {"a/share/orvikit", "assets"}, {}, "a/bin", true, "a/share/orvikit"},
        {"a folder without the title picture is no pack",
         {},
         {"usr/share/orvikit", "assets"},
         "usr/bin",
         true,
         nullptr},
        {"too far up", {"assets"}, {"x/y/z"}, "x/y/z", true, nullptr},
        {"an installed game looks in no build folder's places",
         {"usr/assets", "assets"},
         {},
         "usr/games",
         false,
         nullptr},
        {"build folder outside the checkout",
         {"checkout/assets"},
         {},
         "elsewhere/b",
         true,
         "checkout/assets",
         "checkout"},
        {"the cache's checkout before a pack above the build folder",
         {"checkout/assets", "other/assets"},
         {},
         "other/build",
         true,
         "checkout/assets",
         "checkout"},
        {"a moved checkout: the cache names a folder that is gone",
         {"moved/assets"},
         {},
         "moved/build",
         true,
         "moved/assets",
         "gone"},
        {"a source folder without a pack", {}, {"checkout"}, "elsewhere/b", true, nullptr, "checkout"},
    };
    for (const Layout& l : layouts) {
        // A new root for each layout keeps the packs of one case from being found in another.
        const TempFolder folder;
        const fs::path& root = folder.path();
        for (const char* p : l.others) fs::create_directories(root / p);
        for (const char* p : l.packs) {
            fs::create_directories(root / p);
            // This picture is what makes a folder count as a pack; its content is not a real
            // image, so the search must go by the file's presence.
            std::ofstream(root / p / "Main_ms_bg.png") << "png";
        }
        fs::create_directories(root / l.exeDir);
        if (l.buildFolder) {
            std::ofstream cache(root / l.exeDir / "CMakeCache.txt");
            cache << "# This is the CMakeCache file.\nCMAKE_BUILD_TYPE:STRING=Release\n";
            // With the executable in elsewhere/b and the source checkout, this line names
            // root/checkout, which leads to checkout/assets although no folder above elsewhere/b
            // has a pack.
            if (l.source) cache << "CMAKE_HOME_DIRECTORY:INTERNAL=" << (root / l.source).string() << "\n";
        }
        const auto found = findAssetDir(root / l.exeDir);
        if (l.expected) {
            ASSERT_TRUE(found) << l.name;
            // equivalent compares the folders on disk and would accept a path with ".." in it, so
            // the next check also demands the normalised spelling.
            EXPECT_TRUE(fs::equivalent(*found, root / l.expected)) << l.name << ": " << *found;
            EXPECT_EQ(*found, found->lexically_normal()) << l.name;
        } else {
            // The message reads *found only when the check fails, which is when there is a value.
            EXPECT_FALSE(found) << l.name << ": " << *found;
        }
    }
}

TEST(AssetDir, UnknownExecutableFolderFindsNothing) { EXPECT_FALSE(findAssetDir({})); }

TEST(AssetDir, ExecutableFolderIsThisTestsOwn) {
    // On Linux this link names the running program's file, which gives a second source for the
    // expected folder.
    const fs::path self = fs::read_symlink("/proc/self/exe").parent_path();
    EXPECT_TRUE(fs::equivalent(executableDir(), self));
}

}  // namespace
