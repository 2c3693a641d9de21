// List views reuse their cells; tabbed popups select, display and title their tabs.
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "tests/toolkit/gui/GuiTestSupport.h"
#include "toolkit/GUI/GUIAnim.h"
#include "toolkit/GUI/GroupGUI.h"
#include "toolkit/GUI/ItemView.h"
#include "toolkit/GUI/ListItemView.h"

namespace OrvikExtension::test {
namespace {

// A cell that logs the value it holds and its index, so the log shows which data reached which
// place, for new and recycled cells alike.
class TestCell : public GUI::ItemView<int> {
public:
    void ResetView() override {
        ScreenLog().push_back(engine::Format("show {} at {}", HoldingData(), Index()));
    }
};

// Tests count the "spawned" lines to tell new cells from reused ones, and "displayed" marks the
// end of a Display call.
class TestList : public GUI::ListItemView<TestCell, int> {
protected:
    void OnItemSpawned(TestCell*) override { ScreenLog().push_back("spawned"); }
    void OnDisplay() override { ScreenLog().push_back("displayed"); }
};

class TestTab : public GUI::BaseTab<int> {};

// The data values differ from the tab indices, so "display 20" proves that the second tab's data
// was passed on and not its position.
class TestGroup : public GUI::GroupGUI<int> {
public:
    std::vector<int> Datas() override { return {10, 20, 30}; }
    // The underscore in the first title becomes a line break on the tab; the tab test checks both
    // the text and its height.
    std::vector<std::string> Titles() override { return {"Daily_Gifts", "Skins", "Hats"}; }
    void Display(const int& data) override { ScreenLog().push_back(engine::Format("display {}", data)); }
};

class ListViewTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        auto& r = engine::ComponentRegistry::Get();
        r.Register<TestCell>("TestCell");
        GUI::DescribeListItemView(r.Register<TestList>("TestList"));
        GUI::DescribeBaseTab(r.Register<TestTab>("TestTab"));
        r.Register<TestGroup, GUI::BasePopupGUI>("TestGroup");
    }
    /// A list whose parent already holds `placed` cells, and an inactive cell template.
    TestList* MakeList(int placed) {
        // The template stands outside the list's parent, so it is not taken for a placed cell and
        // ActiveCells does not see it.
        engine::GameObject* cellTemplate = engine::GameObject::Create("Cell");
        cellTemplate->SetActive(false);
        prefab = cellTemplate->AddComponent<TestCell>();
        engine::GameObject* go = engine::GameObject::Create("List");
        // The list stays inactive while it is put together, so whatever it does on activation
        // finds its template, its parent and the placed cells ready.
        go->SetActive(false);
        engine::GameObject* content = engine::GameObject::Create("Content", go->transform());
        for (int i = 0; i < placed; ++i)
            engine::GameObject::Create("Placed", content->transform())->AddComponent<TestCell>();
        auto* list = go->AddComponent<TestList>();
        list->prefab.Reset(prefab);
        list->itemParent = content->transform();
        go->SetActive(true);
        return list;
    }
    // Values start at 100 to keep data and index apart: Range(5) gives 100 to 104, so the last
    // cell logs "show 104 at 4".
    static std::vector<int> Range(int n) {
        std::vector<int> v;
        for (int i = 0; i < n; ++i) v.push_back(100 + i);
        return v;
    }
    // Looks at the parent's children and not at the list's own records, so an idle cell that was
    // left switched on would be counted.
    static int ActiveCells(const TestList* list) {
        int n = 0;
        for (engine::Transform* c : list->itemParent->children()) n += c->gameObject()->activeSelf() ? 1 : 0;
        return n;
    }
    TestCell* prefab = nullptr;
};

