#pragma once
// A fresh scene, clock, screen and event system per test, scripted input, and helpers to build
// interface trees in code.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Format.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInputBackend.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/core/CoreTestSupport.h"

namespace engine::ui::test {

using engine::test::CallLog;

class UiTest : public engine::test::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        Screen::SetSize(720, 1280);
        Input::Reset();
        Input::SetBackend(&input);
        EventSystem::Get().Reset();
    }
    void TearDown() override {
        SceneTest::TearDown();
        EventSystem::Get().Reset();
        Input::SetBackend(nullptr);
        Input::Reset();
    }

    /// A root canvas scaled against 720 x 1280 with the given match factor.
    Canvas* MakeCanvas(float match = 0.f, int sortingOrder = 0, std::string name = "Canvas") {
        GameObject* go = GameObject::Create(std::move(name));
        go->AddComponent<RectTransform>();
        auto* scaler = go->AddComponent<CanvasScaler>();
        scaler->matchWidthOrHeight = match;
        auto* canvas = go->AddComponent<Canvas>();
        canvas->sortingOrder = sortingOrder;
        return canvas;
    }

    /// An element under `parent` with the given layout.
    static RectTransform* MakeRect(const std::string& name, Component* parent, Vec2 anchorMin, Vec2 anchorMax,
                                   Vec2 pivot, Vec2 anchoredPosition, Vec2 sizeDelta) {
        GameObject* go = GameObject::Create(name, parent ? parent->transform() : nullptr);
        auto* rt = go->AddComponent<RectTransform>();
        rt->SetAnchors(anchorMin, anchorMax);
        rt->SetPivot(pivot);
        rt->SetAnchoredPosition(anchoredPosition);
        rt->SetSizeDelta(sizeDelta);
        return rt;
    }
    /// A centred element of a given size at a canvas position (from the canvas' lower-left corner).
    static Image* MakeImage(const std::string& name, Component* parent, Vec2 position, Vec2 size) {
        RectTransform* rt = MakeRect(name, parent, {0.f, 0.f}, {0.f, 0.f}, {0.5f, 0.5f}, position, size);
        return rt->gameObject()->AddComponent<Image>();
    }

    void Frames(int n = 1) { SceneTest::Frames(n); }

    ScriptedInputBackend input;
};

/// Logs every pointer event it receives as "<tag> <event> <pointer id>".
class PointerLogger : public Component,
                      public IPointerDownHandler,
                      public IPointerUpHandler,
                      public IPointerClickHandler,
                      public IBeginDragHandler,
                      public IDragHandler,
                      public IEndDragHandler {
public:
    CallLog* log = nullptr;
    std::string tag;
    void OnPointerDown(PointerEventData& e) override { Add("down", e); }
    void OnPointerUp(PointerEventData& e) override { Add("up", e); }
    void OnPointerClick(PointerEventData& e) override { Add("click", e); }
    void OnBeginDrag(PointerEventData& e) override { Add("begin", e); }
    void OnDrag(PointerEventData& e) override { Add("drag", e); }
    void OnEndDrag(PointerEventData& e) override { Add("end", e); }

private:
    void Add(const char* what, const PointerEventData& e) {
        if (log) log->push_back(Format("{} {} {}", tag, what, e.pointerId));
    }
};

}  // namespace engine::ui::test
