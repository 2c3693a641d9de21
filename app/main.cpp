// obby: a 3D obstacle-course platformer. Parses the command line, boots the content and runs
// the frame loop in a window or headless.
#include <cstdio>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/Boot.h"
#include "app/HeadlessRun.h"
#include "engine/platform/Prefs.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const obby::ParseResult parsed = obby::ParseArguments(args);
    if (!parsed.options) {
        std::fprintf(stderr, "obby: %s\n%s", parsed.error.c_str(), obby::Usage());
        return 2;
    }
    const obby::AppOptions& options = *parsed.options;
    if (options.help) {
        std::fputs(obby::Usage(), stdout);
        return 0;
    }

    if (options.dumpPrefs) {
        const obby::BootResult opened = obby::OpenDataDirectory(options);
        if (!opened.ok) {
            std::fprintf(stderr, "obby: %s\n", opened.error.c_str());
            return 1;
        }
        std::printf("%s\n", engine::Prefs::Store().DumpJson().c_str());
        obby::Shutdown();
        return 0;
    }

    const obby::BootResult boot = obby::Boot(options);
    if (!boot.ok) {
        std::fprintf(stderr, "obby: %s\n%s", boot.error.c_str(), obby::Usage());
        obby::Shutdown();
        return 1;
    }
    int code = 0;
    if (options.headless) {
        code = obby::RunHeadless(options);
    } else {
        std::fprintf(stderr, "obby: the window is not available in this build yet; use --headless --frames N\n");
        code = 1;
    }
    obby::Shutdown();
    return code;
}
