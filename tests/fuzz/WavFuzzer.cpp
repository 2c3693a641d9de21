// Sound decoding: any bytes as a WAV file give samples or a reason.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/audio/WavFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    const auto audio = engine::DecodeWav(std::string_view(reinterpret_cast<const char*>(data), size), &error);
    if (audio) (void)engine::EncodeWav16(*audio);
    return 0;
}
