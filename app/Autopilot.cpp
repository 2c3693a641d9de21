#include "app/Autopilot.h"

#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <iterator>
#include <utility>

#include "app/Boot.h"
#include "app/InputSetup.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Format.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/KeyCode.h"
#include "engine/input/ScriptedInputBackend.h"
#include "engine/platform/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/character/ControlPositionJoyStick.h"
#include "game/character/PlayerW.h"
#include "game/course/RouteHintC2.h"
#include "game/stage/DataManagerW.h"
#include "game/stage/GameplayManagerW.h"
#include "game/stage/ListWorldDataW.h"
#include "game/stage/Stage.h"
#include "game/stage/StageManagerW.h"
#include "game/stage/WorldDataW.h"
#include "toolkit/GUI/GUIController.h"

namespace obby {
namespace {

using engine::Vec2;
using engine::Vec3;

// Screens that wait for a tap, with the button that goes on. The death screen replays from the
// checkpoint; offers are declined, except where the route flies (RouteAsksForFlight): that
// vehicle's offer is taken through its rewarded ad, which plays until the reward is given.
// Checked in this order (ads and the rating popup stand over the others).
struct ScreenButton {
    const char* screen;
    const char* button;  // path below the screen's root object
};
constexpr ScreenButton kScreens[] = {
    {"LocalAdScreen", "Close"},
    {"RateGUI", "Panel/Close"},
    {"SelectRoleGUIW", "Card/Body/Cards/Male"},
    {"ClearStageGUI", "Card/Body/NextButton"},
    {"GiftGUIParkour", "Card/Body/Decline/NoThanks"},
    {"NewLandGUIParkour", "Card/Body/ContinueButton"},
    {"RipGUI", "Card/Body/ReplayButton"},
};

// Where a finger lands to put the joystick down: inside the play screen's joystick area
// (lower left), in screen pixels from the bottom left.
constexpr Vec2 kStickOrigin{200.f, 330.f};
// The finger's distance from where it landed at full deflection, in screen pixels: just inside
// the ring of a 240-unit joystick, so the ring never trails the finger.
constexpr float kStickReach = 115.f;
constexpr std::int64_t kStickFinger = 1;
// Frames a held and moved stick may read nothing before the finger is lifted and put down again.
constexpr std::int64_t kStickUnheldFrames = 10;
constexpr std::int64_t kTapFinger = 2;
// Frames between two taps on screens (their opening animations take a moment).
static_assert(std::size(kScreens) == 7, "Autopilot::screens_ holds one entry per screen");
constexpr std::int64_t kTapEvery = 20;
constexpr std::int64_t kScreenSearchEvery = 10;
// Index of the ad screen and the gift screen in kScreens, and the gift's button that takes it.
constexpr size_t kAdScreen = 0;
constexpr size_t kGiftScreen = 4;
constexpr const char* kTakeGift = "Card/Body/GetButton";
// Frames a rewarded ad is left to play before its close button is tapped: past the ad
// network's watch time (content/config/ads.json, 15 s), as a player waiting for the reward.
constexpr std::int64_t kRewardWaitFrames = 16 * 60;

// Run speed and jump of the shipped character (Datas/Configs/PlayerMoveConfigs): how far before
// the landing point to take off for a landing `rise` units higher, with half a unit to spare.
float JumpReach(float rise) {
    constexpr float speed = 5.f, jumpForce = 8.f, gravity = 20.f;
    const float apex = jumpForce * jumpForce / (2.f * gravity);
    if (rise >= apex) return 0.f;
    const float airTime = jumpForce / gravity + std::sqrt(2.f * (apex - rise) / gravity);
    return speed * airTime - 0.5f;
}

Vec3 Flat(Vec3 v) {
    return {v.x, 0.f, v.z};
}

bool IsUnder(const engine::Transform* t, const engine::GameObject* ancestor) {
    for (; t; t = t->parent())
        if (t->gameObject() == ancestor) return true;
    return false;
}

ListWorldDataW* Worlds() {
    DataManagerW* data = DataManagerW::Ins();
    return data ? data->Worlds().get() : nullptr;
}

}  // namespace

Autopilot::Autopilot(engine::ScriptedInputBackend& input, Settings settings)
    : input_(input), settings_(std::move(settings)) {
    for (int n = settings_.first; n <= settings_.last; ++n) {
        AutopilotStageReport r;
        r.globalNumber = n;
        const size_t i = static_cast<size_t>(n - settings_.first);
        if (i < settings_.stageIds.size()) r.id = settings_.stageIds[i];
        reports_.push_back(r);
    }
    reviveHook_ = PlayerW::OnRevive.Subscribe([this] { revived_ = true; });
    // What the joystick reads, as a player sees its knob follow the finger (or not).
    stickHook_ = ControlPositionJoyStick::OnChangeMoveInput.Subscribe(
        [this](Vec2 move) { stickReading_ = move; });
}

Autopilot::~Autopilot() = default;

void Autopilot::Tick() {
    ++frame_;
    if (done_) return;
    if (spaceDown_) {
        input_.ReleaseKey(engine::KeyCode::Space);
        spaceDown_ = false;
    }
    if (PassScreens()) return;

    StageManagerW* stages = StageManagerW::Ins();
    GameplayManagerW* gameplay = GameplayManagerW::Ins();
    PlayerW* player = gameplay ? gameplay->player.Get() : nullptr;
    ListWorldDataW* worlds = Worlds();
    if (!stages || !stages->IsInitilized() || stages->IsLoading() || !player || !worlds) {
        ReleaseStick();
        return;
    }
    Stage* land = stages->GetLastUnlockedStage();
    if (!land || !land->Data) {
        ReleaseStick();
        return;
    }
    const int number = worlds->GetIndex(land->Data->ID) + 1;
    if (number != current_) {
        OnStageReached(number);
        if (done_) {
            ReleaseStick();
            return;
        }
    }
    if (land != land_) {
        land_ = land;
        hints_ = land->gameObject()->GetComponentsInChildren<RouteHintC2>(true);
        hintIndex_ = 0;
        jumped_ = false;
    }

    if (!player->IsAlive()) {
        if (wasAlive_ && current_ >= settings_.first && current_ <= settings_.last) {
            reports_[current_ - settings_.first].deaths += 1;
            engine::Log::Info("autopilot: died on stage {} going for route hint {} of {}", current_,
                              hintIndex_, hints_.size());
        }
        wasAlive_ = false;
        ReleaseStick();
        return;
    }
    if (!wasAlive_ || revived_) {
        // Replayed from the checkpoint: the route starts again.
        wasAlive_ = true;
        revived_ = false;
        hintIndex_ = 0;
        jumped_ = false;
    }
    if (!player->IsActivated()) {
        ReleaseStick();
        return;
    }
    if (engine::Time::time() - stageStart_ > settings_.stageBudget) {
        Fail(engine::Format("stage {} not finished within {} s of game time (at route hint {} of {})",
                            current_, settings_.stageBudget, hintIndex_, hints_.size()));
        return;
    }
    Steer(*player, *land);
}

bool Autopilot::PassScreens() {
    // Screens are made on first use and kept: look for the ones not made yet every few frames,
    // and keep those found. The screen controller lists what it has made; ask it rather than
    // walking every object of the scene.
    using OrvikExtension::GUI::GUIController;
    const bool search = frame_ % kScreenSearchEvery == 0 && GUIController::HasInstance();
    for (size_t i = 0; i < std::size(kScreens); ++i) {
        const ScreenButton& entry = kScreens[i];
        engine::GameObject* screen = screens_[i].Get();
        if (!screen && search) {
            const auto& made = GUIController::Ins()->instantiatedGUIs;
            const auto found = made.find(entry.screen);
            const OrvikExtension::GUI::BaseGUI* gui = found != made.end() ? found->second.Get() : nullptr;
            screen = gui ? gui->gameObject() : nullptr;
            screens_[i] = screen;
        }
        if (!screen || !screen->activeInHierarchy()) {
            if (i == kAdScreen) adUpSince_ = -1;
            continue;
        }
        const char* buttonPath = entry.button;
        if (i == kGiftScreen && (takingOffer_ || RouteAsksForFlight())) {
            buttonPath = kTakeGift;
            takingOffer_ = true;
        }
        if (i == kAdScreen && takingOffer_) {
            // The offer closes once its reward is given: until then the ad plays on.
            if (adUpSince_ < 0) adUpSince_ = frame_;
            engine::GameObject* gift = screens_[kGiftScreen].Get();
            const bool rewardPending = gift && gift->activeInHierarchy();
            if (rewardPending && frame_ - adUpSince_ < kRewardWaitFrames) {
                ReleaseStick();
                return true;
            }
        }
        engine::Transform* button = screen->transform()->Find(buttonPath);
        if (!button || !button->gameObject()->activeInHierarchy()) continue;
        auto* rect = button->gameObject()->GetComponent<engine::ui::RectTransform>();
        if (!rect) continue;
        ReleaseStick();
        if (frame_ - lastTapFrame_ == 1) {
            // Lift the finger of last frame's tap.
            const engine::ui::Rect r = rect->GetWorldRect();
            input_.EndTouch(kTapFinger, Vec2(r.x + r.width / 2, r.y + r.height / 2));
        } else if (frame_ - lastTapFrame_ >= kTapEvery) {
            const engine::ui::Rect r = rect->GetWorldRect();
            input_.BeginTouch(kTapFinger, Vec2(r.x + r.width / 2, r.y + r.height / 2));
            lastTapFrame_ = frame_;
        }
        return true;
    }
    if (frame_ - lastTapFrame_ == 1) input_.EndTouch(kTapFinger, Vec2(0.f));
    // Neither the offer nor its ad stands any more: the offer was taken (or went away).
    takingOffer_ = false;
    return false;
}

bool Autopilot::RouteAsksForFlight() const {
    for (size_t i = hintIndex_; i < hints_.size(); ++i)
        if (hints_[i]->mark == RouteMark::Fly) return true;
    return false;
}

void Autopilot::Steer(PlayerW& player, Stage& land) {
    const Vec3 position = player.transform()->position();
    if (hintIndex_ >= hints_.size()) {
        ListWorldDataW* worlds = Worlds();
        if (worlds && current_ == worlds->GetTotalStage()) {
            // The last stage of the game ends in its finish zone.
            OnStageReached(current_ + 1);
            ReleaseStick();
            return;
        }
        // Keep walking into the next checkpoint or the gate.
        if (!hints_.empty()) {
            const Vec3 d = Flat(hints_.back()->Target() - position);
            if (glm::length(d) > 0.2f)
                SetStick(glm::normalize(Vec2(d.x, d.z)));
            else
                ReleaseStick();
        }
        return;
    }
    (void)land;
    RouteHintC2& hint = *hints_[hintIndex_];
    const Vec3 target = hint.Target();
    const Vec3 flat = Flat(target - position);
    const float distance = glm::length(flat);
    auto advance = [this] {
        ++hintIndex_;
        jumped_ = false;
        stuckSince_ = -1.f;
    };
    auto steerTo = [&](float magnitude) {
        if (distance < 0.05f) {
            ReleaseStick();
            return;
        }
        SetStick(glm::normalize(Vec2(flat.x, flat.z)) * magnitude);
    };

    if (hint.mark == RouteMark::WaitForMover) {
        engine::GameObject* mover = hint.mover.Get();
        if (!mover ||
            glm::length(mover->transform()->position() - hint.transform()->position()) < hint.radius) {
            advance();
            return;
        }
        // Riding: stay over the middle of the deck; on the ground: stand still.
        const Vec3 toDeck = Flat(mover->transform()->position() - position);
        if (IsUnder(player.transform(), mover) && glm::length(toDeck) > 0.4f)
            SetStick(glm::normalize(Vec2(toDeck.x, toDeck.z)) * 0.6f);
        else
            ReleaseStick();
        return;
    }

    const bool grounded = player.IsGrounded();
    const bool arrived = distance < hint.radius && std::abs(position.y - target.y) < 1.2f;
    // Springs never ground the character: being thrown up from the point counts as being there.
    const bool thrown = player.CharVelocity().y > 4.f;
    if (arrived && (grounded || thrown || hint.mark == RouteMark::Fly)) {
        advance();
        ReleaseStick();
        return;
    }
    const float now = engine::Time::time();
    switch (hint.mark) {
        case RouteMark::Jump:
            if (!jumped_ && grounded && distance <= JumpReach(target.y - position.y)) {
                Jump();
                jumped_ = true;
            }
            break;
        case RouteMark::Climb:
            // Walk into the wall; if the hands find no ledge, jump for it.
            if (!player.IsClimbing() && grounded && glm::length(Flat(player.Velocity())) < 0.5f) {
                if (stuckSince_ < 0.f) stuckSince_ = now;
                if (now - stuckSince_ > 0.4f) {
                    Jump();
                    stuckSince_ = -1.f;
                }
            } else {
                stuckSince_ = -1.f;
            }
            break;
        case RouteMark::Fly:
            if (target.y > position.y + 0.3f) {
                input_.PressKey(engine::KeyCode::Space);
                spaceDown_ = true;
            }
            break;
        case RouteMark::Run:
        case RouteMark::WaitForMover:
            break;
    }
    // Full speed, easing off over the last unit on the ground so the stop lands on the spot.
    const float magnitude = grounded ? std::clamp(distance / 1.0f, 0.35f, 1.f) : 1.f;
    steerTo(magnitude);
}

void Autopilot::SetStick(Vec2 direction) {
    // The joystick's forward is the camera's yaw: turn the world direction into the camera's.
    float yaw = 0.f;
    if (engine::Camera* camera = engine::Camera::main()) yaw = camera->transform()->eulerAngles().y;
    const Vec3 local =
        glm::inverse(engine::EulerToQuat(Vec3(0.f, yaw, 0.f))) * Vec3(direction.x, 0.f, direction.y);
    const Vec2 finger = stickOrigin_ + Vec2(local.x, local.z) * kStickReach;
    if (!stickDown_) {
        stickOrigin_ = kStickOrigin;
        input_.BeginTouch(kStickFinger, stickOrigin_);
        stickDown_ = true;
        stickDownFrame_ = frame_;
        return;  // the joystick appears under the finger this frame; it moves from the next
    }
    // A finger put down while a screen was still leaving (the loading screen after a gate)
    // holds nothing: the joystick reads zero however far it moves. Lift it and try again.
    const bool pushing = glm::dot(direction, direction) > 0.01f;
    if (pushing && frame_ - stickDownFrame_ > kStickUnheldFrames && stickReading_ == Vec2(0.f)) {
        ReleaseStick();
        return;
    }
    input_.MoveTouch(kStickFinger, finger);
}

void Autopilot::ReleaseStick() {
    if (!stickDown_) return;
    input_.EndTouch(kStickFinger, stickOrigin_);
    stickDown_ = false;
}

void Autopilot::Jump() {
    input_.PressKey(engine::KeyCode::Space);
    spaceDown_ = true;
}

void Autopilot::OnStageReached(int number) {
    const float now = engine::Time::time();
    if (current_ >= settings_.first && current_ <= settings_.last) {
        AutopilotStageReport& done = reports_[current_ - settings_.first];
        done.finished = number > current_;
        done.gameTime = now - stageStart_;
    }
    engine::Log::Info("autopilot: stage {} reached at {} s of game time", number, now);
    current_ = number;
    stageStart_ = now;
    if (number >= settings_.first && number <= settings_.last)
        reports_[number - settings_.first].reached = true;
    if (number > settings_.last) done_ = true;
}

void Autopilot::Fail(const std::string& why) {
    engine::Log::Error("autopilot: {}", why);
    if (current_ >= settings_.first && current_ <= settings_.last)
        reports_[current_ - settings_.first].gameTime = engine::Time::time() - stageStart_;
    failed_ = true;
    done_ = true;
    ReleaseStick();
}

std::string Autopilot::Table() const {
    std::string out = "stage  id            reached  finished  deaths  game time\n";
    for (const AutopilotStageReport& r : reports_) {
        char line[160];
        std::snprintf(line, sizeof line, "%5d  %-12s  %-7s  %-8s  %6d  %8.1f s\n", r.globalNumber,
                      r.id.c_str(), r.reached ? "yes" : "no", r.finished ? "yes" : "no", r.deaths,
                      r.gameTime);
        out += line;
    }
    return out;
}

int StartAtWorld(const ListWorldDataW& worlds, int world) {
    int before = 0;
    for (int w = 0; w + 1 < world && w < static_cast<int>(worlds.Datas.size()); ++w)
        before += static_cast<int>(worlds.Datas[static_cast<size_t>(w)]->Datas.size());
    // A fresh player who has reached this world: its first stage is unlocked, nothing else.
    const StageData* first = worlds.GetStage(before);
    if (first && !first->IsUnlocked()) engine::Prefs::SetInt(first->UNLOCK_KEY(), 1);
    return before;
}

bool StartAtWorld(int world, std::string& error) {
    auto worlds = engine::Resources::Load<ListWorldDataW>("Datas/_List/Worlds");
    if (!worlds || world < 1 || world > static_cast<int>(worlds->Datas.size())) {
        error =
            engine::Format("--world {}: the game has {} worlds", world, worlds ? worlds->Datas.size() : 0);
        return false;
    }
    StartAtWorld(*worlds, world);
    return true;
}

bool IsFreshDataDirectory(const std::string& dir) {
    std::error_code ec;
    return !std::filesystem::exists(dir, ec) || std::filesystem::is_empty(dir, ec);
}

int RunAutopilot(const AppOptions& options) {
    // The stages to play, from the shipped world list.
    auto worlds = engine::Resources::Load<ListWorldDataW>("Datas/_List/Worlds");
    if (!worlds || worlds->GetTotalStage() == 0) {
        std::fprintf(stderr, "obby: --autopilot: no worlds in Datas/_List/Worlds\n");
        return 1;
    }
    Autopilot::Settings settings;
    settings.stageBudget = options.autopilotStageBudget;
    settings.last = worlds->GetTotalStage();
    if (options.autopilotWorld > 0) {
        if (options.autopilotWorld > static_cast<int>(worlds->Datas.size())) {
            std::fprintf(stderr, "obby: --world %d: the game has %zu worlds\n", options.autopilotWorld,
                         worlds->Datas.size());
            return 2;
        }
        const int before = StartAtWorld(*worlds, options.autopilotWorld);
        settings.first = before + 1;
        settings.last = before + static_cast<int>(worlds->Datas[options.autopilotWorld - 1]->Datas.size());
    }
    if (options.autopilotUntilStage > 0) settings.last = std::min(settings.last, options.autopilotUntilStage);
    if (settings.last < settings.first) {
        std::fprintf(stderr, "obby: --until-stage %d comes before the world's first stage %d\n",
                     options.autopilotUntilStage, settings.first);
        return 2;
    }
    for (int n = settings.first; n <= settings.last; ++n)
        if (const auto stage = worlds->GetStage(n - 1)) settings.stageIds.push_back(stage->ID);

    engine::RenderSystem::Get().InitNull(/*gathersPasses=*/false);
    engine::AudioSystem::Get().Start(false);
    engine::ScriptedInputBackend pilotInput;
    InputSetup input;
    std::string error;
    if (!input.Init(options, &pilotInput, error)) {
        std::fprintf(stderr, "obby: %s\n", error.c_str());
        return 1;
    }
    StartToolkit();
    Autopilot pilot(pilotInput, settings);
    engine::FrameLoop& loop = engine::FrameLoop::Get();
    const double dt = 1.0 / engine::FrameLoop::kSimulationHz;
    // Start-up, screens and world loads come on top of the stages' budgets.
    const long long frameCap =
        static_cast<long long>((settings.last - settings.first + 1) * (settings.stageBudget + 30.f) *
                                   engine::FrameLoop::kSimulationHz +
                               3600);
    long long frames = 0;
    const auto wallStart = std::chrono::steady_clock::now();
    const std::clock_t cpuStart = std::clock();
    for (; !pilot.Done() && frames < frameCap; ++frames) {
        pilot.Tick();
        loop.RunFrame(dt);
        input.AfterFrame();  // a recording gets its state digests
    }
    engine::AudioSystem::Get().Shutdown();
    engine::RenderSystem::Get().Shutdown();
    std::printf("%s", pilot.Table().c_str());
    const bool ok = pilot.Succeeded();
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    const double cpu = static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
    const double played = frames / static_cast<double>(engine::FrameLoop::kSimulationHz);
    std::printf(
        "autopilot: %s after %lld frames (%.1f s of play) in %.2f s wall, %.2f s CPU: %.0fx real time\n",
        ok ? "every stage finished" : "FAILED", frames, played, wall, cpu, wall > 0 ? played / wall : 0.0);
    std::fflush(stdout);
    return ok ? 0 : 1;
}

int RunAutopilotFromFreshData(AppOptions options) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (options.dataDir.empty()) {
        std::string pattern = (fs::temp_directory_path(ec) / "obby-autopilot-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            std::fprintf(stderr, "obby: --autopilot: cannot make a fresh data directory\n");
            return 1;
        }
        options.dataDir = pattern;
    } else if (!IsFreshDataDirectory(options.dataDir)) {
        std::fprintf(stderr, "obby: --autopilot plays from a fresh data directory; %s is not empty\n",
                     options.dataDir.c_str());
        return 2;
    }
    if (options.scene.empty()) options.scene = "main";
    std::printf("autopilot: data directory %s\n", options.dataDir.c_str());
    const BootResult boot = Boot(options);
    if (!boot.ok) {
        std::fprintf(stderr, "obby: %s\n", boot.error.c_str());
        Shutdown();
        return 1;
    }
    const int code = RunAutopilot(options);
    Shutdown();
    return code;
}

}  // namespace obby