// Takes one set of cells through 5, 2, 4 and 0 shown values. No step needs more than five cells,
// so the first display is the only one that spawns.
TEST_F(ListViewTest, CellsAreMadeOnlyWhenTheListGrows) {
    TestList* list = MakeList(3);
    EXPECT_EQ(list->UnuseItems().size(), 3u);

    // Three cells are already placed, so five values need two new ones.
    list->Display(Range(5));
    EXPECT_EQ(std::count(ScreenLog().begin(), ScreenLog().end(), "spawned"), 2);
    EXPECT_EQ(list->UsingItems().size(), 5u);
    // Keeps the cells in their first order, so the later steps can tell which cell was recycled
    // into which place.
    const std::vector<TestCell*> fiveCells = list->UsingItems();
    EXPECT_EQ(ScreenLog().back(), "displayed");
    EXPECT_EQ(ScreenLog()[ScreenLog().size() - 2], "show 104 at 4");

    ScreenLog().clear();
    list->Display(Range(2));
    EXPECT_EQ(list->UsingItems().size(), 2u);
    // Shrinking works from the end: cell 4 goes idle first, then 3, then 2, and the idle list
    // keeps that order.
    EXPECT_EQ(list->UnuseItems(), (std::vector<TestCell*>{fiveCells[4], fiveCells[3], fiveCells[2]}))
        << "idle last first";
    EXPECT_EQ(ActiveCells(list), 2);
    EXPECT_EQ(ScreenLog(), (CallLog{"show 100 at 0", "show 101 at 1", "displayed"}));

    ScreenLog().clear();
    const std::vector<TestCell*> before = list->UsingItems();
    list->Display(Range(4));
    // Two cells in use and three idle cover four values, so nothing is made.
    EXPECT_EQ(std::count(ScreenLog().begin(), ScreenLog().end(), "spawned"), 0);
    EXPECT_EQ(list->UsingItems().size(), 4u);
    // Still five children, four in use and one idle: going idle neither destroys a cell nor moves
    // it to another parent.
    EXPECT_EQ(list->itemParent->childCount(), 5);
    // The cells in use keep their places; the idle ones went idle last first, so they come back
    // in that order: the fifth cell before the fourth.
    EXPECT_EQ(list->UsingItems()[0], before[0]);
    EXPECT_EQ(list->UsingItems()[1], before[1]);
    EXPECT_EQ(list->UsingItems()[2], fiveCells[4]);
    EXPECT_EQ(list->UsingItems()[3], fiveCells[3]);
    // The idle list was cells 4, 3, 2; the first two were taken from its front, which leaves cell
    // 2.
    EXPECT_EQ(list->UnuseItems(), std::vector<TestCell*>{fiveCells[2]});

    // An empty list is valid input and sends every cell back to idle.
    list->Display({});
    EXPECT_TRUE(list->UsingItems().empty());
    EXPECT_EQ(list->UnuseItems().size(), 5u);
    EXPECT_EQ(ActiveCells(list), 0);
}

// Under a column layout the cells in use stand one below the other in display order, with no
// gap where idle cells were, however often they were recycled.
TEST_F(ListViewTest, ALayoutGroupPlacesTheCellsInDisplayOrder) {
    engine::GameObject* canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::ui::RectTransform>();
    canvas->AddComponent<engine::ui::Canvas>();
    engine::GameObject* cellTemplate = engine::GameObject::Create("Cell");
    cellTemplate->SetActive(false);
    cellTemplate->AddComponent<engine::ui::RectTransform>()->SetSizeDelta({200, 50});
    prefab = cellTemplate->AddComponent<TestCell>();
    engine::GameObject* go = engine::GameObject::Create("List", canvas->transform());
    auto* content = go->AddComponent<engine::ui::RectTransform>();
    content->SetSizeDelta({200, 1000});
    go->AddComponent<engine::ui::VerticalLayoutGroup>()->spacing = 10;
    // No itemParent is set here: the cells go under the list's own object, which carries the
    // layout group.
    auto* list = go->AddComponent<TestList>();
    // The list is already active at this point; setting the template before the first Display is
    // early enough.
    list->prefab.Reset(prefab);

    // No frame passes between Display and the reading, so the layout is run by hand; without that
    // the rectangles would be out of date. The tops come back in display order.
    const auto tops = [&] {
        engine::ui::Canvas::ForceUpdateCanvases();
        std::vector<float> out;
        for (TestCell* cell : list->UsingItems())
            out.push_back(cell->GetComponent<engine::ui::RectTransform>()->GetWorldRect().yMax());
        return out;
    };
    list->Display(Range(5));
    const std::vector<float> five = tops();
    ASSERT_EQ(five.size(), 5u);
    // A cell of 50 units plus a spacing of 10 makes 60. The earlier cell has the larger value
    // because y grows upwards.
    for (size_t i = 1; i < five.size(); ++i) EXPECT_FLOAT_EQ(five[i - 1] - five[i], 60.f);
    list->Display(Range(2));
    EXPECT_EQ(tops(), std::vector<float>(five.begin(), five.begin() + 2));
    // Idle cells rejoin at the end: the list reads the same from the top again.
    list->Display(Range(4));
    // Compared by place and not by cell: the third and fourth places may now be filled by other
    // cells than before, and the tops must still match.
    EXPECT_EQ(tops(), std::vector<float>(five.begin(), five.begin() + 4));
}

