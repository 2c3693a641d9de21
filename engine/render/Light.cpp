/*
 * Keeps one process-wide list of enabled lights, which the enable and disable callbacks fill and
 * empty, and scans it on each request for the active scene's sun.
 */
#include "engine/render/Light.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

namespace {
std::vector<Light*>& Lights() {
    // Never destroyed: the default scene may disable its lights after it at exit.
    static auto* lights = new std::vector<Light*>();
    return *lights;
}
}  // namespace

const std::vector<Light*>& Light::enabledLights() {
    return Lights();
}
void Light::OnEnable() {
    Lights().push_back(this);
}
void Light::OnDisable() {
    std::erase(Lights(), this);
}

Light* Light::Sun() {
    Light* best = nullptr;
    // Starts below zero so a light of zero power can still win. On a tie the light earlier in the
    // list stays.
    float bestPower = -1.f;
    for (Light* l : Lights()) {
        if (l->gameObject()->scene() != &Scene::Active() || !l->sceneLight) continue;
        const float power = l->intensity * std::max({l->color.r, l->color.g, l->color.b});
        if (power > bestPower) best = l, bestPower = power;
    }
    return best;
}

}  // namespace engine
