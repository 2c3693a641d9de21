/*
 * Resolves the data folder on demand and caches it in one file-level string, filled only once the
 * folder exists on disk. A failed attempt leaves the string empty, so Path tries again on its next
 * call; a successful Set beforehand keeps the default from being created.
 */
#include "engine/platform/DataDirectory.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {

namespace {
std::string g_path;

bool EnsureDirectory(const std::string& path) {
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    if (ec || !std::filesystem::is_directory(path, ec)) {
        Log::Error("data directory '{}' cannot be created: {}", path, ec.message());
        return false;
    }
    return true;
}
}  // namespace

std::string DataDirectory::DefaultPath() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/obby";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/obby";
    return "./obby-data";
}

const std::string& DataDirectory::Path() {
    if (g_path.empty()) {
        const std::string p = DefaultPath();
        if (EnsureDirectory(p)) g_path = p;
    }
    return g_path;
}

bool DataDirectory::Set(const std::string& path) {
    // A failed change keeps the folder already in use.
    if (!EnsureDirectory(path)) return false;
    g_path = path;
    return true;
}

}  // namespace engine
