// Render types as content: material records, image files, scene sections and copies made
// through the component registry.
#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "RenderTestSupport.h"
#include "engine/assets/ContentValidator.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SceneRenderSettings.h"
#include "engine/render/SurfaceTile.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

// Collects the text of every error-level log line written during a test, so that a test can ask
// for no errors at all or for a message naming a certain file and field. Tests that write their
// own content point the global content root at a folder in the build tree, and TearDown sets it
// back.
class RenderContentTest : public test::RenderSceneTest {
protected:
    void SetUp() override {
        RenderSceneTest::SetUp();
        RegisterRenderTypes();
        errors.clear();
        // Subscribed last, so errors logged by the base setup or the type registration do not
        // count against the test.
        logHook = Log::OnLine().Subscribe([this](LogLevel level, std::string_view line) {
            // The view is copied into a string of its own, as the text behind it need not outlive
            // the callback.
            if (level == LogLevel::Error) errors.emplace_back(line);
        });
    }
    void TearDown() override {
        // Goes first because the callback holds a pointer to this fixture, which is destroyed
        // after the test.
        logHook.Disconnect();
        Resources::SetContentRoot(std::string(OBBY_SOURCE_DIR) + "/content");
        RenderSceneTest::TearDown();
    }
    // Looks for a part of a message in any collected line, so tests can pin the file or field
    // without fixing the whole wording.
    bool Logged(const std::string& part) const {
        for (const std::string& e : errors)
            if (e.find(part) != std::string::npos) return true;
        return false;
    }
    std::vector<std::string> errors;
    Connection logHook;
};

TEST_F(RenderContentTest, MaterialRecordsLoadWithTheirProperties) {
    Resources::SetContentRoot(std::string(OBBY_SOURCE_DIR) + "/content");
    auto glass = Resources::Load<Material>("Materials/Glass");
    ASSERT_TRUE(glass);
    EXPECT_EQ(glass->name(), "Glass");
    // The alpha is stored as a byte, and 128 of 255 is about 0.502 rather than exactly one half.
    EXPECT_NEAR(glass->GetColor("_BaseColor").a, 128.f / 255.f, 1e-4f);
    EXPECT_TRUE(glass->IsTransparent());
    auto sky = Resources::Load<Material>("Materials/SkyDay");
    ASSERT_TRUE(sky);
    EXPECT_EQ(sky->shading(), ShadingModel::Sky);
    EXPECT_EQ(sky->skyTopColor().ToHexRGB(), "296BD9");
    EXPECT_TRUE(errors.empty());
}

TEST_F(RenderContentTest, ImageFilesLoadAsTexturesAndMaterialsReferenceThem) {
    const std::filesystem::path root = std::filesystem::path(OBBY_BINARY_DIR) / "render-content-test";
    std::filesystem::create_directories(root / "Textures");
    std::filesystem::create_directories(root / "Materials");
    const std::uint8_t top_red_bottom_blue[] = {255, 0, 0, 255, 0, 0, 255, 255};
    // One pixel wide and two high with four bytes each, so a row is 4 bytes long. The writer
    // returns 0 on failure.
    ASSERT_NE(stbi_write_png((root / "Textures/Stripe.png").c_str(), 1, 2, 4, top_red_bottom_blue, 4), 0);
    // The stream is a temporary, so it closes at the end of the statement and the file is complete
    // before anything loads it.
    std::ofstream(root / "Textures/Broken.png") << "not an image";
    std::ofstream(root / "Materials/Belt.json")
        << R"({"type": "Material", "texture": "Textures/Stripe", "tiling": [2, 1], "offset": [0.5, 0]})";
    Resources::SetContentRoot(root.string());

    auto belt = Resources::Load<Material>("Materials/Belt");
    ASSERT_TRUE(belt);
    ASSERT_TRUE(belt->mainTexture());
    EXPECT_EQ(belt->mainTexture()->width(), 1);
    EXPECT_EQ(belt->mainTexture()->height(), 2);
    // Loading takes the size from the picture but leaves the pixels undecoded. This has to come
    // before GetPixel, which needs them.
    EXPECT_TRUE(belt->mainTexture()->pixelsPending()) << "nothing has drawn it yet";
    // Rows count from the bottom, so in a picture two high y = 1 is the top row, the one written
    // first and in red.
    EXPECT_EQ(belt->mainTexture()->GetPixel(0, 1), Color::Red()) << "the file's top row is the texture's top";
    EXPECT_EQ(belt->mainTextureScale(), Vec2(2, 1));
    EXPECT_EQ(belt->mainTextureOffset(), Vec2(0.5f, 0));

    EXPECT_FALSE(Resources::Load<Texture>("Textures/Broken"));
    // The message starts with "content/" even though the root is a folder in the build tree, so
    // the prefix is not the real directory.
    EXPECT_TRUE(Logged("content/Textures/Broken.png: not a readable image")) << "the bad file is named";
}

