#pragma once
// Colour cycling: the colour moves to each colour of `colors` in turn, timeDo seconds each,
// linear, on real time, each move waiting for the one before to finish; after the last colour
// it waits a frame and starts again. It colours spriteRenderer, or else `image`, or else the
// material ("_BaseColor") of meshRenderer, each looked up on the same object when not set.
// With none of them it still steps through the list, one colour per frame, changing nothing.
// The tweens carry the id "ColoringAnim" followed by the component's instance number.
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Routine.h"
#include "engine/core/WeakRef.h"
#include "engine/render/MeshRenderer.h"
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
    /// Coloured (its own material's "_BaseColor") when there is neither; empty: the mesh
    /// renderer on the same object.
    engine::WeakRef<engine::MeshRenderer> meshRenderer;

    /// "ColoringAnim" followed by this component's instance number.
    std::string TweenId() const;

    void Awake() override;

protected:
    /// Stops first, then starts the cycle at the first colour.
    void OnPlay() override;
    /// Ends the tagged tweens and the cycle; the colour stays where it is.
    void OnStop() override;

private:
    OrvikExtension::Animation::ColorTarget Target() const;
    engine::Routine IEColoring();
    engine::RoutineId routine_ = 0;
};
