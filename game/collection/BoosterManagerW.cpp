#include "game/collection/BoosterManagerW.h"

#include "engine/core/Log.h"
#include "game/collection/BoosterW.h"
#include "game/stage/GameplayManagerW.h"
#include "services/analytics/FirebaseLogger.h"

void BoosterManagerW::UseBooster(std::shared_ptr<BoosterW> booster) {
    if (!booster) {
        engine::Log::Error("BoosterManagerW: UseBooster without a booster");
        return;
    }
    if (auto* logger = API::LogEvent::FirebaseLogger::Ins())
        logger->LogEvent("use_booster", {"id", booster->ID});
    StartCoroutine(IEUseBooster(std::move(booster)));
}

engine::Routine BoosterManagerW::IEUseBooster(std::shared_ptr<BoosterW> booster) {
    GameplayManagerW* gameplay = GameplayManagerW::Ins();
    PlayerW* player = gameplay ? gameplay->Player() : nullptr;
    booster->Boost(player);
    OnUpdateBoosterState.Invoke(booster.get(), true);
    co_await engine::WaitForSeconds(booster->TimeUse);
    OnUpdateBoosterState.Invoke(booster.get(), false);
    // The character may have gone meanwhile (a scene change); take it again.
    gameplay = GameplayManagerW::Ins();
    booster->RemoveBoost(gameplay ? gameplay->Player() : nullptr);
}
