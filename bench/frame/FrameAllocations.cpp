// Heap allocations per frame in steady state, for every shipped scene: boots each scene headless
// as `obby --headless` does, lets it settle, then counts calls to the global operator new on the
// main thread over 600 frames.
//   ./build/bench/frame/bench_frame_allocations [--warmup N] [--frames N] [--where] [scene ...]
// Prints one line per scene and exits 1 when any scene allocates in steady state. --where also
// prints the call stacks that allocated, most frequent first (function names need the
// executable's symbols, which its link exports).
#include <cxxabi.h>
#include <execinfo.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <new>
#include <string>
#include <thread>
#include <vector>

#include "app/AppOptions.h"
#include "app/Boot.h"
#include "engine/assets/SceneLoader.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInputBackend.h"
#include "engine/render/RenderSystem.h"

namespace {
// The replaced operator new functions all go through Allocate, which adds to g_count only while
// g_counting is set. main opens that window around the measured frames alone, so boot, scene
// loading, warm-up and printing stay out of the figure. Other threads read the flag on their own
// allocations, hence the atomic; relaxed order is enough because only the main thread writes the
// flag and the count.
std::atomic<bool> g_counting{false};
std::atomic<long long> g_count{0};
std::thread::id g_mainThread;

// Call stacks of counted allocations (--where). Recording allocates itself: those are not counted.
constexpr int kStackDepth = 10;
// Only the first depth entries are compared, so equal address sequences share one map entry
// whatever the unused tail holds.
struct Stack {
    void* frames[kStackDepth];
    int depth;
    bool operator<(const Stack& o) const {
        return std::lexicographical_compare(frames, frames + depth, o.frames, o.frames + o.depth);
    }
};
bool g_where = false;
bool g_recording = false;  // main thread only
std::map<Stack, long long>* g_stacks = nullptr;

void Record() {
    // Must be set before the map insertion: a new node comes from operator new, which would
    // otherwise re-enter Record without end.
    g_recording = true;
    Stack stack{};
    stack.depth = backtrace(stack.frames, kStackDepth);
    ++(*g_stacks)[stack];
    g_recording = false;
}

std::string Demangled(const char* symbol) {
    // "binary(mangled+0x12) [0x...]": the part between '(' and '+'.
    std::string text = symbol;
    // For "app(_Z3foov+0x12)", open is 3 and plus is 11, so the 7 characters "_Z3foov" are
    // demangled to "foo()". An entry with no name, such as "app(+0x12)", comes back unchanged.
    const size_t open = text.find('('), plus = text.find('+', open);
    if (open == std::string::npos || plus == std::string::npos || plus == open + 1) return text;
    int status = 0;
    char* name =
        abi::__cxa_demangle(text.substr(open + 1, plus - open - 1).c_str(), nullptr, nullptr, &status);
    if (status != 0 || !name) return text;
    std::string out = name;
    // __cxa_demangle returns a malloc buffer that the caller owns, hence the copy into out first.
    std::free(name);
    return out.size() > 160 ? out.substr(0, 160) + "..." : out;
}

void PrintStacks(int frames) {
    std::vector<std::pair<long long, Stack>> sorted;
    // The map is ordered by address, so its entries are copied out to be ranked by count.
    for (const auto& [stack, count] : *g_stacks) sorted.push_back({count, stack});
    std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const auto& [count, stack] : sorted) {
        std::printf("  %.2f per frame:\n", static_cast<double>(count) / frames);
        char** symbols = backtrace_symbols(stack.frames, stack.depth);
        // Frame 0 and 1 are this file's counting functions.
        for (int i = 2; i < stack.depth; ++i) std::printf("      %s\n", Demangled(symbols[i]).c_str());
        // backtrace_symbols puts the array and its strings in one malloc block, so this single
        // free releases them all.
        std::free(symbols);
    }
    // Empties the map so that the next scene's report holds only its own stacks.
    g_stacks->clear();
}

