/*
 * Describes the course's records, components and managers to the engine's component registry, then
 * adds the content rules. Each entry ties a quoted type name to a C++ type and quoted field names
 * to member pointers, with a short text for each field. A second template argument names the base,
 * so inherited fields such as ID are not listed again. The names are plain strings, separate from
 * the C++ identifiers: renaming a member does not change them, and changing a string changes the
 * name the registry knows.
 */
#include "game/stage/StageTypes.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/audio/AudioClip.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/WorldSprite.h"
#include "engine/render/WorldText.h"
#include "engine/ui/Sprite.h"
#include "game/character/PlayerW.h"
#include "game/collection/BoosterW.h"
#include "game/collection/VehicleDataW.h"
#include "game/stage/AppManagerW.h"
#include "game/stage/BaseData.h"
#include "game/stage/CheckPointC2.h"
#include "game/stage/DataManagerW.h"
#include "game/stage/DestinationC2.h"
#include "game/stage/GameConfigsW.h"
#include "game/stage/GameplayManagerW.h"
#include "game/stage/ListWorldDataW.h"
#include "game/stage/NextStageGate.h"
#include "game/stage/PlayerTrigger.h"
#include "game/stage/Stage.h"
#include "game/stage/StageContentRules.h"
#include "game/stage/StageManagerW.h"
#include "game/stage/ThemeConfig.h"
#include "game/stage/TimeCounterParkour.h"
#include "game/stage/TriggerRestart.h"
#include "game/stage/TriggerWin.h"
#include "game/stage/WorldDataW.h"

