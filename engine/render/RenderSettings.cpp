/*
 * Keeps the scene-wide look in one static State that the getters and setters reach through S().
 * Values are stored as given, without range checks or locking. BuildPass reads them afresh for
 * each camera, so a change shows from the next pass built.
 */
#include "engine/render/RenderSettings.h"

namespace engine {

namespace {
struct State {
    std::shared_ptr<Material> skybox;
    bool fog = false;
    Color fogColor{0.75f, 0.82f, 0.9f, 1.f};
    float fogStart = 20.f;
    float fogEnd = 120.f;
    Color ambient{0.35f, 0.35f, 0.35f, 1.f};
    bool hemisphere = false;
    Color ambientSky, ambientGround;
};
// Built on the first call, so static initialisers in other files can already use the settings.
State& S() {
    static State s;
    return s;
}
}  // namespace

const std::shared_ptr<Material>& RenderSettings::skybox() {
    return S().skybox;
}
void RenderSettings::SetSkybox(std::shared_ptr<Material> material) {
    S().skybox = std::move(material);
}
bool RenderSettings::fog() {
    return S().fog;
}
void RenderSettings::SetFog(bool enabled) {
    S().fog = enabled;
}
Color RenderSettings::fogColor() {
    return S().fogColor;
}
void RenderSettings::SetFogColor(Color color) {
    S().fogColor = color;
}
float RenderSettings::fogStartDistance() {
    return S().fogStart;
}
void RenderSettings::SetFogStartDistance(float distance) {
    S().fogStart = distance;
}
float RenderSettings::fogEndDistance() {
    return S().fogEnd;
}
void RenderSettings::SetFogEndDistance(float distance) {
    S().fogEnd = distance;
}
Color RenderSettings::ambientLight() {
    return S().ambient;
}
void RenderSettings::SetAmbientLight(Color color) {
    S().ambient = color;
}
void RenderSettings::SetAmbientHemisphere(Color sky, Color ground) {
    // The flag stays set until Reset; SetAmbientLight changes the flat colour but does not switch
    // back to it.
    S().hemisphere = true;
    S().ambientSky = sky;
    S().ambientGround = ground;
}
bool RenderSettings::hasAmbientHemisphere() {
    return S().hemisphere;
}
Color RenderSettings::ambientSkyColor() {
    return S().ambientSky;
}
Color RenderSettings::ambientGroundColor() {
    return S().ambientGround;
}
void RenderSettings::Reset() {
    // Assigning a fresh State restores the defaults above, turns the hemisphere off and lets go of
    // the sky material.
    S() = State{};
}

}  // namespace engine
