/*
 * Runs boosters as one coroutine per use and sends every offer through ShowAds. The count in
 * running_ lets overlapping uses of one ID share a single effect. The offer methods differ in the
 * reward callback they hand over; ShowAds opens the popup and holds isShowingAds until it closes,
 * which also keeps the fall help quiet during offers made from elsewhere. timeShowFly grows with
 * each fall-help offer, returns to 0 when a vehicle is taken, and sets the limiter's next delay.
 */
#include "game/collection/BoosterManagerW.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/character/CharacterGraphicW.h"
#include "game/character/PlayerW.h"
#include "game/collection/BoosterW.h"
#include "game/collection/ShopDataC2.h"
#include "game/collection/VehicleDataW.h"
#include "game/screens/GiftGUIParkour.h"
#include "game/stage/GameplayManagerW.h"
#include "services/analytics/FirebaseLogger.h"
#include "services/remoteconfig/AppRemoteDatas.h"
#include "toolkit/GUI/GUIController.h"

using API::RemoteConfig::AppRemoteDatas;

namespace {

// The remote values' own defaults, for scenes without a remote-data holder.
constexpr float kDefaultFlyDelay = 30.f;
constexpr float kDefaultFlyDelayIncrease = 30.f;

// Read afresh on each call, so a remote value that changes after Start counts from the next delay
// reset.
float FlyDelay() {
    const AppRemoteDatas* remote = AppRemoteDatas::Ins();
    return remote ? remote->TimeDelayShowFlyVehicle : kDefaultFlyDelay;
}
float FlyDelayIncrease() {
    const AppRemoteDatas* remote = AppRemoteDatas::Ins();
    return remote ? remote->TimeDelayShowFlyVehicleIncrease : kDefaultFlyDelayIncrease;
}
PlayerW* ThePlayer() {
    GameplayManagerW* gameplay = GameplayManagerW::Ins();
    return gameplay ? gameplay->Player() : nullptr;
}

}  // namespace

void BoosterManagerW::Start() {
    // The limiter's next time stays 0, so the first fast fall may be offered help at once.
    fallHelpCaller.SetDelayTime(FlyDelay());
}

// -- Boosters ----------------------------------------------------------------------------------

void BoosterManagerW::UseBooster(std::shared_ptr<BoosterW> booster) {
    if (!booster) {
        engine::Log::Error("BoosterManagerW: UseBooster without a booster");
        return;
    }
    if (auto* logger = API::LogEvent::FirebaseLogger::Ins())
        logger->LogEvent("use_booster", {"id", booster->ID});
    // The move leaves booster null, so the log call that reads its ID has to come first.
    StartCoroutine(IEUseBooster(std::move(booster)));
}

int BoosterManagerW::RunningCount(const std::string& boosterId) const {
    auto it = running_.find(boosterId);
    return it == running_.end() ? 0 : it->second;
}

engine::Routine BoosterManagerW::IEUseBooster(std::shared_ptr<BoosterW> booster) {
    // Boosts are plain on/off switches: the first timer of a kind switches the effect on and the
    // last one to end switches it off.
    if (running_[booster->ID]++ == 0) booster->Boost(ThePlayer());
    OnUpdateBoosterState.Invoke(booster.get(), true);
    co_await engine::WaitForSeconds(static_cast<float>(booster->TimeUse));
    // With TimeUse 10 and uses at 0 s and 4 s, the count reaches 2. The timer ending at 10 s
    // leaves 1 and stops here; the one ending at 14 s leaves 0 and goes on to switch the effect
    // off.
    if (--running_[booster->ID] > 0) co_return;
    // Erased before the event, so a listener that asks RunningCount already gets 0.
    running_.erase(booster->ID);
    OnUpdateBoosterState.Invoke(booster.get(), false);
    // The character may have gone meanwhile (a scene change); take it again.
    booster->RemoveBoost(ThePlayer());
}

// -- Offers ------------------------------------------------------------------------------------

