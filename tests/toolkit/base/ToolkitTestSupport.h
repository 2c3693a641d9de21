#pragma once
// A fresh scene, clock and settings store per test, the log's lines, and a switchable time zone.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <time.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Prefs.h"
#include "tests/engine/core/CoreTestSupport.h"

namespace OrvikExtension::test {

/// Sets the process' time zone (a POSIX TZ string such as "EST5EDT,M3.2.0,M11.1.0") for its life.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* tz) {
        if (const char* old = getenv("TZ")) previous_ = old;
        setenv("TZ", tz, 1);
        tzset();
    }
    ~ScopedTimeZone() {
        if (previous_)
            setenv("TZ", previous_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

private:
    std::optional<std::string> previous_;
};

class ToolkitTest : public engine::test::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        std::string pattern = (std::filesystem::temp_directory_path() / "obby-toolkit-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        ASSERT_TRUE(engine::Prefs::Open((dir / "settings.db").string()));
        logConnection =
            engine::Log::OnLine().Subscribe([this](engine::LogLevel level, std::string_view line) {
                lines.emplace_back(line);
                if (level == engine::LogLevel::Error) errors.emplace_back(line);
            });
    }
    void TearDown() override {
        logConnection.Disconnect();
        SceneTest::TearDown();
        engine::Prefs::Close();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
        engine::Time::SetTimeScale(1.f);
    }
    /// Closes and reopens the store, as a new run of the game would.
    void RestartStore() {
        engine::Prefs::Close();
        ASSERT_TRUE(engine::Prefs::Open((dir / "settings.db").string()));
    }

    std::filesystem::path dir;
    std::vector<std::string> lines;
    std::vector<std::string> errors;
    engine::Connection logConnection;
};

}  // namespace OrvikExtension::test
