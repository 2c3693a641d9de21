// obby-route: the designers' route tool (see RouteTool.h).
#include <cstdio>
#include <string>
#include <vector>

#include "app/Boot.h"
#include "engine/assets/Resources.h"
#include "tools/routetool/RouteTool.h"

namespace {
const char* kUsage =
    "usage: obby-route [--content DIR] route <template> [--creator NAME] [--dry-run]\n"
    "       obby-route [--content DIR] spiral <template> [--dry-run]\n"
    "  route   samples the template's point creators into their pointParents and links movers\n"
    "  spiral  lays out the steps of the template's SpiralSortC2 objects\n"
    "  <template> is a resource path under the content folder (StagesNew/Land1)\n";
}

// Exit codes: 0 for success or help, 1 when Run reports failure, 2 for a bad command line.
int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    obby::AppOptions app;
    obby::routetool::Options options;
    std::vector<std::string> positional;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // The value is taken even if it starts with a dash, so "--creator --dry-run" names a
        // creator "--dry-run". With no argument after it, the option falls through to the
        // unknown-option branch. The reference a stays on the option itself while ++i moves to the
        // value.
        if ((a == "--content" || a == "--creator") && i + 1 < args.size()) {
            (a == "--content" ? app.contentDir : options.creator) = args[++i];
        } else if (a == "--dry-run") {
            options.dryRun = true;
        } else if (a == "--help" || a == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        } else if (!a.empty() && a[0] == '-') {
            std::fprintf(stderr, "obby-route: unknown option %s\n%s", a.c_str(), kUsage);
            return 2;
        } else {
            positional.push_back(a);
        }
    }
    // Options may stand before, between or after the two positionals, since only the leftovers are
    // counted.
    if (positional.size() != 2) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    // The action word is passed on unchecked here.
    options.action = positional[0];
    options.templatePath = positional[1];

    // Run needs the types and content root in place before it loads the template.
    obby::RegisterAllTypes();
    engine::Resources::SetContentRoot(obby::ResolveContentDir(app));
    const obby::routetool::Result result = obby::routetool::Run(options);
    for (const std::string& line : result.lines) std::printf("%s\n", line.c_str());
    return result.ok ? 0 : 1;
}
