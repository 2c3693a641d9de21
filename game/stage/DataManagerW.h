#pragma once
// Loads the game's four data lists at start, one after another without blocking ("Datas/_List" +
// "/Skins", "/Hats", "/Boosters", "/Worlds"), then sets IsLoaded; owns the coin balance and the
// two camera settings in the settings store, each write raising its event. A list that is
// missing or of another type leaves its property empty (logged); IsLoaded still becomes true.
//
// Development keys (behind DevSwitch): G adds 10 coins, R sets the coins to 0.
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "toolkit/Common/Singleton.h"

class HatDataW;
class ListBoosterW;
class ListShopDataW;
class ListWorldDataW;
class ShopDataC2;
class SkinDataW;

class DataManagerW : public OrvikExtension::Singleton<DataManagerW> {
public:
    static constexpr const char* kListRoot = "Datas/_List";
    static constexpr float kDefaultCameraSetting = 0.5f;

    inline static engine::Event<int> OnChangeCoin;
    /// A quantity for the coin animation.
    inline static engine::Event<int> OnGetCoin;
    inline static engine::Event<float> OnChangeFOV;
    inline static engine::Event<float> OnChangeSensitive;
    /// The skin in use changed (nullptr when the record is not a skin).
    inline static engine::Event<SkinDataW*> OnChangeUsingSkin;
    /// The hat in use changed (nullptr when the record is not a hat).
    inline static engine::Event<HatDataW*> OnChangeUsingHat;

    const std::shared_ptr<ListShopDataW>& ShopSkins() const { return shopSkins_; }
    const std::shared_ptr<ListShopDataW>& Hats() const { return hats_; }
    const std::shared_ptr<ListBoosterW>& Booters() const { return booters_; }
    const std::shared_ptr<ListWorldDataW>& Worlds() const { return worlds_; }
    bool IsLoaded() const { return isLoaded_; }

    /// Stored coin balance ("coin", default 0); writing raises OnChangeCoin.
    int Coin() const;
    void SetCoin(int value);
    /// Checkpoints reached ("Stage_unlocked_count", default 0); never decreases.
    int StageUnlockedCount() const;
    void SetStageUnlockedCount(int value);
    /// Camera field-of-view setting 0..1 ("fov_seting", default 0.5); raises OnChangeFOV.
    float FOVSeting() const;
    void SetFOVSeting(float value);
    /// Camera drag sensitivity 0..1 ("sensitive_seting", default 0.5); raises OnChangeSensitive.
    float SensitiveSeting() const;
    void SetSensitiveSeting(float value);

    /// Takes `value` coins when there are enough (true); otherwise changes nothing (false).
    /// A negative value is refused (false).
    bool SpendCoin(int value);
    /// Adds `value` coins (raising OnChangeCoin), then raises OnGetCoin(quantity).
    void GetCoin(int value, int quantity);
    /// Turns a shop list's change of item in use into OnChangeUsingSkin / OnChangeUsingHat.
    void OnChangeUsing(const std::string& id, ShopDataC2* data);

    void Start() override;
    void Update();

private:
    engine::Routine IELoad();

    std::shared_ptr<ListShopDataW> shopSkins_;
    std::shared_ptr<ListShopDataW> hats_;
    std::shared_ptr<ListBoosterW> booters_;
    std::shared_ptr<ListWorldDataW> worlds_;
    bool isLoaded_ = false;
};
