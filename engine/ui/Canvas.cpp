#include "engine/ui/Canvas.h"

#include <algorithm>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextSizeWatch.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {

void Canvas::Awake() {
    if (!GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
}

void Canvas::OnEnable() {
    rootInputsValid_ = false;
    enableOrder_ = ++sEnableCounter;
    sEnabled.push_back(this);
    ++sCanvasChanges;
    MarkGraphicListsChanged();
    UiSystem::EnsureStarted();
    RectTransform::BumpLayoutEpoch();
    if (isRootCanvas())
        if (RectTransform* rt = rectTransform()) rt->SetDrivingCanvas(this);
}

void Canvas::OnDisable() {
    rootInputsValid_ = false;
    std::erase(sEnabled, this);
    ++sCanvasChanges;
    MarkGraphicListsChanged();
    if (RectTransform* rt = rectTransform(); rt && rt->drivingCanvas() == this) rt->SetDrivingCanvas(nullptr);
    RectTransform::BumpLayoutEpoch();
}

void Canvas::OnDestroy() {
    std::erase(sEnabled, this);
    ++sCanvasChanges;
}

RectTransform* Canvas::rectTransform() {
    return GetComponent<RectTransform>();
}

namespace {
/// An enabled canvas on `object`, if any (looked through in place: asked every frame).
Canvas* EnabledCanvasOn(const GameObject& object) {
    for (const auto& component : object.components())
        if (auto* c = ComponentCast<Canvas>(component.get()); c && c->isActiveAndEnabled()) return c;
    return nullptr;
}
}  // namespace

bool Canvas::isRootCanvas() const {
    // Only an enabled state or a parent can change the answer.
    if (rootKnown_ && rootEnabledChanges_ == Component::enabledChanges() &&
        rootHierarchyChanges_ == Transform::hierarchyChanges())
        return isRoot_;
    isRoot_ = true;
    for (const Transform* t = transform()->parent(); t && isRoot_; t = t->parent())
        if (EnabledCanvasOn(*t->gameObject())) isRoot_ = false;
    rootKnown_ = true;
    rootEnabledChanges_ = Component::enabledChanges();
    rootHierarchyChanges_ = Transform::hierarchyChanges();
    return isRoot_;
}

Canvas* Canvas::rootCanvas() {
    Canvas* root = this;
    for (Transform* t = transform()->parent(); t; t = t->parent())
        if (Canvas* c = EnabledCanvasOn(*t->gameObject())) root = c;
    return root;
}

Rect Canvas::pixelRect() const {
    return {0.f, 0.f, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

void Canvas::RefreshRoot() {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    // A canvas that became a child of another canvas is an ordinary element now.
    if (!isRootCanvas()) {
        if (rt->drivingCanvas() == this) rt->SetDrivingCanvas(nullptr);
        rootInputsValid_ = false;
        return;
    }
    if (rt->drivingCanvas() != this) {
        rt->SetDrivingCanvas(this);
        rootInputsValid_ = false;
    }

    // Asked several times a frame (events, layout, pointer tests): nothing to do while the
    // screen, the scaler's settings, the pivot and the canvas' place stand as last time.
    const CanvasScaler* scaler = GetComponent<CanvasScaler>();
    RootInputs inputs{Screen::width(), Screen::height(), scaler, false, {}, rt->pivot(), 0};
    if (scaler && scaler->isActiveAndEnabled()) {
        inputs.scalerOn = true;
        inputs.scaler = {static_cast<int>(scaler->uiScaleMode), static_cast<int>(scaler->screenMatchMode),
                         scaler->scaleFactor, scaler->referenceResolution, scaler->matchWidthOrHeight};
    }
    inputs.transformVersion = transform()->version();
    if (rootInputsValid_ && inputs == rootInputs_) return;

    const Rect screen = pixelRect();
    const float scale = inputs.scalerOn ? scaler->ComputeScaleFactor(screen.size()) : 1.f;
    scaleFactor_ = scale;
    rt->SetDrivenRect(screen.size() / scale);

    // World units of the interface are screen pixels: the pivot sits on its screen point.
    Transform* t = transform();
    const Vec3 position(screen.x + rt->pivot().x * screen.width, screen.y + rt->pivot().y * screen.height,
                        0.f);
    // Compared with a tolerance: under a moved parent the round trip is not exact, and a write
    // every frame would make every element below check its layout again.
    constexpr float kTolerance = 1e-3f;
    if (glm::distance(t->position(), position) > kTolerance) t->SetPosition(position);
    if (AngleBetween(t->rotation(), IdentityQuat()) > kTolerance) t->SetRotation(IdentityQuat());
    const Vec3 parentScale = t->parent() ? t->parent()->lossyScale() : Vec3(1.f);
    const Vec3 local(parentScale.x != 0.f ? scale / parentScale.x : scale,
                     parentScale.y != 0.f ? scale / parentScale.y : scale, 1.f);
    if (glm::distance(t->localScale(), local) > kTolerance * 1e-2f) t->SetLocalScale(local);
    // Stamped after the writes: the next call finds the place it left.
    inputs.transformVersion = t->version();
    rootInputs_ = inputs;
    rootInputsValid_ = true;
}

namespace {

bool Overlaps(const Rect& a, const Rect& b) {
    return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}

}  // namespace

void Canvas::Walk(Transform* t, float alpha, bool includeInvisible, const Rect* clip,
                  std::vector<DrawItem>& out) {
    GameObject* go = t->gameObject();
    if (!go->activeInHierarchy()) return;
    RectTransform* rt = go->GetComponent<RectTransform>();
    Rect ownClip;
    if (rt) {
        rt->EnsureLayout();
        // Graphics wholly outside the masks above are culled, and so is a whole subtree outside
        // them (the hidden cells of a list; laid out when next read).
        const bool outside = clip && !Overlaps(rt->LaidOutWorldRect(), *clip);
        if (outside && !t->children().empty() && !Overlaps(rt->SubtreeWorldBounds(), *clip)) return;
        const RectTransform::UiComponents& ui = rt->uiComponents();
        if (CanvasGroup* group = ui.group.Get(); group && group->isActiveAndEnabled())
            alpha = (group->ignoreParentGroups ? 1.f : alpha) * group->alpha;
        if ((alpha > 0.f || includeInvisible) && !outside) {
            for (const WeakRef<Graphic>& ref : ui.graphics)
                if (Graphic* g = ref.Get(); g && g->isActiveAndEnabled())
                    out.push_back({g, alpha, clip != nullptr, clip ? *clip : Rect{}});
        }
        if (RectMask2D* mask = ui.mask.Get(); mask && mask->isActiveAndEnabled()) {
            const Rect maskRect = rt->LaidOutWorldRect();
            ownClip = clip ? Intersect(*clip, maskRect) : maskRect;
            clip = &ownClip;
            walkMetMask_ = true;
        }
    }
    for (Transform* child : t->children()) Walk(child, alpha, includeInvisible, clip, out);
}

void Canvas::CollectGraphics(std::vector<DrawItem>& out, bool includeInvisible) {
    TextSizeWatch::CheckAll();
    RefreshRoot();
    ++treeWalks_;
    Walk(transform(), 1.f, includeInvisible, nullptr, out);
}

Canvas::TreeStamp Canvas::CurrentStamp() {
    const Transform* t = transform();
    const RectTransform* rt = rectTransform();
    return {RectTransform::layoutEpoch(), t->treeVersion(), t->version(), Component::enabledChanges(), 0,
            rt ? rt->subtreeChanges() : 0};
}

void Canvas::EnsureTreeLayout() {
    TextSizeWatch::CheckAll();
    RefreshRoot();
    // Stamped before the walk: a walk that moves something is followed by another one.
    TreeStamp stamp = CurrentStamp();
    stamp.enabledChanges = 0;  // layout reads activity through the layout epoch
    if (laidOut_ && stamp == layoutStamp_) return;
    // With the layout epoch standing, nothing changed but transforms and layout values of single
    // elements: only the branches they are on need checking (a moving joystick handle, a
    // pulsing button, a label that grew).
    const bool onlyChanged = laidOut_ && stamp.layoutEpoch == layoutStamp_.layoutEpoch;
    ++treeWalks_;
    lastLayoutChecks_ = 0;
    walkEpoch_ = stamp.layoutEpoch;
    LayOut(transform(), onlyChanged, nullptr);
    laidOut_ = true;
    layoutStamp_ = stamp;
}

void Canvas::LayOut(Transform* t, bool onlyChanged, const Rect* clip) {
    GameObject* go = t->gameObject();
    if (!go->activeInHierarchy()) return;
    Rect ownClip;
    if (RectTransform* rt = go->GetComponent<RectTransform>()) {
        // Stamped before the check: a change the layout makes below shows in the next walk. Once
        // an element's layout changed the epoch (a group resized its children), everything
        // after it is checked, as in a whole walk.
        const RectTransform::LayoutWalkStamp now{t->treeVersion(), t->version(), rt->subtreeChanges()};
        RectTransform::LayoutWalkStamp& seen = rt->layoutWalkStamp();
        if (onlyChanged && seen == now && RectTransform::layoutEpoch() == walkEpoch_) return;
        seen = now;
        ++lastLayoutChecks_;
        rt->EnsureLayout();
        // A subtree wholly outside the masks above (a list's hidden cells) is left out, as when
        // its graphics are listed; it is laid out when next read.
        if (clip && !t->children().empty() && !Overlaps(rt->LaidOutWorldRect(), *clip) &&
            !Overlaps(rt->SubtreeWorldBounds(), *clip))
            return;
        if (RectMask2D* mask = rt->uiComponents().mask.Get(); mask && mask->isActiveAndEnabled()) {
            const Rect maskRect = rt->LaidOutWorldRect();
            ownClip = clip ? Intersect(*clip, maskRect) : maskRect;
            clip = &ownClip;
        }
    }
    for (Transform* child : t->children()) LayOut(child, onlyChanged, clip);
}

const std::vector<Canvas::RaycastItem>& Canvas::RaycastItems() {
    TextSizeWatch::CheckAll();
    RefreshRoot();
    raycastRoot_ = rectTransform();
    // Which graphics there are, and in what order, does not depend on where they are unless a
    // mask leaves some out; hits are tested where the graphics are now.
    TreeStamp stamp = CurrentStamp();
    stamp.enabledChanges = sListChanges;
    stamp.hierarchyChanges = Transform::hierarchyChanges();
    const auto placeFree = [](TreeStamp& s) {
        s.treeVersion = s.version = s.subtreeChanges = s.layoutEpoch = 0;
    };
    if (raycastItemsValid_ && !walkMetMask_) placeFree(stamp);
    if (!raycastItemsValid_ || !(stamp == raycastStamp_)) {
        raycastWalk_.clear();
        ++treeWalks_;
        walkMetMask_ = false;
        Walk(transform(), 1.f, true, nullptr, raycastWalk_);
        if (!walkMetMask_) placeFree(stamp);
        raycastItemsValid_ = true;
        raycastStamp_ = stamp;
        raycastItems_.clear();
        // Versions start at 1: every graphic's bounds are taken when first asked for.
        for (const DrawItem& item : raycastWalk_)
            raycastItems_.push_back({item.graphic, item.graphic->rectTransform(), Rect{}, 0, 0});
        raycastFreshFrom_ = raycastItems_.size();
    }
    CheckRaycastBounds();
    return raycastItems_;
}

void Canvas::CheckRaycastBounds() {
    if (PlaceStamp() == raycastBoundsStamp_) return;
    raycastBoundsStamp_ = PlaceStamp();
    raycastFreshFrom_ = raycastItems_.size();
}

Canvas::TreeStamp Canvas::PlaceStamp() {
    const Transform* t = transform();
    return {RectTransform::layoutEpoch(),
            t->treeVersion(),
            t->version(),
            0,
            0,
            raycastRoot_ ? raycastRoot_->subtreeChanges() : 0};
}

const Rect* Canvas::RaycastBounds(size_t i) {
    RaycastItem& item = raycastItems_[i];
    if (i < raycastFreshFrom_) {
        if (RectTransform* rt = item.rect) {
            rt->EnsureLayout();
            const std::uint32_t world = rt->transform()->version(), rect = rt->rectVersion();
            if (world != item.worldVersion || rect != item.rectVersion) {
                item.bounds = rt->LaidOutWorldRect();
                item.worldVersion = world;
                item.rectVersion = rect;
            }
        }
        // Laying one element out may move others (a group placing its children): then those
        // taken before are taken again when next asked for.
        if (PlaceStamp() == raycastBoundsStamp_) {
            if (i + 1 == raycastFreshFrom_) raycastFreshFrom_ = i;
        } else {
            CheckRaycastBounds();
        }
    }
    return item.rect ? &item.bounds : nullptr;
}

void Canvas::BuildDrawList(UIDrawList& out) {
    items_.clear();
    CollectGraphics(items_);
    const float scale = rootCanvas()->scaleFactor();

    // Step 1: rebuild what changed. Texts may grow a font atlas while they build, which makes
    // UVs built earlier in this pass stale, so go again (only if one did) until nothing is stale.
    std::uint32_t atlasChanges = Text::atlasChangeCount();
    for (const DrawItem& item : items_) item.graphic->UpdateMesh(scale);
    for (int pass = 0; pass < 2 && Text::atlasChangeCount() != atlasChanges; ++pass) {
        atlasChanges = Text::atlasChangeCount();
        for (const DrawItem& item : items_) item.graphic->UpdateMesh(scale);
    }

    // Step 2: triangles in screen pixels, merged into one command while the texture stays the same.
    size_t vertexCount = out.vertices.size(), indexCount = out.indices.size();
    for (const DrawItem& item : items_) {
        vertexCount += item.graphic->builtMesh().vertices.size();
        indexCount += item.graphic->builtMesh().indices.size();
    }
    out.vertices.reserve(vertexCount);
    out.indices.reserve(indexCount);
    for (const DrawItem& item : items_) {
        Graphic* g = item.graphic;
        const UIMesh& mesh = g->builtMesh();
        if (mesh.empty()) continue;
        g->OnWillDraw();
        // A flat vertex needs only the x and y rows of the world matrix.
        const Mat4& m = g->transform()->localToWorldMatrix();
        const float m00 = m[0][0], m01 = m[0][1], m10 = m[1][0], m11 = m[1][1], tx = m[3][0], ty = m[3][1];
        Color tint = g->tint();
        tint.a *= item.alpha;
        const auto base = static_cast<std::uint32_t>(out.vertices.size());
        out.vertices.resize(base + mesh.vertices.size());
        UIVertex* dst = out.vertices.data() + base;
        // Field by field: building a whole vertex first and copying it stalls on the store.
        for (const UIVertex& v : mesh.vertices) {
            dst->position.x = m00 * v.position.x + m10 * v.position.y + tx;
            dst->position.y = m01 * v.position.x + m11 * v.position.y + ty;
            dst->uv = v.uv;
            dst->color.r = v.color.r * tint.r;
            dst->color.g = v.color.g * tint.g;
            dst->color.b = v.color.b * tint.b;
            dst->color.a = v.color.a * tint.a;
            ++dst;
        }
        const auto first = static_cast<std::uint32_t>(out.indices.size());
        out.indices.resize(first + mesh.indices.size());
        std::uint32_t* idx = out.indices.data() + first;
        for (std::uint32_t i : mesh.indices) *idx++ = base + i;
        const auto count = static_cast<std::uint32_t>(mesh.indices.size());
        const TextureId texture = g->mainTexture();
        const Vec4 clip =
            item.clipped ? Vec4(item.clip.x, item.clip.y, item.clip.width, item.clip.height) : Vec4(0.f);
        UIDrawCommand* last = out.commands.empty() ? nullptr : &out.commands.back();
        if (last && last->texture == texture && last->hasClip == item.clipped && last->clipRect == clip &&
            last->firstIndex + last->indexCount == first)
            last->indexCount += count;
        else
            out.commands.push_back({texture, first, count, item.clipped, clip});
    }
}

const std::vector<Canvas*>& Canvas::enabledCanvases() {
    return sEnabled;
}

std::vector<Canvas*> Canvas::RootCanvasesInDrawOrder() {
    std::vector<Canvas*> roots;
    GetRootCanvasesInDrawOrder(roots);
    return roots;
}

namespace {
/// SortedRootCanvases' list, what it was sorted after, and each root's mode and order then.
struct SortedRoots {
    std::vector<Canvas*> roots;
    std::vector<std::pair<RenderMode, int>> orders;
    bool valid = false;
    std::uint32_t enabledChanges = 0, hierarchyChanges = 0, canvasChanges = 0;
};
}  // namespace

const std::vector<Canvas*>& Canvas::SortedRootCanvases() {
    static SortedRoots s;
    bool same = s.valid && s.enabledChanges == Component::enabledChanges() &&
                s.hierarchyChanges == Transform::hierarchyChanges() && s.canvasChanges == sCanvasChanges;
    for (size_t i = 0; same && i < s.roots.size(); ++i)
        same = s.orders[i] == std::pair(s.roots[i]->renderMode, s.roots[i]->sortingOrder);
    if (same) return s.roots;
    GetRootCanvasesInDrawOrder(s.roots);
    s.orders.clear();
    for (const Canvas* c : s.roots) s.orders.emplace_back(c->renderMode, c->sortingOrder);
    s.valid = true;
    s.enabledChanges = Component::enabledChanges();
    s.hierarchyChanges = Transform::hierarchyChanges();
    s.canvasChanges = sCanvasChanges;
    return s.roots;
}

void Canvas::GetRootCanvasesInDrawOrder(std::vector<Canvas*>& out) {
    out.clear();
    for (Canvas* c : sEnabled)
        if (c->isRootCanvas()) out.push_back(c);
    // World canvases first, then overlays; by sorting order, then by when they were enabled.
    // The enable order is unique, so the order is total and std::sort needs no buffer.
    std::sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        const bool aOverlay = a->renderMode == RenderMode::ScreenSpaceOverlay;
        const bool bOverlay = b->renderMode == RenderMode::ScreenSpaceOverlay;
        if (aOverlay != bOverlay) return !aOverlay;
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->enableOrder_ < b->enableOrder_;
    });
}

void Canvas::ForceUpdateCanvases() {
    // Lists kept between calls (main thread only); this function's own, so a call from inside
    // a draw-list build cannot disturb that build's lists.
    static std::vector<Canvas*> roots;
    GetRootCanvasesInDrawOrder(roots);
    for (Canvas* c : roots) c->EnsureTreeLayout();
}

void Canvas::BuildAll(UIDrawList& out) {
    static std::vector<Canvas*> roots;
    GetRootCanvasesInDrawOrder(roots);
    for (Canvas* c : roots) c->BuildDrawList(out);
}

}  // namespace engine::ui
