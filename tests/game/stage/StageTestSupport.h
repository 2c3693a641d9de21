#pragma once
// The game booted headless on small test content: every type registered, a content folder where
// tests/game/stage/content's files stand in for the shipped ones of the same path (the shipped
// templates serve the rest), a fresh settings store per test, and the log's lines. `Boot(scene)`
// loads a scene; `Frames(n)` runs the loop at 60 frames per second.
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/Boot.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SceneLoader.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInputBackend.h"
#include "engine/render/RenderSettings.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/EventSystem.h"
#include "game/stage/DevSwitch.h"
#include "tests/toolkit/base/ToolkitTestSupport.h"
#include "toolkit/GUI/BasePopupGUI.h"
#include "toolkit/GUI/GUIController.h"
#include "engine/core/Time.h"

namespace spine::test {

class GameTest : public OrvikExtension::test::ToolkitTest {
protected:
    void SetUp() override {
        ToolkitTest::SetUp();
        engine::Screen::SetSize(720, 1280);
        engine::Input::Reset();
        engine::Input::SetBackend(&input);
        engine::ui::EventSystem::Get().Reset();
        engine::RenderSettings::Reset();
        engine::tween::Tweens::Init();
        engine::tween::Tweens::Reset();
        DevSwitch::SetOn(false);
        obby::RegisterAllTypes();
        engine::Resources::SetContentRoot(MergedContent());
        engine::Resources::store().ResetErrorCount();
        SkipRoleSelection();
    }
    /// The first run's role-selection popup pauses play; tests of the play flow start past it.
    static void SkipRoleSelection() { engine::Prefs::SetInt("SelectRole", 1); }
    void TearDown() override {
        EndRun();
        RestoreHiddenContent();
        engine::Resources::UnloadAll();
        engine::tween::Tweens::Reset();
        engine::ui::EventSystem::Get().Reset();
        engine::Input::SetBackend(nullptr);
        engine::Input::Reset();
        DevSwitch::SetOn(false);
        ToolkitTest::TearDown();
    }
    void Boot(const std::string& scene = "spine") { ASSERT_TRUE(engine::SceneLoader::Load(scene)); }
    /// Ends the running game as quitting would (scene, loaded content, open popups, time scale),
    /// so the next Boot is a new run on the same settings store.
    void EndRun() {
        engine::Scene::Active().Clear();
        engine::Resources::UnloadAll();
        engine::tween::Tweens::Reset();
        OrvikExtension::GUI::BasePopupGUI::OpeningCount = 0;
        engine::Time::SetTimeScale(1.f);
    }
    /// Runs frames until `done` holds (at most `limit`); the number of frames run.
    template <class F>
    int FramesUntil(F done, int limit = 600) {
        int n = 0;
        while (!done() && n < limit) {
            Frames(1);
            ++n;
        }
        return n;
    }
    /// The log lines that start with one of the prefixes, in order.
    std::vector<std::string> LinesStartingWith(const std::vector<std::string>& prefixes) const {
        std::vector<std::string> out;
        for (const std::string& line : lines)
            for (const std::string& prefix : prefixes)
                if (line.rfind(prefix, 0) == 0) out.push_back(line);
        return out;
    }

    /// Takes one of the test content's own files out of the merged folder until the end of the
    /// test (the sources are never touched: only the merged copy goes).
    void HideContent(const std::string& resourceFile) {
        namespace fs = std::filesystem;
        const fs::path copy = fs::path(MergedContent()) / resourceFile;
        const fs::path source = TestContent() / resourceFile;
        ASSERT_TRUE(fs::is_regular_file(copy) && fs::exists(source)) << resourceFile;
        hidden_.emplace_back(copy, source);
        fs::remove(copy);
        engine::Resources::UnloadAll();
    }
    void RestoreHiddenContent() {
        for (const auto& [copy, source] : hidden_) std::filesystem::copy_file(source, copy);
        hidden_.clear();
    }
    /// A screen of class T was created and is open now.
    template <class T>
    static bool IsOpen() {
        auto* screens = OrvikExtension::GUI::GUIController::Ins();
        auto it = screens->instantiatedGUIs.find(screens->ClassName<T>());
        return it != screens->instantiatedGUIs.end() && it->second && it->second->gameObject()->activeSelf();
    }

    /// The test's content folder: links to the test content's files, then to the shipped files
    /// the test content has none of its own for. Made once per process, removed at its end.
    static std::filesystem::path TestContent() {
        return std::filesystem::path(OBBY_SOURCE_DIR) / "tests/game/stage/content";
    }
    static std::string MergedContent() {
        namespace fs = std::filesystem;
        struct Folder {
            fs::path root;
            ~Folder() {
                std::error_code ec;
                fs::remove_all(root, ec);
            }
        };
        static Folder merged;
        if (!merged.root.empty()) return merged.root.string();
        const fs::path root =
            fs::temp_directory_path() / ("obby-spine-content-" + std::to_string(::getpid()));
        fs::remove_all(root);
        // The test's own files are copied (content may not link outside its folder); the shipped
        // content, which the store allows links into, is linked.
        const fs::path shipped = fs::path(OBBY_SOURCE_DIR) / "content";
        for (const fs::path& source : {TestContent(), shipped}) {
            for (const auto& entry : fs::recursive_directory_iterator(source)) {
                if (!entry.is_regular_file()) continue;
                const fs::path target = root / fs::relative(entry.path(), source);
                if (fs::exists(target)) continue;  // the test content's own file wins
                fs::create_directories(target.parent_path());
                if (source == shipped)
                    fs::create_symlink(entry.path(), target);
                else
                    fs::copy_file(entry.path(), target);
            }
        }
        merged.root = root;
        return root.string();
    }

    engine::ScriptedInputBackend input;

private:
    std::vector<std::pair<std::filesystem::path, std::filesystem::path>> hidden_;
};

}  // namespace spine::test
