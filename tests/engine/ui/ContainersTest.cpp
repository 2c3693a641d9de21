// Containers of the interface: layout groups and size fitters, rectangle masks and the overlay
// hole, toggle groups, scroll views, and mesh effects on texts.
#include "engine/core/Transform.h"
#include "engine/input/InputEvent.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HoleImage.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiRaycaster.h"
#include "engine/ui/UiSystem.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace engine::ui::test::containers {
namespace {

// Rectangles are given by their lower-left corner and size. A failure is reported at a line in
// here, so the text passed in has to say which rectangle was wrong.
void ExpectRect(const Rect& got, const Rect& want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, 1e-3f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-3f) << what;
    EXPECT_NEAR(got.width, want.width, 1e-3f) << what;
    EXPECT_NEAR(got.height, want.height, 1e-3f) << what;
}

// -- Layout groups --------------------------------------------------------------------------

enum class GroupKind { Horizontal, Vertical, Grid };

// One struct serves all three kinds of group. Rows and columns leave the cell size, corner and
// constraint as {}, since the test hands those to a grid alone; controlAndExpand is in turn not
// read for a grid.
struct GroupCase {
    const char* name;
    GroupKind kind;
    Vec2 groupSize;
    RectOffset padding;
    float spacing;  // rows and columns; the grid uses (spacing, spacing / 2)
    TextAnchor alignment;
    bool controlAndExpand;  // row/column: children controlled and expanded both ways
    bool reverse;
    Vec2 cellSize;  // grid
    GridCorner corner;
    GridConstraint constraint;
    std::vector<Vec2> childSizes;
    // World rectangles (the group's lower-left corner is the screen's, one pixel per unit).
    std::vector<Rect> expected;
};

class LayoutGroupTest : public UiTest, public ::testing::WithParamInterface<GroupCase> {};

TEST_P(LayoutGroupTest, PlacesChildrenByPaddingSpacingAndAlignment) {
    const GroupCase& c = GetParam();
    Canvas* canvas = MakeCanvas();
    RectTransform* group = MakeRect("Group", canvas, {0, 0}, {0, 0}, {0, 0}, {0, 0}, c.groupSize);
    LayoutGroup* layout = nullptr;
    if (c.kind == GroupKind::Grid) {
        auto* grid = group->gameObject()->AddComponent<GridLayoutGroup>();
        grid->cellSize = c.cellSize;
        // The two spacings differ so that swapped axes would show: with 100 x 50 cells and a
        // spacing of 10, columns step by 110 and rows by 55.
        grid->spacing = {c.spacing, c.spacing / 2.f};
        grid->startCorner = c.corner;
        grid->constraint = c.constraint;
        // The count is set for the flexible case as well, where the width decides: three cells of
        // 100 with two gaps of 10 take 320 of the 330 units, and a fourth would not fit.
        grid->constraintCount = 3;
        layout = grid;
    } else {
        // The two branches give pointers to different classes, so one is cast to the shared base
        // to give the conditional expression a type.
        HorizontalOrVerticalLayoutGroup* line =
            c.kind == GroupKind::Horizontal ? static_cast<HorizontalOrVerticalLayoutGroup*>(
                                                  group->gameObject()->AddComponent<HorizontalLayoutGroup>())
                                            : group->gameObject()->AddComponent<VerticalLayoutGroup>();
        line->spacing = c.spacing;
        line->childControlWidth = line->childControlHeight = c.controlAndExpand;
        line->childForceExpandWidth = line->childForceExpandHeight = c.controlAndExpand;
        layout = line;
    }
    layout->padding = c.padding;
    layout->childAlignment = c.alignment;
    layout->reverseArrangement = c.reverse;
    std::vector<RectTransform*> children;
    for (size_t i = 0; i < c.childSizes.size(); ++i)
        children.push_back(MakeRect(Format("Child{}", i), group, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f},
                                    {0, 0}, c.childSizes[i]));
    // An inactive child and one that ignores the layout take no place.
    MakeRect("Hidden", group, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {500, 500})
        ->gameObject()
        ->SetActive(false);
    // Anchored and pivoted at the upper right corner, so a badge the group leaves alone ends
    // exactly 7 units short of the group's width and height. A group that placed it would move it
    // away from there.
    RectTransform* badge = MakeRect("Badge", group, {1, 1}, {1, 1}, {1, 1}, {0, 0}, {7, 7});
    badge->gameObject()->AddComponent<LayoutElement>()->ignoreLayout = true;

    // Lays everything out at once, without running a frame, so the rectangles can be read straight
    // after.
    Canvas::ForceUpdateCanvases();
    ASSERT_EQ(children.size(), c.expected.size());
    for (size_t i = 0; i < children.size(); ++i)
        ExpectRect(children[i]->GetWorldRect(), c.expected[i], Format("{} child {}", c.name, i));
    ExpectRect(badge->GetWorldRect(), {c.groupSize.x - 7, c.groupSize.y - 7, 7, 7}, "badge");

    // Laid out once, an idle screen is not written again (any layout value written below the
    // group would count here).
    const std::uint32_t writes = group->subtreeChanges();
    Canvas::ForceUpdateCanvases();
    Canvas::ForceUpdateCanvases();
    EXPECT_EQ(group->subtreeChanges(), writes) << c.name;
}

