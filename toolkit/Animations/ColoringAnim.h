#pragma once
// Colour cycling: the colour moves to each colour of `colors` in turn, timeDo seconds each,
// linear, on real time, each move waiting for the one before to finish; after the last colour
// it waits a frame and starts again. It colours spriteRenderer, or else `image`, each looked up
// on the same object when not set. With neither it still steps through the list, one colour per
// frame, changing nothing (a mesh's material is not a target: course objects colour their
// materials through their own renderer helpers).
// The tweens carry the id "ColoringAnim" followed by the component's instance number.
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Routine.h"
#include "engine/core/WeakRef.h"
#include "engine/render/WorldSprite.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "toolkit/Animations/ColorTarget.h"
#include "toolkit/Animations/LoopingAnim.h"

class ColoringAnim : public OrvikExtension::Animation::LoopingAnim {
public:
    /// Seconds (real time) of each colour change. Default 0.
    float timeDo = 0.f;
    /// The colours visited in turn. Default none.
    std::vector<engine::Color> colors;
    /// Coloured first; empty: the world sprite on the same object.
    engine::WeakRef<engine::WorldSprite> spriteRenderer;
    /// Coloured when there is no sprite; empty: the image on the same object.
    engine::WeakRef<engine::ui::Image> image;

    /// "ColoringAnim" followed by this component's instance number.
    std::string TweenId() const;

    void Awake() override;

protected:
    /// Stops first, then starts the cycle at the first colour.
    void OnPlay() override;
    /// Ends the tagged tweens and the cycle; the colour stays where it is.
    void OnStop() override;
    bool IsRoutineDriven() const override { return true; }

private:
    OrvikExtension::Animation::ColorTarget Target() const;
    engine::Routine IEColoring();
    engine::RoutineId routine_ = 0;
};
