#pragma once
// The root of a tree of interface elements. A root canvas (no enabled Canvas above it) covers
// the screen: its RectTransform is sized to the screen divided by the scale factor (from a
// CanvasScaler on the same object, else 1), its Transform sits at the screen's pivot point with
// that scale, so world units of the interface are screen pixels (origin bottom-left, +y up).
//
// Render modes:
//   ScreenSpaceOverlay  drawn over everything, in sortingOrder (the highest on top).
//   ScreenSpaceCamera   laid out on the viewport of `worldCamera` (the whole screen in this
//                       engine) and drawn before every overlay canvas; the camera is kept for
//                       conversions that ask for one.
// A Canvas below another canvas is an ordinary element of its parent's tree.
//
// Each frame the UI system lays out and draws every enabled root canvas after the 3-D scene;
// elements draw in hierarchy order (parents before children, siblings by index).
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"
#include "engine/render/UIDrawList.h"
#include "engine/ui/Rect.h"

namespace engine {
class Camera;
}

namespace engine::ui {

class RectTransform;
class CanvasScaler;
class Graphic;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera };

class Canvas : public Component {
public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    /// Root canvases of one mode draw by increasing order; raycasts try the highest first.
    int sortingOrder = 0;
    /// The camera of a ScreenSpaceCamera canvas (may be empty).
    WeakRef<Camera> worldCamera;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    /// No enabled Canvas above this one (found again only when a component was enabled or
    /// disabled or a tree rearranged: pointer tests ask every frame).
    bool isRootCanvas() const;
    /// The root canvas this one belongs to (itself when it is a root).
    Canvas* rootCanvas();
    /// Screen pixels per canvas unit.
    float scaleFactor() const { return scaleFactor_; }
    /// The screen area a root canvas covers, in pixels.
    Rect pixelRect() const;
    RectTransform* rectTransform();

    /// Sizes and places a root canvas from the screen and its scaler (RectTransform calls this
    /// when it checks its layout).
    void RefreshRoot();

    /// One graphic to draw, with the alpha of the canvas groups above it and the clip
    /// rectangle of the masks above it (screen pixels).
    struct DrawItem {
        Graphic* graphic;
        float alpha;
        bool clipped = false;
        Rect clip;
    };
    /// Lays out the tree and lists its graphics in draw order: those that show, or with
    /// `includeInvisible` also those under a canvas group faded to 0 (they still take pointer
    /// events, like an invisible hit area). Graphics wholly outside the masks above them are
    /// left out, and so are whole subtrees (see RectTransform::SubtreeWorldBounds), which are
    /// laid out when next read.
    void CollectGraphics(std::vector<DrawItem>& out, bool includeInvisible = false);
    /// Lays out the tree and appends its triangles to `out`.
    void BuildDrawList(UIDrawList& out);
    /// Lays out the tree, unless nothing in it changed since it was last laid out this way.
    void EnsureTreeLayout();
    /// One graphic for pointer tests, with its screen bounds as last taken (see RaycastBounds).
    struct RaycastItem {
        Graphic* graphic;
        /// The graphic's RectTransform (kept with the list: taking one away changes the list).
        RectTransform* rect;
        Rect bounds;
        std::uint32_t worldVersion, rectVersion;  // what the bounds were taken from
    };
    /// CollectGraphics(out, true) for pointer tests, kept while no tree's order changed and no
    /// graphic, mask, element or canvas started or stopped being active and enabled, nor, in a
    /// tree with a mask, any layout value or transform (a held finger tests every frame).
    const std::vector<RaycastItem>& RaycastItems();
    /// The screen bounds of RaycastItems()[i] as laid out now (nullptr without a RectTransform),
    /// for a search that asks from the last item down, as pointer tests do: kept while nothing
    /// in the tree moved; otherwise the graphic is laid out first, as a pointer test would, and
    /// its bounds taken again if it moved. Whatever else may move things between two questions
    /// (a full pointer test of a graphic) is followed by CheckRaycastBounds().
    const Rect* RaycastBounds(size_t i);
    /// Forgets the kept bounds if anything in the tree moved since they were taken.
    void CheckRaycastBounds();
    /// A graphic, mask, element or canvas started or stopped being active and enabled: the
    /// lists of graphics for pointer tests are walked again.
    static void MarkGraphicListsChanged() { ++sListChanges; }
    /// How many times the tree has been walked (laid out and listed), for tests and benchmarks.
    std::uint64_t treeWalks() const { return treeWalks_; }
    /// Elements (RectTransforms) the last layout of the tree checked, for tests and benchmarks.
    std::uint32_t lastLayoutChecks() const { return lastLayoutChecks_; }