// The order is left, right, top, bottom. In RowUpperLeft the first child starts at x = 10 and
// hangs from 100 - 5 = 95, so its lower edge is at 95 - 20 = 75; the second starts at 10 + 50 + 10
// = 70 with its lower edge at 65.
const RectOffset kPad{10, 10, 5, 5};
// The children differ in both width and height, so alignment across the line shows too. In
// RowMiddleCenter they take 50 + 10 + 60 = 120 of the 280 units inside the padding, so the row
// begins at 10 + 80 = 90, and the heights of 20 and 30 give lower edges at 40 and 35.
const std::vector<Vec2> kTwo{{50, 20}, {60, 30}};

// Y runs upwards, so the first child of a column has the larger y unless the order is reversed. In
// RowControlledAndExpanded the children share 300 - 20 - 10 = 270 units, 135 each, and their own
// sizes no longer count. In the centred grid two rows take 50 + 5 + 50 = 105 of 200 units, which
// puts the lower row at 47.5 and the upper at 102.5; the 10 units left over in width put the
// leftmost cell at 5.
INSTANTIATE_TEST_SUITE_P(Cases, LayoutGroupTest,
                         ::testing::Values(GroupCase{"RowUpperLeft",
                                                     GroupKind::Horizontal,
                                                     {300, 100},
                                                     kPad,
                                                     10,
                                                     TextAnchor::UpperLeft,
                                                     false,
                                                     false,
                                                     {},
                                                     {},
                                                     {},
                                                     kTwo,
                                                     {{10, 75, 50, 20}, {70, 65, 60, 30}}},
                                           GroupCase{"RowMiddleCenter",
                                                     GroupKind::Horizontal,
                                                     {300, 100},
                                                     kPad,
                                                     10,
                                                     TextAnchor::MiddleCenter,
                                                     false,
                                                     false,
                                                     {},
                                                     {},
                                                     {},
                                                     kTwo,
                                                     {{90, 40, 50, 20}, {150, 35, 60, 30}}},
                                           GroupCase{"ColumnLowerRight",
                                                     GroupKind::Vertical,
                                                     {100, 200},
                                                     {},
                                                     5,
                                                     TextAnchor::LowerRight,
                                                     false,
                                                     false,
                                                     {},
                                                     {},
                                                     {},
                                                     kTwo,
                                                     {{50, 35, 50, 20}, {40, 0, 60, 30}}},
                                           GroupCase{"ColumnReversed",
                                                     GroupKind::Vertical,
                                                     {100, 100},
                                                     {},
                                                     0,
                                                     TextAnchor::UpperLeft,
                                                     false,
                                                     true,
                                                     {},
                                                     {},
                                                     {},
                                                     kTwo,
                                                     {{0, 50, 50, 20}, {0, 70, 60, 30}}},
                                           GroupCase{"RowControlledAndExpanded",
                                                     GroupKind::Horizontal,
                                                     {300, 100},
                                                     {10, 10, 10, 10},
                                                     10,
                                                     TextAnchor::UpperLeft,
                                                     true,
                                                     false,
                                                     {},
                                                     {},
                                                     {},
                                                     kTwo,
                                                     {{10, 10, 135, 80}, {155, 10, 135, 80}}},
                                           GroupCase{"GridThreeColumns",
                                                     GroupKind::Grid,
                                                     {400, 200},
                                                     {5, 0, 5, 0},
                                                     10,
                                                     TextAnchor::UpperLeft,
                                                     false,
                                                     false,
                                                     {100, 50},
                                                     GridCorner::UpperLeft,
                                                     GridConstraint::FixedColumnCount,
                                                     std::vector<Vec2>(5, Vec2(10, 10)),
                                                     {{5, 145, 100, 50},
                                                      {115, 145, 100, 50},
                                                      {225, 145, 100, 50},
                                                      {5, 90, 100, 50},
                                                      {115, 90, 100, 50}}},
                                           GroupCase{"GridFlexibleFromUpperRightCentred",
                                                     GroupKind::Grid,
                                                     {330, 200},
                                                     {},
                                                     10,
                                                     TextAnchor::MiddleCenter,
                                                     false,
                                                     false,
                                                     {100, 50},
                                                     GridCorner::UpperRight,
                                                     GridConstraint::Flexible,
                                                     std::vector<Vec2>(4, Vec2(10, 10)),
                                                     {{225, 102.5f, 100, 50},
                                                      {115, 102.5f, 100, 50},
                                                      {5, 102.5f, 100, 50},
                                                      {225, 47.5f, 100, 50}}}),
                         [](const ::testing::TestParamInfo<GroupCase>& info) {
                             // The name becomes part of the test's name, so every case needs its
                             // own, made of letters and digits without spaces.
                             return std::string(info.param.name);
                         });