TEST_F(RenderContentTest, APictureDamagedInsideItsDataLoadsAndTheContentCheckReportsIt) {
    // A picture whose compressed data is damaged: its chunks are whole, its header readable.
    const std::filesystem::path root = std::filesystem::path(OBBY_BINARY_DIR) / "render-damaged-test";
    // Removes what an earlier run may have left. The content check below covers the whole root,
    // and a stray file could change its count.
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "Textures");
    const std::vector<std::uint8_t> grey(64 * 64 * 4, 128);
    const std::string good = (root / "Textures/Good.png").string();
    ASSERT_NE(stbi_write_png(good.c_str(), 64, 64, 4, grey.data(), 64 * 4), 0);
    std::string bytes;
    {
        // Binary mode keeps every byte as it is, and the inner scope closes the file once it has
        // been read.
        std::ifstream in(good, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // The first deflate block (after the two-byte zlib header) claims the reserved block type;
    // chunk lengths and the file's size stay as they were.
    const size_t idat = bytes.find("IDAT");
    ASSERT_NE(idat, std::string::npos);
    // The chunk's data follows the four letters of its type, and the two header bytes take up +4
    // and +5, so +6 is the first byte of the block. Its bit 0 marks the last block and bits 1 and
    // 2 give the type; setting both makes type 3, and the other bits stay.
    bytes[idat + 6] = static_cast<char>(bytes[idat + 6] | 0x06);
    std::ofstream(root / "Textures/Damaged.png", std::ios::binary) << bytes;
    Resources::SetContentRoot(root.string());

    auto damaged = Resources::Load<Texture>("Textures/Damaged");
    ASSERT_TRUE(damaged) << "only decoding finds the damage";
    EXPECT_EQ(damaged->width(), 64);
    // Still empty after loading, which shows that the load did not decode the data. The next line
    // reads a pixel, and that is what brings out the single error, with clear as the colour
    // returned.
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(damaged->GetPixel(10, 10), Color::Clear());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_TRUE(Logged("content/Textures/Damaged.png")) << errors[0];

    // The content check decodes every picture, so the file is reported there by name.
    errors.clear();
    // The folder also holds the undamaged picture, so a result of 1 means that only the damaged
    // one was counted.
    EXPECT_EQ(ContentValidator::Run(root.string()), 1);
    EXPECT_TRUE(Logged("content/Textures/Damaged.png: ")) << (errors.empty() ? "" : errors[0]);
    std::filesystem::remove_all(root);
}

// Three ways to get the field wrong: a path that leads to no file, a path to a record of another
// type, and a value that is not a path at all. Each has to be reported, and each must still give a
// material with its colour set.
TEST_F(RenderContentTest, AMaterialNamingAnUnknownTileIsAContentErrorWithFileAndField) {
    const std::filesystem::path root = std::filesystem::path(OBBY_BINARY_DIR) / "render-tile-test";
    std::filesystem::create_directories(root / "Materials");
    std::ofstream(root / "Materials/Plain.json") << R"({"type": "Material", "color": "#808080"})";
    std::ofstream(root / "Materials/Missing.json")
        << R"({"type": "Material", "color": "#FF0000", "tile": "Textures/Surfaces/Nope"})";
    // The record it points to exists and is valid, so only a check of its type can turn it down.
    std::ofstream(root / "Materials/NotATile.json")
        << R"({"type": "Material", "color": "#FF0000", "tile": "Materials/Plain"})";
    std::ofstream(root / "Materials/NotAPath.json")
        << R"({"type": "Material", "color": "#FF0000", "tile": 3})";
    Resources::SetContentRoot(root.string());

    for (const char* name : {"Missing", "NotATile", "NotAPath"}) {
        SCOPED_TRACE(name);
        // Emptied for each record, so a message from the previous one cannot satisfy the checks.
        errors.clear();
        auto m = Resources::Load<Material>(std::string("Materials/") + name);
        EXPECT_TRUE(Logged(std::string("Materials/") + name + ".json")) << "the file is named";
        EXPECT_TRUE(Logged("tile")) << "the field is named";
        ASSERT_TRUE(m) << "a bad field does not lose the record";
        EXPECT_FALSE(m->tile()) << "no tile rather than a wrong one";
        EXPECT_EQ(m->color(), Color::Red()) << "the rest of the record still applies";
    }
}

TEST_F(RenderContentTest, SurfaceTilesRepeatIntoTheirPaddingAndStayApart) {
    // What keeps a far surface from showing its neighbour in the atlas: around each tile, the
    // padding holds the tile's own other side, and padded cells never overlap.
    Resources::SetContentRoot(std::string(OBBY_SOURCE_DIR) + "/content");
    // Padded cells already seen, as left, bottom, right and top. Right and top lie one past the
    // last pixel.
    std::vector<std::array<int, 4>> cells;
    int tiles = 0;
    // Walks the folder rather than a fixed list, so a tile added later is checked without touching
    // this test.
    for (const auto& entry :
         std::filesystem::directory_iterator(std::string(OBBY_SOURCE_DIR) + "/content/Textures/Surfaces")) {
        const std::string name = entry.path().stem().string();
        SCOPED_TRACE(name);
        auto tile = Resources::Load<SurfaceTile>("Textures/Surfaces/" + name);
        ASSERT_TRUE(tile && tile->texture());
        ++tiles;
        const Texture& atlas = *tile->texture();
        const Vec4 r = tile->rectValue();
        // The rectangle is in atlas pixels and covers the tile without its padding, which lies
        // outside it on all four sides.
        const int x0 = static_cast<int>(r.x), y0 = static_cast<int>(r.y), w = static_cast<int>(r.z),
                  h = static_cast<int>(r.w), pad = static_cast<int>(tile->padding());
        // With no padding the loop below would compare nothing and pass. The four bounds checks
        // after it keep every pixel it reads inside the atlas.
        ASSERT_GT(pad, 0);
        ASSERT_GE(x0 - pad, 0);
        ASSERT_GE(y0 - pad, 0);
        ASSERT_LE(x0 + w + pad, atlas.width());
        ASSERT_LE(y0 + h + pad, atlas.height());
        int mismatches = 0;
        // Here k is the distance out from an edge and i runs along it, from -pad so that the
        // corners are included. For a tile 16 wide, the column at x0 - 1 must match x0 + 15, and
        // the one at x0 + 16 must match x0.
        for (int k = 1; k <= pad; ++k)
            for (int i = -pad; i < std::max(w, h) + pad; ++i) {
                // Left and right padding columns, then bottom and top padding rows.
                if (i < h + pad) {
                    mismatches += atlas.GetPixel(x0 - k, y0 + i) != atlas.GetPixel(x0 + w - k, y0 + i);
                    mismatches +=
                        atlas.GetPixel(x0 + w - 1 + k, y0 + i) != atlas.GetPixel(x0 - 1 + k, y0 + i);
                }
                // Width and height are limited separately because i runs up to the longer side,
                // and a tile need not be square.
                if (i < w + pad) {
                    mismatches += atlas.GetPixel(x0 + i, y0 - k) != atlas.GetPixel(x0 + i, y0 + h - k);
                    mismatches +=
                        atlas.GetPixel(x0 + i, y0 + h - 1 + k) != atlas.GetPixel(x0 + i, y0 - 1 + k);
                }
            }
        EXPECT_EQ(mismatches, 0);
        // Two cells are apart if one ends where the other begins, or earlier, on either axis. As
        // the ends are exclusive, cells that just touch pass.
        for (const auto& other : cells)
            EXPECT_TRUE(x0 + w + pad <= other[0] || other[2] <= x0 - pad || y0 + h + pad <= other[1] ||
                        other[3] <= y0 - pad)
                << "padded cells overlap";
        cells.push_back({x0 - pad, y0 - pad, x0 + w + pad, y0 + h + pad});
    }
    // An empty folder would skip every check above, so at least one tile must have been seen.
    EXPECT_GT(tiles, 0);
    EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.front());
}