// ScrollTo brings a cell to the top of a masked view, as far as the content goes.
TEST_F(ListViewTest, ScrollToBringsACellToTheTopOfTheView) {
    engine::GameObject* canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::ui::RectTransform>();
    canvas->AddComponent<engine::ui::Canvas>();
    engine::GameObject* viewGo = engine::GameObject::Create("View", canvas->transform());
    viewGo->AddComponent<engine::ui::RectTransform>()->SetSizeDelta({200, 200});
    auto* scroll = viewGo->AddComponent<engine::ui::ScrollRect>();
    scroll->horizontal = false;
    engine::GameObject* cellTemplate = engine::GameObject::Create("Cell");
    cellTemplate->SetActive(false);
    cellTemplate->AddComponent<engine::ui::RectTransform>()->SetSizeDelta({200, 50});
    prefab = cellTemplate->AddComponent<TestCell>();
    engine::GameObject* go = engine::GameObject::Create("List", viewGo->transform());
    auto* content = go->AddComponent<engine::ui::RectTransform>();
    // The content hangs from the top edge of the view and stretches with its width. With the pivot
    // also at the top it grows downwards, so cell 0 starts level with the view's top.
    content->SetAnchors({0, 1}, {1, 1});
    content->SetPivot({0.5f, 1});
    content->SetSizeDelta({0, 0});
    go->AddComponent<engine::ui::VerticalLayoutGroup>();
    // The content's height follows its cells, which gives the scroll range: ten cells of 50 units
    // in a view of 200 leave 300 units to scroll.
    go->AddComponent<engine::ui::ContentSizeFitter>()->verticalFit = engine::ui::FitMode::PreferredSize;
    scroll->content.Reset(content);
    auto* list = go->AddComponent<TestList>();
    list->prefab.Reset(prefab);
    list->scrollView.Reset(scroll);
    list->Display(Range(10));  // 500 units of cells in a 200-unit view

    const auto topOf = [&](int i) {
        engine::ui::Canvas::ForceUpdateCanvases();
        return list->UsingItems()[static_cast<size_t>(i)]
            ->GetComponent<engine::ui::RectTransform>()
            ->GetWorldRect()
            .yMax();
    };
    const float viewTop = viewGo->GetComponent<engine::ui::RectTransform>()->GetWorldRect().yMax();
    // A duration of 0 moves at once. Cell 4 lies 4 x 50 = 200 units down, within the 300 that can
    // be scrolled.
    list->ScrollTo(4, 0.f);
    EXPECT_NEAR(topOf(4), viewTop, 1e-3f);
    list->ScrollTo(9, 0.f);  // the last cells cannot reach the top: the content's end stops it
    // Cell 9 would need 450 units, but the content stops at 300, and 300 / 50 = 6 puts cell 6 at
    // the top.
    EXPECT_NEAR(topOf(6), viewTop, 1e-3f);
    list->ScrollTo(0, 0.25f);
    EXPECT_NEAR(topOf(6), viewTop, 1e-3f);  // tweened: nothing yet
    // 30 frames are half a second, twice the length of the tween.
    Frames(30);
    EXPECT_NEAR(topOf(0), viewTop, 1e-2f);
    list->ScrollTo(42, 0.f);  // past the cells: stays
    EXPECT_NEAR(topOf(0), viewTop, 1e-2f);
}