class ContainersTest : public UiTest {
protected:
    /// A vertical list of `count` cells (380 x 100) in a content sized by a fitter, inside a
    /// masked 400 x 400 viewport centred on the screen; the content starts at the top.
    struct List {
        ScrollRect* scroll;
        RectTransform* content;
        std::vector<RectTransform*> cells;
    };
    // The fitter and the column depend on each other's results: the column reports the height its
    // cells need, the fitter gives the content that height, and the scroll view takes its range
    // from it. The list is laid out before it is returned, so tests can read rectangles at once.
    List MakeList(int count) {
        Canvas* canvas = MakeCanvas();
        // Centred on a 720 x 1280 screen, the view covers 160 to 560 across and 440 to 840 up. The
        // touch points and the expected rectangles in the tests below follow from these edges.
        Image* view = MakeImage("View", canvas, {360, 640}, {400, 400});
        view->gameObject()->AddComponent<RectMask2D>();
        // Anchored along the view's top edge with its pivot at the top, the content rests at y = 0
        // when scrolled to the start, and a larger y means further down the list. Its width comes
        // from the anchors, which is why the fitter handles the height alone.
        RectTransform* content = MakeRect("Content", view, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0});
        auto* column = content->gameObject()->AddComponent<VerticalLayoutGroup>();
        column->padding = {10, 10, 0, 0};
        content->gameObject()->AddComponent<ContentSizeFitter>()->verticalFit = FitMode::PreferredSize;
        List list{view->gameObject()->AddComponent<ScrollRect>(), content, {}};
        list.scroll->content.Reset(content);
        list.scroll->horizontal = false;
        for (int i = 0; i < count; ++i) {
            RectTransform* cell =
                MakeRect(Format("Cell{}", i), content, {0, 0}, {0, 0}, {0.5f, 0.5f}, {0, 0}, {380, 100});
            // The image gives pointer events something to hit on the cell, which the test that
            // turns cells into buttons relies on.
            cell->gameObject()->AddComponent<Image>();
            list.cells.push_back(cell);
        }
        Canvas::ForceUpdateCanvases();
        return list;
    }
    /// Drags one finger from `from` by `step` per frame, `frames` times, then lifts it.
    void Drag(Vec2 from, Vec2 step, int frames) {
        // The press gets a frame of its own before the first move, and each move gets another, so
        // the scroll view sees a steady speed. The finger lifts at the last point reached, without
        // a final jump.
        input.BeginTouch(0, from);
        Frames(1);
        Vec2 p = from;
        for (int i = 0; i < frames; ++i) {
            p += step;
            input.MoveTouch(0, p);
            Frames(1);
        }
        input.EndTouch(0, p);
        Frames(1);
    }
    void Tap(Vec2 p) {
        input.BeginTouch(0, p);
        Frames(1);
        input.EndTouch(0, p);
        Frames(1);
    }
    CallLog log;
    // Holds the subscriptions whose callbacks write to the log. Members are destroyed in reverse
    // order, so declared here it goes before the log does.
    engine::ConnectionSet connections;
};

TEST_F(ContainersTest, SizeFitterGrowsTheContentWithItsCells) {
    List list = MakeList(10);
    // Ten cells of 100 with no spacing or vertical padding make 1000. The first cell starts 10
    // units inside the view's left edge at 160 and hangs from its top at 840, hence 170 and 740.
    EXPECT_NEAR(list.content->rect().height, 1000.f, 1e-3f);
    ExpectRect(list.cells[0]->GetWorldRect(), {170, 740, 380, 100}, "first cell at the top of the view");
    list.cells[9]->gameObject()->SetActive(false);
    Canvas::ForceUpdateCanvases();
    EXPECT_NEAR(list.content->rect().height, 900.f, 1e-3f);
    // The cell's height is not controlled by the column, so its own new size counts: 150 plus
    // eight cells of 100 gives 950, and the second cell now ends at 840 - 150 - 100 = 590.
    list.cells[0]->SetSizeDelta({380, 150});
    Canvas::ForceUpdateCanvases();
    EXPECT_NEAR(list.content->rect().height, 950.f, 1e-3f);
    ExpectRect(list.cells[1]->GetWorldRect(), {170, 590, 380, 100}, "second cell after the taller first");
}

