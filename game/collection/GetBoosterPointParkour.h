#pragma once
// A booster on a stand, offered free (price 0). Taking it uses the booster at once; the stand
// hides as soon as that booster starts (from any route) and stays hidden for the land's life.
#include "game/collection/GetPointC2.h"

class BoosterW;

class GetBoosterPointParkour : public GetPointC2 {
public:
    std::shared_ptr<BoosterW> booster;

    int Price() const override { return 0; }
    std::string ID() const override;
    std::string Name() const override;
    std::string Description() const override;
    std::shared_ptr<engine::ui::Sprite> Avatar() const override;
    void Init() override;
    void Get() override;

    void UpdateState(BoosterW* changed, bool value);
};
