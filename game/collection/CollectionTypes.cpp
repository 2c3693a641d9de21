/*
 * Gives the component registry the name, base type and named fields of the collection records, the
 * HUD widgets and the points placed on the lands. It is done in a single pass: enums come first, a
 * base registered here precedes the types derived from it, and the content rules come last.
 * BaseData and RecylableObject serve as bases but are not registered in this pass. The text after
 * a member pointer describes the field, such as its unit or what an empty reference means.
 */
#include "game/collection/CollectionTypes.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/Sprite.h"
#include "game/collection/BoosterButtonC2.h"
#include "game/collection/BoosterManagerW.h"
#include "game/collection/BoosterW.h"
#include "game/collection/BuyButtonC2.h"
#include "game/collection/CoinBarC2.h"
#include "game/collection/CoinC2.h"
#include "game/collection/CollectionContentRules.h"
#include "game/collection/FloatBooster.h"
#include "game/collection/GetBoosterPointParkour.h"
#include "game/collection/GetPointC2.h"
#include "game/collection/GetSkinPointC2.h"
#include "game/collection/GetVehiclePointC2.h"
#include "game/collection/HatDataW.h"
#include "game/collection/IntBooster.h"
#include "game/collection/InventoryBar.h"
#include "game/collection/InventoryData.h"
#include "game/collection/LimitedInventory.h"
#include "game/collection/LimitedInventoryBar.h"
#include "game/collection/ListBoosterW.h"
#include "game/collection/ListShopDataW.h"
#include "game/collection/LockedFeatureData.h"
#include "game/collection/RewardButtonC2.h"
#include "game/collection/SelectWorldMapC2.h"
#include "game/collection/SkinDataW.h"
#include "game/collection/SlomoButtonC2.h"
#include "game/collection/TemporaryInventory.h"
#include "game/collection/VehicleButton.h"
#include "game/collection/VehicleDataW.h"
#include "game/collection/VehicleGroupC2.h"
#include "game/collection/WatchAdsTriggerC2.h"
#include "game/screens/CountDownGroupC2.h"

