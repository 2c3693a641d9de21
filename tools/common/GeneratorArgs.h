#pragma once
// The command line of the content generators: write the content into its folder (or `--out DIR`),
// or `--check [DIR]` that the committed content is what the generator would write. Generators
// that draw a picture of their output also take `--preview FILE`.
#include <filesystem>
#include <optional>
#include <string>

namespace generator {

struct GeneratorArgs {
    std::filesystem::path dir;
    bool check = false;
    std::string previewPath;  // empty: no preview asked for
};

/// The arguments, or nothing when the command line is not one the generator takes (the caller
/// prints its usage).
inline std::optional<GeneratorArgs> ParseGeneratorArgs(int argc, char** argv,
                                                       std::filesystem::path defaultDir,
                                                       bool takesPreview = false) {
    GeneratorArgs args;
    args.dir = std::move(defaultDir);
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--check")
            args.check = true;
        else if (takesPreview && arg == "--preview" && i + 1 < argc)
            args.previewPath = argv[++i];
        else if (arg == "--out" && i + 1 < argc)
            args.dir = argv[++i];
        else if (args.check && arg.rfind("--", 0) != 0)
            args.dir = arg;
        else
            return std::nullopt;
    }
    return args;
}

}  // namespace generator
