// The desktop's documents in a folder: a write replaces the whole file and leaves nothing
// beside it, a missing document or folder is no document, an unreadable or oversized one is a
// failed read with its reason, and the folder the window uses without --data.
#include "platform/desktop/folder_storage.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "harness/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using State = eng::Storage::Read::State;

TEST(FolderStorage, AWriteMakesTheFolderAndReplacesTheDocumentWhole) {
    TempFolder temp;
    // Neither "a" nor "b" exists yet: the read below must cope with that, and the first write must
    // make both.
    FolderStorage store(temp.path() / "a" / "b");
    EXPECT_EQ(store.read("doc.json").state, State::Missing);
    ASSERT_EQ(store.write("doc.json", std::string(100000, 'x')), "");
    // Much shorter than the first text on purpose: writing over the old bytes without cutting the
    // file would leave 99995 of the x's behind.
    ASSERT_EQ(store.write("doc.json", "short"), "");
    const eng::Storage::Read back = store.read("doc.json");
    EXPECT_EQ(back.state, State::Found);
    EXPECT_EQ(back.text, "short");
    std::vector<std::string> names;
    // Lists the folder itself, so a temporary file left by either write would show up as a second
    // name.
    for (const auto& e : fs::directory_iterator(temp.path() / "a" / "b")) names.push_back(e.path().filename());
    EXPECT_EQ(names, std::vector<std::string>{"doc.json"});
    EXPECT_EQ(store.where("doc.json"), (temp.path() / "a" / "b" / "doc.json").string());
}

TEST(FolderStorage, AReadThatCannotBeDoneSaysWhy) {
    TempFolder temp;
    FolderStorage store(temp.path());
    // A folder under the document's name exists but cannot be read as a file, so the state must be
    // Failed and not Missing.
    fs::create_directories(temp.path() / "folder.json");
    const eng::Storage::Read folder = store.read("folder.json");
    EXPECT_EQ(folder.state, State::Failed);
    EXPECT_EQ(folder.reason, "cannot be read: Is a directory");
    // One byte past the limit, the smallest size that must be refused; none of its text may be
    // handed back.
    temp.writeText("big.json", std::string(FolderStorage::kLargest + 1, ' '));
    const eng::Storage::Read big = store.read("big.json");
    EXPECT_EQ(big.state, State::Failed);
    EXPECT_EQ(big.reason, "is larger than 1048576 bytes");
    EXPECT_TRUE(big.text.empty());
}

TEST(FolderStorage, AFolderThatCannotBeMadeIsAFailedWriteAndNoDocument) {
    TempFolder temp;
    // A plain file stands where a parent folder is needed, so no folder can be made below it.
    temp.writeText("file", "in the folder's place");
    FolderStorage store(temp.path() / "file" / "orvikit");
    EXPECT_EQ(store.read("doc.json").state, State::Missing);
    const std::string why = store.write("doc.json", "{}");
    // With a start position of 0, rfind matches only at the very beginning, which makes this a
    // prefix test; the system's own reason follows the prefix.
    EXPECT_EQ(why.rfind("cannot make the folder " + (temp.path() / "file" / "orvikit").string() + ": ", 0), 0u) << why;
    EXPECT_NE(why.find("Not a directory"), std::string::npos) << why;
}

// The configuration folder: an absolute XDG_CONFIG_HOME, else ~/.config; none without a home.
TEST(FolderStorage, TheUserFolderFollowsTheXdgRules) {
    // A null pointer leaves the variable unset, which is a different case from setting it to "".
    struct Case {
        const char* config;
        const char* home;
        std::optional<std::string> folder;
    };
    const Case cases[] = {
        {"/xdg", "/home/a", "/xdg/orvikit"},        {nullptr, "/home/a", "/home/a/.config/orvikit"},
        {"", "/home/a", "/home/a/.config/orvikit"}, {"relative", "/home/a", "/home/a/.config/orvikit"},
        {nullptr, nullptr, std::nullopt},
    };
    // Copies the value into a string, because a later setenv may invalidate the pointer getenv
    // returned.
    const auto keep = [](const char* name) {
        const char* v = std::getenv(name);
        return v ? std::optional<std::string>(v) : std::nullopt;
    };
    const auto put = [](const char* name, const std::optional<std::string>& v) {
        v ? ::setenv(name, v->c_str(), 1) : ::unsetenv(name);
    };
    // The environment belongs to the whole process, so both variables are saved before the loop
    // and put back after it, unset again if they were unset. The loop only uses EXPECT, so a
    // failed case still reaches the restoring lines.
    const auto config = keep("XDG_CONFIG_HOME"), home = keep("HOME");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder.value_or("none"));
        put("XDG_CONFIG_HOME", c.config ? std::optional<std::string>(c.config) : std::nullopt);
        put("HOME", c.home ? std::optional<std::string>(c.home) : std::nullopt);
        const auto found = userDataFolder();
        EXPECT_EQ(found ? std::optional<std::string>(found->string()) : std::nullopt, c.folder);
    }
    put("XDG_CONFIG_HOME", config);
    put("HOME", home);
}

}  // namespace
