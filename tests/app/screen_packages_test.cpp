// Every screen opened on a pack holding only the browser's packages up to and including its own
// (the order of the package list, where a package is in only when every earlier one is), and
// played a little: each of its variants opened, each of its touchable nodes tapped from a fresh
// start, and what that tap shows tapped in turn. A file it opens that lies in a later package,
// or a wrong package in the table of screens, shows as a file the screen cannot use. The
// pictures' twins are left out: the game draws the pictures themselves until they are in.
#include <fnmatch.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "app/globals.h"
#include "app/package.h"
#include "app/screen.h"
#include "app/screens.h"
#include "engine/engine.h"
#include "harness/checks.h"
#include "harness/game.h"
#include "harness/temp_folder.h"
#include "menus/GrownUpGate.h"
#include "menus/MainScreenView.h"
#include "registry/screen_registry.h"
#include "spelling/PlayAreaSpelling.h"

// The ids of the screens named here; the registry of screens defines them.
namespace screens {
extern const ScreenId Title;
extern const ScreenId SpellingPlay;
}  // namespace screens

namespace fs = std::filesystem;

namespace {

struct PackageList {
    std::string name;
    std::vector<std::string> patterns;  // shell globs, each naming files of its own folder
};

// The package list's patterns as the shell splits them: blanks apart, quotes kept together.
std::vector<std::string> splitWords(const std::string& text) {
    std::vector<std::string> words;
    std::string word;
    bool inWord = false;
    char quote = 0;
    for (char c : text) {
        if (quote) {
            if (c == quote) quote = 0;
            else word += c;
        } else if (c == '"' || c == '\'') {
            quote = c;
            inWord = true;
        } else if (std::isspace(static_cast<unsigned char>(c))) {
            if (inWord) words.push_back(word);
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord) words.push_back(word);
    return words;
}

// The browser's packages in their order: a line that starts in its first column names a package
// ("menus:"), an indented one adds patterns to it; "#" starts a comment.
std::vector<PackageList> readPackageList(const fs::path& file) {
    std::vector<PackageList> packages;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        const std::string text = line.substr(0, line.find('#'));
        if (std::ranges::all_of(text, [](unsigned char c) { return std::isspace(c); })) continue;
        if (!std::isspace(static_cast<unsigned char>(text[0]))) {
            const std::vector<std::string> name = splitWords(text);
            EXPECT_TRUE(name.size() == 1 && name[0].ends_with(':')) << file << ": a package's line: " << line;
            packages.push_back({name[0].substr(0, name[0].size() - 1), {}});
        } else if (packages.empty()) {
            ADD_FAILURE() << file << ": patterns before the first package: " << line;
        } else {
            for (std::string& p : splitWords(text)) packages.back().patterns.push_back(std::move(p));
        }
    }
    EXPECT_FALSE(packages.empty()) << "no packages read from " << file;
    return packages;
}

const std::vector<PackageList>& packageList() {
    static const std::vector<PackageList> list = readPackageList(fs::path(ORVIKIT_SOURCE_DIR) / "platform" / "web" /
                                                                 "packages.txt");
    return list;
}

// Whether a pattern of the list names `file`, a path in the pack: a pattern names files of its
// own folder only.
bool names(const std::string& pattern, const std::string& file) {
    return fs::path(pattern).parent_path() == fs::path(file).parent_path() &&
           ::fnmatch(pattern.c_str(), file.c_str(), FNM_PATHNAME) == 0;
}

// The folder of the read-aloud phrases.
constexpr const char* kVoiceFolder = "voice";

// The files of the bundled pack, at its top and in the phrases' folder (the twins' folder is
// out of this check), by their paths in the pack.
std::vector<std::string> packFiles() {
    std::vector<std::string> files;
    for (const fs::path& folder : {fs::path(), fs::path(kVoiceFolder)})
        for (const fs::directory_entry& e : fs::directory_iterator(bundledAssets() / folder))
            if (e.is_regular_file()) files.push_back((folder / e.path().filename()).string());
    std::ranges::sort(files);
    return files;
}

// The place of `package` in the list, or the list's size when it has no such package.
std::size_t placeOf(Package package) {
    const std::vector<PackageList>& list = packageList();
    return std::ranges::find(list, std::string(packageName(package)), &PackageList::name) - list.begin();
}

// A pack of the files of the packages up to and including the one at `last` in the list.
class PartialPack {
public:
    explicit PartialPack(std::size_t last) {
        const std::vector<PackageList>& list = packageList();
        for (const std::string& file : packFiles()) {
            const auto in = [&](const PackageList& p) {
                return std::ranges::any_of(p.patterns, [&](const std::string& pat) { return names(pat, file); });
            };
            if (std::any_of(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(last) + 1, in)) {
                fs::create_directories((folder_.path() / file).parent_path());
                fs::copy_file(bundledAssets() / file, folder_.path() / file);
            }
        }
    }
    std::string folder() const { return folder_.path().string(); }

private:
    TempFolder folder_;
};

// The browser's word on the packages with those up to and including `last` in, for the
// screens a tap leads to: one whose package is not in waits instead of opening.
class PackagesInUpTo {
public:
    explicit PackagesInUpTo(std::size_t last) {
        setPackageCheck([last](Package p) { return placeOf(p) <= last; });
    }
    ~PackagesInUpTo() { setPackageCheck({}); }
    PackagesInUpTo(const PackagesInUpTo&) = delete;
    PackagesInUpTo& operator=(const PackagesInUpTo&) = delete;
};

// The centres of the nodes a touch can reach on the running scene: shown, with a box inside the
// window, each place once.
std::vector<eng::Vec2> touchPoints(const Game& game) {
    std::vector<eng::Vec2> points;
    const eng::Scene* scene = game.engine().runningScene();
    if (!scene) return points;
    const eng::Size win = game.engine().winSize();
    scene->visitTree([&](const eng::Node& n) {
        const eng::Rect box = n.worldBox();
        const eng::Vec2 c = box.center();
        if (!n.isVisible() || n.opacity() == 0 || box.width() < 1 || box.height() < 1) return;
        if (c.x < 0 || c.y < 0 || c.x > win.width || c.y > win.height) return;
        if (std::ranges::none_of(points, [&](eng::Vec2 p) { return p.x == c.x && p.y == c.y; })) points.push_back(c);
    });
    return points;
}

// The choices of the shared variables under which a screen shows different files: its stops on
// the tour (every word of both spelling lists, every letter, every memory board), or the one
// choice of leaving them as they are.
std::vector<std::function<void()>> variantsOf(ScreenId id) {
    std::vector<std::function<void()>> out;
    for (const TourStop& stop : tourStops(id))
        if (stop.choose) out.push_back(stop.choose);
    if (out.empty()) out.push_back([] {});
    return out;
}

// The title's gate passed: its right digits, tapped in order, play a sound that no single tap
// reaches.
void passTheGate(Game& game) {
    auto* title = game.screen<MainScreenView>();
    ASSERT_NE(title, nullptr);
    game.tapNode(title->moreGamesButton);
    game.wait(0.5);
    ASSERT_NE(title->grownUpGate, nullptr) << "the more-games button opened the gate";
    const GrownUpGate& gate = *title->grownUpGate;
    eng::Vec2 keys[GrownUpGate::kDigits];
    for (int i = 0; i < GrownUpGate::kDigits; ++i) keys[i] = centre(gate.keys[gate.digits[i]]);
    for (eng::Vec2 key : keys) {
        game.tap(key.x, key.y);
        game.wait(0.3);
    }
}

// The word spelt, each letter dragged onto its own box: the completed word's sound and effects.
void spellTheWord(Game& game) {
    auto* board = game.screen<PlayAreaSpelling>();
    ASSERT_NE(board, nullptr);
    game.wait(0.5);  // the letters settle where they were scattered
    for (int k = 1; k <= board->wordLength(); ++k) {
        const eng::Vec2 from = centre(board->letterLabels[k]), to = board->letterBoxes[k]->position();
        // The letter floats 80 above the finger.
        game.down(from.x, from.y);
        game.move(to.x, to.y - 80);
        game.up(to.x, to.y - 80);
    }
    EXPECT_EQ(board->placedCount, board->wordLength()) << "the whole word was spelt";
}

// What a screen shows only after more than one tap, played from its start.
std::function<void(Game&)> longerPlayOf(ScreenId id) {
    if (id == screens::Title) return passTheGate;
    if (id == screens::SpellingPlay) return spellTheWord;
    return {};
}

// A scene of the screen alone; the settings panel, which the menus that carry it add on top of
// their own, on an empty scene, so that it is checked with its own package.
std::unique_ptr<eng::Scene> sceneFor(const ScreenEntry& screen) {
    if (screen.shown == Shown::Scene) return makeScene(screen.id);
    auto scene = std::make_unique<eng::Scene>();
    if (auto panel = makeScreen(screen.id)) scene->addChild(std::move(panel), 0);
    return scene;
}

void openFresh(Game& game, const ScreenEntry& screen) {
    game.engine().replaceScene(sceneFor(screen), false);
    game.wait(1);
}

// The class of the screen on the running scene, for the messages.
std::string screenClass(const Game& game) {
    if (const eng::Scene* scene = game.engine().runningScene())
        for (const auto& child : scene->children())
            if (const auto* s = dynamic_cast<const Screen*>(child.get())) return s->className();
    return "?";
}

// One case per screen of the registry, with read aloud off and on: its phrases and speaker
// button come from the screen's package too.
struct Case {
    ScreenEntry screen;
    bool readAloud;
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << "screens::" << c.screen.name << (c.readAloud ? ", read aloud" : "");
}

class ScreenPackages : public testing::TestWithParam<Case> {};

TEST_P(ScreenPackages, EveryFileTheScreenOpensIsInItsPackageOrAnEarlierOne) {
    const ScreenEntry& screen = GetParam().screen;
    const ScreenId id = screen.id;
    const Package package = packageOf(id);
    const std::size_t last = placeOf(package);
    ASSERT_LT(last, packageList().size()) << "the package list has no package " << packageName(package);
    const PartialPack pack(last);
    const PackagesInUpTo in(last);
    Game game(Game::Options{.assets = pack.folder()});
    settings.readAloud = GetParam().readAloud;
    std::string name;
    // What the screen could not use, with the screen running at the end of the step that
    // reported it, which is another one where a tap led there.
    std::vector<std::string> faults;
    const auto take = [&](const std::string& step) {
        const std::string running = screenClass(game);
        for (const AssetError& e : assetErrors(game.takeEvents()))
            faults.push_back(name + " (package " + packageName(package) + ")" +
                             (running == name ? "" : ", led to " + running + ",") + " cannot use " + e.file + ": " +
                             e.what + " (" + step + ")");
    };
    std::vector<eng::Vec2> points;
    for (const std::function<void()>& choose : variantsOf(id)) {
        choose();
        openFresh(game, screen);
        if (name.empty()) name = screenClass(game), points = touchPoints(game);
        take("opened");
    }
    ASSERT_NE(name, "?") << "screens::" << screen.name << " opened no screen";
    // Each touchable node from the screen's start, then whatever that tap brought up.
    for (eng::Vec2 p : points) {
        openFresh(game, screen);
        const std::vector<eng::Vec2> before = touchPoints(game);
        game.tap(p.x, p.y);
        game.wait(1);
        for (eng::Vec2 q : touchPoints(game))
            if (std::ranges::none_of(before, [&](eng::Vec2 b) { return b.x == q.x && b.y == q.y; })) {
                game.tap(q.x, q.y);
                game.wait(0.5);
            }
        game.wait(2);
        take("after a tap at " + std::to_string(static_cast<int>(p.x)) + ", " + std::to_string(static_cast<int>(p.y)));
    }
    if (const std::function<void(Game&)> play = longerPlayOf(id)) {
        openFresh(game, screen);
        play(game);
        game.wait(2);
        take("played longer");
    }
    for (const std::string& fault : faults) ADD_FAILURE() << fault;
}

std::vector<Case> everyCase() {
    std::vector<Case> cases;
    for (const bool readAloud : {false, true})
        for (const ScreenEntry& screen : everyScreen()) cases.push_back({screen, readAloud});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Table, ScreenPackages, testing::ValuesIn(everyCase()));

// The browser brings the packages in the order of the list, and the registry holds the screens in
// the order a child reaches them: the screens' packages stand in the list in the order the
// registry first names them, and none is missing.
TEST(PackageList, HoldsTheScreensPackagesInTheOrderOfTheRegistry) {
    std::vector<std::string> registry, listed;
    for (const ScreenEntry& screen : everyScreen())
        if (std::ranges::find(registry, packageName(screen.package)) == registry.end())
            registry.push_back(packageName(screen.package));
    for (const PackageList& package : packageList())
        if (std::ranges::find(registry, package.name) != registry.end()) listed.push_back(package.name);
    const auto joined = [](const std::vector<std::string>& names) {
        std::string out;
        for (const std::string& name : names) out += " " + name;
        return out;
    };
    EXPECT_EQ(listed, registry) << "platform/web/packages.txt holds the packages of the registry's screens in the "
                                   "order:"
                                << joined(listed) << "; the registry names them in the order:" << joined(registry);
}

}  // namespace