TEST_F(RenderContentTest, SceneSectionsSetTheSkyFogAndAmbientLight) {
    const nlohmann::json sky = {{"top", "#0000FF"}, {"horizon", "#FFFF00"}, {"exponent", 2}};
    const nlohmann::json fog = {{"enabled", true}, {"color", "#FF00FF"}, {"start", 4}, {"end", 40}};
    const nlohmann::json lighting = {{"ambient", {0.1, 0.2, 0.3}}};
    // A leftover colour from before, which the scene's fog section has to replace with its own.
    RenderSettings::SetFogColor(Color::Green());
    // Sections are passed by pointer, and null stands for a section the scene does not have.
    ApplySceneRenderSettings(&sky, &fog, &lighting, "content/scenes/test.json", nullptr);
    ASSERT_TRUE(RenderSettings::skybox());
    EXPECT_EQ(RenderSettings::skybox()->shading(), ShadingModel::Sky);
    EXPECT_EQ(RenderSettings::skybox()->skyTopColor(), Color::Blue());
    EXPECT_EQ(RenderSettings::skybox()->skyExponent(), 2.f);
    EXPECT_TRUE(RenderSettings::fog());
    EXPECT_EQ(RenderSettings::fogColor(), Color::Magenta());
    EXPECT_EQ(RenderSettings::fogEndDistance(), 40.f);
    // The section lists only three numbers, so the alpha of 1 is filled in.
    EXPECT_EQ(RenderSettings::ambientLight(), Color(0.1f, 0.2f, 0.3f, 1.f));
    EXPECT_TRUE(errors.empty());

    // A scene without sections starts from the defaults.
    ApplySceneRenderSettings(nullptr, nullptr, nullptr, "content/scenes/plain.json", nullptr);
    // The previous call switched on both sky and fog, so these fail if anything carries over from
    // one scene to the next.
    EXPECT_FALSE(RenderSettings::skybox());
    EXPECT_FALSE(RenderSettings::fog());
}

