/*
 * Builds a fixed demonstration scene from hard-coded values. The environment comes first, then the
 * camera and sun, then the solid shapes through the Shape helper, and last the label, ring and
 * particles. Objects are placed relative to one another by their coordinates, so moving the camera
 * or the ground also changes how the rest lines up.
 */
#include "engine/render/SampleScene.h"

#include "engine/core/GameObject.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/BuiltinTextures.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderEnvironment.h"
#include "engine/render/WorldSprite.h"
#include "engine/render/WorldText.h"

namespace engine {

namespace {
// Gives each shape its own material, named after the shape. The dimensions go into the renderer's
// size and leave the transform's scale alone. The renderer is returned so that callers can reach
// its object and add to it.
MeshRenderer* Shape(const char* name, PrimitiveType type, Vec3 position, Color color, Vec3 size = Vec3(1.f)) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(position);
    auto* r = go->AddComponent<MeshRenderer>();
    r->primitive = type;
    r->size = size;
    r->SetSharedMaterial(Material::Create(std::string(name) + " Material", color));
    return r;
}
}  // namespace

void BuildSampleScene() {
    GameObject* environment = GameObject::Create("Environment");
    auto* env = environment->AddComponent<RenderEnvironment>();
    env->skyTopColor = Color(0.16f, 0.42f, 0.85f);
    env->skyHorizonColor = Color(0.85f, 0.9f, 0.97f);
    env->skyBottomColor = Color(0.85f, 0.9f, 0.97f);
    env->fog = true;
    // The fog shares the colour of the sky's horizon and lower half, so distant shapes fade into
    // the background instead of standing out against it.
    env->fogColor = Color(0.85f, 0.9f, 0.97f);
    // Seen from the camera at z = -9, the stones at z = 10 to 52 are about 20 to 61 units away, so
    // the row starts in thin fog and ends just past the full-fog distance.
    env->fogStartDistance = 12.f;
    env->fogEndDistance = 60.f;
    env->Apply();

    GameObject* camera = GameObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    camera->transform()->SetPosition({0.f, 4.f, -9.f});
    // The target is 3 units lower and 11 units ahead, so the view tilts down by about 15 degrees.
    camera->transform()->LookAt({0.f, 1.f, 2.f});
    camera->AddComponent<Camera>()->fieldOfView = 60.f;

    GameObject* sun = GameObject::Create("Sun");
    // Only the rotation matters for the light, which travels along the sun's forward direction.
    sun->transform()->SetEulerAngles({50.f, -30.f, 0.f});
    sun->AddComponent<Light>()->intensity = 0.9f;

    // Centred at -0.25 with a height of 0.5, the ground has its top at y = 0. Other boxes stand on
    // it by sitting at half their height, such as 0.75 for the red box of 1.5.
    Shape("Ground", PrimitiveType::Box, {0.f, -0.25f, 20.f}, Color(0.36f, 0.72f, 0.36f), {14.f, 0.5f, 60.f});
    Shape("Red Box", PrimitiveType::Box, {2.5f, 0.75f, 1.f}, Color(0.9f, 0.15f, 0.15f), Vec3(1.5f));
    Shape("Ramp", PrimitiveType::Wedge, {-2.5f, 0.75f, 1.f}, Color(1.f, 0.6f, 0.1f), Vec3(2.f, 1.5f, 3.f));
    Shape("Pillar", PrimitiveType::Cylinder, {0.f, 1.f, 5.f}, Color(0.95f, 0.95f, 0.95f), {1.f, 1.f, 1.f});
    Shape("Capsule", PrimitiveType::Capsule, {4.f, 1.f, 6.f}, Color(1.f, 0.85f, 0.1f));
    // Stepping stones that walk off into the fog.
    for (int i = 0; i < 8; ++i)
        Shape("Stone", PrimitiveType::Box, {-3.f + (i % 2) * 2.f, 0.5f, 10.f + i * 6.f}, Color(0.55f, 0.3f, 0.8f),
              {1.5f, 1.f, 1.5f});

    // A floating ball with its shadow on the ground.
    MeshRenderer* ball = Shape("Ball", PrimitiveType::Sphere, {0.f, 2.2f, 1.f}, Color(0.2f, 0.45f, 1.f));
    auto* shadow = ball->gameObject()->AddComponent<BlobShadow>();
    shadow->radius = 0.6f;
    shadow->opacity = 0.6f;

    // A half-transparent glass pane in front of the pillar.
    MeshRenderer* glass = Shape("Glass", PrimitiveType::Box, {0.f, 1.f, 3.5f}, Color(0.6f, 0.9f, 1.f, 0.5f),
                                {3.f, 2.f, 0.1f});
    // Renames the object only; its material was already created as "Glass Material".
    glass->gameObject()->SetName("Glass Pane");

    GameObject* label = GameObject::Create("Label");
    label->transform()->SetPosition({0.f, 3.6f, 5.f});
    auto* text = label->AddComponent<WorldText>();
    text->text = "Stage 1";
    text->size = 0.9f;
    text->color = Color(1.f, 1.f, 1.f);
    text->billboard = true;

    GameObject* ring = GameObject::Create("Ring");
    ring->transform()->SetPosition({2.5f, 2.4f, 1.f});
    auto* sprite = ring->AddComponent<WorldSprite>();
    sprite->texture = BuiltinTextures::Ring();
    sprite->color = Color(1.f, 0.9f, 0.2f);
    sprite->billboard = true;
    sprite->fillMethod = SpriteFillMethod::Radial360;
    // Seven tenths of a full turn leaves an arc of 252 degrees.
    sprite->fillAmount = 0.7f;

    GameObject* sparks = GameObject::Create("Sparks");
    sparks->transform()->SetPosition({-2.5f, 1.6f, 1.5f});
    auto* ps = sparks->AddComponent<ParticleSystem>();
    // A fixed seed makes the burst repeat the same way, so that pictures of the scene can be
    // compared.
    ps->useAutoRandomSeed = false;
    ps->randomSeed = 7;
    ps->duration = 2.f;
    ps->rateOverTime = 0.f;
    // With a zero rate, this burst is the only emission. Its 40 particles live at most 1.4
    // seconds, so they are gone before the 2-second duration ends.
    ps->bursts = {{0.f, 40}};
    ps->startLifetime = {0.8f, 1.4f};
    ps->startSpeed = {2.f, 4.f};
    ps->startSize = {0.15f, 0.3f};
    ps->coneAngle = 35.f;
    ps->gravityModifier = 0.5f;
    ps->startColor = Color(1.f, 0.85f, 0.3f);
    ps->colorOverLifetimeEnd = Color(1.f, 0.3f, 0.1f, 0.f);
    ps->sizeOverLifetime = {1.f, 0.4f};
    ps->simulationSpace = ParticleSimulationSpace::World;
    // Restart the cycle when the settings changed after enabling.
    ps->Stop(true);
    ps->Play();
}

}  // namespace engine
