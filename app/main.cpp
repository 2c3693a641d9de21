// obby: a 3D obstacle-course platformer. Parses the command line, boots the content and runs
// the frame loop in a window or headless.
#include <cstdio>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/Boot.h"
#include "app/HeadlessRun.h"
#include "app/WindowedRun.h"
#include "engine/assets/ContentValidator.h"
#include "engine/assets/Resources.h"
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

    if (options.validate) {
        obby::RegisterAllTypes();
        const std::string content = obby::ResolveContentDir(options);
        engine::Resources::SetContentRoot(content);
        const int errors = engine::ContentValidator::Run(content);
        std::printf("%s: %d error%s\n", content.c_str(), errors, errors == 1 ? "" : "s");
        return errors == 0 ? 0 : 1;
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
        code = obby::RunWindowed(options);
    }
    obby::Shutdown();
    return code;
}
