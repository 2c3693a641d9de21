// Stored values as the toolkit reads them back: a date-time, a colour and a record from any text
// a damaged or edited store may hold. Each must read as a value or as the default with a log line.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Prefs.h"
#include "toolkit/Datas/PrefsExtension.h"

namespace {
struct Limits {
    int interCount = 0;
    float interval = 30.f;
    std::string placement;
    std::vector<int> steps;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Limits, interCount, interval, placement, steps)
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool opened = [] {
        engine::Log::SetConsoleEnabled(false);
        const auto dir =
            std::filesystem::temp_directory_path() / ("obby-fuzz-prefs-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        return engine::Prefs::Open((dir / "settings.db").string());
    }();
    (void)opened;
    const std::string text(reinterpret_cast<const char*>(data), size);
    engine::Prefs::SetString("fuzz", text);
    (void)OrvikExtension::PrefsExtension::GetDateTime("fuzz").ToIsoString();
    (void)OrvikExtension::PrefsExtension::GetColor("fuzz");
    (void)OrvikExtension::PrefsExtension::GetValue<Limits>("fuzz", Limits{});
    return 0;
}
