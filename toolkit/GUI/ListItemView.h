#pragma once
// A list that shows one cell (TItem, an ItemView<TData>) per record and recycles the cells
// between displays: they are never destroyed, and the list only grows to the largest number of
// records it has shown. Cells placed under itemParent in the template are used first.
//
// Display(datas):
//   1. every idle cell joins the end of the cells in use;
//   2. while there are fewer cells than records, a copy of `prefab` is made under itemParent
//      (OnItemSpawned);
//   3. cell i shows record i (activated, SetData, OnItemDisplayed); cells past the records are
//      deactivated;
//   4. the surplus cells move from the end of the list to the idle ones, last first;
//   5. OnDisplay.
// The cells in use are kept as the last children of itemParent, in display order, so a layout
// group on itemParent (a VerticalLayoutGroup or GridLayoutGroup, with a ContentSizeFitter when
// it is a ScrollRect's content) places them one after the other; idle cells are inactive and
// take no place. Under a RectMask2D, cells scrolled out of the view are not drawn.
// With `scrollView` set (the ScrollRect whose content is itemParent), ScrollTo(index) brings a
// cell into view, tweened over real time (what a screen's GoTo does).
// A concrete list registers its fields with DescribeListItemView(builder).
#include <algorithm>
#include <vector>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Instantiate.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/WeakRef.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace OrvikExtension::GUI {

template <class TItem, class TData>
class ListItemView : public engine::Component {
public:
    /// The cell template (a template path in content).
    engine::WeakRef<TItem> prefab;
    /// Parent of every cell.
    engine::Transform* itemParent = nullptr;
    /// Idle cells (inactive).
    std::vector<engine::WeakRef<TItem>> unuseItems;
    /// Cells in use, in display order.
    std::vector<engine::WeakRef<TItem>> usingItems;
    /// The scroll view the cells scroll in (may be empty).
    engine::WeakRef<engine::ui::ScrollRect> scrollView;

    std::vector<TItem*> UsingItems() const { return Live(usingItems); }
    std::vector<TItem*> UnuseItems() const { return Live(unuseItems); }

    /// Cells already under itemParent (on active objects) become the first idle ones.
    void Awake() override {
        if (!itemParent) itemParent = transform();
        for (TItem* item : itemParent->gameObject()->template GetComponentsInChildren<TItem>(true))
            if (item->gameObject()->activeInHierarchy()) unuseItems.emplace_back(item);
    }

    void Display(const std::vector<TData>& datas) {
        Prune(unuseItems);
        Prune(usingItems);
        // Step 1.
        for (auto& item : unuseItems) usingItems.push_back(item);
        unuseItems.clear();
        // Step 2.
        while (usingItems.size() < datas.size()) {
            TItem* made = prefab ? engine::Instantiate(prefab.Get(), itemParent) : nullptr;
            if (!made) {
                engine::Log::Error("{}: no cell template to show {} records", gameObject()->name(),
                                   datas.size());
                break;
            }
            OnItemSpawned(made);
            usingItems.emplace_back(made);
        }
        // Step 3.
        for (size_t i = 0; i < usingItems.size(); ++i) {
            TItem* item = usingItems[i].Get();
            if (!item) continue;
            if (i < datas.size()) {
                // Display order is sibling order, for the layout group that places the cells.
                item->transform()->SetAsLastSibling();
                item->gameObject()->SetActive(true);
                item->SetData(datas[i], static_cast<int>(i));
                OnItemDisplayed(item, static_cast<int>(i));
            } else {
                item->gameObject()->SetActive(false);
            }
        }
        // Step 4.
        while (usingItems.size() > datas.size()) {
            unuseItems.push_back(usingItems.back());
            usingItems.pop_back();
        }
        // Step 5.
        OnDisplay();
    }

    void AddUseItem(TItem* item) {
        if (!item) return;
        item->transform()->SetParent(itemParent);
        usingItems.emplace_back(item);
        item->gameObject()->SetActive(true);
    }
    void AddUnuseItem(TItem* item) {
        if (!item) return;
        item->transform()->SetParent(itemParent);
        unuseItems.emplace_back(item);
        item->gameObject()->SetActive(false);
    }
    /// Scrolls so that cell `index` (in display order) stands at the start of the view (as
    /// far as the content goes), over `duration` seconds of real time; at once with 0. Does
    /// nothing without a scroll view or for an index past the cells in use.
    void ScrollTo(int index, float duration = 0.3f) {
        engine::ui::ScrollRect* view = scrollView.Get();
        const std::vector<TItem*> cells = UsingItems();
        if (!view || index < 0 || index >= static_cast<int>(cells.size())) return;
        auto* content = itemParent->gameObject()->template GetComponent<engine::ui::RectTransform>();
        auto* cell = cells[static_cast<size_t>(index)]->template GetComponent<engine::ui::RectTransform>();
        if (!content || !cell) return;
        // How far the cell's top-left corner lies into the content, as a fraction of the part
        // of the content that is hidden.
        const engine::ui::Rect c = content->GetWorldRect(), v = view->viewRectBounds(),
                               r = cell->GetWorldRect();
        const float hiddenX = c.width - v.width, hiddenY = c.height - v.height;
        engine::Vec2 target = view->normalizedPosition();
        if (view->horizontal && hiddenX > 0.f)
            target.x = std::clamp((r.xMin() - c.xMin()) / hiddenX, 0.f, 1.f);
        if (view->vertical && hiddenY > 0.f)
            target.y = std::clamp(1.f - (c.yMax() - r.yMax()) / hiddenY, 0.f, 1.f);
        if (duration <= 0.f)
            view->SetNormalizedPosition(target);
        else
            view->TweenNormalizedPosition(target, duration);
    }
    /// ResetView on every cell in use.
    void ResetView() {
        for (TItem* item : UsingItems()) item->ResetView();
    }

protected:
    virtual void OnItemSpawned(TItem* /*item*/) {}
    virtual void OnItemDisplayed(TItem* /*item*/, int /*index*/) {}
    virtual void OnDisplay() {}

private:
    static void Prune(std::vector<engine::WeakRef<TItem>>& items) {
        std::erase_if(items, [](const engine::WeakRef<TItem>& r) { return !r; });
    }
    static std::vector<TItem*> Live(const std::vector<engine::WeakRef<TItem>>& items) {
        std::vector<TItem*> out;
        for (const auto& r : items)
            if (TItem* t = r.Get()) out.push_back(t);
        return out;
    }
};

/// The list's template fields, for a concrete list's registration:
///   DescribeListItemView(registry.Register<SkinListView>("SkinListView")).Field(...);
template <class L>
engine::TypeBuilder<L> DescribeListItemView(engine::TypeBuilder<L> builder) {
    builder.Field("prefab", &L::prefab, "cell template (template path)")
        .Field("itemParent", &L::itemParent, "parent of the cells (#id); empty = this object")
        .Field("scrollView", &L::scrollView, "ScrollRect the cells scroll in (#id), for ScrollTo");
    return builder;
}

}  // namespace OrvikExtension::GUI
