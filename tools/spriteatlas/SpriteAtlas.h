#pragma once
// Packs square pictures into one sprite atlas for the interface, as the content tools write it:
// each picture sits centred in its cell (so linear filtering never reaches a neighbour), cells
// fill the atlas row by row from the top-left, and each picture gets a Sprite record whose rect
// counts from the texture's lower-left corner. Surface textures use the same packing with records
// of their own type (a picture filling its cell, its border the tile's own wrapped edges).
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace spriteatlas {

struct Picture {
    std::string name;                // the record's file name, without ".json"
    std::vector<std::uint8_t> rgba;  // drawn x drawn pixels, rows from the top
    int inset = 0;                   // pixels of the drawn square left out of the sprite's rect
    std::array<float, 4> border{};   // nine-slice border (left, bottom, right, top); zero: none
};

struct Layout {
    std::string texture;  // the atlas' content path, as the records name it ("UI/Icons")
    int cell = 128;
    int drawn = 120;
    int columns = 8;
    std::array<float, 2> previewSquares{40.f, 64.f};  // the preview's checkerboard greys
    std::string recordType = "Sprite";                // the records' "type"
    std::string recordExtra;  // more members written into every record, e.g. "\"padding\": 32"
};

struct Atlas {
    std::string png;
    std::string preview;  // the atlas over a checkerboard, for looking at it
    std::vector<std::pair<std::string, std::string>> records;  // file name, JSON text
};

Atlas Pack(const std::vector<Picture>& pictures, const Layout& layout);

/// A file's bytes, or nothing when it cannot be read.
std::string ReadFile(const std::filesystem::path& path);

/// The committed files that differ from `atlas`: the picture at `pngFile`, then each record in
/// `recordDir` (a missing file differs).
std::vector<std::filesystem::path> Differences(const Atlas& atlas, const std::filesystem::path& pngFile,
                                               const std::filesystem::path& recordDir);

/// Writes the picture to `pngFile` and the records into `recordDir`, which it creates.
void Write(const Atlas& atlas, const std::filesystem::path& pngFile, const std::filesystem::path& recordDir);

}  // namespace spriteatlas
