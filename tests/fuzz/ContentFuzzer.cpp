// Content JSON through the resource store, the template builder and the field codec: any bytes as
// a template file must give a template or logged errors, never a crash or a sanitizer report.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/assets/AssetTypes.h"
#include "engine/assets/ResourceStore.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsTypes.h"

namespace {
struct Setup {
    std::filesystem::path root;
    engine::Scene scene;
    Setup() {
        root = std::filesystem::temp_directory_path() / ("obby-fuzz-content-" + std::to_string(::getpid()));
        std::filesystem::create_directories(root / "Prefabs");
        // A second file the fuzzed one may reference or nest.
        std::ofstream(root / "Prefabs/Other.json")
            << R"({"name": "Other", "components": [{"type": "BoxCollider"}]})";
        engine::Log::SetConsoleEnabled(false);
        engine::RegisterAssetTypes();
        engine::RegisterPhysicsTypes();
        engine::Scene::SetActive(&scene);
    }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Setup setup;
    {
        std::ofstream out(setup.root / "Prefabs/Fuzzed.json", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    engine::ResourceStore store(setup.root.string());
    store.LoadTemplate("Prefabs/Fuzzed");
    return 0;
}
