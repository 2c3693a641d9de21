// The loading screen's timeline against the ad manager's start-up app-open phase, the
// connectivity probe, the spreadsheet reader and the small text helpers.
#include "engine/platform/Application.h"
#include "services/ads/AdManager.h"
#include "services/ads/AdSavedSettings.h"
#include "services/connectivity/JsonHelper.h"
#include "services/connectivity/MyAPIExtention.h"
#include "services/connectivity/NoInternetGUI.h"
#include "services/connectivity/SheetReader.h"
#include "services/loading/LoadingGUI.h"
#include "tests/services/ServicesTestSupport.h"
#include "tests/support/LocalHttpServer.h"
#include "toolkit/GUI/GUIController.h"

namespace API::test {
namespace {

using testsupport::LocalHttpServer;

using OrvikExtension::GUI::GUIController;

// SetUp writes the ad settings and a minimal loading screen, so that both are in place before Boot
// creates the ad manager and OpenLoading starts the timeline. The tests then measure the bar
// through Fill and the end through closedAt.
class LoadingGUITest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        WriteContent("config/ads",
                     R"({"type": "AdsConfig", "sdkKey": "k", "appOpenId": "aoa-1", "bannerId": "b-1"})");
        WriteContent("GUI/LoadingGUI", R"({"components": [
            {"type": "RectTransform"}, {"type": "Canvas"}, {"type": "GUIAnim"},
            {"type": "LoadingGUI", "loadImage": "#fill"}],
          "children": [{"name": "Fill", "components": [{"type": "RectTransform"},
            {"type": "Image", "id": "fill", "imageType": "Filled", "fillMethod": "Horizontal"}]}]})");
        sdk = &InstallScriptedSdk();
    }
    void Boot() {
        LoadScene(R"({"name": "Ads", "components": [{"type": "AdManager"}]})");
        ads = Ads::AdManager::Ins();
        // Init is completed after the scene load, because FinishInit can call back only what
        // Initialize has already handed over.
        sdk->FinishInit();
    }
    LoadingGUI* OpenLoading(std::function<bool()> wait) {
        LoadingGUI* loading = GUIController::Ins()->Open<LoadingGUI>();
        EXPECT_NE(loading, nullptr);
        loading->SetWait(std::move(wait))->OnCloseThen([this] { closedAt = engine::Time::unscaledTime(); });
        return loading;
    }
    float Fill(LoadingGUI* loading) { return loading->loadImage->fillAmount; }

    ScriptedSdk* sdk = nullptr;
    Ads::AdManager* ads = nullptr;
    // Negative means not closed yet; the close callback overwrites it with the unscaled time in
    // seconds.
    double closedAt = -1;
};

// The plan is 11 s, so at 3 s the bar stands at 3/11, about 0.27. Closing the ad drops the rest of
// the plan and spreads the remaining 0.73 over one second: half a second later the bar is near
// 0.27 + 0.36 = 0.63, and it is full at about 4 s, when the screen closes.
TEST_F(LoadingGUITest, AnAppOpenAdClosedAtThreeSecondsEndsTheBarOneSecondLater) {
    Boot();
    LoadingGUI* loading = OpenLoading([] { return true; });
    EXPECT_TRUE(LogHas("Load in 11s."));
    Seconds(3);
    sdk->Loaded(AdFormat::AppOpen);
    ASSERT_EQ(sdk->Count("show APPOPEN first_open"), 1u);
    sdk->Displayed(AdFormat::AppOpen);
    sdk->Hidden(AdFormat::AppOpen);
    Frames(1);
    EXPECT_NEAR(Fill(loading), 3.0 / 11.0, 0.02);
    Seconds(0.5);
    EXPECT_NEAR(Fill(loading), 3.0 / 11.0 + 0.5 * (1 - 3.0 / 11.0), 0.03);
    Seconds(0.6);
    EXPECT_FLOAT_EQ(Fill(loading), 1.f);
    EXPECT_NEAR(closedAt, 4.0, 0.1);
    EXPECT_EQ(sdk->Count("show BANNER"), 1u) << "the banner is asked for once, just before closing";
}

