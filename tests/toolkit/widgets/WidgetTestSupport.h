#pragma once
// The widgets' fixture: the GUI fixture on the game's own content (templates, sprites, the
// store setting), a fresh settings store, and opened addresses recorded instead of opened.
#include <stdlib.h>

#include <filesystem>

#include "engine/platform/Application.h"
#include "engine/platform/Prefs.h"
#include "tests/toolkit/gui/GuiTestSupport.h"
#include "toolkit/Widgets/ToolkitGuiTypes.h"

namespace OrvikExtension::test {

class WidgetTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        RegisterToolkitGuiTypes();
        engine::Resources::SetContentRoot(std::string(OBBY_SOURCE_DIR) + "/content");
        std::string pattern = (std::filesystem::temp_directory_path() / "obby-widgets-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        prefsDir = pattern;
        ASSERT_TRUE(engine::Prefs::Open((prefsDir / "settings.db").string()));
        engine::Application::SetHeadless(true);
        engine::Application::ClearOpenedUrls();
    }
    void TearDown() override {
        GuiTest::TearDown();
        engine::Prefs::Close();
        std::error_code ec;
        std::filesystem::remove_all(prefsDir, ec);
        engine::Application::ClearOpenedUrls();
    }
    std::filesystem::path prefsDir;
};

}  // namespace OrvikExtension::test