// Run this once: it ends by adding the content rules, which are meant to be added a single time.
// The quoted type and field names are separate from the C++ identifiers, so renaming a member
// leaves its registered name as it was until the string is changed too.
void RegisterCollectionTypes() {
    auto& registry = engine::ComponentRegistry::Get();

    registry.RegisterEnum<BuyType>("BuyType", {{"Coin", BuyType::Coin}, {"Ads", BuyType::Ads}});
    registry.RegisterEnum<HatSlot>("HatSlot", {{"Hat", HatSlot::Hat}, {"Glass", HatSlot::Glass}});
    // Type and slot are separate choices although they share three names. Scooter and Pattin exist
    // only as a type and Normal only as a slot, so a vehicle's slot cannot be derived from its
    // type by name.
    registry.RegisterEnum<VehicleType>("VehicleType", {{"Foot", VehicleType::Foot},
                                                       {"HoverBike", VehicleType::HoverBike},
                                                       {"Scooter", VehicleType::Scooter},
                                                       {"Pattin", VehicleType::Pattin},
                                                       {"Jetpack", VehicleType::Jetpack}});
    registry.RegisterEnum<VehicleSlot>("VehicleSlot", {{"Normal", VehicleSlot::Normal},
                                                       {"Foot", VehicleSlot::Foot},
                                                       {"Jetpack", VehicleSlot::Jetpack},
                                                       {"HoverBike", VehicleSlot::HoverBike}});

    // The two defaults count only until a state is stored, so changing one does not reach a player
    // whose state is already saved. FeaturesToOwn must not form a loop: if A lists B and B lists
    // A, the content rules reject the pair.
    registry.Register<LockedFeatureData, BaseData>("LockedFeatureData")
        .Field("DefaultUnlocked", &LockedFeatureData::DefaultUnlocked, "unlocked while nothing is stored")
        .Field("DefaultOwned", &LockedFeatureData::DefaultOwned, "owned while nothing is stored")
        .Field("FeaturesToUnlock", &LockedFeatureData::FeaturesToUnlock, "unlocked when this is owned")
        .Field("FeaturesToOwn", &LockedFeatureData::FeaturesToOwn, "owned when this is owned");
    // Manager and the shop list form a two-way link. Moving a record to another list means
    // changing both sides, or the content check finds a list holding a record that names a
    // different one.
    registry.Register<ShopDataC2, LockedFeatureData>("ShopDataC2")
        .Field("NameSprite", &ShopDataC2::NameSprite, "the name as a picture")
        .Field("BGSprite", &ShopDataC2::BGSprite, "cell background")
        .Field("Manager", &ShopDataC2::Manager, "the list the record belongs to")
        .Field("Price", &ShopDataC2::Price, "price in coins");
    // GetSkinPointC2 refers to its record as a ShopDataC2 and casts to this type to find
    // ModelPrefab. Another kind of shop record would still be offered there, but without a display
    // model.
    registry.Register<SkinDataW, ShopDataC2>("SkinDataW")
        .Field("ModelPrefab", &SkinDataW::ModelPrefab, "character model template (CharacterModelW root)")
        .Field("TotalUnlockProgress", &SkinDataW::TotalUnlockProgress, "progress steps that unlock the skin");
    // ModelPrefab is registered for hats and skins separately because their templates differ: a
    // hat's root carries RecylableObject, a skin's root CharacterModelW.
    registry.Register<HatDataW, ShopDataC2>("HatDataW")
        .Field("Slot", &HatDataW::Slot, "where the hat is worn")
        .Field("ModelPrefab", &HatDataW::ModelPrefab, "poolable hat template");
    RegisterListType<ListShopDataW>(registry, "ListShopDataW");

    // TimeUse runs in game time, whereas LimitedInventory::TimeRefill runs in wall-clock time.
    // Price has no effect at a GetBoosterPointParkour stand, whose own Price is fixed at 0.
    registry.Register<BoosterW, BaseData>("BoosterW")
        .Field("TimeUse", &BoosterW::TimeUse, "seconds of game time the booster lasts")
        .Field("Price", &BoosterW::Price, "price on its offer and button")
        .Field("ModelPrefab", &BoosterW::ModelPrefab, "model at a booster pickup point");
    registry.Register<DoubleJumpBoosterW, BoosterW>("DoubleJumpBoosterW");
    registry.Register<HighJumpBoosterW, BoosterW>("HighJumpBoosterW");
    registry.Register<ShieldBooster, BoosterW>("ShieldBooster");
    RegisterListType<ListBoosterW>(registry, "ListBoosterW");
    // fallVelocityHelp is a signed speed, so a lower number asks for a faster fall: at -12,
    // falling at -15 is offered help and falling at -8 is not.
    registry.Register<BoosterManagerW>("BoosterManagerW")
        .Field("flyVehicles", &BoosterManagerW::flyVehicles, "flying vehicles the fall help offers")
        .Field("fallVelocityHelp", &BoosterManagerW::fallVelocityHelp,
               "vertical speed below which a fall is offered help, units/s (negative)");

    // The base is BaseData, not LockedFeatureData, so a vehicle has none of the unlocked and owned
    // fields: its Price is for a ride of TimeUse seconds, not for keeping it.
    registry.Register<VehicleDataW, BaseData>("VehicleDataW")
        .Field("avatarScale", &VehicleDataW::avatarScale, "scale of the avatar sprite while mounted")
        .Field("Type", &VehicleDataW::Type, "riding animation")
        .Field("Slot", &VehicleDataW::Slot, "attachment points that receive the model")
        .Field("Model", &VehicleDataW::Model, "poolable model template")
        .Field("AlwayTurnOn", &VehicleDataW::AlwayTurnOn, "models stay shown while the model hides vehicles")
        .Field("IsFly", &VehicleDataW::IsFly, "mounting switches the character to flight")
        .Field("Price", &VehicleDataW::Price, "price on its offer")
        .Field("TimeUse", &VehicleDataW::TimeUse, "seconds the vehicle stays mounted");

    // A boost of 1.5 with 0.25 per level gives 2.25 at level 3.
    registry.RegisterStruct<FloatBooster>("FloatBooster")
        .Field("boostValue", &FloatBooster::boostValue, "value at level 0")
        .Field("levelIncreaseValue", &FloatBooster::levelIncreaseValue, "added per level");
    // The same formula in whole numbers. A negative step can take the boost below zero: 3 with -2
    // per level gives -1 at level 2, where GetDescriptionPrefix adds nothing because the number
    // brings its own minus.
    registry.RegisterStruct<IntBooster>("IntBooster")
        .Field("boostValue", &IntBooster::boostValue, "value at level 0")
        .Field("levelIncreaseValue", &IntBooster::levelIncreaseValue, "added per level");

    // -- The play HUD's coin bar and buttons ------------------------------------------------
    registry.Register<CoinBarC2>("CoinBarC2")
        .Field("coinText", &CoinBarC2::coinText, "the balance")
        .Field("getPoint", &CoinBarC2::getPoint, "flies gained coins into the bar")
        .Field("getCoinPosition", &CoinBarC2::getCoinPosition, "where flying coins start");
    registry.Register<SlomoButtonC2>("SlomoButtonC2")
        .Field("graphicImage", &SlomoButtonC2::graphicImage)
        .Field("activeSprite", &SlomoButtonC2::activeSprite, "shown while slow")
        .Field("disableSprite", &SlomoButtonC2::disableSprite, "shown at normal speed");

    registry.Register<BuyButtonC2>("BuyButtonC2")
        .Field("priceText", &BuyButtonC2::priceText, "white when affordable, red otherwise")
        .Field("price", &BuyButtonC2::price, "coins");
    // Price 0 needs a group of its own because it would otherwise count as affordable. With a
    // balance of 30, a price of 0 shows freeGroup, 20 shows buyGroup and 50 shows adsGroup.
    registry.Register<RewardButtonC2>("RewardButtonC2")
        .Field("price", &RewardButtonC2::price, "coins; 0 is free")
        .Field("adsGroup", &RewardButtonC2::adsGroup, "shown when the price is not affordable")
        .Field("buyGroup", &RewardButtonC2::buyGroup, "shown when the price is affordable")
        .Field("freeGroup", &RewardButtonC2::freeGroup, "shown at price 0")
        .Field("priceText", &RewardButtonC2::priceText)
        .Field("ID", &RewardButtonC2::ID, "rewarded-ad placement");
    // The button has no price field; payment goes through rewardButton. The groups and the
    // backgrounds form two pairs, one side for a running booster and the other for an idle one.
    registry.Register<BoosterButtonC2>("BoosterButtonC2")
        .Field("booster", &BoosterButtonC2::booster, "booster record")
        .Field("rewardButton", &BoosterButtonC2::rewardButton, "pays for the use")
        .Field("bgImage", &BoosterButtonC2::bgImage)
        .Field("avatarImage", &BoosterButtonC2::avatarImage, "shows the booster's avatar")
        .Field("countDown", &BoosterButtonC2::countDown, "counts the running booster down")
        .Field("useGroup", &BoosterButtonC2::useGroup, "shown while the booster runs")
        .Field("unuseGroup", &BoosterButtonC2::unuseGroup, "shown while idle")
        .Field("useBG", &BoosterButtonC2::useBG, "background while running")
        .Field("normalBG", &BoosterButtonC2::normalBG, "background while idle");
    registry.Register<VehicleButton>("VehicleButton")
        .Field("wingData", &VehicleButton::wingData, "vehicle mounted for a watched ad")
        .Field("button", &VehicleButton::button, "empty: the button on this object");

    // -- Pickup and offer points on the lands ------------------------------------------------
    registry.Register<GetPointC2>("GetPointC2")
        .Field("main", &GetPointC2::main, "the stand, hidden when the offer is taken or no longer applies")
        .Field("modelParent", &GetPointC2::modelParent, "where the display model is made (empty: here)");
    // GetPointC2 is abstract, so a point on a land is of a type derived from it. The three derived
    // types here name it as their base and do not list main and modelParent again.
    registry.Register<GetBoosterPointParkour, GetPointC2>("GetBoosterPointParkour")
        .Field("booster", &GetBoosterPointParkour::booster, "booster record");
    registry.Register<GetSkinPointC2, GetPointC2>("GetSkinPointC2")
        .Field("shopData", &GetSkinPointC2::shopData, "skin record");
    registry.Register<GetVehiclePointC2, GetPointC2>("GetVehiclePointC2")
        .Field("currentVehicle", &GetVehiclePointC2::currentVehicle, "vehicle record");
    // startPos and clickPos are local positions, so the pad can be moved without changing them. ID
    // is a suffix: "coins" becomes the placement "get_coins", whereas RewardButtonC2::ID is
    // described as the placement itself.
    registry.Register<WatchAdsTriggerC2>("WatchAdsTriggerC2")
        .Field("button", &WatchAdsTriggerC2::button, "the pad's button")
        .Field("startPos", &WatchAdsTriggerC2::startPos, "button's local rest position")
        .Field("clickPos", &WatchAdsTriggerC2::clickPos, "button's local pressed position")
        .Field("timeDo", &WatchAdsTriggerC2::timeDo, "seconds per button move")
        .Field("ID", &WatchAdsTriggerC2::ID, "ad placement suffix (\"get_\" + ID)")
        .Field("rewardCoins", &WatchAdsTriggerC2::rewardCoins, "coins for a watched ad (0: none)");
    registry.Register<CoinC2, OrvikExtension::RecylableObject>("CoinC2")
        .Field("rewardValue", &CoinC2::rewardValue, "coins credited")
        .Field("collectSound", &CoinC2::collectSound);
    registry.Register<VehicleGroupC2>("VehicleGroupC2")
        .Field("avatarImage", &VehicleGroupC2::avatarImage, "shows the offered vehicle")
        .Field("getButton", &VehicleGroupC2::getButton, "mounts the offered vehicle")
        .Field("vehicles", &VehicleGroupC2::vehicles, "offered at random")
        .Field("board", &VehicleGroupC2::board, "the offer panel (empty: this object)");
    registry.Register<SelectWorldMapC2>("SelectWorldMapC2")
        .Field("startPoint", &SelectWorldMapC2::startPoint, "where the character starts");

    // Counted items: records, the bundles that name amounts of them, and their two bars.
    registry.Register<InventoryData, BaseData>("InventoryData")
        .Field("defaultQuantity", &InventoryData::defaultQuantity, "count while nothing is stored");
    // MaxQuantity limits refilling, not AddQuantity, so a reward can lift the count above it. With
    // a maximum of 5 and a TimeRefill of 600, an empty inventory is full again after 3000 seconds.
    // defaultQuantity is a separate field, so a new inventory starts full only if it is at least
    // MaxQuantity.
    registry.Register<LimitedInventory, InventoryData>("LimitedInventory")
        .Field("MaxQuantity", &LimitedInventory::MaxQuantity, "the full count")
        .Field("TimeRefill", &LimitedInventory::TimeRefill,
               "seconds of wall-clock time per refilled unit (> 0)");
    registry.RegisterStruct<TemporaryInventory>("TemporaryInventory")
        .Field("Data", &TemporaryInventory::Data, "the inventory")
        .Field("Quantity", &TemporaryInventory::Quantity, "units of it");
    registry.RegisterStruct<ListTemporaryInventory>("ListTemporaryInventory")
        .Field("Temporaries", &ListTemporaryInventory::Temporaries, "amounts, in order");
    registry.Register<InventoryBar>("InventoryBar")
        .Field("data", &InventoryBar::data, "the inventory shown")
        .Field("quantityText", &InventoryBar::quantityText, "text showing the count")
        .Field("getPointBar", &InventoryBar::getPointBar, "flying pickups that land on the bar")
        .Field("getSound", &InventoryBar::getSound, "played when the pickups have landed");
    // LimitedInventory::IsFull also holds above the maximum, so 7/5 is as full as 5/5.
    registry.Register<LimitedInventoryBar>("LimitedInventoryBar")
        .Field("inventoryData", &LimitedInventoryBar::inventoryData, "the limited inventory shown")
        .Field("getButton", &LimitedInventoryBar::getButton, "pressable only while not full")
        .Field("quantityText", &LimitedInventoryBar::quantityText, "text showing count/max")
        .Field("plusIcon", &LimitedInventoryBar::plusIcon, "shown while not full")
        .Field("HeartTimer", &LimitedInventoryBar::HeartTimer, "countdown to the next unit");

    AddCollectionContentRules();
}