TEST_F(LoadingGUITest, WithoutAnAdTheBarRunsItsTimeThenWaitsForTheCondition) {
    bool ready = false;
    // Stored before Boot so the limit is in place when the screen plans its time; the other fields
    // keep their defaults.
    Ads::AdSavedSettings::SetSettings([] {
        Ads::AdsRemoteSetting s;
        s.MaxTimeLoadAOAInStart = 5;
        return s;
    }());
    Boot();
    LoadingGUI* loading = OpenLoading([&] { return ready; });
    EXPECT_TRUE(LogHas("Load in 6s.")) << "a stored limit of 5 s plans 6 s";
    // 5.2 s falls between the 5 s ad limit and the 6 s plan, so the ad is given up while the bar
    // still runs.
    Seconds(5.2);
    EXPECT_TRUE(LogHas("Cant show AOA. Time Over!"));
    // This brings the total to 7.2 s, past the plan: the bar is full and the wait condition alone
    // keeps the screen open.
    Seconds(2);
    EXPECT_FLOAT_EQ(Fill(loading), 1.f);
    EXPECT_TRUE(loading->LoadEnded());
    EXPECT_LT(closedAt, 0) << "held by the caller's condition";
    EXPECT_EQ(sdk->Count("show BANNER"), 0u);
    ready = true;
    Frames(2);
    EXPECT_GT(closedAt, 0);
    EXPECT_EQ(sdk->Count("show BANNER"), 1u);
    Seconds(3);
    EXPECT_EQ(sdk->Count("show BANNER"), 1u);
}

class ConnectivityTest : public ServicesTest {
protected:
    NoInternetGUI* Boot(const std::string& address, float timeout = 1.f) {
        // The address is spliced into the JSON as it is, between quotes that belong to the raw
        // strings, so it must hold no quote or backslash. A timeout of 1 becomes the number
        // 1.000000.
        LoadScene(
            R"({"name": "Probe", "components": [{"type": "NoInternetGUI", "popup": "#popup", "checkAddress": ")" +
            address + R"(", "probeTimeout": )" + std::to_string(timeout) +
            R"(}]}, {"name": "Popup", "id": "popup"})");
        return scene.FindObjectOfType<NoInternetGUI>();
    }
    static bool PopupShown(NoInternetGUI* probe) { return probe->popup->activeSelf(); }
};

// An error status is still an answer and proves a connection, so the missing page keeps the popup
// hidden. A refused connection and a timeout both count as having none.
TEST_F(ConnectivityTest, OnlyAConnectionErrorShowsThePopup) {
    LocalHttpServer server;
    server.SetRoute("/ok", {200, "ok"});
    server.SetRoute("/slow", {200, "", false});
    struct Case {
        const char* name;
        std::string address;
        bool shown;
    };
    const Case cases[] = {
        {"refused", LocalHttpServer::DeadUrl("/"), true},
        {"no answer in time", server.Url("/slow"), true},
        {"not found", server.Url("/missing"), false},
        {"ok", server.Url("/ok"), false},
    };
    for (const Case& c : cases) {
        NextRun();
        NoInternetGUI* probe = Boot(c.address);
        ASSERT_NE(probe, nullptr);
        ASSERT_NE(probe->popup.Get(), nullptr);
        Frames(1);
        EXPECT_FALSE(PopupShown(probe)) << c.name << ": hidden at start";
        // The two waits stand on either side of the first probe at 5.5 s: about 5.4 s is too
        // early, 5.6 s is just past it.
        Seconds(5.4);
        EXPECT_FALSE(probe->isRequesting) << c.name << ": no probe in the first 5.5 s";
        Seconds(0.2);
        EXPECT_TRUE(probe->isRequesting) << c.name;
        // The answer comes in wall time, not game time; 5 s leaves ample room for the 1 s probe
        // timeout.
        ASSERT_TRUE(RunUntil([&] { return !probe->isRequesting; }, 5)) << c.name;
        EXPECT_EQ(PopupShown(probe), c.shown) << c.name;
    }
}