void* Allocate(std::size_t size) {
    // The thread test comes before g_recording, so other threads never touch that plain bool.
    if (g_counting.load(std::memory_order_relaxed) && std::this_thread::get_id() == g_mainThread &&
        !g_recording) {
        g_count.fetch_add(1, std::memory_order_relaxed);
        if (g_where) Record();
    }
    // malloc(0) may return null, which would look like exhausted memory, so a zero size asks for
    // one byte.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
// The nothrow forms must turn bad_alloc into null; an exception leaving a noexcept function would
// end the program.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
// Each delete pairs with the malloc in Allocate; the sized forms can ignore the size because free
// does not need it.
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

int main(int argc, char** argv) {
    int warmup = 300, frames = 600;
    std::vector<std::string> scenes;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--warmup" && i + 1 < argc)
            warmup = std::atoi(argv[++i]);
        else if (a == "--frames" && i + 1 < argc)
            frames = std::atoi(argv[++i]);
        else if (a == "--where")
            g_where = true;
        else
            scenes.push_back(a);
    }
    g_mainThread = std::this_thread::get_id();
    g_stacks = new std::map<Stack, long long>();
    if (g_where) {
        void* first[1];
        backtrace(first, 1);  // loads the unwinder before anything is counted
    }
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);

    obby::AppOptions options;
    options.headless = true;
    options.dataDir = (std::filesystem::temp_directory_path() / "obby-bench-allocations").string();
    // Clears what an earlier run left in the data directory, so runs start alike.
    std::filesystem::remove_all(options.dataDir);
    const std::string content = obby::ResolveContentDir(options);
    if (scenes.empty())
        for (auto& entry : std::filesystem::directory_iterator(content + "/scenes"))
            if (entry.path().extension() == ".json") scenes.push_back(entry.path().stem().string());
    // Directory order is unspecified; sorting fixes the run order, for names given as arguments
    // too.
    std::sort(scenes.begin(), scenes.end());

    options.scene = scenes.front();
    const obby::BootResult boot = obby::Boot(options);
    if (!boot.ok) {
        std::fprintf(stderr, "boot failed: %s\n", boot.error.c_str());
        return 2;
    }
    engine::RenderSystem::Get().InitNull();
    engine::AudioSystem::Get().Start(false);
    engine::ScriptedInputBackend input;
    engine::Input::SetBackend(&input);

    engine::FrameLoop& loop = engine::FrameLoop::Get();
    const double dt = 1.0 / engine::FrameLoop::kSimulationHz;
    int failing = 0;
    for (const std::string& scene : scenes) {
        // The scene used for boot is already active and is not loaded a second time.
        if (scene != engine::SceneLoader::activeSceneName() && !engine::SceneLoader::Load(scene)) {
            std::printf("%-12s cannot be loaded\n", scene.c_str());
            ++failing;
            continue;
        }
        for (int i = 0; i < warmup; ++i) loop.RunFrame(dt);
        g_count = 0;
        g_counting = true;
        for (int i = 0; i < frames; ++i) loop.RunFrame(dt);
        // Closed before the report, whose strings and vectors would otherwise be counted.
        g_counting = false;
        const long long n = g_count.load();
        std::printf("%-12s %8lld allocations over %d frames (%.2f per frame)\n", scene.c_str(), n, frames,
                    static_cast<double>(n) / frames);
        if (g_where) PrintStacks(frames);
        // The raw count decides, not the rounded rate: one allocation in 600 frames prints 0.00
        // per frame and still fails.
        if (n != 0) ++failing;
    }
    // The backend is a local of main, so it is detached before it goes out of scope.
    engine::Input::SetBackend(nullptr);
    engine::AudioSystem::Get().Shutdown();
    engine::RenderSystem::Get().Shutdown();
    obby::Shutdown();
    return failing == 0 ? 0 : 1;
}
