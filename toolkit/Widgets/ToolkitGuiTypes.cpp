/*
 * Binds widget classes to the names that data uses for them in the component registry. Each entry
 * lists the fields that can be set from outside, some with a short description of unit or default.
 * State that a widget builds up while running is mostly left out. The strings are separate from
 * the C++ names, so renaming a member does not rename its key.
 */
#include "toolkit/Widgets/ToolkitGuiTypes.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/render/Camera.h"
#include "toolkit/GUI/ToolkitGuiFramework.h"
#include "toolkit/Widgets/AutoMatchCanvas.h"
#include "toolkit/Widgets/BasicFP.h"
#include "toolkit/Widgets/ButtonScale.h"
#include "toolkit/Widgets/GetPointBar.h"
#include "toolkit/Widgets/ImageFillFollow.h"
#include "toolkit/Widgets/JumpIcon.h"
#include "toolkit/Widgets/RateGUI.h"
#include "toolkit/Widgets/RateStar.h"
#include "toolkit/Widgets/StoreConfig.h"
#include "toolkit/Widgets/Timer.h"
#include "toolkit/Widgets/ToggleAlphaGroup.h"
#include "toolkit/Widgets/ToggleButton.h"
#include "toolkit/Widgets/TransformFollowerManager.h"
#include "toolkit/Widgets/TransformFollowerUI.h"

namespace OrvikExtension {

void RegisterToolkitGuiTypes() {
    using namespace GUI;
    // The framework's types go in before the widgets of this function.
    GUI::RegisterGuiFrameworkTypes();
    auto& r = engine::ComponentRegistry::Get();

    // zoomSpeed closes a share of the gap per frame: going from 1 to 0.9 at 0.2, the scale passes
    // 0.98 and then 0.964.
    r.Register<ButtonScale, engine::ui::Button>("ButtonScale")
        .Field("zoomInScale", &ButtonScale::zoomInScale, "uniform scale while pressed")
        .Field("zoomSpeed", &ButtonScale::zoomSpeed, "fraction of the remaining difference per frame, 0..1");
    // Registered as a struct, not a component: these are the elements of ToggleButton's configs
    // list, registered next.
    r.RegisterStruct<ToggleConfigs>("ToggleConfigs")
        .Field("MainImage", &ToggleConfigs::MainImage, "#id")
        .Field("SetNativeSize", &ToggleConfigs::SetNativeSize)
        .Field("DisableSprite", &ToggleConfigs::DisableSprite)
        .Field("ActiveSprite", &ToggleConfigs::ActiveSprite)
        .Field("HasTitle", &ToggleConfigs::HasTitle)
        .Field("TitleText", &ToggleConfigs::TitleText, "#id")
        .Field("DisableTitle", &ToggleConfigs::DisableTitle)
        .Field("ActiveTitle", &ToggleConfigs::ActiveTitle);
    // The button member has no entry because Start overwrites it with the button on the same
    // object.
    r.Register<ToggleButton>("ToggleButton")
        .Field("configs", &ToggleButton::configs)
        .Field("isActive", &ToggleButton::isActive, "state shown at start");

    // RecylableObject is the base class of TransformFollowerUI. The members rect and parent are
    // absent because Awake and Start, or SetParent, fill them.
    r.Register<TransformFollowerUI, RecylableObject>("TransformFollowerUI")
        .Field("notFollowByTransform", &TransformFollowerUI::notFollowByTransform)
        .Field("target", &TransformFollowerUI::target, "followed object (#id)")
        .Field("targetPosition", &TransformFollowerUI::targetPosition,
               "world position with notFollowByTransform");
    // An empty mainCavas is treated as an overlay canvas when points are projected.
    r.Register<TransformFollowerManager>("TransformFollowerManager")
        .Field("worldFollowerParent", &TransformFollowerManager::worldFollowerParent,
               "parent of the followers")
        .Field("mainCavas", &TransformFollowerManager::mainCavas)
        .Field("_mCamera", &TransformFollowerManager::_mCamera, "projecting camera; empty = the main camera");
    r.Register<BasicFP>("BasicFP").Field("followerPrefab", &BasicFP::followerPrefab, "follower template");

    r.Register<UI::JumpIcon, RecylableObject>("JumpIcon").Field("iconImage", &UI::JumpIcon::iconImage);
    // Going by the two time descriptions, 0.5 for totalTimeRoot and 0.1 for timeIncrease let the
    // third icon fly 0.7 seconds.
    r.Register<UI::GetPointBar>("GetPointBar")
        .Field("destination", &UI::GetPointBar::destination, "the bar's icon (#id)")
        .Field("icon", &UI::GetPointBar::icon, "sprite of the flying icons")
        .Field("jumpPower", &UI::GetPointBar::jumpPower, "jump height, screen pixels")
        .Field("jumpRange", &UI::GetPointBar::jumpRange, "jump reach on x and y, screen pixels")
        .Field("timeIncrease", &UI::GetPointBar::timeIncrease, "seconds each further icon flies longer")
        .Field("totalTimeRoot", &UI::GetPointBar::totalTimeRoot, "seconds the first icon flies");

    r.Register<StoreConfig>("StoreConfig")
        .Field("storeAddress", &StoreConfig::storeAddress, "the store's address")
        .Field("applicationId", &StoreConfig::applicationId, "the game's package identifier");
    r.Register<RateStar>("RateStar")
        .Field("starImage", &RateStar::starImage)
        .Field("getButton", &RateStar::getButton, "empty = the button on the same object");
    r.Register<RateGUI, BasePopupGUI>("RateGUI")
        .Field("timeDelayClose", &RateGUI::timeDelayClose, "real seconds from the tap to the close")
        .Field("minStar", &RateGUI::minStar, "fewest stars that open the store")
        .Field("activeSprite", &RateGUI::activeSprite)
        .Field("deactiveSprite", &RateGUI::deactiveSprite)
        .Field("stars", &RateGUI::stars, "#ids, in order")
        .Field("closeButton", &RateGUI::closeButton);

    r.Register<AutoMatchCanvas>("AutoMatchCanvas")
        .Field("defaultWidth", &AutoMatchCanvas::defaultWidth, "design width, canvas units")
        .Field("defaultHeight", &AutoMatchCanvas::defaultHeight, "design height, canvas units");
    // Left empty, Awake takes the canvas group on the same object.
    r.Register<ToggleAlphaGroup>("ToggleAlphaGroup").Field("canvasGroup", &ToggleAlphaGroup::canvasGroup);
    r.Register<ImageFillFollow>("ImageFillFollow")
        .Field("followImage", &ImageFillFollow::followImage, "horizontally filled image")
        .Field("rect", &ImageFillFollow::rect, "the marker; empty = own rectangle")
        .Field("imageRect", &ImageFillFollow::imageRect, "empty = the image's rectangle");
    // These names are the spellings for a timer's format; a new TimerType value needs a pair here,
    // and a case in Timer::Format, where unlisted values print as a plain number.
    r.RegisterEnum<TimerType>(
        "TimerType",
        {{"hour", TimerType::hour}, {"minute", TimerType::minute}, {"second", TimerType::second}});
    // The key is timerType although the member is type. The members currentSecond, isStop and
    // ieCountDown belong to a running countdown and have no entry. An empty countDownText is
    // looked up at the first CountDown.
    r.Register<Timer>("Timer")
        .Field("timerType", &Timer::type, "hour, minute or second (the C++ member is `type`)")
        .Field("countDownText", &Timer::countDownText, "empty = the text on the same object");
}

}  // namespace OrvikExtension