// A label's words or size change after it was laid out: what was sized from it follows at the
// next frame, whether a fitter sizes the label itself, a fitter sizes a row around it, or a row
// sizes it; and once settled, nothing is laid out again.
TEST_F(ContainersTest, WhatWasSizedFromATextFollowsItsChanges) {
    enum class Setup { FitterOnText, FitterAroundRow, RowWithoutFitter };
    struct Change {
        const char* what;
        void (*apply)(Text&);
    };
    const Change changes[] = {
        {"longer words", [](Text& t) { t.text = "A much longer label"; }},
        {"larger size", [](Text& t) { t.fontSize = 30; }},
        {"shorter words", [](Text& t) { t.text = "Hi"; }},
    };
    for (Setup setup : {Setup::FitterOnText, Setup::FitterAroundRow, Setup::RowWithoutFitter}) {
        // Each setup starts from an empty scene, so a canvas left by the previous one cannot take
        // part in the layout.
        scene.Clear();
        Canvas* canvas = MakeCanvas();
        RectTransform* row = MakeRect("Row", canvas, {0, 0}, {0, 0}, {0, 0}, {20, 20}, {600, 60});
        RectTransform* labelRect = MakeRect("Label", row, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {10, 40});
        if (setup == Setup::FitterOnText) {
            // The label alone, sized by a fitter of its own.
            labelRect->transform()->SetParent(canvas->transform(), false);
            labelRect->gameObject()->AddComponent<ContentSizeFitter>()->horizontalFit =
                FitMode::PreferredSize;
        } else {
            auto* line = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
            line->padding = {8, 8, 0, 0};
            // The row gives the label the width its words ask for. Forced expansion is off because
            // it would hand the label the spare room as well, and in the 600-unit row without a
            // fitter its width would then no longer follow the text.
            line->childControlWidth = true;
            line->childForceExpandWidth = false;
            if (setup == Setup::FitterAroundRow)
                row->gameObject()->AddComponent<ContentSizeFitter>()->horizontalFit = FitMode::PreferredSize;
        }
        auto* label = labelRect->gameObject()->AddComponent<Text>();
        label->text = "Play";
        label->fontSize = 20;
        label->horizontalOverflow = HorizontalWrapMode::Overflow;
        // Building the draw list also brings the layout up to date, as the checks below rely on.
        // This first build settles the label on its starting words, so each change is measured
        // from a finished layout.
        UiSystem::BuildDrawList();

        // The changes add up on the same label: the larger size is applied to the longer words,
        // and the shorter words are then measured at size 30.
        for (const Change& change : changes) {
            const std::string what = Format("case {}, {}", static_cast<int>(setup), change.what);
            const float before = labelRect->laidOutRect().width;
            change.apply(*label);
            UiSystem::BuildDrawList();
            const float want = label->preferredWidth();
            // Guards the check after it: if the change left the wanted width where it was, a label
            // that was never laid out again would pass too.
            ASSERT_NE(want, before) << what;
            EXPECT_NEAR(labelRect->laidOutRect().width, want, 1e-3f) << what;
            // A fitted row hugs the label and its padding; a row without a fitter keeps its width.
            const float rowWidth = setup == Setup::FitterAroundRow ? want + 16.f : 600.f;
            if (setup != Setup::FitterOnText) {
                EXPECT_NEAR(row->laidOutRect().width, rowWidth, 1e-3f) << what;
            }

            // The counter is read after the change has settled. Both ways of updating are then run
            // once more, since either could write a layout value again without need.
            const std::uint32_t writes = canvas->rectTransform()->subtreeChanges();
            UiSystem::BuildDrawList();
            Canvas::ForceUpdateCanvases();
            EXPECT_EQ(canvas->rectTransform()->subtreeChanges(), writes)
                << what << ": settled, nothing is laid out again";
        }
    }
}

// -- Masks ------------------------------------------------------------------------------------

TEST_F(ContainersTest, MasksClipDrawingAndPointerEventsAndNestedMasksIntersect) {
    Canvas* canvas = MakeCanvas();
    // The outer mask covers 100 to 300 both ways and the inner one 150 to 450, so what lies below
    // both shows within 150 to 300. That is the second clip rectangle, written as a corner at 150,
    // 150 and a size of 150 x 150.
    RectTransform* outer = MakeRect("Outer", canvas, {0, 0}, {0, 0}, {0, 0}, {100, 100}, {200, 200});
    outer->gameObject()->AddComponent<RectMask2D>();
    Image* partly = MakeImage("Partly", outer, {150, 100}, {200, 100});  // reaches past the right edge
    Image* outside = MakeImage("Outside", outer, {500, 100}, {50, 50});
    RectTransform* inner = MakeRect("Inner", outer, {0, 0}, {0, 0}, {0, 0}, {50, 50}, {300, 300});
    inner->gameObject()->AddComponent<RectMask2D>();
    Image* deep = MakeImage("Deep", inner, {150, 100}, {100, 100});  // 250..350 x 200..300
    Image* free = MakeImage("Free", canvas, {600, 600}, {50, 50});

    const UIDrawList& list = UiSystem::BuildDrawList();
    // The wholly hidden image is culled: four images of four vertices are drawn.
    EXPECT_EQ(list.vertices.size(), 12u);
    // A change of clip starts a new command: Partly is drawn under the outer mask, Deep under the
    // overlap of both, and Free under none.
    ASSERT_EQ(list.commands.size(), 3u);
    EXPECT_TRUE(list.commands[0].hasClip);
    EXPECT_EQ(list.commands[0].clipRect, Vec4(100, 100, 200, 200));
    EXPECT_TRUE(list.commands[1].hasClip);
    EXPECT_EQ(list.commands[1].clipRect, Vec4(150, 150, 150, 150));
    EXPECT_FALSE(list.commands[2].hasClip);

    struct Probe {
        Vec2 point;
        Graphic* hit;
    };
    // The point (320, 180) lies on Partly, which reaches to x = 350, but past the outer mask's
    // edge at 300, so nothing may be hit there. At (280, 280) the finger is above Partly, which
    // ends at y = 250, and on Deep alone.
    for (const Probe& p : {Probe{{200, 200}, partly}, Probe{{280, 280}, deep}, Probe{{320, 180}, nullptr},
                           Probe{{525, 200}, nullptr}, Probe{{610, 610}, free}}) {
        const RaycastResult r = UiRaycaster::Raycast(p.point);
        EXPECT_EQ(r.graphic.Get(), p.hit) << p.point.x << "," << p.point.y;
    }
    (void)outside;
    // On the image and inside the inner mask, but outside the outer one.
    EXPECT_TRUE(UiRaycaster::Hits(*deep, {290, 290}));
    EXPECT_FALSE(UiRaycaster::Hits(*deep, {320, 280}));
}