// Cells are trimmed before they are compared or returned, so "  speed " answers to "speed".
// GetValue gives the second cell, or "" when the row or the cell is missing. GetValues gives the
// cells after the first, and needs a row of more than two.
TEST(SheetDataTest, LooksValuesUpByTheTrimmedFirstCell) {
    const auto data = SheetData::Parse(R"({"range": "Config!A1:D4", "majorDimension": "ROWS", "values": [
        ["  speed ", " 12 "], ["list", " a ", "b", " c"], ["speed", "99"], ["only"], ["pair", "x"]]})");
    ASSERT_TRUE(data);
    EXPECT_EQ(data->range, "Config!A1:D4");
    EXPECT_EQ(data->GetValue("speed"), "12") << "the first matching row wins";
    EXPECT_EQ(data->GetValue("list"), "a");
    EXPECT_EQ(data->GetValue("only"), "");
    EXPECT_EQ(data->GetValue("missing"), "");
    EXPECT_EQ(data->GetValues("list"), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_TRUE(data->GetValues("speed").empty()) << "two-cell rows do not count";
    for (const char* broken :
         {"not json", "[1]", R"({"values": "x"})", R"({"values": [[{}]]})", R"({"range": 3})"})
        EXPECT_FALSE(SheetData::Parse(broken)) << broken;
}

class SheetReaderTest : public ServicesTest {};

TEST_F(SheetReaderTest, TheCallbackGetsOnlyReadableRecordsAndTheKeyIsNeverLogged) {
    LocalHttpServer server;
    SheetReader::baseAddress = server.Url("");
    server.SetRoute("/v4/spreadsheets/sheet1/values/Config!A1:B2",
                    {200, R"({"range": "Config!A1:B2", "values": [["k", "v"]]})"});
    server.SetRoute("/v4/spreadsheets/sheet1/values/Broken", {200, "{oops"});
    server.SetRoute("/v4/spreadsheets/sheet1/values/Error", {500, "down"});
    // Slashes in the id and the reserved characters in the key must be escaped, or they would
    // change the path or the query. In the range the space becomes %20 while "!" stays.
    EXPECT_EQ(SheetReader::GetLink("KEY/?&", "id/../x", "Sheet 1!A1"),
              server.Url("/v4/spreadsheets/id%2F..%2Fx/values/Sheet%201!A1?key=KEY%2F%3F%26"));

    std::vector<std::string> got;
    for (const char* range : {"Config!A1:B2", "Broken", "Error"}) {
        SheetReader::ReadFromSheet("SECRET-KEY", "sheet1", range,
                                   [&](const SheetData& d) { got.push_back(d.GetValue("k")); });
        // Each request ends before the next starts, and none is left to write to the local list
        // after the test returns.
        ASSERT_TRUE(RunUntil([] { return engine::WebRequest::inFlight() == 0; })) << range;
    }
    EXPECT_EQ(got, (std::vector<std::string>{"v"}));
    EXPECT_TRUE(LogHas("[Sheet value] k: v"));
    EXPECT_EQ(errors.size(), 2u);
    for (const auto* lines : {&infos, &errors})
        for (const auto& line : *lines) EXPECT_EQ(line.find("SECRET-KEY"), std::string::npos) << line;
    // The address is static and outlives this test, so it is put back for later ones.
    SheetReader::baseAddress = "https://sheets.googleapis.com";
}

// Input that cannot be read gives an empty result, not an exception: no text becomes "", and an
// object or an element of the wrong type becomes an empty list.
TEST(TextHelpers, CarriageReturnsGoAndBareArraysRead) {
    EXPECT_EQ(MyAPIExtention::CheckCorrect(std::string("a\r\nb\r\n")), "a\nb\n");
    EXPECT_EQ(MyAPIExtention::CheckCorrect(std::nullopt), "");
    EXPECT_EQ(JsonHelper::getJsonArray<int>("[1, 2, 3]"), (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(JsonHelper::getJsonArray<int>("{\"a\": 1}").empty());
    EXPECT_TRUE(JsonHelper::getJsonArray<int>("[\"x\"]").empty());
}

}  // namespace
}  // namespace API::test
