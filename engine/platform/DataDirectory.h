#pragma once
// Where the game keeps its saves and logs: --data-dir when given, otherwise the user's data
// folder ($XDG_DATA_HOME/obby, else ~/.local/share/obby).
#include <string>

namespace engine {

class DataDirectory {
public:
    /// The directory in use (created on first use). Empty if it cannot be created.
    static const std::string& Path();
    /// Uses `path` from now on; false (and logged) if it cannot be created.
    static bool Set(const std::string& path);
    /// The default per-user folder, without creating it.
    static std::string DefaultPath();
};

}  // namespace engine
