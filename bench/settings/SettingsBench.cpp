// Cost of one frame's settings commit: N upserts written, then Commit() (one transaction in
// WAL mode, synchronous=NORMAL), in a store file in a temporary folder.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/SettingsStore.h"

namespace {

class TempStore {
public:
    TempStore() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "obby-settings-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) dir_ = pattern;
        store.Open(dir_ + "/settings.db");
    }
    ~TempStore() {
        store.Close();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    engine::SettingsStore store;

private:
    std::string dir_;
};

std::vector<std::string> Keys(int count) {
    std::vector<std::string> keys;
    for (int i = 0; i < count; ++i) keys.push_back("FEATURE_UNLOCKED_stage_" + std::to_string(i));
    return keys;
}

// The same keys rewritten every frame (progress counters, flags): updates of existing rows.
void BM_FrameCommitUpdates(benchmark::State& state) {
    TempStore temp;
    const std::vector<std::string> keys = Keys(static_cast<int>(state.range(0)));
    int frame = 0;
    for (const auto& key : keys) temp.store.SetInt(key, 0);
    temp.store.Commit();
    for (auto _ : state) {
        ++frame;
        for (const auto& key : keys) temp.store.SetInt(key, frame);
        if (!temp.store.Commit()) state.SkipWithError("commit failed");
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameCommitUpdates)->Arg(1)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Only the commit, writes excluded (their cost is a map update each).
void BM_CommitOnly(benchmark::State& state) {
    TempStore temp;
    const std::vector<std::string> keys = Keys(static_cast<int>(state.range(0)));
    int frame = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ++frame;
        for (const auto& key : keys) temp.store.SetInt(key, frame);
        state.ResumeTiming();
        if (!temp.store.Commit()) state.SkipWithError("commit failed");
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CommitOnly)->Arg(1)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// A frame with nothing written: the commit stage must cost next to nothing.
void BM_CommitNothingPending(benchmark::State& state) {
    TempStore temp;
    for (auto _ : state) benchmark::DoNotOptimize(temp.store.Commit());
}
BENCHMARK(BM_CommitNothingPending);

}  // namespace

BENCHMARK_MAIN();
