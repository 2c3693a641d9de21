#pragma once
// The world-loading screen: "LOADING: 42%" and a bar that eases towards the stage manager's
// loading progress (OnUpdateLoadingProgress, 0..1). Not a popup: it does not pause play.
#include "engine/core/WeakRef.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "toolkit/GUI/BaseGUI.h"

class LoadWorldGUI : public OrvikExtension::GUI::BaseGUI {
public:
    engine::WeakRef<engine::ui::Text> loadingPercent;
    engine::WeakRef<engine::ui::Image> progressImage;
    /// How fast the bar closes on the progress: the share of the gap closed per second
    /// (clamped to all of it in one frame).
    float updateSpeed = 5.f;
    /// The fill the bar approaches.
    float targetFillAmout = 0.f;

    void SetUp() override;
    void Open() override;
    /// Shows the fraction as a percent (halves to the even neighbour) and makes it the bar's
    /// target.
    void UpdateLoadPercent(float percent);
    /// Moves the bar towards the target. Runs on real time, so the bar moves while another
    /// screen holds the game paused.
    void Update();
};