// A missing template is reported but does not stop the display: the one placed cell is used, the
// other two values get none, and a single error covers both.
TEST_F(ListViewTest, AListWithoutATemplateShowsWhatItHasAndSaysWhy) {
    TestList* list = MakeList(1);
    list->prefab.Reset();
    list->Display(Range(3));
    EXPECT_EQ(list->UsingItems().size(), 1u);
    ASSERT_EQ(errors.size(), 1u);
    // The message starts with the name of the list's object, which tells where in the scene the
    // template is missing.
    EXPECT_NE(errors[0].find("List: no cell template"), std::string::npos);
}

TEST_F(ListViewTest, TabsSelectDisplayAndIgnoreTheSelectedOne) {
    engine::GameObject* tabTemplate = engine::GameObject::Create("Tab");
    tabTemplate->SetActive(false);
    tabTemplate->AddComponent<engine::ui::RectTransform>();
    tabTemplate->AddComponent<engine::ui::Image>();
    tabTemplate->AddComponent<engine::ui::Button>();
    auto* tabPrefab = tabTemplate->AddComponent<TestTab>();
    engine::GameObject* title = engine::GameObject::Create("Title", tabTemplate->transform());
    title->AddComponent<engine::ui::RectTransform>();
    tabPrefab->titleText.Reset(title->AddComponent<engine::ui::Text>());
    tabPrefab->bgImage.Reset(tabTemplate->GetComponent<engine::ui::Image>());
    // The sprites have no texture; their names are enough to tell which of the two a tab shows.
    tabPrefab->selectedSprite =
        engine::ui::Sprite::Create(nullptr, {0, 0, 10, 10}, {0.5f, 0.5f}, engine::Vec4(0.f), "on");
    tabPrefab->unselectedSprite =
        engine::ui::Sprite::Create(nullptr, {0, 0, 10, 10}, {0.5f, 0.5f}, engine::Vec4(0.f), "off");

    engine::GameObject* root = engine::GameObject::Create("Group");
    // Activation builds the tabs, so the group must stay inactive until its tab template is set.
    // The count of three is checked right after activation, before Open.
    root->SetActive(false);
    root->AddComponent<engine::ui::RectTransform>();
    root->AddComponent<Animation::GUIAnim>();
    auto* group = root->AddComponent<TestGroup>();
    group->tabPrefab.Reset(tabPrefab);
    root->SetActive(true);
    ASSERT_EQ(group->tabs.size(), 3u);
    EXPECT_EQ(group->tabs[0]->titleText->text, "Daily\nGifts");
    // Two lines should be about twice as high as one; the factor 1.5 leaves room for line spacing
    // and still fails for a single line.
    EXPECT_GT(group->tabs[0]->titleText->preferredHeight(),
              1.5f * group->tabs[1]->titleText->preferredHeight())
        << "drawn on two lines";

    group->Open();
    Frames(1);
    // TestGroup is not one of the logging screens, so its Open leaves no line of its own. The one
    // line comes from the first tab, which opening selects.
    EXPECT_EQ(ScreenLog(), CallLog{"display 10"});
    EXPECT_EQ(group->tabs[0]->bgImage->sprite->name(), "on");
    EXPECT_EQ(group->tabs[1]->bgImage->sprite->name(), "off");

    group->tabs[1]->GetComponent<engine::ui::Button>()->Press();
    // The second press hits the tab that is already selected and must not display it again.
    group->tabs[1]->GetComponent<engine::ui::Button>()->Press();
    EXPECT_EQ(ScreenLog(), (CallLog{"display 10", "display 20"}));
    // Selecting one tab releases the other, so a single tab is marked at a time.
    EXPECT_FALSE(group->tabs[0]->isSelected);
    EXPECT_TRUE(group->tabs[1]->isSelected);
    EXPECT_EQ(group->selectedTab.Get(), group->tabs[1].Get());
}

}  // namespace
}  // namespace OrvikExtension::test
