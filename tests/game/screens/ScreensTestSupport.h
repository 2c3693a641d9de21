#pragma once
// The screens' fixture: the GUI fixture on the game's own content with every type of the game
// registered and a fresh settings store.
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "app/Boot.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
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

}  // namespace screens_test
