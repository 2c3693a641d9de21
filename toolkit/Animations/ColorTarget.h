#pragma once
// Something on an object whose colour an animation drives: a world sprite, an interface graphic
// (image, text), a mesh renderer's own material ("_BaseColor"), or a canvas group (alpha only).
// It is held by weak reference, so a target destroyed before the animation ends reads as unset
// and is never touched.
#include "engine/core/Color.h"
#include "engine/core/WeakRef.h"

namespace engine {
class GameObject;
class MeshRenderer;
class WorldSprite;
}  // namespace engine
namespace engine::ui {
class CanvasGroup;
class Graphic;
}  // namespace engine::ui

namespace OrvikExtension::Animation {

class ColorTarget {
public:
    enum class Kind { None, Sprite, Graphic, Renderer, Group };

    ColorTarget() = default;
    static ColorTarget Of(engine::WorldSprite* sprite);
    static ColorTarget Of(engine::ui::Graphic* graphic);
    static ColorTarget Of(engine::MeshRenderer* renderer);
    static ColorTarget Of(engine::ui::CanvasGroup* group);

    /// Kind of the target held, None when it was never set or has been destroyed.
    Kind kind() const;
    bool IsSet() const { return kind() != Kind::None; }

    /// The colour now (a canvas group reads white with its alpha); white when unset.
    engine::Color GetColor() const;
    /// Sets all four channels (a canvas group takes only the alpha). Nothing when unset.
    void SetColor(engine::Color color);
    float GetAlpha() const { return GetColor().a; }
    /// Sets only the alpha, keeping the other channels.
    void SetAlpha(float alpha);

private:
    Kind kind_ = Kind::None;
    engine::WeakRef<engine::WorldSprite> sprite_;
    engine::WeakRef<engine::ui::Graphic> graphic_;
    engine::WeakRef<engine::MeshRenderer> renderer_;
    engine::WeakRef<engine::ui::CanvasGroup> group_;
};

}  // namespace OrvikExtension::Animation
