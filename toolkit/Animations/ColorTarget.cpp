/*
 * Lets an animation read and write the colour of one of four kinds of object through a single
 * value type. Each Of overload stores a kind tag and fills only the weak reference that matches
 * it; a null pointer leaves the target unset. Reads and writes first go through kind(), which
 * checks the tag against the live reference, so a branch is entered only while its object exists.
 */
#include "toolkit/Animations/ColorTarget.h"

#include "engine/render/MeshRenderer.h"
#include "engine/render/WorldSprite.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace OrvikExtension::Animation {

ColorTarget ColorTarget::Of(engine::WorldSprite* sprite) {
    ColorTarget t;
    if (!sprite) return t;
    t.kind_ = Kind::Sprite;
    t.sprite_.Reset(sprite);
    return t;
}

ColorTarget ColorTarget::Of(engine::ui::Graphic* graphic) {
    ColorTarget t;
    if (!graphic) return t;
    t.kind_ = Kind::Graphic;
    t.graphic_.Reset(graphic);
    return t;
}

ColorTarget ColorTarget::Of(engine::MeshRenderer* renderer) {
    ColorTarget t;
    if (!renderer) return t;
    t.kind_ = Kind::Renderer;
    t.renderer_.Reset(renderer);
    return t;
}

ColorTarget ColorTarget::Of(engine::ui::CanvasGroup* group) {
    ColorTarget t;
    if (!group) return t;
    t.kind_ = Kind::Group;
    t.group_.Reset(group);
    return t;
}

// The tag alone is not enough: it keeps its value after the object is destroyed, so the matching
// reference is tested on each call.
ColorTarget::Kind ColorTarget::kind() const {
    switch (kind_) {
        case Kind::Sprite:
            return sprite_ ? kind_ : Kind::None;
        case Kind::Graphic:
            return graphic_ ? kind_ : Kind::None;
        case Kind::Renderer:
            return renderer_ ? kind_ : Kind::None;
        case Kind::Group:
            return group_ ? kind_ : Kind::None;
        case Kind::None:
            break;
    }
    return Kind::None;
}

engine::Color ColorTarget::GetColor() const {
    switch (kind()) {
        case Kind::Sprite:
            return sprite_->color;
        case Kind::Graphic:
            return graphic_->color;
        // The renderer's own copy, so other renderers sharing the material keep their colour.
        case Kind::Renderer:
            return renderer_->material()->color();
        case Kind::Group:
            // The group offers only an alpha here, so white stands in for the channels that
            // SetColor drops.
            return engine::Color::White().WithAlpha(group_->alpha);
        case Kind::None:
            break;
    }
    return engine::Color::White();
}

void ColorTarget::SetColor(engine::Color color) {
    switch (kind()) {
        case Kind::Sprite:
            sprite_->color = color;
            break;
        case Kind::Graphic:
            graphic_->color = color;
            break;
        case Kind::Renderer:
            renderer_->material()->SetColor(color);
            break;
        case Kind::Group:
            group_->alpha = color.a;
            break;
        case Kind::None:
            break;
    }
}

void ColorTarget::SetAlpha(float alpha) {
    if (!IsSet()) return;
    SetColor(GetColor().WithAlpha(alpha));
}

}  // namespace OrvikExtension::Animation
