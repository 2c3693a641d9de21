/*
 * Fills the two sliders from the data manager and writes their changes back to it.
 */
#include "game/screens/SettingGroupC2.h"

#include "game/stage/DataManagerW.h"

void SettingGroupC2::Start() {
    DataManagerW* data = DataManagerW::Ins();
    if (engine::ui::Slider* s = fovSetting.Get()) {
        // Set without notification, so showing the stored value does not count as a change.
        if (data) s->SetValueWithoutNotify(data->FOVSeting());
        listeners() += s->onValueChanged.Subscribe([](float v) {
            // Looked up again at each change, so the handler keeps no pointer to a manager that
            // may be gone.
            if (DataManagerW* d = DataManagerW::Ins()) d->SetFOVSeting(v);
        });
    }
    if (engine::ui::Slider* s = sensitiveSetting.Get()) {
        if (data) s->SetValueWithoutNotify(data->SensitiveSeting());
        listeners() += s->onValueChanged.Subscribe([](float v) {
            if (DataManagerW* d = DataManagerW::Ins()) d->SetSensitiveSeting(v);
        });
    }
}
