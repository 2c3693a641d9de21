/*
 * Describes the screen components to the component registry. Each Register call ties a type to a
 * name and, where a second type is given, to its base; the Field calls chained on its result tie
 * names to member pointers, some with a short description. No screen is created here. Values that
 * the screens fill in while running, such as the shop's selected tab, are left out of the
 * descriptions.
 */
#include "game/screens/ScreenTypes.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/character/CharacterModelW.h"
#include "game/collection/RewardButtonC2.h"
#include "game/collection/SkinDataW.h"
#include "game/screens/CheatingGroup.h"
#include "game/screens/ClearStageGUI.h"
#include "game/screens/ClickTutorial.h"
#include "game/screens/CountDownGroupC2.h"
#include "game/screens/CurrencyGUI.h"
#include "game/screens/GiftGUIParkour.h"
#include "game/screens/ListHatItemC2.h"
#include "game/screens/ListSkinItemC2.h"
#include "game/screens/LoadWorldGUI.h"
#include "game/screens/MovingTutorial.h"
#include "game/screens/NewLandGUIParkour.h"
#include "game/screens/PlayGUIParkour.h"
#include "game/screens/PlayerHeightDisplayC2.h"
#include "game/screens/RestartGameGUIParkour.h"
#include "game/screens/RipGUI.h"
#include "game/screens/ScreenPreview.h"
#include "game/screens/SelectRoleGUIW.h"
#include "game/screens/SelectSkinListC2.h"
#include "game/screens/SettingGUIC2.h"
#include "game/screens/SettingGroupC2.h"
#include "game/screens/ShopGUIC2.h"
#include "game/screens/ShopItemC2.h"
#include "game/screens/SkinGUIC2.h"
#include "game/screens/SkinItemC2.h"
#include "game/screens/Speech.h"
#include "game/screens/StageProgressUI.h"
#include "game/screens/TabC2.h"
#include "game/screens/TimeDisplayC2.h"
#include "game/screens/TutorialHoleController.h"
#include "game/screens/TutorialManagerC2.h"
#include "game/screens/WaitAdsGUIC2.h"
#include "toolkit/GUI/BasePauseGUI.h"

