#pragma once
// A popup with one tab per record: set-up makes the tabs (in record order, titled by
// position), opening selects OpenTabIndex(), and selecting a tab (from SetTab or a click) shows
// its record through Display. Subclasses provide the records, titles and display.
#include <string>
#include <vector>

#include "engine/assets/Instantiate.h"
#include "engine/core/WeakRef.h"
#include "toolkit/GUI/BasePopupGUI.h"
#include "toolkit/GUI/BaseTab.h"

namespace OrvikExtension::GUI {

template <class T>
class GroupGUI : public BasePopupGUI {
public:
    engine::WeakRef<BaseTab<T>> tabPrefab;
    engine::Transform* tabsParent = nullptr;
    std::vector<engine::WeakRef<BaseTab<T>>> tabs;
    engine::WeakRef<BaseTab<T>> selectedTab;

    virtual std::vector<T> Datas() = 0;
    virtual std::vector<std::string> Titles() = 0;
    virtual void Display(const T& data) = 0;
    virtual int OpenTabIndex() { return 0; }
    /// Scrolls to a position; nothing in the base.
    virtual void GoTo(int /*position*/) {}

    void SetUp() override {
        BasePopupGUI::SetUp();
        const std::vector<T> datas = Datas();
        const std::vector<std::string> titles = Titles();
        for (size_t i = 0; i < datas.size(); ++i) {
            BaseTab<T>* tab =
                tabPrefab ? engine::Instantiate(tabPrefab.Get(), tabsParent ? tabsParent : transform())
                          : nullptr;
            if (!tab) break;
            tab->gameObject()->SetActive(true);
            listeners() += tab->OnSelect.Subscribe([this](BaseTab<T>* t) { Select(t); });
            tab->SetData(datas[i]);
            tab->SetSelect(false);
            tab->SetTitle(i < titles.size() ? titles[i] : std::string());
            tabs.emplace_back(tab);
        }
    }
    void Open() override {
        BasePopupGUI::Open();
        SetTab(OpenTabIndex());
    }
    void SetTab(int index) {
        if (index < 0 || index >= static_cast<int>(tabs.size())) return;
        if (BaseTab<T>* tab = tabs[static_cast<size_t>(index)].Get()) Select(tab);
    }
    void SetPosition(int position) { GoTo(position); }

private:
    void Select(BaseTab<T>* tab) {
        if (BaseTab<T>* previous = selectedTab.Get()) previous->SetSelect(false);
        selectedTab.Reset(tab);
        tab->SetSelect(true);
        Display(tab->Data);
    }
};

}  // namespace OrvikExtension::GUI