// A cell wholly outside a mask is left out with everything below it, yet a child that reaches
// into the view, or is moved, grown or shown there later, is drawn at the next frame.
TEST_F(ContainersTest, ACellOutsideTheMaskIsLeftOutUntilSomethingBelowItReachesIn) {
    // The changes are plain function pointers and cannot capture anything, so the objects they
    // work on are handed over in this struct.
    struct Parts {
        RectTransform *content, *badge, *deep;
    };
    struct Case {
        const char* what;
        void (*change)(const Parts&);
        size_t vertices;  // four per image drawn
    };
    const Case cases[] = {
        {"badge placed",
         [](const Parts& p) {
             // The cell's centre is at y = 300 and the view spans 500 to 700, so moving the badge
             // up by 300 puts it at 600, inside. The cell stays outside, which leaves the badge's
             // four vertices.
             p.badge->SetAnchoredPosition({0, 300});
         },
         4},
        {"badge grown",
         [](const Parts& p) {
             // Grown around its centre at y = 300, the badge reaches 210 each way, from 90 to 510.
             // It overlaps the view by just 10 units, and that is enough for it to be drawn.
             p.badge->SetSizeDelta({20, 420});
         },
         4},
        {"badge moved by hand",
         [](const Parts& p) {
             // Puts the badge in the same place as the first case but through the transform,
             // without going through the anchored position, so a change made by that route has to
             // be noticed as well.
             p.badge->transform()->SetLocalPosition({0, 300, 0});
         },
         4},
        {"badge shown",
         [](const Parts& p) {
             // The badge is put in place while hidden, and a draw list is built in that state.
             // Turning it on is then the sole change since the last build, and must be enough to
             // bring it back.
             p.badge->gameObject()->SetActive(false);
             p.badge->SetAnchoredPosition({0, 300});
             UiSystem::BuildDrawList();
             p.badge->gameObject()->SetActive(true);
         },
         4},
        {"grandchild under a plain object placed",
         [](const Parts& p) {
             // The parent in between has no RectTransform of its own, so the news that something
             // moved has to pass through a plain object on its way up to the cell.
             p.deep->SetAnchoredPosition({0, 300});
         },
         4},
        {"cell scrolled in",
         [](const Parts& p) {
             // Moving the content by 300 brings the cell and its badge to y = 600, eight vertices
             // together. The deep image goes from 100 to 400 and stays below the view.
             p.content->SetAnchoredPosition({0, 300});
         },
         8},
    };
    for (const Case& c : cases) {
        scene.Clear();
        Canvas* canvas = MakeCanvas();
        // A 200 x 200 view at (100, 500); the cell sits 300 units below it, the badge on the
        // cell, and another image under a plain object on the cell 200 units further down.
        RectTransform* view = MakeRect("View", canvas, {0, 0}, {0, 0}, {0, 0}, {100, 500}, {200, 200});
        view->gameObject()->AddComponent<RectMask2D>();
        Parts parts;
        parts.content = MakeRect("Content", view, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        Image* cell = MakeImage("Cell", parts.content, {100, -200}, {100, 50});
        parts.badge = MakeRect("Badge", cell, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {20, 20});
        parts.badge->gameObject()->AddComponent<Image>();
        GameObject* plain = GameObject::Create("Plain", cell->transform());
        parts.deep = GameObject::Create("Deep", plain->transform())->AddComponent<RectTransform>();
        parts.deep->SetSizeDelta({10, 10});
        parts.deep->SetAnchoredPosition({0, -200});
        parts.deep->gameObject()->AddComponent<Image>();
        EXPECT_EQ(UiSystem::BuildDrawList().vertices.size(), 0u) << c.what << ": all of it outside";
        // The second build runs with nothing changed, so an answer remembered from the first one
        // may be used here. The change that follows must then overrule it.
        EXPECT_EQ(UiSystem::BuildDrawList().vertices.size(), 0u) << c.what << ": still outside";
        c.change(parts);
        EXPECT_EQ(UiSystem::BuildDrawList().vertices.size(), c.vertices) << c.what;
    }
}

TEST_F(ContainersTest, TheOverlayHoleDrawsAroundTheButtonAndLetsTapsThroughOnlyThere) {
    Canvas* canvas = MakeCanvas();
    Image* target = MakeImage("Target", canvas, {360, 300}, {200, 100});
    auto* button = target->gameObject()->AddComponent<Button>();
    connections.Add(button->onClick.Subscribe([this] { log.push_back("button"); }));
    // The overlay is made after the button and stretched over the whole canvas, so it lies on top
    // and takes a tap unless the hole lets it through. Its pivot is at the centre, so its own
    // coordinates start at -360, -640.
    RectTransform* overlayRect = MakeRect("Overlay", canvas, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto* overlay = overlayRect->gameObject()->AddComponent<HoleImage>();
    overlay->color = Color(0, 0, 0, 0.7f);
    overlay->hole.Reset(target->rectTransform());
    overlay->holePadding = 10;

    const UIDrawList& list = UiSystem::BuildDrawList();
    EXPECT_EQ(list.vertices.size(), 4u + 16u);  // the target, then four bands
    // The button spans 260 to 460 by 250 to 350. Ten units of padding on each side give 250 to 470
    // by 240 to 360, which is 220 x 120, and taking off half the screen turns that into the
    // overlay's own coordinates.
    ExpectRect(overlay->HoleRect(), {-360 + 250, -640 + 240, 220, 120}, "hole around the button");

    Tap({360, 300});  // in the hole
    Tap({360, 100});  // on the overlay below the hole
    Tap({255, 300});  // in the padding around the button: through the hole, but beside the button
    EXPECT_EQ(log, (CallLog{"button"}));

    // The hole follows its element.
    target->rectTransform()->SetAnchoredPosition({360, 800});
    // The button now lies where the overlay was solid a moment ago. A hole still at the old place
    // would leave the overlay to catch this tap, and the log would keep its single entry.
    Tap({360, 800});
    EXPECT_EQ(log, (CallLog{"button", "button"}));
}

// -- Toggle groups ----------------------------------------------------------------------------

TEST_F(ContainersTest, ToggleGroupKeepsOneOnAndMaySwitchOff) {
    for (const bool allowOff : {false, true}) {
        SCOPED_TRACE(allowOff ? "switch off allowed" : "one always on");
        scene.Clear();
        log.clear();
        Canvas* canvas = MakeCanvas();
        auto* group = canvas->gameObject()->AddComponent<ToggleGroup>();
        group->allowSwitchOff = allowOff;
        std::vector<Toggle*> tabs;
        for (int i = 0; i < 3; ++i) {
            Image* image = MakeImage(Format("Tab{}", i), canvas, {100.f + 200.f * static_cast<float>(i), 100},
                                     {180, 80});
            Toggle* t = image->gameObject()->AddComponent<Toggle>();
            t->SetGroup(group);
            // The index is captured by value because the callback runs after the loop has moved
            // on. The tabs are centred at x = 100, 300 and 500, which are the places tapped below.
            connections.Add(t->onValueChanged.Subscribe(
                [this, i](bool on) { log.push_back(Format("{} {}", i, on ? "on" : "off")); }));
            tabs.push_back(t);
        }
        Frames(1);
        // Started with none on: the group turns the first on unless none may be on.
        EXPECT_EQ(tabs[0]->isOn(), !allowOff);
        // Drops what was logged while the group chose its starting tab, so the log holds the
        // effect of the taps alone.
        log.clear();
        Tap({300, 100});
        Tap({500, 100});
        // Tapping the tab that is on turns it off and logs "2 off" if none may be on. Otherwise
        // the tap changes nothing and logs nothing, so both expected logs have four entries: the
        // other one gains "0 off" from the tab chosen at the start.
        Tap({500, 100});  // the one that is on
        // The others go off before the new one says it is on.
        const CallLog offAllowed{"1 on", "1 off", "2 on", "2 off"};
        const CallLog alwaysOne{"0 off", "1 on", "1 off", "2 on"};
        EXPECT_EQ(log, allowOff ? offAllowed : alwaysOne);
        EXPECT_EQ(group->AnyTogglesOn(), !allowOff);
        EXPECT_EQ(tabs[2]->isOn(), !allowOff);
    }
}

// -- Scroll views -----------------------------------------------------------------------------

TEST_F(ContainersTest, DraggingMovesTheContentAlongItsAxisOnly) {
    List list = MakeList(10);
    // The drag begins past the 10-pixel threshold (at 660) and follows the finger from there.
    input.BeginTouch(0, {360, 640});
    Frames(1);
    input.MoveTouch(0, {370, 660});
    Frames(1);
    // From (370, 660) the finger moves by (30, 200). The content takes the 200 and ignores the 30,
    // since horizontal scrolling is off, and the 20 units spent on starting the drag are not made
    // up for.
    input.MoveTouch(0, {400, 860});
    Frames(1);
    EXPECT_TRUE(list.scroll->isDragging());
    EXPECT_EQ(list.content->anchoredPosition(), Vec2(0, 200));
    input.EndTouch(0, {400, 860});
    Frames(1);
    EXPECT_FALSE(list.scroll->isDragging());
}

TEST_F(ContainersTest, ReleasedContentGlidesSlowsDownAndStops) {
    List list = MakeList(10);
    // The finger moves up by 12 units a frame and lifts while still at that speed, which is what
    // leaves a velocity behind for the glide.
    Drag({360, 500}, {0, 12}, 10);
    const float released = list.content->anchoredPosition().y;
    EXPECT_GT(list.scroll->velocity().y, 100.f);
    Frames(10);
    const float gliding = list.content->anchoredPosition().y;
    EXPECT_GT(gliding, released);
    Frames(400);
    // Exactly zero is wanted, not merely a small value, so the glide has to come to an end and
    // cannot go on fading. The position is compared exactly a few frames later for the same
    // reason.
    EXPECT_EQ(list.scroll->velocity(), Vec2(0.f));
    const float stopped = list.content->anchoredPosition().y;
    EXPECT_GT(stopped, gliding);
    EXPECT_LE(stopped, 600.f + 1e-3f);  // the end of a 1000-unit list in a 400-unit view
    Frames(5);
    EXPECT_EQ(list.content->anchoredPosition().y, stopped);
}

TEST_F(ContainersTest, ContentPulledPastAnEdgeResistsAndSpringsBack) {
    List list = MakeList(10);
    input.BeginTouch(0, {360, 700});
    Frames(1);
    input.MoveTouch(0, {360, 680});  // begins the drag
    Frames(1);
    input.MoveTouch(0, {360, 480});  // 200 down past the top
    Frames(1);
    // A negative y means the content hangs below its resting place at the top. The finger went 200
    // units past the edge, so a content that followed it freely would be at -200.
    const float pulled = list.content->anchoredPosition().y;
    EXPECT_LT(pulled, -20.f);
    EXPECT_GT(pulled, -200.f);  // resists
    input.EndTouch(0, {360, 480});
    Frames(1);
    Frames(60);
    // The position may rest up to half a unit from the edge, while the velocity must be exactly
    // zero: the spring has to finish and not keep creeping.
    EXPECT_NEAR(list.content->anchoredPosition().y, 0.f, 0.5f);
    EXPECT_EQ(list.scroll->velocity(), Vec2(0.f));

    // Clamped content never leaves the edge.
    list.scroll->movementType = MovementType::Clamped;
    // The same pull of 200 units in total as before, made in ten steps. With clamped movement the
    // content may not give way at all, so the tolerance is tight.
    Drag({360, 700}, {0, -20}, 10);
    EXPECT_NEAR(list.content->anchoredPosition().y, 0.f, 1e-3f);
}

TEST_F(ContainersTest, TapOnACellButtonClicksButADragScrollsInstead) {
    List list = MakeList(10);
    // The button sits on a cell inside the scroll view, so one finger can mean either a click or a
    // scroll, and the distance it travels decides between them.
    auto* button = list.cells[1]->gameObject()->AddComponent<Button>();
    connections.Add(button->onClick.Subscribe([this] { log.push_back("click"); }));
    const Vec2 onCell = list.cells[1]->GetWorldRect().center();
    input.BeginTouch(0, onCell);
    Frames(1);
    input.MoveTouch(0, onCell + Vec2(0, 6));  // under the threshold
    Frames(1);
    input.EndTouch(0, onCell + Vec2(0, 6));
    Frames(1);
    EXPECT_EQ(log, (CallLog{"click"}));
    EXPECT_EQ(list.content->anchoredPosition(), Vec2(0.f));

    // The first step of 15 units already passes the 10-unit threshold and starts the drag, and the
    // three after it carry the content about 45 units. The button saw the press, so it has to let
    // go of it without a click.
    Drag(onCell, {0, 15}, 4);
    EXPECT_EQ(log, (CallLog{"click"}));
    EXPECT_GT(list.content->anchoredPosition().y, 20.f);
    EXPECT_FALSE(button->IsPressed());

    // Cells scrolled out of the view cannot be tapped through the mask.
    list.scroll->StopMovement();
    // At 600 the last four cells fill the view and the first stands 600 units above its old place.
    // The glide from the drag was stopped beforehand, as it could otherwise carry the content away
    // from the position set here.
    list.content->SetAnchoredPosition({0, 600});
    Frames(1);
    auto* first = list.cells[0]->gameObject()->AddComponent<Button>();
    connections.Add(first->onClick.Subscribe([this] { log.push_back("hidden click"); }));
    Tap(list.cells[0]->GetWorldRect().center());
    EXPECT_EQ(log, (CallLog{"click"}));
}

TEST_F(ContainersTest, WheelScrollsAndStopsAtTheEdges) {
    List list = MakeList(10);
    // The mouse is first placed at the centre of the view, so that the wheel event finds the
    // scroll view under it. Negative steps scroll towards the end of the list.
    const auto wheel = [&](float steps) {
        input.MoveMouse({360, 640});
        input.Push(InputEvent::Mouse(InputEventType::MouseWheel, 0, {0, steps}));
        Frames(1);
    };
    wheel(1);  // towards the top, already there
    EXPECT_EQ(list.content->anchoredPosition().y, 0.f);
    wheel(-2);
    // Two steps move the content 80 units, so one step is worth 40. The value is compared exactly
    // after a single frame: the wheel moves the content at once and leaves no glide.
    EXPECT_EQ(list.content->anchoredPosition().y, 80.f);
    // A hundred steps would come to 4000 more units. The content has to stop at 600, where the
    // last cell meets the lower edge of the view.
    wheel(-100);
    EXPECT_NEAR(list.content->anchoredPosition().y, 600.f, 1e-3f);
}

TEST_F(ContainersTest, NormalisedPositionReadsSetsAndTweens) {
    List list = MakeList(10);
    // The vertical value runs from 1 at the top to 0 at the end, against the direction of y. With
    // 600 units of travel, y is (1 - value) * 600, so 0.25 gives 450 and 0.75 gives 150.
    EXPECT_NEAR(list.scroll->verticalNormalizedPosition(), 1.f, 1e-4f);  // at the top
    list.scroll->SetVerticalNormalizedPosition(0.f);
    EXPECT_NEAR(list.content->anchoredPosition().y, 600.f, 1e-3f);
    EXPECT_NEAR(list.scroll->verticalNormalizedPosition(), 0.f, 1e-4f);
    list.scroll->SetVerticalNormalizedPosition(0.25f);
    EXPECT_NEAR(list.content->anchoredPosition().y, 450.f, 1e-3f);

    std::vector<float> seen;
    connections.Add(list.scroll->onValueChanged.Subscribe([&](Vec2 p) { seen.push_back(p.y); }));
    // The tween starts from 0.25, where the position was last set, and rises to 0.75. The values
    // reported on the way must therefore be sorted, and at least ten of them show that listeners
    // hear of the steps and not just of the end.
    list.scroll->TweenNormalizedPosition({0, 0.75f}, 0.25f);
    Frames(30);
    EXPECT_NEAR(list.scroll->verticalNormalizedPosition(), 0.75f, 1e-3f);
    EXPECT_NEAR(list.content->anchoredPosition().y, 150.f, 0.1f);
    ASSERT_GE(seen.size(), 10u);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
}

// -- Mesh effects -----------------------------------------------------------------------------

TEST_F(ContainersTest, OutlineAndShadowDrawCopiesBeneathAndRebuildOnChange) {
    if (!Font::Default()) GTEST_SKIP() << "DejaVu Sans is not installed";
    Canvas* canvas = MakeCanvas();
    RectTransform* rt = MakeRect("Label", canvas, {0, 0}, {0, 0}, {0.5f, 0.5f}, {360, 640}, {300, 60});
    auto* text = rt->gameObject()->AddComponent<Text>();
    text->text = "Go";
    text->fontSize = 32;
    const size_t plain = text->UpdateMesh(1.f).vertices.size();
    ASSERT_GT(plain, 0u);
    // Copied by value, since the mesh is built anew further down and a reference into its vertices
    // would not survive that.
    const Vec2 firstGlyph = text->builtMesh().vertices[0].position;

    auto* outline = rt->gameObject()->AddComponent<Outline>();
    outline->effectColor = Color(0, 0, 0, 1);
    outline->effectDistance = {2, -2};
    const UIMesh& mesh = text->UpdateMesh(1.f);
    // The outline adds four displaced copies ahead of the text, so the mesh holds five times the
    // plain count. The first copy starts at vertex 0, shifted by (2, -2), and the untouched text
    // starts at four times the plain count.
    ASSERT_EQ(mesh.vertices.size(), plain * 5);
    EXPECT_EQ(mesh.vertices[0].position, firstGlyph + Vec2(2, -2));
    EXPECT_EQ(mesh.vertices[0].color, Color(0, 0, 0, 1));
    EXPECT_EQ(mesh.vertices[plain * 4].position, firstGlyph);  // the text itself last, on top

    // Assigning the field is all that happens here. The next UpdateMesh has to notice the new
    // distance by itself, or the first vertex would still be shifted by (2, -2).
    outline->effectDistance = {3, 3};
    EXPECT_EQ(text->UpdateMesh(1.f).vertices[0].position, firstGlyph + Vec2(3, 3));
    rt->gameObject()->AddComponent<Shadow>();
    // Effects work on each other's output: the shadow doubles the five layers the outline left,
    // which makes ten.
    EXPECT_EQ(text->UpdateMesh(1.f).vertices.size(), plain * 10);
    outline->SetEnabled(false);
    // With the outline disabled the shadow doubles the plain text again. The mesh has to be
    // rebuilt from the glyphs for this, not from the vertices the effects had already multiplied.
    EXPECT_EQ(text->UpdateMesh(1.f).vertices.size(), plain * 2);
}

}  // namespace
}  // namespace engine::ui::test::containers
