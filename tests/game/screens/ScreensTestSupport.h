#pragma once
// The screens' fixtures: the GUI fixture on the game's own content with every type of the game
// registered and a fresh settings store, and the same over data lists of a test's own.
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/Boot.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/stage/DataManagerW.h"
#include "tests/toolkit/gui/GuiTestSupport.h"
#include "toolkit/Common/OrvikEManager.h"
#include "toolkit/GUI/GUIController.h"

namespace screens_test {

using OrvikExtension::GUI::GUIController;

class ScreensTest : public OrvikExtension::test::GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        obby::RegisterAllTypes();
        engine::Resources::SetContentRoot(std::string(OBBY_SOURCE_DIR) + "/content");
        std::string pattern = (std::filesystem::temp_directory_path() / "obby-screens-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        prefsDir = pattern;
        ASSERT_TRUE(engine::Prefs::Open((prefsDir / "settings.db").string()));
        engine::Application::SetHeadless(true);
        engine::Application::ClearOpenedUrls();
        OrvikExtension::OrvikEManager::Ins()->numPaused = 0;
    }
    void TearDown() override {
        GuiTest::TearDown();
        engine::Prefs::Close();
        std::error_code ec;
        std::filesystem::remove_all(prefsDir, ec);
        engine::Application::ClearOpenedUrls();
    }

    template <class T>
    T* Screen() {
        return GUIController::Ins()->GetGUI<T>();
    }
    /// Taps the centre of an element of a screen.
    void TapOn(engine::Component* c) {
        ASSERT_NE(c, nullptr);
        engine::ui::Canvas::ForceUpdateCanvases();
        auto* rt = c->gameObject()->GetComponent<engine::ui::RectTransform>();
        ASSERT_NE(rt, nullptr);
        Tap(rt->GetWorldRect().center());
    }
    int Paused() const { return OrvikExtension::OrvikEManager::Ins()->numPaused; }

    std::filesystem::path prefsDir;
};

/// The screens' fixture over data lists of the test's own: a content folder that links every
/// shipped folder but Datas, where WriteList puts the lists ("Datas/_List/<name>"), and the data
/// manager started on them by StartData. The folder is removed after the test.
class DataListsTest : public ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        std::string pattern = (std::filesystem::temp_directory_path() / "obby-lists-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        content = pattern;
        const std::filesystem::path shipped = std::filesystem::path(OBBY_SOURCE_DIR) / "content";
        for (const auto& entry : std::filesystem::directory_iterator(shipped))
            if (entry.path().filename() != "Datas")
                std::filesystem::create_directory_symlink(entry.path(), content / entry.path().filename());
    }
    void TearDown() override {
        ScreensTest::TearDown();
        std::error_code ec;
        std::filesystem::remove_all(content, ec);
    }
    void WriteList(const std::string& name, const std::string& json) {
        std::filesystem::create_directories(content / "Datas/_List");
        std::ofstream(content / "Datas/_List" / (name + ".json")) << json;
    }
    /// Serves the folder's content and starts a data manager that loads the written lists.
    void StartData() {
        engine::Resources::SetContentRoot(content.string());
        data = scene.CreateGameObject("Data")->AddComponent<DataManagerW>();
        Frames(10);
        ASSERT_TRUE(data->IsLoaded());
    }

    std::filesystem::path content;
    DataManagerW* data = nullptr;
};

}  // namespace screens_test