// The compiler checks the member pointers but not the strings beside them: a misspelled field name
// still builds, and renaming a member leaves its string unchanged. Both have to be kept in step by
// hand.
void RegisterScreenTypes() {
    using OrvikExtension::GUI::BaseGUI;
    using OrvikExtension::GUI::BasePauseGUI;
    using OrvikExtension::GUI::BasePopupGUI;
    // Taken by reference, so that the registrations land in the registry that Get hands out and
    // not in a local copy.
    auto& r = engine::ComponentRegistry::Get();

    // -- Play HUD and its widgets -----------------------------------------------------------
    r.Register<PlayGUIParkour, BaseGUI>("PlayGUIParkour")
        .Field("pauseButton", &PlayGUIParkour::pauseButton, "opens the settings")
        .Field("shopButton", &PlayGUIParkour::shopButton, "opens the skin screen")
        .Field("fullShopButton", &PlayGUIParkour::fullShopButton, "opens the full shop")
        .Field("toggleAlphaButton", &PlayGUIParkour::toggleAlphaButton, "hides or shows the HUD")
        .Field("flyGroup", &PlayGUIParkour::flyGroup, "controls shown while flying")
        .Field("normalGroup", &PlayGUIParkour::normalGroup, "controls shown on foot")
        .Field("cameraTutorial", &PlayGUIParkour::cameraTutorial, "hint hidden at the first camera turn");
    // No fields are described, but the name still matters: ScreenPreview opens this screen by the
    // same string in its default background.
    r.Register<CurrencyGUI, BaseGUI>("CurrencyGUI");
    // The description gives the text pattern: the values 3 and 20 would read "Stage 3/20".
    r.Register<StageProgressUI>("StageProgressUI")
        .Field("percentText", &StageProgressUI::percentText, "\"Stage {0}/{1}\"")
        .Field("progressFill", &StageProgressUI::progressFill, "filled image");
    // In this format 125 seconds read 02:05.
    r.Register<TimeDisplayC2>("TimeDisplayC2").Field("timeText", &TimeDisplayC2::timeText, "MM:SS");
    // A widget inside a screen, so no base screen type is named, unlike the registrations of whole
    // screens.
    r.Register<PlayerHeightDisplayC2>("PlayerHeightDisplayC2")
        .Field("heightText", &PlayerHeightDisplayC2::heightText, "\"{0}m\"");
    r.Register<CountDownGroupC2>("CountDownGroupC2")
        .Field("progressImage", &CountDownGroupC2::progressImage, "filled image drained to 0")
        .Field("timeText", &CountDownGroupC2::timeText, "whole seconds left");

    // -- Stage loop popups ------------------------------------------------------------------
    r.Register<ClearStageGUI, BasePauseGUI>("ClearStageGUI")
        .Field("nextButton", &ClearStageGUI::nextButton)
        .Field("getSkinButton", &ClearStageGUI::getSkinButton, "takes the skin for a rewarded ad")
        .Field("skinGroup", &ClearStageGUI::skinGroup, "shown while a skin is left to unlock")
        .Field("noSkinGroup", &ClearStageGUI::noSkinGroup, "shown when every skin is unlocked")
        .Field("skinImages", &ClearStageGUI::skinImages, "each shows the next skin's avatar")
        .Field("skinProgressImage", &ClearStageGUI::skinProgressImage, "filled image")
        .Field("skinProgressText", &ClearStageGUI::skinProgressText, "\"{0}%\"")
        .Field("coinText", &ClearStageGUI::coinText, "\"+{0}\"");
    // The screen order table is searched by exact class name and holds this one at 100 + 40 = 140,
    // so the spelling there and here has to agree.
    r.Register<RipGUI, BasePauseGUI>("RipGUI")
        .Field("replayButton", &RipGUI::replayButton)
        .Field("skipButton", &RipGUI::skipButton)
        .Field("reviveButton", &RipGUI::reviveButton);
    // SettingGUIC2::OnRestart closes the settings before it opens this popup, so the settings'
    // pause is released before this one is taken.
    r.Register<RestartGameGUIParkour, BasePauseGUI>("RestartGameGUIParkour")
        .Field("restartGameButton", &RestartGameGUIParkour::restartGameButton);
    r.Register<GiftGUIParkour, BasePauseGUI>("GiftGUIParkour")
        .Field("nameText", &GiftGUIParkour::nameText, "left as the template has it")
        .Field("descText", &GiftGUIParkour::descText)
        .Field("avatarImage", &GiftGUIParkour::avatarImage)
        .Field("getButton", &GiftGUIParkour::getButton, "takes the item for a rewarded ad")
        .Field("closeButton", &GiftGUIParkour::closeButton, "declines")
        .Field("buyButton", &GiftGUIParkour::buyButton, "object of the coin buy button");
    // The wait is given in real seconds because the popup pauses play, and a countdown on stopped
    // game time would not end.
    r.Register<WaitAdsGUIC2, BasePauseGUI>("WaitAdsGUIC2")
        .Field("timeText", &WaitAdsGUIC2::timeText)
        .Field("timeWait", &WaitAdsGUIC2::timeWait, "real seconds before the ad")
        .Field("progressImage", &WaitAdsGUIC2::progressImage, "filled image");
    // In this format a run of 754 seconds reads "Total time: 12:34", as 12 * 60 + 34 = 754.
    r.Register<NewLandGUIParkour, BasePauseGUI>("NewLandGUIParkour")
        .Field("avatarImage", &NewLandGUIParkour::avatarImage)
        .Field("nameText", &NewLandGUIParkour::nameText)
        .Field("timeText", &NewLandGUIParkour::timeText, "\"Total time: MM:SS\"");
    // Because updateSpeed is a share of the remaining gap, the steps shrink as the bar catches up.
    // At speed 5, a frame of 0.02 s closes 5 * 0.02 = 0.1 of the gap, so a gap of 0.5 loses 0.05.
    r.Register<LoadWorldGUI, BaseGUI>("LoadWorldGUI")
        .Field("loadingPercent", &LoadWorldGUI::loadingPercent, "\"LOADING: {0}%\"")
        .Field("progressImage", &LoadWorldGUI::progressImage, "filled image")
        .Field("updateSpeed", &LoadWorldGUI::updateSpeed,
               "share of the gap to the progress closed per second");

    // -- Settings and role selection --------------------------------------------------------
    r.Register<SettingGUIC2, BasePopupGUI>("SettingGUIC2")
        .Field("restartGameButton", &SettingGUIC2::restartGameButton, "opens the restart popup");
    // The base is BasePauseGUI, whereas SettingGUIC2 above is a BasePopupGUI that takes and
    // releases its pause itself. An empty skin record does not block the choice: the popup still
    // closes and the role counts as chosen, but no skin is put in use.
    r.Register<SelectRoleGUIW, BasePauseGUI>("SelectRoleGUIW")
        .Field("maleBTN", &SelectRoleGUIW::maleBTN)
        .Field("femaleBTN", &SelectRoleGUIW::femaleBTN)
        .Field("skinMale", &SelectRoleGUIW::skinMale, "skin record worn by the male role")
        .Field("skinFemale", &SelectRoleGUIW::skinFemale, "skin record worn by the female role");
    // SettingGroupC2::Start connects the two sliders independently, so leaving one reference empty
    // disables just that setting. The values are stored settings from 0 to 1, not degrees.
    r.Register<SettingGroupC2>("SettingGroupC2")
        .Field("fovSetting", &SettingGroupC2::fovSetting, "field-of-view slider, 0..1")
        .Field("sensitiveSetting", &SettingGroupC2::sensitiveSetting, "camera sensitivity slider, 0..1");
    // Counting starts at 0, so entering 4 means the fifth stage.
    r.Register<CheatingGroup>("CheatingGroup")
        .Field("nextButton", &CheatingGroup::nextButton)
        .Field("prevButton", &CheatingGroup::prevButton)
        .Field("goButton", &CheatingGroup::goButton)
        .Field("levelInput", &CheatingGroup::levelInput, "stage number, from 0");

    // -- Tutorials --------------------------------------------------------------------------
    r.Register<TutorialManagerC2>("TutorialManagerC2")
        .Field("closeButton", &TutorialManagerC2::closeButton)
        .Field("showKey", &TutorialManagerC2::showKey, "stored flag: true once closed");
    // As time is the length of a whole pass, a larger value makes the hand slower, and adding
    // distance to the path at the same time makes it faster. The order of paths is the route
    // itself.
    r.Register<MovingTutorial>("MovingTutorial")
        .Field("time", &MovingTutorial::time, "seconds per pass")
        .Field("hand", &MovingTutorial::hand, "the hand graphic's transform")
        .Field("paths", &MovingTutorial::paths, "points of the path, in order (#ids)");
    // Shown through OrvikEManager::ShowClickTutorial, which receives the canvas and the button to
    // point at, so neither is a field here. The animation behind handAnim has to answer to the
    // exact name "Play".
    r.Register<ClickTutorial, OrvikExtension::RecylableObject>("ClickTutorial")
        .Field("root", &ClickTutorial::root, "the darkening overlay")
        .Field("mask", &ClickTutorial::mask, "the hole over the button")
        .Field("handAnim", &ClickTutorial::handAnim, "pointing hand, fired with \"Play\"")
        .Field("hand", &ClickTutorial::hand, "the hand's rectangle, below the hole; moved above a low hole");
    // The reference can be left out when the component sits on the hole itself.
    r.Register<TutorialHoleController>("TutorialHoleController")
        .Field("m_RectTransform", &TutorialHoleController::m_RectTransform,
               "the hole; empty = own rectangle");
    // Typing time grows with the length of the line: at 0.05 seconds per character, 40 characters
    // take 2 seconds, and maxTimeWait comes on top once the line is finished. An entry "A_B" is
    // one line of speech shown on two rows.
    r.Register<Speech>("Speech")
        .Field("mainButton", &Speech::mainButton, "covers the box")
        .Field("speechText", &Speech::speechText)
        .Field("timeDoText", &Speech::timeDoText, "real seconds per typed character")
        .Field("maxTimeWait", &Speech::maxTimeWait, "real seconds a finished line stays")
        .Field("conversationContents", &Speech::conversationContents, "the lines; \"_\" breaks a line");

    // -- Skin screen and full shop ------------------------------------------------------------
    r.Register<SkinGUIC2, BasePauseGUI>("SkinGUIC2").Field("list", &SkinGUIC2::list, "one cell per skin");
    // The locked and unlocked groups exclude each other, while being worn is a separate state:
    // SelectRoleGUIW puts a skin in use without making it owned.
    r.Register<SkinItemC2>("SkinItemC2")
        .Field("avatarImage", &SkinItemC2::avatarImage)
        .Field("nameText", &SkinItemC2::nameText)
        .Field("lockedGroup", &SkinItemC2::lockedGroup, "shown while the skin is locked")
        .Field("unlockedGroup", &SkinItemC2::unlockedGroup, "shown once it is unlocked")
        .Field("usingGroup", &SkinItemC2::usingGroup, "shown while it is worn")
        .Field("useButton", &SkinItemC2::useButton, "wears an owned skin")
        .Field("rewardButton", &SkinItemC2::rewardButton, "owns it: free, coins or an ad");
    // SelectSkinListC2 declares no members of its own; what it has comes from the ListItemView
    // template, so the toolkit's helper completes this registration.
    OrvikExtension::GUI::DescribeListItemView(r.Register<SelectSkinListC2>("SelectSkinListC2"));
    // The order of tabs matters, since Open selects the front one. The rig's child has to be named
    // exactly "Pivot", or the model is attached to the rig's root instead. The members skinParent,
    // currentSkin and selectingTab are not described because the shop sets them while running.
    r.Register<ShopGUIC2, BasePauseGUI>("ShopGUIC2")
        .Field("listSkin", &ShopGUIC2::listSkin)
        .Field("listHat", &ShopGUIC2::listHat)
        .Field("tabs", &ShopGUIC2::tabs, "the first opens with the shop")
        .Field("previewRig", &ShopGUIC2::previewRig,
               "template: Camera with a target size, Light, child Pivot")
        .Field("previewImage", &ShopGUIC2::previewImage, "RawImage showing the preview")
        .Field("previewPosition", &ShopGUIC2::previewPosition, "world position of the preview stage");
    // The sprites are told apart by position alone, so two entries are needed in this order;
    // swapped, an idle tab would look selected.
    r.Register<TabC2>("TabC2")
        .Field("bgImage", &TabC2::bgImage)
        .Field("titleText", &TabC2::titleText)
        .Field("bgSprites", &TabC2::bgSprites, "[0] normal, [1] selected")
        .Field("title", &TabC2::title)
        .Field("listItem", &TabC2::listItem, "the list the tab shows");
    // Describes what the skin and hat lists have in common, ahead of the two registrations below
    // that name it as their base.
    r.Register<ListShopItemC2>("ListShopItemC2")
        .Field("itemPrefab", &ListShopItemC2::itemPrefab, "pooled cell template")
        .Field("itemParent", &ListShopItemC2::itemParent, "parent of the cells (empty: this object)");
    // Nothing is added to the base here: ShopGUIC2 writes selectingID and subscribes to
    // OnChangeSkin in code.
    r.Register<ListSkinItemC2, ListShopItemC2>("ListSkinItemC2");
    // A type of its own because its selection event, OnChangeHat, hands over a HatDataW where the
    // skin list hands over a SkinDataW.
    r.Register<ListHatItemC2, ListShopItemC2>("ListHatItemC2");
    // Cells of this type are pooled, hence the RecylableObject base, where SkinItemC2 above is
    // registered without one. Which of watchButton and buyButton shows depends on how the item is
    // sold.
    r.Register<ShopItemC2, OrvikExtension::RecylableObject>("ShopItemC2")
        .Field("avatarImage", &ShopItemC2::avatarImage)
        .Field("watchButton", &ShopItemC2::watchButton, "shown for items sold for an ad")
        .Field("buyButton", &ShopItemC2::buyButton, "shown for items sold for coins")
        .Field("equipButton", &ShopItemC2::equipButton, "wears an owned item")
        .Field("priceText", &ShopItemC2::priceText, "white when affordable, red otherwise")
        .Field("selectedGroup", &ShopItemC2::selectedGroup)
        .Field("usingGroup", &ShopItemC2::usingGroup);

    // -- Authoring --------------------------------------------------------------------------
    r.Register<ScreenPreview>("ScreenPreview")
        .Field("background", &ScreenPreview::background, "screens opened first, by class name")
        .Field("screen", &ScreenPreview::screen, "opened last; OBBY_PREVIEW_SCREEN overrides it");
}
