// Costs of content loading: reading and parsing content files (what a land's prefetch does for
// the land and every file it names), building a template from parsed JSON, copying it with
// Instantiate (what pools and land loads do), and reading one component's fields.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/ResourceStore.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace {

using namespace engine;

class Mover : public Component {
public:
    float speed = 1.f;
    Vec3 axis{0, 1, 0};
    Color tint;
    std::vector<Vec3> waypoints;
    Mover* next = nullptr;
    std::string label;
};

void Register() {
    ComponentRegistry::Get()
        .Register<Mover>("BenchMover")
        .Field("speed", &Mover::speed)
        .Field("axis", &Mover::axis)
        .Field("tint", &Mover::tint)
        .Field("waypoints", &Mover::waypoints)
        .Field("next", &Mover::next)
        .Field("label", &Mover::label);
}

/// A land-sized template: `count` children, each with a mover pointing at the next one.
std::string LandJson(int count) {
    std::string children;
    for (int i = 0; i < count; ++i) {
        if (i) children += ",";
        children += "{\"name\": \"Part" + std::to_string(i) + "\", \"transform\": {\"position\": [" +
                    std::to_string(i) + ", 0, 0]}, \"components\": [{\"type\": \"BenchMover\", \"id\": \"m" +
                    std::to_string(i) +
                    "\", \"speed\": 2.5, \"tint\": \"#FF8000\", \"waypoints\": [[0,0,0],[1,2,3],[4,5,6]], "
                    "\"label\": \"part\", \"next\": \"#m" +
                    std::to_string((i + 1) % count) + "\"}]}";
    }
    return "{\"children\": [" + children + "]}";
}

struct Fixture {
    explicit Fixture(int count) {
        Register();
        Log::SetConsoleEnabled(false);
        root = std::filesystem::temp_directory_path() / ("obby_assets_bench_" + std::to_string(::getpid()));
        std::filesystem::create_directories(root / "Prefabs");
        std::ofstream(root / "Prefabs" / "Land.json") << LandJson(count);
        Scene::SetActive(&scene);
    }
    ~Fixture() {
        scene.Clear();
        Scene::SetActive(nullptr);
        std::filesystem::remove_all(root);
    }
    Scene scene;
    std::filesystem::path root;
};

void BM_BuildTemplate(benchmark::State& state) {
    Fixture f(static_cast<int>(state.range(0)));
    ResourceStore store(f.root.string());
    store.ReadDocument("Prefabs/Land");  // parsed once: measure the object building only
    for (auto _ : state) {
        state.PauseTiming();
        ResourceStore fresh(f.root.string());
        fresh.ReadDocument("Prefabs/Land");
        state.ResumeTiming();
        benchmark::DoNotOptimize(fresh.LoadTemplate("Prefabs/Land"));
        state.PauseTiming();
        fresh.Clear();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BuildTemplate)->Arg(10)->Arg(200);

// A fresh store reads `count` small files three folders deep, as a land's prefetch reads the
// prefabs, materials and sounds it names: path checks, file reads and parsing.
void BM_ReadFiles(benchmark::State& state) {
    Fixture f(1);
    const int count = static_cast<int>(state.range(0));
    std::vector<std::string> paths;
    for (int i = 0; i < count; ++i) {
        paths.push_back("Prefabs/Pickups/Part" + std::to_string(i));
        std::filesystem::create_directories(f.root / "Prefabs" / "Pickups");
        std::ofstream(f.root / (paths.back() + ".json"))
            << R"({"name": "Part", "components": [{"type": "BenchMover", "speed": 2.5, "label": "part"}]})";
    }
    for (auto _ : state) {
        ResourceStore fresh(f.root.string());
        for (const std::string& path : paths) benchmark::DoNotOptimize(fresh.ReadDocument(path));
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_ReadFiles)->Arg(50)->Unit(benchmark::kMicrosecond);

void BM_Instantiate(benchmark::State& state) {
    Fixture f(static_cast<int>(state.range(0)));
    ResourceStore store(f.root.string());
    GameObject* land = store.LoadTemplate("Prefabs/Land");
    for (auto _ : state) {
        GameObject* copy = Instantiate(land);
        state.PauseTiming();
        f.scene.DestroyImmediate(copy);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Instantiate)->Arg(1)->Arg(10)->Arg(200);

void BM_ReadFields(benchmark::State& state) {
    Register();
    Log::SetConsoleEnabled(false);
    const Json json = Json::parse(R"({"speed": 2.5, "axis": [1, 0, 0], "tint": "#FF8000",
        "waypoints": [[0,0,0],[1,2,3],[4,5,6]], "label": "part"})");
    const TypeInfo& type = *ComponentRegistry::Get().Find("BenchMover");
    Mover m;
    for (auto _ : state) {
        ReadContext ctx("content/bench.json");
        benchmark::DoNotOptimize(ComponentRegistry::Get().ReadFields(type, type.SelfOf(&m), json, ctx));
    }
}
BENCHMARK(BM_ReadFields);

}  // namespace

BENCHMARK_MAIN();
