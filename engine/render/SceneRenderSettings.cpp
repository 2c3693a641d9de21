/*
 * Turns the optional JSON sections of a scene into RenderSettings. Everything is reset first, so
 * nothing carries over from the scene before, and an absent section keeps the defaults. Each
 * section goes through ForEachMember, whose callback handles one key at a time. Values that depend
 * on one another are settled after the loop, once all keys of the section have been read.
 */
#include "engine/render/SceneRenderSettings.h"

#include <optional>

#include "engine/assets/FieldCodec.h"
#include "engine/assets/ResourceStore.h"
#include "engine/render/RenderSettings.h"

namespace engine {

namespace {

/// Reads the members of one section through `read(key, value)`, reporting unknown keys and
/// sections that are not objects.
template <class Fn>
void ForEachMember(const nlohmann::json& section, const char* name, ReadContext& ctx, Fn read) {
    // Named variables keep this scope and the one for each key open while errors are reported, so
    // that messages carry the section and key.
    auto scope = ctx.Key(name);
    if (!section.is_object()) {
        ctx.Error("expected an object");
        return;
    }
    // nlohmann::json keeps members sorted by key, so they arrive in alphabetical order, not file
    // order. The callback returns false only for a key it does not know; a bad value still returns
    // true, so it is not reported as unknown too.
    for (auto it = section.begin(); it != section.end(); ++it) {
        auto key = ctx.Key(it.key());
        if (!read(it.key(), it.value())) ctx.Error("unknown key");
    }
}

}  // namespace

void ApplySceneRenderSettings(const nlohmann::json* sky, const nlohmann::json* fog,
                              const nlohmann::json* lighting, const std::string& file, ResourceStore* store) {
    RenderSettings::Reset();
    ReadContext ctx(file, store);

    if (sky) {
        auto gradient = std::make_shared<Material>("Scene Sky", ShadingModel::Sky);
        std::shared_ptr<Material> chosen;
        bool hasGradient = false;
        ForEachMember(*sky, "sky", ctx, [&](const std::string& key, const nlohmann::json& v) {
            Color c;
            if (key == "material") {
                // A failed read reports itself. This extra error covers a read that succeeds but
                // yields no material.
                if (ReadValue(chosen, v, ctx) && !chosen) ctx.Error("no sky material");
            } else if (key == "top" || key == "horizon" || key == "bottom") {
                if (ReadValue(c, v, ctx)) {
                    gradient->SetColor(key == "top"       ? Material::kTopColor
                                       : key == "horizon" ? Material::kHorizonColor
                                                          : Material::kBottomColor,
                                       c);
                    hasGradient = true;
                }
            } else if (key == "color") {
                if (ReadValue(c, v, ctx)) {
                    for (auto name : {Material::kTopColor, Material::kHorizonColor, Material::kBottomColor})
                        gradient->SetColor(name, c);
                    hasGradient = true;
                }
            } else if (key == "exponent") {
                float e = 1.f;
                // The exponent does not set hasGradient: without a colour beside it, the default
                // sky stays.
                if (ReadValue(e, v, ctx)) gradient->SetFloat(Material::kExponent, e);
            } else {
                return false;
            }
            return true;
        });
        // A material wins over gradient colours whichever was read first. If it could not be
        // loaded, any colours given are used instead.
        if (chosen) {
            RenderSettings::SetSkybox(std::move(chosen));
        } else if (hasGradient) {
            RenderSettings::SetSkybox(std::move(gradient));
        }
    }

    if (fog) {
        ForEachMember(*fog, "fog", ctx, [&](const std::string& key, const nlohmann::json& v) {
            bool on = false;
            float f = 0.f;
            Color c;
            if (key == "enabled") {
                if (ReadValue(on, v, ctx)) RenderSettings::SetFog(on);
            } else if (key == "color") {
                if (ReadValue(c, v, ctx)) RenderSettings::SetFogColor(c);
            } else if (key == "start") {
                if (ReadValue(f, v, ctx)) RenderSettings::SetFogStartDistance(f);
            } else if (key == "end") {
                if (ReadValue(f, v, ctx)) RenderSettings::SetFogEndDistance(f);
            } else {
                return false;
            }
            return true;
        });
        // Checked after the loop because a section may give only one of the two, which is then
        // compared with the other's default. A start and end of 60 are reported, 12 and 60 are
        // not. The values stay applied either way.
        if (RenderSettings::fogEndDistance() <= RenderSettings::fogStartDistance()) {
            auto scope = ctx.Key("fog");
            ctx.Error("end must be beyond start");
        }
    }

    if (lighting) {
        std::optional<Color> skyAmbient, groundAmbient;
        ForEachMember(*lighting, "lighting", ctx, [&](const std::string& key, const nlohmann::json& v) {
            Color c;
            if (key == "ambient") {
                if (ReadValue(c, v, ctx)) RenderSettings::SetAmbientLight(c);
            } else if (key == "skyAmbient") {
                if (ReadValue(c, v, ctx)) skyAmbient = c;
            } else if (key == "groundAmbient") {
                if (ReadValue(c, v, ctx)) groundAmbient = c;
            } else {
                return false;
            }
            return true;
        });
        // Giving one half is enough to switch to hemisphere ambient; the other half takes the flat
        // ambient colour, including one set by this section. With ambient #595959 and only
        // skyAmbient given, the ground side becomes #595959.
        if (skyAmbient || groundAmbient)
            RenderSettings::SetAmbientHemisphere(skyAmbient.value_or(RenderSettings::ambientLight()),
                                                 groundAmbient.value_or(RenderSettings::ambientLight()));
    }
}

}  // namespace engine
