/*
 * Gives screen tests a fixture and screen classes whose life-cycle calls can be compared as one
 * ordered list. LoggingScreen wraps a base screen and appends to the shared ScreenLog, which
 * GuiTest clears before each test. A test first writes a template with WriteScreen, then asks the
 * controller for that screen and moves time on with Seconds or Tap. Much of the engine state used
 * here is global, so TearDown has to put it back for the next test.
 */
#pragma once
// A fresh scene, clock, tweens, screen and content folder per test, the log's lines, and small
// screen classes that log their calls.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInputBackend.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiTypes.h"
#include "tests/engine/core/CoreTestSupport.h"
#include "toolkit/GUI/BasePauseGUI.h"
#include "toolkit/GUI/BasePopupGUI.h"
#include "toolkit/GUI/ToolkitGuiFramework.h"

namespace OrvikExtension::test {

using engine::test::CallLog;

/// Every call of the logging screens, in order.
inline CallLog& ScreenLog() {
    // A static inside an inline function is one object for the whole program, so screens and tests
    // in different source files share the same log.
    static CallLog log;
    return log;
}

template <class Base>
class LoggingScreen : public Base {
public:
    void Open() override {
        ScreenLog().push_back(this->gameObject()->name() + " open");
        Base::Open();
    }
    void Close() override {
        // Logged before the base runs, so a close callback fired by the base appears after this
        // line.
        ScreenLog().push_back(this->gameObject()->name() + " close");
        Base::Close();
    }
    void OnOpened() override {
        // The base goes first here, unlike in Open and Close, so the line marks the end of its
        // handling.
        Base::OnOpened();
        ScreenLog().push_back(this->gameObject()->name() + " opened");
    }
    void OnClosed() override {
        Base::OnClosed();
        ScreenLog().push_back(this->gameObject()->name() + " closed");
    }
};

class TestPopupGUI : public LoggingScreen<GUI::BasePopupGUI> {};
class TestPauseGUI : public LoggingScreen<GUI::BasePauseGUI> {};
class OtherPauseGUI : public LoggingScreen<GUI::BasePauseGUI> {};

class GuiTest : public engine::test::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        engine::tween::Tweens::Reset();
        engine::Screen::SetSize(720, 1280);
        engine::Input::Reset();
        // The backend is a member of the fixture, so TearDown must take it out of Input again.
        engine::Input::SetBackend(&input);
        engine::ui::EventSystem::Get().Reset();
        // A static count: a popup left open by an earlier test would still be included.
        GUI::BasePopupGUI::OpeningCount = 0;
        ScreenLog().clear();
        RegisterTypes();

        // mkdtemp replaces the six X characters in place, so it needs a writable buffer, and the
        // string then holds the real folder name.
        std::string pattern = (std::filesystem::temp_directory_path() / "obby-gui-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        contentDir = pattern;
        engine::Resources::SetContentRoot(contentDir.string());
        logConnection =
            engine::Log::OnLine().Subscribe([this](engine::LogLevel level, std::string_view line) {
                (level == engine::LogLevel::Error ? errors : infos).emplace_back(line);
            });
    }
    void TearDown() override {
        // The handler captures this and fills the fixture's vectors, so it must not outlive them.
        logConnection.Disconnect();
        SceneTest::TearDown();
        engine::tween::Tweens::Reset();
        engine::Resources::UnloadAll();
        engine::Resources::SetContentRoot({});
        engine::Input::SetBackend(nullptr);
        engine::ui::EventSystem::Get().Reset();
        engine::Time::SetTimeScale(1.f);
        // With an error_code, remove_all does not throw on a file system error.
        std::error_code ec;
        std::filesystem::remove_all(contentDir, ec);
    }
    static void RegisterTypes();

    /// Writes content/<path>.json.
    void WriteContent(const std::string& path, const std::string& json) {
        const auto file = contentDir / (path + ".json");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << json;
    }
    /// A screen template: root with canvas, GUIAnim and the screen component (extra fields
    /// given), a panel with a fade of `fadeSeconds`, and a close button "#close".
    void WriteScreen(const std::string& type, float fadeSeconds = 0.5f,
                     const std::string& guiAnimFields = "") {
        // The type is both the file name and the component name, so it must be registered under
        // that name. guiAnimFields follows directly after "GUIAnim" and must begin with a comma
        // when it is not empty.
        WriteContent("GUI/" + type, R"({
  "components": [
    {"type": "RectTransform"}, {"type": "Canvas"}, {"type": "CanvasScaler"},
    {"type": "GUIAnim")" + guiAnimFields +
                                        R"(},
    {"type": ")" + type + R"(", "closeButtons": ["#close"]}
  ],
  "children": [
    {"name": "Panel", "components": [
      {"type": "RectTransform", "sizeDelta": [400, 300]}, {"type": "Image"},
      {"type": "GraphicFade", "visibleConfigs": {"Alpha": 1, "TimeDo": )" +
                                        std::to_string(fadeSeconds) + R"(},
                              "hiddenConfigs": {"Alpha": 0, "TimeDo": )" +
                                        std::to_string(fadeSeconds) + R"(}}]},
    {"name": "Close", "components": [
      {"type": "RectTransform", "anchoredPosition": [150, 100], "sizeDelta": [60, 60]}, {"type": "Image"},
      {"type": "Button", "id": "close"}]}
  ]
})");
    }
    void Tap(engine::Vec2 p) {
        input.BeginTouch(0, p);
        Frames(1);
        input.EndTouch(0, p);
        Frames(1);
    }
    /// Frames of real time (1/60 s each).
    void Seconds(double s) { Frames(static_cast<int>(s * 60.0 + 0.5)); }

    std::filesystem::path contentDir;
    engine::ScriptedInputBackend input;
    // Every level other than Error lands in infos, warnings included.
    std::vector<std::string> infos, errors;
    engine::Connection logConnection;
};

}  // namespace OrvikExtension::test