    /// Enabled root canvases in draw order (camera canvases, then overlays; by sortingOrder,
    /// then by when they were enabled).
    static std::vector<Canvas*> RootCanvasesInDrawOrder();
    /// The same list written into `out` (cleared first), for per-frame callers that keep it.
    static void GetRootCanvasesInDrawOrder(std::vector<Canvas*>& out);
    /// The same list, kept and sorted again only when a canvas was enabled or disabled, a tree
    /// rearranged, or a root's render mode or sorting order changed. Valid until the next call.
    static const std::vector<Canvas*>& SortedRootCanvases();
    /// Every enabled canvas.
    static const std::vector<Canvas*>& enabledCanvases();
    /// Lays out every canvas now (after a screen change, before reading rectangles in tests).
    static void ForceUpdateCanvases();
    /// The draw lists of every root canvas, in order, into one list.
    static void BuildAll(UIDrawList& out);

private:
    void Walk(Transform* t, float alpha, bool includeInvisible, const Rect* clip, std::vector<DrawItem>& out);
    /// Checks the layout of every active element below `t` but those in subtrees wholly outside
    /// the masks above (`clip`); with `onlyChanged`, only of those whose subtree changed (local
    /// values, children, or the world above) since it was last checked this way.
    void LayOut(Transform* t, bool onlyChanged, const Rect* clip);

    /// What a walk of the tree depends on beyond the tree's own components: the layout epoch,
    /// the subtree's transforms, children and layout values, and the transforms above it (or,
    /// for a list that does not depend on where things are, only the order of the trees and
    /// which components are enabled).
    struct TreeStamp {
        std::uint32_t layoutEpoch = 0, treeVersion = 0, version = 0, enabledChanges = 0, hierarchyChanges = 0,
                      subtreeChanges = 0;
        bool operator==(const TreeStamp&) const = default;
    };
    TreeStamp CurrentStamp();

    /// What RefreshRoot worked from last time.
    struct RootInputs {
        int screenWidth = 0, screenHeight = 0;
        const CanvasScaler* scalerComponent = nullptr;
        bool scalerOn = false;
        struct Scaler {
            int mode = 0, match = 0;
            float factor = 0.f;
            Vec2 reference{0.f};
            float matchWidthOrHeight = 0.f;
            bool operator==(const Scaler&) const = default;
        } scaler;
        Vec2 pivot{0.f};
        std::uint32_t transformVersion = 0;
        bool operator==(const RootInputs&) const = default;
    };
    RootInputs rootInputs_;
    bool rootInputsValid_ = false;
    float scaleFactor_ = 1.f;
    std::uint64_t treeWalks_ = 0;
    bool laidOut_ = false;
    TreeStamp layoutStamp_;
    std::uint32_t lastLayoutChecks_ = 0;
    /// The layout epoch a layout walk started in.
    std::uint32_t walkEpoch_ = 0;
    /// The layout epoch, transforms and layout values of the tree: what the bounds of its
    /// graphics are taken from.
    TreeStamp PlaceStamp();

    bool raycastItemsValid_ = false;
    /// The last walk met an enabled mask (what it lists then depends on where things are).
    bool walkMetMask_ = false;
    TreeStamp raycastStamp_;
    std::vector<DrawItem> raycastWalk_;
    std::vector<RaycastItem> raycastItems_;
    /// Where the tree stood when the bounds in raycastItems_ from raycastFreshFrom_ up were
    /// taken (those below are taken again when next asked for).
    TreeStamp raycastBoundsStamp_;
    size_t raycastFreshFrom_ = 0;
    RectTransform* raycastRoot_ = nullptr;  // this canvas' RectTransform, found by RaycastItems
    /// What isRootCanvas() found, and the changes it was found after.
    mutable bool rootKnown_ = false, isRoot_ = false;
    mutable std::uint32_t rootEnabledChanges_ = 0, rootHierarchyChanges_ = 0;
    std::uint64_t enableOrder_ = 0;
    std::vector<DrawItem> items_;
    inline static std::vector<Canvas*> sEnabled;
    inline static std::uint64_t sEnableCounter = 0;
    inline static std::uint32_t sListChanges = 0;
    /// Bumped whenever a canvas is enabled, disabled or destroyed.
    inline static std::uint32_t sCanvasChanges = 0;
};

}  // namespace engine::ui