// BaseData and PlayerTrigger are registered ahead of the types that name them as their base; keep
// that order when adding entries.
void RegisterStageTypes() {
    auto& registry = engine::ComponentRegistry::Get();

    // -- Records ------------------------------------------------------------------------------
    registry.Register<BaseData>("BaseData")
        .Field("ID", &BaseData::ID, "identifier, unique within its list (exact, case-sensitive)")
        .Field("Name", &BaseData::Name, "display name")
        .Field("Description", &BaseData::Description, "display text")
        .Field("Avatar", &BaseData::Avatar, "icon sprite")
        .Field("SortPriority", &BaseData::SortPriority, "sort key of sorted lists");
    // The land template has no field because LandPath builds it from the asset name: a record
    // named "Land01" uses "StagesNew/Land01". Renaming the asset therefore means renaming the
    // template too, which CheckStageRecord verifies.
    registry.Register<StageData, LockedFeatureData>("StageData")
        .Field("ScenePosition", &StageData::ScenePosition, "world position of the land")
        .Field("SceneEulerAngles", &StageData::SceneEulerAngles, "world Euler angles of the land, degrees");
    // The stage manager hands a world's theme to the gameplay manager at the start of a load,
    // before the old lands are destroyed.
    registry.Register<ThemeConfig, BaseData>("ThemeConfig")
        .Field("FogColor", &ThemeConfig::FogColor, "global fog colour")
        .Field("SkyboxMaterial", &ThemeConfig::SkyboxMaterial, "global sky material")
        .Field("GroundMaterial", &ThemeConfig::GroundMaterial, "material of the scene's ground renderer")
        .Field("Music", &ThemeConfig::Music, "the world's music loop (empty: the default music)");
    // A world is itself a list: the stage manager loads its Datas in order, which decides the
    // first land and so where NextStageGate puts the character. Theme is the one field added here.
    RegisterListType<WorldDataW>(registry, "WorldDataW")
        .Field("Theme", &WorldDataW::Theme, "the world's look");
    RegisterListType<ListStageData>(registry, "ListStageData");
    RegisterListType<ListWorldDataW>(registry, "ListWorldDataW");
    registry.RegisterStruct<GameAudioConfig>("GameAudioConfig")
        .Field("Spring", &GameAudioConfig::Spring, "played when a spring throws the character");
    // SlomoSpeed also stretches a world load, whose waits run in game time: at a scale of 0.5, the
    // 0.3 second wait lasts 0.6 real seconds.
    registry.Register<GameConfigsW, BaseData>("GameConfigsW")
        .Field("SlomoSpeed", &GameConfigsW::SlomoSpeed, "time scale while slow motion is on")
        .Field("Audio", &GameConfigsW::Audio, "shared sound clips");

    // -- Lands and triggers -------------------------------------------------------------------
    registry.Register<Stage>("Stage")
        .Field("Data", &Stage::Data, "the stage record of this land")
        .Field("CheckPoint", &Stage::CheckPoint,
               "the land's checkpoint (its transform is the stage's start)");
    // Stage must carry the same ID as the land's Data. ResetCheckPointLooks reads the unlock state
    // from this record, so another stage here would show the wrong plate.
    registry.Register<CheckPointC2>("CheckPointC2")
        .Field("Stage", &CheckPointC2::Stage, "the stage this checkpoint unlocks (the land's own)")
        .Field("checkPointModel", &CheckPointC2::checkPointModel, "shown only while the stage is unlocked")
        .Field("particle", &CheckPointC2::particle, "played when the stage is reached")
        .Field("reachAudio", &CheckPointC2::reachAudio, "played when the stage is reached")
        .Field("groundRenderer", &CheckPointC2::groundRenderer, "the checkpoint's ground plate")
        .Field("unlockedGroundMaterial", &CheckPointC2::unlockedGroundMaterial, "plate of a reached stage")
        .Field("lockedGroundMaterial", &CheckPointC2::lockedGroundMaterial,
               "plate of a stage not yet reached");
    // The type is abstract, because OnPlayerEnter is pure virtual, and serves here as the base of
    // NextStageGate. mainCollider is not a field: Awake takes it from the same object.
    registry.Register<PlayerTrigger>("PlayerTrigger");
    // Without NextWorld, entering the gate logs an error and loads nothing. envForce may stay
    // empty, as SetOpen then only switches the collider.
    registry.Register<NextStageGate, PlayerTrigger>("NextStageGate")
        .Field("envForce", &NextStageGate::envForce, "environment force, shown while the gate is closed")
        .Field("NextWorld", &NextStageGate::NextWorld, "the world the gate loads");
    registry.Register<TriggerWin>("TriggerWin")
        .Field("bgSound", &TriggerWin::bgSound, "ordinary music of the finish area")
        .Field("bgWinSound", &TriggerWin::bgWinSound, "victory music")
        .Field("VFXWin", &TriggerWin::VFXWin, "victory effect, shown while the character is inside");
    // CheckLand does not look for this component: a trigger collider below the checkpoint and
    // under its position counts as the reset volume whatever component it carries.
    registry.Register<TriggerRestart>("TriggerRestart");
    registry.Register<DestinationC2>("DestinationC2")
        .Field("guide", &DestinationC2::guide, "guide marker hidden once reached")
        .Field("reachParticle", &DestinationC2::reachParticle, "played on reaching")
        .Field("reachSound", &DestinationC2::reachSound, "played on reaching");
    // The 3 seconds appear only in the description and are not a field, so the text must be kept
    // in step with the component by hand.
    registry.Register<TimeCounterParkour>("TimeCounterParkour")
        .Field("text", &TimeCounterParkour::text, "remaining whole seconds")
        .Field("warningColor", &TimeCounterParkour::warningColor, "text colour for the last 3 seconds")
        .Field("progressImage", &TimeCounterParkour::progressImage, "ring showing the remaining fraction");

    // -- Managers -----------------------------------------------------------------------------
    registry.Register<StageManagerW>("StageManagerW")
        .Field("Stages", &StageManagerW::Stages, "lands placed by hand (destroyed by the first load)");
    // The minimum counts for vehicles and skyboxes are part of the description texts; this entry
    // attaches no check to them.
    registry.Register<GameplayManagerW>("GameplayManagerW")
        .Field("player", &GameplayManagerW::player, "the character (a child of this object: its home)")
        .Field("configs", &GameplayManagerW::configs, "the game configuration record")
        .Field("vehicles", &GameplayManagerW::vehicles, "vehicles of the development keys (at least 4)")
        .Field("skyboxes", &GameplayManagerW::skyboxes, "sky materials of the development keys (at least 2)")
        .Field("groundRenderer", &GameplayManagerW::groundRenderer, "the scene's ground")
        .Field("shieldBooster", &GameplayManagerW::shieldBooster, "granted on an advertised revive");
    registry.Register<AppManagerW>("AppManagerW").Field("bgSound", &AppManagerW::bgSound, "background music");
    registry.Register<DataManagerW>("DataManagerW");

    // Registering the types also brings in their content checks. The function keeps its own flag,
    // so running this registration again does not add the rules twice.
    RegisterStageContentRules();
}
