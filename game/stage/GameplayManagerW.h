#pragma once
// Runs play around the stage manager: holds the character (its transform is the character's home
// parent whenever it leaves a moving object), the game configuration and the theme target,
// counts play time, switches slow motion, and carries out the play actions the death,
// stage-clear and restart screens ask for.
//
// Every frame: the development keys (behind DevSwitch), then PlayTime += scaled delta (it runs in
// every state, slower in slow motion, and is never stored).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/WeakRef.h"
#include "toolkit/Common/Singleton.h"

namespace engine {
class Material;
class AudioClip;
class Transform;
class MeshRenderer;
}  // namespace engine
class BoosterW;
class GameConfigsW;
class PlayerW;
class ThemeConfig;
class VehicleDataW;

class GameplayManagerW : public OrvikExtension::Singleton<GameplayManagerW> {
public:
    /// The character.
    engine::WeakRef<PlayerW> player;
    std::shared_ptr<GameConfigsW> configs;
    /// Vehicles of the development keys V+1..V+4.
    std::vector<std::shared_ptr<VehicleDataW>> vehicles;
    /// Sky materials of the development keys B+2, B+3.
    std::vector<std::shared_ptr<engine::Material>> skyboxes;
    /// The scene's ground; SetTheme gives it the theme's ground material.
    engine::WeakRef<engine::MeshRenderer> groundRenderer;
    /// Granted for its duration on an advertised revive.
    std::shared_ptr<BoosterW> shieldBooster;

    /// Raised with the new play time on every write of PlayTime (once per frame).
    inline static engine::Event<float> OnUpdatePlayTime;
    /// Raised with the new state on every write of IsSlowmotion.
    inline static engine::Event<bool> UpdateSlomotion;

    PlayerW* Player() const { return player.Get(); }
    GameConfigsW* Configs() const { return configs.get(); }

    /// Seconds of game time played in this run.
    float PlayTime() const { return playTime_; }
    void SetPlayTime(float value);
    bool IsSlowmotion() const { return isSlomotion_; }
    /// On: time scale = configs' SlomoSpeed; off: exactly 1. Raises UpdateSlomotion.
    void SetIsSlowmotion(bool value);

    /// Sky material, fog colour and the ground renderer's material from `theme`; its music too,
    /// once the music has started (StartMusic).
    void SetTheme(const ThemeConfig* theme);
    /// Starts the background music: the music of the theme last set, or `fallback` when that
    /// theme has none. From then on every SetTheme changes the music with the world.
    void StartMusic(const std::shared_ptr<engine::AudioClip>& fallback);
    /// Third-person (true) or first-person camera and model view.
    void ToggleView(bool isThirdPerson);
    /// An interstitial with that placement once more than one stage was reached; `finish` is
    /// called exactly once either way.
    void ShowInter(const std::string& location, std::function<void()> finish);
    /// Revives the character on the current stage's checkpoint.
    void ReplayStage();
    /// Revives the character and moves it to the next stage in global order (after the very
    /// last stage: the first). Stores nothing: the target's checkpoint unlocks it on entry.
    void SkipStage();
    /// Shield booster, then the character revived where it died.
    void Revive();
    /// Clears stage progress and goes to the (new) current stage.
    void RestartGame();

    void Update();

    // -- The character's part of world loads and moves (nothing happens without a character) --
    /// Puts the character back under this object's transform (off any mover or land).
    void ParkPlayer();
    /// Lets the character take input and move (true) or keeps it still (false).
    void SetPlayerActive(bool isActivated);
    /// Places the character on `point` (position and rotation), refocusing the camera.
    void PlacePlayer(engine::Transform* point, bool refocus);

private:
    void ReadDevelopmentKeys();

    float playTime_ = 0.f;
    bool isSlomotion_ = false;
    std::shared_ptr<engine::AudioClip> themeMusic_;
    bool musicStarted_ = false;
};
