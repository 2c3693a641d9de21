// soundgen: writes the game's sound effects and music loop as WAV files.
//   soundgen [--out DIR]   write them to DIR (default: content/Audio under the source tree)
//   soundgen --check [DIR] exit 1 when a file in DIR differs from what the generator makes
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include "tools/common/GeneratorArgs.h"

#include "tools/soundgen/SoundGen.h"

namespace {

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

/// Same samples to within two steps of 16 bits (maths libraries may round differently).
bool SameSound(const engine::PcmAudio& made, const std::string& bytes) {
    const auto stored = engine::DecodeWav(bytes);
    if (!stored || stored->sampleRate != made.sampleRate || stored->samples.size() != made.samples.size())
        return false;
    for (size_t i = 0; i < made.samples.size(); ++i)
        if (std::fabs(stored->samples[i] - made.samples[i]) > 2.5f / 32768.f) return false;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const auto args = generator::ParseGeneratorArgs(
        argc, argv, std::filesystem::path(OBBY_SOURCE_DIR) / "content" / "Audio");
    if (!args) {
        std::fprintf(stderr, "usage: soundgen [--out DIR] | soundgen --check [DIR]\n");
        return 2;
    }
    const std::string dir = args->dir.string();
    const bool check = args->check;
    int differences = 0;
    for (const soundgen::Sound& sound : soundgen::GameSounds()) {
        const std::string path = dir + "/" + sound.name + ".wav";
        if (check) {
            if (!SameSound(sound.audio, ReadFile(path))) {
                std::fprintf(stderr, "soundgen: %s is missing or differs from the generator\n", path.c_str());
                ++differences;
            }
            continue;
        }
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << engine::EncodeWav16(sound.audio);
        if (!out) {
            std::fprintf(stderr, "soundgen: cannot write %s\n", path.c_str());
            return 1;
        }
        std::printf("%s: %.2f s, %zu bytes\n", path.c_str(),
                    static_cast<double>(sound.audio.frames()) / sound.audio.sampleRate,
                    44 + sound.audio.samples.size() * 2);
    }
    return differences == 0 ? 0 : 1;
}
