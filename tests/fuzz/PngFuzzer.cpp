// Image decoding: any bytes as a PNG give a texture or a logged error.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/render/Texture.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (engine::Log::SetConsoleEnabled(false), true);
    (void)quiet;
    engine::Texture::Decode(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.png");
    return 0;
}
