/*
 * Keeps the player's stored numbers and the loaded data lists behind one singleton. Getters read
 * the settings store each time, and no copy is held here, so the store is the single source for
 * coins, progress and camera settings. Start subscribes to shop changes and launches the loading
 * coroutine, which fills the list pointers one by one. Until a pointer is filled its accessor
 * returns an empty one, so users must test it or wait for IsLoaded.
 */
#include "game/stage/DataManagerW.h"

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/Prefs.h"
#include "game/collection/HatDataW.h"
#include "game/collection/ListBoosterW.h"
#include "game/collection/ListShopDataW.h"
#include "game/collection/SkinDataW.h"
#include "game/stage/DevSwitch.h"
#include "game/stage/ListWorldDataW.h"
#include "game/stage/PrefKeysC2.h"

using engine::Prefs;

namespace {
// Loads one list without blocking and keeps it when it is of the wanted type. A missing file or
// another type is logged and leaves the list empty.
template <class T>
engine::Routine IELoadList(std::string path, std::shared_ptr<T>* out) {
    // The path is taken by value, so it stays in the coroutine frame for the messages after the
    // wait. The out pointer must stay valid just as long; here it points at a member of the
    // manager.
    auto request = engine::Resources::LoadAsync<engine::Asset>(path);
    auto isDone = [request] { return request->isDone(); };
    co_await engine::WaitUntil(isDone);
    auto asset = request->asset();
    *out = std::dynamic_pointer_cast<T>(asset);
    // The cast gives an empty pointer both for a missing asset and for a wrong type, so the asset
    // itself decides which message applies.
    if (!asset)
        engine::Log::Error("DataManagerW: no data list at \"{}\"", path);
    else if (!*out)
        engine::Log::Error("DataManagerW: \"{}\" is not a list of the expected type", path);
}
}  // namespace

void DataManagerW::Start() {
    listeners() += ListShopDataW::OnChangeUsing.Subscribe(
        [this](const std::string& id, ShopDataC2* data) { OnChangeUsing(id, data); });
    engine::Log::Info("DataManagerW: loading the data lists");
    StartCoroutine(IELoad());
}

// Each co_await finishes before the next load starts, so during loading the skins may be present
// while the worlds are still empty. The flag turns true only after the fourth list.
engine::Routine DataManagerW::IELoad() {
    isLoaded_ = false;
    const std::string root = kListRoot;
    co_await IELoadList<ListShopDataW>(root + "/Skins", &shopSkins_);
    co_await IELoadList<ListShopDataW>(root + "/Hats", &hats_);
    co_await IELoadList<ListBoosterW>(root + "/Boosters", &booters_);
    co_await IELoadList<ListWorldDataW>(root + "/Worlds", &worlds_);
    isLoaded_ = true;
    engine::Log::Info("DataManagerW: data lists loaded");
}

void DataManagerW::Update() {
    if (!DevSwitch::IsOn()) return;
    if (engine::Input::GetKeyDown(engine::KeyCode::G)) GetCoin(10, 1);
    if (engine::Input::GetKeyDown(engine::KeyCode::R)) SetCoin(0);
}

int DataManagerW::Coin() const {
    return Prefs::GetInt(PrefKeysC2::COIN, 0);
}

void DataManagerW::SetCoin(int value) {
    // Stored before the event, so a listener that calls Coin() reads the new balance.
    Prefs::SetInt(PrefKeysC2::COIN, value);
    OnChangeCoin.Invoke(value);
}

int DataManagerW::StageUnlockedCount() const {
    return Prefs::GetInt(PrefKeysC2::Stage_UNLOCKED_COUNT, 0);
}
void DataManagerW::SetStageUnlockedCount(int value) {
    // Writes the value as given and raises no event; CheckPointC2::Check passes the previous count
    // plus one.
    Prefs::SetInt(PrefKeysC2::Stage_UNLOCKED_COUNT, value);
}

float DataManagerW::FOVSeting() const {
    return Prefs::GetFloat(PrefKeysC2::FOV_SETING, kDefaultCameraSetting);
}

void DataManagerW::SetFOVSeting(float value) {
    Prefs::SetFloat(PrefKeysC2::FOV_SETING, value);
    OnChangeFOV.Invoke(value);
}

float DataManagerW::SensitiveSeting() const {
    return Prefs::GetFloat(PrefKeysC2::SENSITIVE_SETING, kDefaultCameraSetting);
}

void DataManagerW::SetSensitiveSeting(float value) {
    Prefs::SetFloat(PrefKeysC2::SENSITIVE_SETING, value);
    OnChangeSensitive.Invoke(value);
}

bool DataManagerW::SpendCoin(int value) {
    // Without this test a negative amount would add coins: with a balance of 50, -20 passes the
    // comparison below and would store 70.
    if (value < 0) {
        engine::Log::Error("DataManagerW: SpendCoin({}) refused: the amount is negative", value);
        return false;
    }
    const int coin = Coin();
    // An exact balance is enough: 30 coins spent from 30 leave 0.
    if (coin < value) return false;
    SetCoin(coin - value);
    return true;
}

// The quantity goes only to the event and does not multiply the value: GetCoin(10, 1) adds 10
// coins.
void DataManagerW::GetCoin(int value, int quantity) {
    SetCoin(Coin() + value);
    OnGetCoin.Invoke(quantity);
}

void DataManagerW::OnChangeUsing(const std::string& id, ShopDataC2* data) {
    // The id names the list, not the item. A change that arrives before its list has loaded
    // matches nothing and is dropped.
    if (shopSkins_ && id == shopSkins_->ID) OnChangeUsingSkin.Invoke(dynamic_cast<SkinDataW*>(data));
    if (hats_ && id == hats_->ID) OnChangeUsingHat.Invoke(dynamic_cast<HatDataW*>(data));
}