void BoosterManagerW::ShowGetVehicle(std::shared_ptr<VehicleDataW> vehicle, std::function<void()> sucess) {
    if (!vehicle) {
        engine::Log::Error("BoosterManagerW: vehicle offer without a vehicle");
        return;
    }
    const VehicleDataW& v = *vehicle;
    // The callback shares ownership of the vehicle, which must last until the ad is watched, and
    // looks the player up only then, since the character may have changed while the popup was
    // open.
    ShowAds(v.ID, v.Name, v.Description, v.Price, v.Avatar, [vehicle, sucess = std::move(sucess)] {
        PlayerW* player = ThePlayer();
        if (CharacterGraphicW* graphic = player ? player->Graphic() : nullptr)
            graphic->SetVehicle(vehicle.get());
        else
            engine::Log::Error("BoosterManagerW: no character to mount '{}' on", vehicle->ID);
        if (sucess) sucess();
    });
}

void BoosterManagerW::ShowGetBooster(std::shared_ptr<BoosterW> booster) {
    if (!booster) {
        engine::Log::Error("BoosterManagerW: booster offer without a booster");
        return;
    }
    // The popup may outlive this manager, so its callback holds a weak reference and does nothing
    // once the manager is gone.
    engine::WeakRef<BoosterManagerW> self(this);
    ShowAds(booster->ID, booster->Name, booster->Description, booster->Price, booster->Avatar,
            [self, booster] {
                if (BoosterManagerW* me = self.Get()) me->UseBooster(booster);
            });
}

void BoosterManagerW::ShowGetSkin(std::shared_ptr<ShopDataC2> skin) {
    if (!skin) {
        engine::Log::Error("BoosterManagerW: skin offer without a skin");
        return;
    }
    ShowAds(skin->ID, skin->Name, skin->Description, skin->Price, skin->Avatar, [skin] { skin->Own(); });
}

void BoosterManagerW::ShowVehicle(std::shared_ptr<VehicleDataW> vehicle) {
    engine::WeakRef<BoosterManagerW> self(this);
    ShowGetVehicle(std::move(vehicle), [self] {
        if (BoosterManagerW* me = self.Get()) {
            me->timeShowFly = 0;
            me->ResetShowFlyPopupTime();
        }
    });
}

void BoosterManagerW::ShowAds(const std::string& id, const std::string& name, const std::string& desc,
                              int price, std::shared_ptr<engine::ui::Sprite> avatar,
                              std::function<void()> sucess) {
    GiftGUIParkour* gift = OrvikExtension::GUI::GUIController::Ins()->Open<GiftGUIParkour>();
    if (!gift) return;  // no gift popup template: logged by the screen controller
    // Set only once the popup has opened; set earlier, a failed open would leave it true and block
    // the fall help for good.
    isShowingAds = true;
    gift->SetUp(id, name, desc, price, std::move(avatar), false, std::move(sucess));
    engine::WeakRef<BoosterManagerW> self(this);
    gift->OnClose([self] {
        if (BoosterManagerW* me = self.Get()) me->isShowingAds = false;
    });
}

// -- Fall help ---------------------------------------------------------------------------------

void BoosterManagerW::CheckFallHelp() {
    if (isShowingAds) return;
    PlayerW* player = ThePlayer();
    if (!player || !player->IsAlive()) return;
    // A character already riding a flying vehicle is not falling for help.
    if (player->IsFlying()) return;
    if (!(player->Velocity().y < fallVelocityHelp)) return;
    // Asked last, so only a fall that meets every other condition reaches the limiter.
    if (!fallHelpCaller.Call()) return;

    ++timeShowFly;
    ResetShowFlyPopupTime();
    if (flyVehicles.empty()) return;
    std::shared_ptr<VehicleDataW> vehicle =
        flyVehicles[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(flyVehicles.size())))];
    engine::WeakRef<BoosterManagerW> self(this);
    ShowGetVehicle(std::move(vehicle), [self] {
        if (BoosterManagerW* me = self.Get()) {
            // The count goes to 0 before the reset, because the new delay is computed from it.
            me->timeShowFly = 0;
            me->ResetShowFlyPopupTime();
        }
    });
}

void BoosterManagerW::ResetShowFlyPopupTime() {
    // With a base and an increase of 30 s each, counts of 0, 1 and 2 give 30, 60 and 90 s. The
    // delay is stored first so that the next time is set from it.
    fallHelpCaller.SetDelayTime(FlyDelay() + FlyDelayIncrease() * static_cast<float>(timeShowFly));
    fallHelpCaller.ResetNextTime();
}
