// Replay lines: any text must load as script lines or logged, skipped errors.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/input/ScriptedInputBackend.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (engine::Log::SetConsoleEnabled(false), true);
    (void)quiet;
    engine::ScriptedInputBackend script;
    script.LoadText(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.jsonl");
    return 0;
}
