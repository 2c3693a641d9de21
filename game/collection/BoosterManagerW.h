#pragma once
// Applies boosters for a limited time and offers items (a vehicle, a booster, a skin) for a
// rewarded ad through the gift popup, which pauses play while it is open.
//
// Boosters: UseBooster runs the booster's effect on the gameplay manager's character for its
// TimeUse seconds of game time (which stands still while play is paused), raising
// OnUpdateBoosterState(booster, true) at each start. Using a booster of a kind that is already
// running starts a second timer; the effect stays on, and OnUpdateBoosterState(booster, false)
// is raised, only when the last running timer of that kind ends (so a revive shield is never
// cut short by an older one).
//
// Fall help (CheckFallHelp, every frame): when the living character falls faster than
// fallVelocityHelp (own + environment vertical speed) and is not flying, and the fall-help
// limiter lets it, offer a random flying vehicle of flyVehicles. Each offer lengthens the next
// delay: TimeDelayShowFlyVehicle + TimeDelayShowFlyVehicleIncrease × offers since the last taken
// one (remote values); taking one brings it back to TimeDelayShowFlyVehicle. No offer opens while
// one is open (isShowingAds).
//
// The interstitial spacing and removed-ads flag are the ad manager's business: the offers here
// read neither.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/ui/Sprite.h"
#include "toolkit/Common/Singleton.h"
#include "toolkit/Timing/DelayCaller.h"

class BoosterW;
class ShopDataC2;
class VehicleDataW;

class BoosterManagerW : public OrvikExtension::Singleton<BoosterManagerW> {
public:
    /// Raised with the booster and true when it starts, false when the last timer of its kind
    /// ends.
    inline static engine::Event<BoosterW*, bool> OnUpdateBoosterState;

    /// Vehicles the fall help may offer (flying ones).
    std::vector<std::shared_ptr<VehicleDataW>> flyVehicles;
    /// Rate limiter of the fall-help offer (game time).
    OrvikExtension::DelayCaller fallHelpCaller;
    /// Vertical speed below which the character counts as falling fast, units per second.
    float fallVelocityHelp = -18.f;
    /// An offer popup is open.
    bool isShowingAds = false;
    /// Fall-help offers shown since the player last took one.
    int timeShowFly = 0;

    void Start() override;
    void Update() { CheckFallHelp(); }

    /// Runs the booster on the gameplay manager's character for its duration.
    void UseBooster(std::shared_ptr<BoosterW> booster);
    /// Timers of this booster's kind (its ID) still running.
    int RunningCount(const std::string& boosterId) const;

    /// Offers the vehicle; a watched ad mounts it on the character, then runs `sucess`.
    void ShowGetVehicle(std::shared_ptr<VehicleDataW> vehicle, std::function<void()> sucess);
    /// Offers the booster; a watched ad uses it.
    void ShowGetBooster(std::shared_ptr<BoosterW> booster);
    /// Offers the skin; a watched ad owns it (and puts it in use).
    void ShowGetSkin(std::shared_ptr<ShopDataC2> skin);
    /// Offers the vehicle; taking it resets the fall-help delay like a taken fall-help offer.
    void ShowVehicle(std::shared_ptr<VehicleDataW> vehicle);

    /// The per-frame fall-help test.
    void CheckFallHelp();
    /// delay = base + increase × timeShowFly; next offer no sooner than now + delay.
    void ResetShowFlyPopupTime();

private:
    void ShowAds(const std::string& id, const std::string& name, const std::string& desc, int price,
                 std::shared_ptr<engine::ui::Sprite> avatar, std::function<void()> sucess);
    engine::Routine IEUseBooster(std::shared_ptr<BoosterW> booster);

    /// Running timers per booster ID.
    std::map<std::string, int> running_;
};
