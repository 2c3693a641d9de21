#include "game/screens/NewLandGUIParkour.h"

#include "game/screens/ScreenOrder.h"
#include "game/screens/TimeDisplayC2.h"

void NewLandGUIParkour::SetUp() {
    BasePauseGUI::SetUp();
    ScreenOrder::Apply(*this);
    // SetLand(StageData), the coin on opening and the close on the next world's load arrive
    // with the stage records and the stage manager.
}

void NewLandGUIParkour::ShowTotalTime(float seconds) {
    if (engine::ui::Text* text = timeText.Get()) text->text = "Total time: " + TimeDisplayC2::Format(seconds);
}
