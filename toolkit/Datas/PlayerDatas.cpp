/*
 * Gives each setting a getter and a setter that share one StoredKey, so key and default cannot
 * drift apart. Nothing is cached: each getter asks the store again, and the setters overwrite, so
 * callers do their own counting.
 */
#include "toolkit/Datas/PlayerDatas.h"

#include "engine/platform/Prefs.h"
#include "toolkit/Datas/PrefsExtension.h"

namespace OrvikExtension {

bool PlayerDatas::CanVibrate() {
    return PrefsExtension::GetBool(kCanVibrate.key, kCanVibrate.defaultValue);
}

void PlayerDatas::SetCanVibrate(bool value) {
    PrefsExtension::SetBool(kCanVibrate.key, value);
    // Raised after the write, so a listener that calls CanVibrate sees the new setting. It also
    // fires when the value has not changed.
    OnChangeVibrateSettingCallback.Invoke(CanVibrate());
}

bool PlayerDatas::IsRatedApp() {
    return PrefsExtension::GetBool(kIsRatedApp.key, kIsRatedApp.defaultValue);
}
void PlayerDatas::SetIsRatedApp(bool value) {
    PrefsExtension::SetBool(kIsRatedApp.key, value);
}

int PlayerDatas::RateCount() {
    return engine::Prefs::GetInt(kRateCount.key, kRateCount.defaultValue);
}
void PlayerDatas::SetRateCount(int value) {
    engine::Prefs::SetInt(kRateCount.key, value);
}

DateTime PlayerDatas::LastTimeLogin() {
    // A stored text that cannot be decoded also gives the default, so it looks the same as no
    // earlier login.
    return PrefsExtension::GetDateTime(kLastTimeLogin.key, kLastTimeLogin.defaultValue);
}
void PlayerDatas::SetLastTimeLogin(const DateTime& value) {
    PrefsExtension::SetDateTime(kLastTimeLogin.key, value);
}

int PlayerDatas::DayLogin() {
    return engine::Prefs::GetInt(kDayLogin.key, kDayLogin.defaultValue);
}
void PlayerDatas::SetDayLogin(int value) {
    engine::Prefs::SetInt(kDayLogin.key, value);
}

}  // namespace OrvikExtension
