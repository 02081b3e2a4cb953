// What keeping a child's progress costs at the end of a word: the count of the word and the
// write of progress.jsonl that follows it, whole, to a temporary file flushed to the disk and
// renamed over the old one, for four children with a week of days each (the largest family the
// corner allows, at the most days it keeps). The format alone is measured beside it, so that
// the disk's share shows. Build in Release for figures that mean something.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/globals.h"
#include "app/progress.h"
#include "app/progress_file.h"
#include "engine/engine.h"
#include "platform/desktop/folder_storage.h"

namespace {

class NoAssets : public eng::Assets {
public:
    eng::Loaded<eng::Size> imageSize(const std::string&) override { return {eng::Size{64, 64}, ""}; }
    eng::Loaded<eng::Size> textSize(const std::string&, float size, const std::string& text) override {
        return {eng::Size{10.0f * static_cast<float>(text.size()), size}, ""};
    }
    eng::Loaded<eng::ParticleDesc> particleDesc(const std::string&) override { return {std::nullopt, "missing"}; }
    std::string soundError(const std::string&) override { return ""; }
};

// Four children, each with every activity counted on each of the seven days the report shows.
progress::Family busyFamily(const std::string& today) {
    progress::Family f;
    for (int c = 0; c < 4; ++c) {
        progress::Child child;
        child.name = "Child " + std::to_string(c + 1);
        child.animal = c + 1;
        child.place = {2, {0, 12, 19}, 3, 21, 2, 3};
        for (int d = 0; d < progress::kDaysShown; ++d) {
            progress::Day& day = child.days[progress::dayBefore(today, d)];
            day.seconds = 1800 + 60 * d;
            for (progress::Tally& t : day.tallies) t = {40 + d, 7 + c};
        }
        f.children.push_back(child);
    }
    f.playing = 0;
    return f;
}

struct KeptFamily {
    std::filesystem::path folder;
    eng::Engine engine{std::make_unique<NoAssets>(), {1024, 768}};
    KeptFamily() {
        std::string name = (std::filesystem::temp_directory_path() / "orvikit_bench_XXXXXX").string();
        folder = ::mkdtemp(name.data());
        engine.setLogToStderr(false);
        engine.setStorage(std::make_shared<FolderStorage>(folder));
        family = busyFamily(engine.today());
        progressFile = ProgressFileState{};
    }
    ~KeptFamily() {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
};

void BM_WordSpeltAndKept(benchmark::State& state) {
    KeptFamily kept;
    for (auto _ : state) progress::count(progress::Activity::Spelling);
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(kept.folder / progress_file::kName));
}
BENCHMARK(BM_WordSpeltAndKept)->Unit(benchmark::kMicrosecond);

void BM_ProgressFormat(benchmark::State& state) {
    const progress::Family f = busyFamily(eng::Engine::kFixedDay);
    for (auto _ : state) benchmark::DoNotOptimize(progress_file::format(f));
}
BENCHMARK(BM_ProgressFormat)->Unit(benchmark::kMicrosecond);

}  // namespace
