#include "engine/ui/UiRaycaster.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ICanvasRaycastFilter.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine::ui {

namespace {

bool FiltersAllow(Graphic& graphic, Vec2 screenPoint) {
    bool groupsStopped = false;
    for (Transform* t = graphic.transform(); t; t = t->parent()) {
        bool stopHere = false;
        for (const auto& c : t->gameObject()->components()) {
            if (!c->isActiveAndEnabled()) continue;
            auto* filter = ComponentCast<ICanvasRaycastFilter>(c.get());
            if (!filter) continue;
            if (auto* group = ComponentCast<CanvasGroup>(c.get())) {
                if (groupsStopped) continue;
                if (group->ignoreParentGroups) stopHere = true;
            }
            if (!filter->IsRaycastLocationValid(screenPoint)) return false;
        }
        groupsStopped = groupsStopped || stopHere;
        // The root canvas ends the search.
        if (Canvas* canvas = t->gameObject()->GetComponent<Canvas>(); canvas && canvas->isRootCanvas()) break;
    }
    return true;
}

/// Most graphics are nowhere near the point: their screen bounds, a little wider than the
/// rectangle for rounding, turn them away before the point is taken into their own units.
bool OutsideBounds(const Rect& bounds, Vec2 screenPoint) {
    const float slack = 0.01f + 1e-4f * std::max(std::abs(screenPoint.x), std::abs(screenPoint.y));
    return screenPoint.x < bounds.xMin() - slack || screenPoint.x > bounds.xMax() + slack ||
           screenPoint.y < bounds.yMin() - slack || screenPoint.y > bounds.yMax() + slack;
}

}  // namespace

bool UiRaycaster::Hits(Graphic& graphic, Vec2 screenPoint) {
    if (!graphic.raycastTarget || !graphic.isActiveAndEnabled()) return false;
    RectTransform* rt = graphic.rectTransform();
    if (!rt) return false;
    rt->EnsureLayout();
    if (OutsideBounds(rt->LaidOutWorldRect(), screenPoint)) return false;
    Vec2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(rt, screenPoint, nullptr, local))
        return false;
    if (!rt->rect().Contains(local)) return false;
    if (!graphic.IsRaycastLocationValid(local)) return false;
    return FiltersAllow(graphic, screenPoint);
}

namespace {
/// Visits hits top-most first until `visit` returns false. The outermost search reads the
/// canvases' kept lists (main thread only); a nested one (from a filter) walks on its own.
template <class Visit>
void VisitHits(Vec2 screenPoint, Visit&& visit) {
    static int depth = 0;
    std::vector<Canvas*> ownRoots;
    std::vector<Canvas::DrawItem> items;  // only a nested search fills them
    ++depth;
    const bool outermost = depth == 1;
    if (!outermost) Canvas::GetRootCanvasesInDrawOrder(ownRoots);
    const std::vector<Canvas*>& roots = outermost ? Canvas::SortedRootCanvases() : ownRoots;
    bool more = true;
    for (auto it = roots.rbegin(); more && it != roots.rend(); ++it) {
        Canvas* canvas = *it;
        const std::vector<Canvas::RaycastItem>* kept = nullptr;
        if (outermost) {
            kept = &canvas->RaycastItems();
        } else {
            items.clear();
            canvas->CollectGraphics(items, true);
        }
        const int count = static_cast<int>(kept ? kept->size() : items.size());
        for (int i = count - 1; more && i >= 0; --i) {
            const auto at = static_cast<size_t>(i);
            Graphic* g = kept ? (*kept)[at].graphic : items[at].graphic;
            // Kept bounds turn away the graphics nowhere near the point without touching them.
            if (kept) {
                const Rect* bounds = canvas->RaycastBounds(at);
                if (!bounds || OutsideBounds(*bounds, screenPoint)) continue;
            }
            const bool hit = UiRaycaster::Hits(*g, screenPoint);
            // A filter asked during the test may have moved things.
            if (kept) canvas->CheckRaycastBounds();
            if (!hit) continue;
            RaycastResult r;
            r.gameObject.Reset(g->gameObject());
            r.graphic.Reset(g);
            r.canvas.Reset(canvas);
            r.depth = i;
            r.sortingOrder = canvas->sortingOrder;
            r.screenPosition = screenPoint;
            more = visit(std::move(r));
        }
    }
    --depth;
}
}  // namespace

std::vector<RaycastResult> UiRaycaster::RaycastAll(Vec2 screenPoint) {
    std::vector<RaycastResult> results;
    VisitHits(screenPoint, [&](RaycastResult r) {
        results.push_back(std::move(r));
        return true;
    });
    return results;
}

RaycastResult UiRaycaster::Raycast(Vec2 screenPoint) {
    RaycastResult first;
    VisitHits(screenPoint, [&](RaycastResult r) {
        first = std::move(r);
        return false;
    });
    return first;
}

}  // namespace engine::ui
