/*
 * Checks how typed values pass through the key-value settings store and back. Many tests write
 * through one layer and read through the other, PrefsExtension or PlayerDatas against raw Prefs,
 * so that the stored form is pinned as well as the round trip. Others plant unusable text with
 * Prefs and expect the caller's default plus one logged error that quotes the key. The fixture's
 * errors list is shared by all cases of a test, so loops that count errors clear it before each
 * read.
 */
#include "ToolkitTestSupport.h"
#include "toolkit/Datas/JsonDateTime.h"
#include "toolkit/Datas/PlayerDatas.h"
#include "toolkit/Datas/PrefsExtension.h"

namespace OrvikExtension::test {

// A record of the kind the game stores whole (advertisement limits, settings).
struct AdLimits {
    // These initialisers also serve as the JSON defaults: a member absent from the stored text
    // takes its value from a default-constructed AdLimits.
    int interPerSession = 3;
    float secondsBetween = 30.f;
    std::string placement = "default";
    bool operator==(const AdLimits&) const = default;
};
// Has to sit in the same namespace as AdLimits, because the JSON library finds the generated
// to_json and from_json by argument-dependent lookup. A new member must be listed here too, or it
// is neither written nor read.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(AdLimits, interPerSession, secondsBetween, placement)

namespace {

using engine::Prefs;
using PrefsExtensionTest = ToolkitTest;

TEST_F(PrefsExtensionTest, ABoolIsTrueOnlyWhenTheStoredIntIsOne) {
    struct Case {
        const char* name;
        void (*store)();
        bool defaultValue;
        bool expected;
    };
    // In most rows the default is the opposite of the expected answer, so a read that wrongly fell
    // back would show. Stored 2 with default true must give false: an int that is present decides
    // the result, even when it is neither 0 nor 1.
    const Case cases[] = {
        {"stored 1", [] { Prefs::SetInt("b", 1); }, false, true},
        {"stored 0", [] { Prefs::SetInt("b", 0); }, true, false},
        {"stored 2", [] { Prefs::SetInt("b", 2); }, true, false},
        {"stored -1", [] { Prefs::SetInt("b", -1); }, true, false},
        {"missing, default true", [] {}, true, true},
        {"missing, default false", [] {}, false, false},
        {"written true", [] { PrefsExtension::SetBool("b", true); }, false, true},
        {"written false", [] { PrefsExtension::SetBool("b", false); }, true, false},
        // Another kind under the key reads the default, as every read of the wrong kind does.
        {"a float 1", [] { Prefs::SetFloat("b", 1.f); }, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The two "missing" cases store nothing and depend on this delete. Without it, "missing,
        // default true" would find the -1 of the case before it and read false.
        Prefs::DeleteKey("b");
        c.store();
        EXPECT_EQ(PrefsExtension::GetBool("b", c.defaultValue), c.expected);
    }
    // The last case left a float under the key, so this also shows that writing a bool replaces a
    // value of another kind with the int 1.
    PrefsExtension::SetBool("b", true);
    EXPECT_EQ(Prefs::GetInt("b"), 1);
}

TEST_F(PrefsExtensionTest, DateTimesAreStoredAsTheValueRecordAndSurviveARestart) {
    // Must come before DateTime::Now(), so that the local time is taken and read back in a zone
    // with a real offset from UTC, whatever zone the machine uses.
    ScopedTimeZone zone("EST5EDT,M3.2.0,M11.1.0");
    PrefsExtension::SetDateTime("utc", DateTime(2024, 1, 1, 0, 0, 0, DateTimeKind::Utc));
    // The number holds the kind above the ticks: 2^62 (4611686018427387904) marks Utc, and
    // 638396640000000000 ticks reach 2024-01-01, which add up to 5250082658427387904.
    EXPECT_EQ(Prefs::GetString("utc"), "{\"value\":5250082658427387904}");

    const DateTime now = DateTime::Now();
    PrefsExtension::SetDateTime("now", now);
    // Reopening the store means the values read below must have reached the file. The kind has to
    // survive as well as the ticks.
    RestartStore();
    const DateTime read = PrefsExtension::GetDateTime("now");
    EXPECT_EQ(read.Ticks(), now.Ticks());
    EXPECT_EQ(read.Kind(), DateTimeKind::Local);
    EXPECT_EQ(PrefsExtension::GetDateTime("utc"), DateTime(2024, 1, 1));
}

TEST_F(PrefsExtensionTest, UnreadableDateTimesReadTheDefaultAndNameTheKey) {
    const DateTime fallback(2020, 5, 5);
    struct Case {
        const char* stored;
        bool logsError;
    };
    // An empty string counts as nothing stored and stays silent, while text that is present but
    // unusable logs an error. The last number is 2^62 - 1: its kind bits are zero and the ticks
    // below them are all ones, too large for a date.
    const Case cases[] = {
        {"", false},
        {"not json", true},
        {"{\"value\":\"12\"}", true},
        {"{\"other\":12}", true},
        {"[1,2]", true},
        {"{\"value\":4611686018427387903}", true},  // unspecified ticks past year 9999
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        errors.clear();
        Prefs::SetString("last_time_login", c.stored);
        EXPECT_EQ(PrefsExtension::GetDateTime("last_time_login", fallback), fallback);
        // Has to be an ASSERT: it leaves the test on a wrong count, so errors[0] below is not read
        // from an empty list.
        ASSERT_EQ(errors.size(), c.logsError ? 1u : 0u);
        if (c.logsError) {
            EXPECT_NE(errors[0].find("'last_time_login'"), std::string::npos) << errors[0];
        }
    }
    EXPECT_EQ(PrefsExtension::GetDateTime("missing", fallback), fallback);
}

TEST_F(PrefsExtensionTest, Vector3ComponentsDefaultOneByOne) {
    // Each component has its own key, the name plus _x, _y or _z. Only x is stored here, so y and
    // z come from the default: (4.5, 2, 3).
    Prefs::SetFloat("spawn_x", 4.5f);
    EXPECT_EQ(PrefsExtension::GetVector3("spawn", {1, 2, 3}), engine::Vec3(4.5f, 2, 3));
    PrefsExtension::SetVector3("spawn", {-1, 0.25f, 8});
    EXPECT_EQ(Prefs::GetFloat("spawn_y"), 0.25f);
    EXPECT_EQ(PrefsExtension::GetVector3("spawn"), engine::Vec3(-1, 0.25f, 8));
}

TEST_F(PrefsExtensionTest, ColoursAreEightUpperCaseHexDigitsAndBadTextReadsTheDefault) {
    // Components are clamped to 0..1, then scaled to 255 and rounded: 1.5 gives FF, -0.2 gives 00,
    // 0.5 gives 127.5 and so 80 (128), 0.2 gives 33 (51). Reading back therefore yields 128/255
    // for blue, not 0.5.
    PrefsExtension::SetColor("c", engine::Color(1.5f, -0.2f, 0.5f, 0.2f));
    EXPECT_EQ(Prefs::GetString("c"), "#FF008033");
    EXPECT_EQ(PrefsExtension::GetColor("c"), engine::Color(1.f, 0.f, 128 / 255.f, 51 / 255.f));

    const engine::Color fallback(0.1f, 0.2f, 0.3f, 0.4f);
    Prefs::SetString("short", "#F00");
    // Three digits carry no alpha, and the result is opaque red: the fallback's alpha of 0.4 is
    // not mixed in.
    EXPECT_EQ(PrefsExtension::GetColor("short", fallback), engine::Color::Red());
    EXPECT_EQ(PrefsExtension::GetColor("missing", fallback), fallback);
    EXPECT_TRUE(errors.empty());
    Prefs::SetString("bad", "#GG0000");
    EXPECT_EQ(PrefsExtension::GetColor("bad", fallback), fallback);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("'bad'"), std::string::npos);
}

TEST_F(PrefsExtensionTest, ColoursReadTheFourHtmlFormsAndRefuseTheRestWithOneLine) {
    using engine::Color;
    const Color fallback(0.1f, 0.2f, 0.3f, 0.4f);
    struct Case {
        const char* text;
        Color expected;
        bool refused;
    };
    // Short forms double each digit, so the 8 in "#F008" becomes 88, which is 136. The refused
    // rows cover a missing "#", lengths other than 3, 4, 6 or 8 digits, a colour name and a
    // trailing space, which is not trimmed.
    const Case cases[] = {
        {"#F00", Color::Red(), false},
        {"#F008", Color(1, 0, 0, 136 / 255.f), false},
        {"#00FF00", Color::Green(), false},
        {"#0000FF80", Color(0, 0, 1, 128 / 255.f), false},
        {"#ff0000", Color::Red(), false},
        {"FF0000", fallback, true},           // the "#" is part of the form
        {"#FF00", Color(1, 1, 0, 0), false},  // four digits: #RGBA
        {"#FF000", fallback, true},
        {"#FF0000F", fallback, true},
        {"#", fallback, true},
        {"red", fallback, true},
        {"#FF0000 ", fallback, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        errors.clear();
        Prefs::SetString("c", c.text);
        EXPECT_EQ(PrefsExtension::GetColor("c", fallback), c.expected);
        EXPECT_EQ(errors.size(), c.refused ? 1u : 0u);
    }
}

TEST_F(PrefsExtensionTest, RecordsAreJsonObjectsAndMissingMembersKeepTheirDefaults) {
    const AdLimits limits{5, 12.5f, "revive_"};
    PrefsExtension::SetValue("Settings", limits);
    // Members appear in alphabetical order, not in declaration order, because the library's
    // default JSON object is a sorted map. 12.5 is exact in a float, so it prints without extra
    // digits.
    EXPECT_EQ(Prefs::GetString("Settings"),
              R"({"interPerSession":5,"placement":"revive_","secondsBetween":12.5})");
    RestartStore();
    EXPECT_EQ(PrefsExtension::GetValue("Settings", AdLimits{}), limits);

    Prefs::SetString("Settings", R"({"interPerSession":7})");
    EXPECT_EQ(PrefsExtension::GetValue("Settings", AdLimits{}), (AdLimits{7, 30.f, "default"}));

    const AdLimits fallback{1, 2.f, "fallback"};
    EXPECT_EQ(PrefsExtension::GetValue("missing", fallback), fallback);
    // Three ways to fail: text that does not parse, valid JSON that is not an object, and a member
    // of the wrong type. Each must return the whole fallback, never a partly filled record.
    for (const char* bad : {"{broken", "42", R"({"interPerSession":"many"})"}) {
        SCOPED_TRACE(bad);
        errors.clear();
        Prefs::SetString("Settings", bad);
        EXPECT_EQ(PrefsExtension::GetValue("Settings", fallback), fallback);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("'Settings'"), std::string::npos);
    }
}

TEST_F(PrefsExtensionTest, PlayerDatasUseTheirKeysAndDefaults) {
    // Nothing has been stored yet, so these are the built-in defaults. Vibration is the one switch
    // that starts on.
    EXPECT_TRUE(PlayerDatas::CanVibrate());
    EXPECT_FALSE(PlayerDatas::IsRatedApp());
    EXPECT_EQ(PlayerDatas::RateCount(), 0);
    EXPECT_EQ(PlayerDatas::LastTimeLogin(), DateTime::MinValue());
    EXPECT_EQ(PlayerDatas::DayLogin(), 0);

    PlayerDatas::SetIsRatedApp(true);
    PlayerDatas::SetRateCount(5);
    PlayerDatas::SetDayLogin(3);
    PlayerDatas::SetLastTimeLogin(DateTime(2024, 6, 1, 9, 0, 0, DateTimeKind::Utc));
    EXPECT_EQ(Prefs::GetInt("is_rated_app"), 1);
    EXPECT_EQ(Prefs::GetInt("rate_count"), 5);
    EXPECT_EQ(Prefs::GetInt("day_login"), 3);
    EXPECT_EQ(PrefsExtension::GetDateTime("last_time_login"), DateTime(2024, 6, 1, 9, 0, 0));
}

TEST_F(PrefsExtensionTest, WritingTheVibrationSwitchRaisesTheValueReadBack) {
    // Collects each raised value in order, so a missing, repeated or late notification changes the
    // final comparison.
    std::vector<bool> raised;
    engine::Connection c = PlayerDatas::OnChangeVibrateSettingCallback.Subscribe([&](bool on) {
        raised.push_back(on);
        EXPECT_EQ(PlayerDatas::CanVibrate(), on);  // already stored when listeners hear it
    });
    PlayerDatas::SetCanVibrate(false);
    PlayerDatas::SetCanVibrate(true);
    PlayerDatas::SetCanVibrate(false);
    EXPECT_EQ(raised, (std::vector<bool>{false, true, false}));
    // The default of -1 tells a stored 0 apart from a key that was never written.
    EXPECT_EQ(Prefs::GetInt("can_vibrate", -1), 0);
}

}  // namespace
}  // namespace OrvikExtension::test
