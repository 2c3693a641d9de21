/*
 * Keeps a graphic's mesh until something it was built from changes, and works out its fading tint
 * separately. UpdateMesh asks NeedsRebuild, which compares the rectangle version, colour, subclass
 * inputs and effect states with the copies kept from the last build. On a difference it refills
 * the mesh, lets the active effects modify it in order and stores fresh copies. The tint is
 * computed from the clock on each call and takes no part in that comparison.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

RectTransform* Graphic::rectTransform() {
    // Looked up once: canvases ask every graphic every frame.
    if (RectTransform* cached = rectTransform_.Get()) return cached;
    // A lookup that found nothing is repeated on the next call, so a RectTransform added later is
    // still picked up.
    rectTransform_.Reset(GetComponent<RectTransform>());
    return rectTransform_.Get();
}

void Graphic::OnEnable() {
    Canvas::MarkGraphicListsChanged();
}

void Graphic::OnDisable() {
    Canvas::MarkGraphicListsChanged();
}

Canvas* Graphic::canvas() {
    return GetComponentInParent<Canvas>();
}

void Graphic::CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha) {
    // Read before the fade fields are overwritten: a fade that interrupts another starts from the
    // colour reached so far, without a jump.
    const Color now = tint();
    if (!useAlpha) target.a = now.a;
    tintFrom_ = now;
    tintTo_ = target;
    tintUnscaled_ = ignoreTimeScale;
    tintStart_ = ignoreTimeScale ? Time::unscaledTime() : Time::time();
    tintDuration_ = duration > 0.f ? duration : 0.f;
}

Color Graphic::tint() const {
    if (tintDuration_ <= 0.f) return tintTo_;
    const double now = tintUnscaled_ ? Time::unscaledTime() : Time::time();
    const float t = static_cast<float>((now - tintStart_) / tintDuration_);
    // A 0.2 second fade asked 0.05 seconds after its start gives t = 0.25, a quarter of the way to
    // the target.
    return t >= 1.f ? tintTo_ : Color::Lerp(tintFrom_, tintTo_, t);
}

bool Graphic::NeedsRebuild(float canvasScale) {
    RectTransform* rt = rectTransform();
    if (!rt) return false;
    rt->EnsureLayout();
    return forceRebuild_ || rt != builtFor_ || rt->rectVersion() != builtRectVersion_ ||
           !(color == builtColor_) || InputsChanged(canvasScale) || EffectsChanged(*rt);
}

bool Graphic::EffectsChanged(RectTransform& rt) const {
    size_t n = 0;
    for (const WeakRef<Shadow>& ref : rt.uiComponents().effects) {
        const Shadow* e = ref.Get();
        if (!e || !e->isActiveAndEnabled()) continue;
        // Here n counts active effects only and pairs them with the stored states by order, so a
        // changed, added or reordered effect shows up as a mismatch.
        if (n >= builtEffects_.size() || !(builtEffects_[n] == e->state())) return true;
        ++n;
    }
    // Catches effects that dropped off the end: two at the last build and one active now leaves n
    // at 1 against 2.
    return n != builtEffects_.size();
}

const UIMesh& Graphic::UpdateMesh(float canvasScale) {
    if (!NeedsRebuild(canvasScale)) return mesh_;
    RectTransform* rt = rectTransform();
    forceRebuild_ = false;
    builtFor_ = rt;
    builtRectVersion_ = rt ? rt->rectVersion() : 0;
    builtColor_ = color;
    builtRect_ = rt ? rt->rect() : Rect{};
    mesh_.Clear();
    builtEffects_.clear();
    if (rt) {
        OnPopulateMesh(mesh_, builtRect_, canvasScale);
        for (const WeakRef<Shadow>& ref : rt->uiComponents().effects)
            if (const Shadow* e = ref.Get(); e && e->isActiveAndEnabled()) {
                e->ModifyMesh(mesh_);
                builtEffects_.push_back(e->state());
            }
    }
    // After the build: a text's glyphs may have grown the atlas meanwhile.
    RememberInputs(canvasScale);
    return mesh_;
}

}  // namespace engine::ui