TEST_F(RenderContentTest, BadSectionValuesAreReportedWithFileAndKeyAndTheRestApplies) {
    // Each section is wrong in its own way: here a text that is no colour and an unknown key
    // beside one good value, then a fog that ends before it starts, and last a lighting section
    // that is a string instead of an object.
    const nlohmann::json sky = {{"top", "blue-ish"}, {"sparkle", true}, {"horizon", "#FFFF00"}};
    const nlohmann::json fog = {{"enabled", true}, {"start", 50}, {"end", 10}};
    const nlohmann::json lighting = "bright";
    ApplySceneRenderSettings(&sky, &fog, &lighting, "content/scenes/bad.json", nullptr);
    EXPECT_TRUE(Logged("content/scenes/bad.json")) << errors.size();
    EXPECT_TRUE(Logged("sky.top"));
    EXPECT_TRUE(Logged("sky.sparkle"));
    EXPECT_TRUE(Logged("fog"));
    EXPECT_TRUE(Logged("lighting"));
    ASSERT_TRUE(RenderSettings::skybox());
    EXPECT_EQ(RenderSettings::skybox()->skyHorizonColor(), Color(1, 1, 0)) << "the good key still applies";
    // The distances were reported, but the enabled flag in the same section still counts.
    EXPECT_TRUE(RenderSettings::fog());
}

TEST_F(RenderContentTest, SampleSceneLoadsWithoutContentErrors) {
    ASSERT_TRUE(LoadSampleScene());
    EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.front());
    // The names and numbers from here on repeat what the sample scene holds, so changing them
    // there means changing them here.
    ASSERT_NE(Camera::main(), nullptr);
    EXPECT_EQ(Camera::main()->gameObject()->name(), "Main Camera");
    EXPECT_TRUE(RenderSettings::fog());
    EXPECT_EQ(RenderSettings::fogEndDistance(), 60.f);
    ASSERT_TRUE(RenderSettings::skybox());
    EXPECT_EQ(RenderSettings::skybox()->name(), "SkyDay");
    auto* sparks = scene.Find("Sparks")->GetComponent<ParticleSystem>();
    ASSERT_NE(sparks, nullptr);
    EXPECT_TRUE(sparks->isPlaying()) << "plays on awake with the loaded settings";
    // Stops the test if the list is empty, before the first burst is read below.
    ASSERT_EQ(sparks->bursts.size(), 1u);
    EXPECT_EQ(sparks->bursts[0].count, 40);
}

TEST_F(RenderContentTest, CopiesShareMaterialsAndKeepParticleSettings) {
    auto stone = Material::Create("Stone", Color::Red());
    // Shape, size, cone angle and burst all get values chosen for this test, so a copy that fell
    // back to defaults would be noticed.
    MeshRenderer* original = MakeShape(PrimitiveType::Wedge, {1, 2, 3}, stone);
    original->size = {2, 1, 3};
    auto* ps = original->gameObject()->AddComponent<ParticleSystem>();
    ps->bursts = {{0.25f, 7}};
    ps->coneAngle = 12.f;

    GameObject* copy = Instantiate(original->gameObject());
    ASSERT_NE(copy, nullptr);
    auto* r = copy->GetComponent<MeshRenderer>();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->primitive, PrimitiveType::Wedge);
    EXPECT_EQ(r->size, Vec3(2, 1, 3));
    // Same pointer as the original's material. Nothing has called material() on the original, so
    // its slot still holds the shared one and not a copy of its own.
    EXPECT_EQ(r->sharedMaterial(), stone.get()) << "materials are shared assets";
    auto* copiedPs = copy->GetComponent<ParticleSystem>();
    ASSERT_NE(copiedPs, nullptr);
    ASSERT_EQ(copiedPs->bursts.size(), 1u);
    EXPECT_EQ(copiedPs->bursts[0].count, 7);
    EXPECT_EQ(copiedPs->coneAngle, 12.f);
}

}  // namespace
}  // namespace engine
