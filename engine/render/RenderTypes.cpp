/*
 * Describes the render module to the component registry, so that materials, cameras, lights,
 * particles and the rest can be set by name, and connects rendering to scene loading and view
 * culling. RegisterRenderTypes drives it all: enums first, then assets with their image loaders,
 * then components. Its first call also installs two process-wide hooks, one applying a scene's
 * sky, fog and lighting once the scene has loaded, the other describing the main camera's view
 * whenever ViewCull asks for it. The text anchor enum has its own entry point because the
 * interface needs it without the rest.
 */
#include "engine/render/RenderTypes.h"

#include <algorithm>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/ResourceStore.h"
#include "engine/assets/SceneLoader.h"
#include "engine/core/Transform.h"
#include "engine/core/ViewCull.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SceneRenderSettings.h"
#include "engine/render/SurfaceTile.h"
#include "engine/render/Texture.h"
#include "engine/render/WorldSprite.h"
#include "engine/render/WorldText.h"

namespace engine {

namespace {

// Each entry pairs a spelling with its enum value. The strings are the names the registry knows,
// so renaming one here breaks whatever still uses the old spelling, while renumbering the C++ enum
// leaves the names intact.
void RegisterEnums(ComponentRegistry& r) {
    r.RegisterEnum<PrimitiveType>("PrimitiveType", {{"Box", PrimitiveType::Box},
                                                    {"Sphere", PrimitiveType::Sphere},
                                                    {"Capsule", PrimitiveType::Capsule},
                                                    {"Cylinder", PrimitiveType::Cylinder},
                                                    {"Plane", PrimitiveType::Plane},
                                                    {"Quad", PrimitiveType::Quad},
                                                    {"Wedge", PrimitiveType::Wedge}});
    r.RegisterEnum<ShadingModel>(
        "ShadingModel",
        {{"Lit", ShadingModel::Lit}, {"Unlit", ShadingModel::Unlit}, {"Sky", ShadingModel::Sky}});
    r.RegisterEnum<SurfaceType>("SurfaceType", {{"Auto", SurfaceType::Auto},
                                                {"Opaque", SurfaceType::Opaque},
                                                {"Transparent", SurfaceType::Transparent}});
    r.RegisterEnum<SurfacePattern>("SurfacePattern", {{"None", SurfacePattern::None},
                                                      {"Grid", SurfacePattern::Grid},
                                                      {"Checker", SurfacePattern::Checker},
                                                      {"Stripes", SurfacePattern::Stripes},
                                                      {"Gradient", SurfacePattern::Gradient}});
    // One enum serves three types registered below: Material, ParticleSystem and WorldSprite each
    // have a "blend" entry of this type.
    r.RegisterEnum<BlendMode>("BlendMode", {{"Alpha", BlendMode::Alpha}, {"Additive", BlendMode::Additive}});
    r.RegisterEnum<CameraClearFlags>("CameraClearFlags", {{"Skybox", CameraClearFlags::Skybox},
                                                          {"SolidColor", CameraClearFlags::SolidColor},
                                                          {"Depth", CameraClearFlags::Depth},
                                                          {"Nothing", CameraClearFlags::Nothing}});
    r.RegisterEnum<ParticleSimulationSpace>(
        "ParticleSimulationSpace",
        {{"Local", ParticleSimulationSpace::Local}, {"World", ParticleSimulationSpace::World}});
    r.RegisterEnum<TextAlignment>(
        "TextAlignment",
        {{"Left", TextAlignment::Left}, {"Center", TextAlignment::Center}, {"Right", TextAlignment::Right}});
    // Fetches the registry itself instead of taking r. Both are the same object, since
    // RegisterRenderTypes passes ComponentRegistry::Get() in.
    RegisterTextAnchor();
    r.RegisterEnum<SpriteFillMethod>("SpriteFillMethod", {{"None", SpriteFillMethod::None},
                                                          {"Horizontal", SpriteFillMethod::Horizontal},
                                                          {"Vertical", SpriteFillMethod::Vertical},
                                                          {"Radial360", SpriteFillMethod::Radial360}});
}

// Assets are exposed through getter and setter pairs, so a value set by name goes through the same
// setter as one set from code. A setter that gains a side effect therefore affects loaded content
// as well.
void RegisterAssets(ComponentRegistry& r) {
    using M = Material;
    // The property names are the short ones ("color"), while the quoted names in some descriptions
    // ("_BaseColor") are text only and are not registered here as keys. The cast on SetColor names
    // the overload that takes a single Color, because the address of an overloaded method is
    // ambiguous without it.
    r.Register<Material>("Material")
        .Property("shading", &M::shading, &M::SetShading, "Lit, Unlit or Sky")
        .Property("surface", &M::surface, &M::SetSurface,
                  "Auto: transparent when the colour's alpha is below 1")
        .Property("blend", &M::blend, &M::SetBlend, "how a transparent surface mixes with what is behind")
        .Property("color", &M::color, static_cast<void (M::*)(Color)>(&M::SetColor), "\"_BaseColor\"")
        .Property("emission", &M::emissionColor, &M::SetEmissionColor,
                  "\"_EmissionColor\", added after lighting")
        .Property("texture", &M::mainTexture, &M::SetMainTexture, "\"_MainTex\": an image path")
        .Property("tiling", &M::mainTextureScale, &M::SetMainTextureScale,
                  "texture repeats across the surface")
        .Property("offset", &M::mainTextureOffset, &M::SetMainTextureOffset,
                  "texture shift, in texture widths")
        .Property("topColor", &M::skyTopColor, &M::SetSkyTopColor, "Sky: colour straight up")
        .Property("horizonColor", &M::skyHorizonColor, &M::SetSkyHorizonColor, "Sky: colour at the horizon")
        .Property("bottomColor", &M::skyBottomColor, &M::SetSkyBottomColor, "Sky: colour straight down")
        .Property("exponent", &M::skyExponent, &M::SetSkyExponent,
                  "Sky: sharpness of the gradient (1 = linear)")
        .Property("pattern", &M::pattern, &M::SetPattern,
                  "procedural pattern: Grid, Checker, Stripes, Gradient")
        .Property("patternColor", &M::patternColor, &M::SetPatternColor,
                  "\"_PatternColor\": lines, alternate squares, stripes, gradient top")
        .Property("patternScale", &M::patternScale, &M::SetPatternScale,
                  "\"_PatternScale\": world units per tile or stripe (default 1)")
        .Property("patternWidth", &M::patternWidth, &M::SetPatternWidth,
                  "\"_PatternWidth\": grid line width, fraction of a tile (default 0.05)")
        .Property("tile", &M::tile, &M::SetTile,
                  "surface texture laid in world space, multiplying colour and pattern: a "
                  "SurfaceTile record (\"Textures/Surfaces/Planks\")")
        .Property("tileScale", &M::tileScale, &M::SetTileScale,
                  "\"_TileScale\": world units one repeat of the tile covers (default 1)");
    // The rect counts upward from the atlas' bottom edge: [0, 64, 32, 32] covers columns 0 to 31
    // and the rows 64 to 95 above the bottom, not below the top as many image editors show it.
    r.Register<SurfaceTile>("SurfaceTile")
        .Property("texture", &SurfaceTile::texture, &SurfaceTile::SetTexture, "the atlas image's path")
        .Property("rect", &SurfaceTile::rectValue, &SurfaceTile::SetRectValue,
                  "[x, y, w, h] pixels from the atlas' lower-left corner")
        .Property("padding", &SurfaceTile::padding, &SurfaceTile::SetPadding,
                  "pixels of the tile's wrapped edges around the rect");
    // Named for field descriptions; images load through the file loaders below.
    r.Register<Texture>("Texture");

    // Content images become textures, their pixels decoded (rows flipped to bottom-up) when a
    // renderer first uploads them; the null renderer never does.
    for (const char* ext : {"png", "jpg", "jpeg", "tga"})
        ResourceStore::RegisterFileLoader(ext,
                                          [ext](const std::string& bytes, const std::string& path,
                                                std::string& error) -> std::shared_ptr<Asset> {
                                              // ext is captured by value, but it is only a
                                              // pointer. It stays valid after the loop ends
                                              // because it points at a string literal, which lives
                                              // as long as the program.
                                              const std::string dotted = std::string(".") + ext;
                                              // A path may come with or without its extension, and
                                              // both spellings must give the same name. For png,
                                              // "Textures/Crate" and "Textures/Crate.png" both
                                              // become "content/Textures/Crate.png"; without this
                                              // test the second would end in ".png.png".
                                              const bool named = path.ends_with(dotted);
                                              // The loader's error string is handed on by address,
                                              // so a message from Open reaches whoever called the
                                              // loader.
                                              return Texture::Open(
                                                  bytes, "content/" + path + (named ? "" : dotted), &error);
                                          });
}

// Field binds a data member directly, so writing it runs no code of the component. Property goes
// through a getter and a setter, and is used here for the two values that have them, materials and
// targetSize. The trailing text only describes: a range such as 0..1 written there is not given to
// the registry in any form it could enforce.
void RegisterComponents(ComponentRegistry& r) {
    // Materials do not split the shape into parts: a Box with two materials is drawn twice in
    // full, once with each.
    r.Register<MeshRenderer>("MeshRenderer")
        .Field("primitive", &MeshRenderer::primitive, "built-in shape drawn")
        .Field("size", &MeshRenderer::size, "scale of the shape in the object's space")
        .Property("materials", &MeshRenderer::sharedMaterials, &MeshRenderer::SetSharedMaterials,
                  "material paths; each draws the whole shape");

    // Two units are easy to mix up: fieldOfView is the full vertical angle, while orthographicSize
    // is half the height, so 5 shows 10 world units from bottom to top. A camera of depth -1 draws
    // before one of depth 0.
    r.Register<Camera>("Camera")
        .Field("fieldOfView", &Camera::fieldOfView, "vertical, degrees")
        .Field("nearClipPlane", &Camera::nearClipPlane, "world units")
        .Field("farClipPlane", &Camera::farClipPlane, "world units")
        .Field("clearFlags", &Camera::clearFlags)
        .Field("backgroundColor", &Camera::backgroundColor, "with clearFlags SolidColor")
        .Field("depth", &Camera::depth, "cameras draw by increasing depth")
        .Field("cullingMask", &Camera::cullingMask, "bit mask of the layers drawn")
        .Field("orthographic", &Camera::orthographic)
        .Field("orthographicSize", &Camera::orthographicSize, "half the view height, world units")
        .Field("light", &Camera::light, "its own light (#id); empty = the scene's sun")
        .Property("targetSize", &Camera::targetSizeValue, &Camera::SetTargetSizeValue,
                  "pixels of the picture it draws for a RawImage; [0, 0] = the screen");

    // Intensity scales the colour, so a channel of 0.4 at intensity 2 counts as 0.8. A light meant
    // for one camera turns sceneLight off, or it could be taken as the sun for the whole scene.
    r.Register<Light>("Light")
        .Field("color", &Light::color)
        .Field("intensity", &Light::intensity, "multiplies the colour")
        .Field("sceneLight", &Light::sceneLight, "can be the scene's sun; off for a camera's own light");

    // A struct and not a component: it has no object of its own and exists as an element of a
    // particle system's bursts list. Its time is measured from the start of a cycle, not from the
    // start of play.
    r.RegisterStruct<ParticleBurst>("ParticleBurst")
        .Field("time", &ParticleBurst::time, "seconds into the cycle")
        .Field("count", &ParticleBurst::count, "particles");
    using P = ParticleSystem;
    // The two-number fields mean different things. In startLifetime, startSpeed and startSize they
    // are the ends of a range, but in sizeOverLifetime they are multipliers at birth and at death:
    // a particle of start size 2 with [1, 0.5] ends at 1 world unit. A gravityModifier of 0.5
    // pulls down at 4.905 units/s^2.
    r.Register<ParticleSystem>("ParticleSystem")
        .Field("duration", &P::duration, "seconds of one cycle")
        .Field("looping", &P::looping)
        .Field("playOnAwake", &P::playOnAwake, "play when enabled")
        .Field("startLifetime", &P::startLifetime, "seconds, [min, max]")
        .Field("startSpeed", &P::startSpeed, "units per second, [min, max]")
        .Field("startSize", &P::startSize, "world units, [min, max]")
        .Field("startColor", &P::startColor)
        .Field("gravityModifier", &P::gravityModifier, "times 9.81 units/s^2 down")
        .Field("maxParticles", &P::maxParticles)
        .Field("simulationSpace", &P::simulationSpace)
        .Field("rateOverTime", &P::rateOverTime, "particles per second")
        .Field("bursts", &P::bursts)
        .Field("coneAngle", &P::coneAngle, "degrees around the object's up")
        .Field("shapeRadius", &P::shapeRadius, "world units")
        .Field("sizeOverLifetime", &P::sizeOverLifetime, "size multiplier [at birth, at death]")
        .Field("colorOverLifetimeStart", &P::colorOverLifetimeStart)
        .Field("colorOverLifetimeEnd", &P::colorOverLifetimeEnd)
        .Field("texture", &P::texture, "image path; none: a soft dot")
        .Field("blend", &P::blend)
        .Field("randomSeed", &P::randomSeed)
        .Field("useAutoRandomSeed", &P::useAutoRandomSeed,
               "draw a seed from the game's random source at each play");

    // The anchor field uses the enum registered by RegisterTextAnchor, and alignment uses the
    // separate TextAlignment. A maxWidth of 0 means no wrapping, not a column of zero width.
    r.Register<WorldText>("WorldText")
        .Field("text", &WorldText::text)
        .Field("size", &WorldText::size, "em size, world units")
        .Field("color", &WorldText::color)
        .Field("alignment", &WorldText::alignment)
        .Field("anchor", &WorldText::anchor)
        .Field("maxWidth", &WorldText::maxWidth, "wrap width, world units (0: none)")
        .Field("lineSpacing", &WorldText::lineSpacing)
        .Field("billboard", &WorldText::billboard, "always face the camera");

    // uvRect holds two corners, not a corner and a size: [0.5, 0, 1, 1] is the right half of the
    // image. This differs from the rect of a SurfaceTile, which is x, y, width and height in
    // pixels. A pivot of [0.5, 0] is the middle of the bottom edge.
    r.Register<WorldSprite>("WorldSprite")
        .Field("texture", &WorldSprite::texture, "image path; none: plain colour")
        .Field("uvRect", &WorldSprite::uvRect, "[u0, v0, u1, v1] of the image shown")
        .Field("color", &WorldSprite::color)
        .Field("size", &WorldSprite::size, "world units")
        .Field("pivot", &WorldSprite::pivot, "0..1 from the bottom-left")
        .Field("billboard", &WorldSprite::billboard, "always face the camera")
        .Field("fillMethod", &WorldSprite::fillMethod)
        .Field("fillAmount", &WorldSprite::fillAmount, "0..1")
        .Field("fillClockwise", &WorldSprite::fillClockwise)
        .Field("blend", &WorldSprite::blend);

    r.Register<BlobShadow>("BlobShadow")
        .Field("radius", &BlobShadow::radius, "world units on the ground")
        .Field("opacity", &BlobShadow::opacity, "0..1")
        .Field("maxHeight", &BlobShadow::maxHeight, "world units above the ground where it is gone")
        .Field("groundOffset", &BlobShadow::groundOffset, "world units");
}

}  // namespace

// Runs once for the interface and again from RegisterEnums, so registering the same enum twice
// must stay harmless. Keep the table free of anything that depends on which caller comes first.
void RegisterTextAnchor() {
    auto& r = ComponentRegistry::Get();
    r.RegisterEnum<TextAnchor>("TextAnchor", {{"UpperLeft", TextAnchor::UpperLeft},
                                              {"UpperCenter", TextAnchor::UpperCenter},
                                              {"UpperRight", TextAnchor::UpperRight},
                                              {"MiddleLeft", TextAnchor::MiddleLeft},
                                              {"MiddleCenter", TextAnchor::MiddleCenter},
                                              {"MiddleRight", TextAnchor::MiddleRight},
                                              {"LowerLeft", TextAnchor::LowerLeft},
                                              {"LowerCenter", TextAnchor::LowerCenter},
                                              {"LowerRight", TextAnchor::LowerRight}});
}

// The registrations are repeated on each call, and only the hooks below are guarded. Enums go
// first so that their names are already known when the fields and properties using them are
// registered.
void RegisterRenderTypes() {
    ComponentRegistry& r = ComponentRegistry::Get();
    RegisterEnums(r);
    RegisterAssets(r);
    RegisterComponents(r);

    // A second subscription would apply the settings twice for every loaded scene, and
    // SubscribeForever returns nothing here that could be used to undo it. The flag is a plain
    // bool, so calls must not overlap on different threads.
    static bool hooked = false;
    if (!hooked) {
        hooked = true;
        // Section takes no scene name, so the sections are read inside the handler, while the
        // loader still refers to the scene that was just loaded.
        SceneLoader::OnSceneLoaded().SubscribeForever([](const std::string& name) {
            ResourceStore& store = ResourceStore::Default();
            // The argument order is sky, fog, lighting. The scene's name gets its folder first, so
            // "Harbor" is looked up as "scenes/Harbor" to obtain the display name.
            ApplySceneRenderSettings(SceneLoader::Section("sky"), SceneLoader::Section("fog"),
                                     SceneLoader::Section("lighting"), store.DisplayName("scenes/" + name),
                                     &store);
        });
        // Decorative work skips what the main camera cannot see (engine/core/ViewCull.h).
        ViewCull::SetSource([](ViewCull::View& view) {
            // Looked up on every query instead of being captured, so a change of main camera takes
            // effect at the next one and no pointer to a destroyed camera is kept here.
            const Camera* camera = Camera::main();
            // Without a main camera the view is left unwritten and false says so; the fields must
            // not be read in that case.
            if (!camera) return false;
            const Transform* t = camera->transform();
            view.eye = t->position();
            view.forward = t->forward();
            // An orthographic view is a box, which no narrow cone from the eye can enclose: with a
            // half height of 10, a point 1 unit ahead and 9 units up is visible yet lies about 84
            // degrees off the forward axis. Ninety degrees keeps everything in front of the
            // camera.
            view.halfAngle = camera->orthographic ? 90.f : ViewCull::HalfAngleFor(camera->fieldOfView);
            // With fog on, the nearer limit wins: a far plane of 500 and a fog end of 120 give
            // 120, while a far plane of 80 stays 80. With fog off, the stored fog end distance is
            // ignored, since it would cut the range for no visible reason.
            view.range = RenderSettings::fog()
                             ? std::min(camera->farClipPlane, RenderSettings::fogEndDistance())
                             : camera->farClipPlane;
            return true;
        });
    }
}

}  // namespace engine
