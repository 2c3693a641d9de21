#pragma once
// A vehicle on a stand, at the vehicle's price. The stand hides whenever the character mounts
// any vehicle and shows again when it dismounts; taking it mounts this vehicle.
#include "game/collection/GetPointC2.h"

class VehicleDataW;

class GetVehiclePointC2 : public GetPointC2 {
public:
    std::shared_ptr<VehicleDataW> currentVehicle;

    int Price() const override;
    std::string ID() const override;
    std::string Name() const override;
    std::string Description() const override;
    std::shared_ptr<engine::ui::Sprite> Avatar() const override;
    void Init() override;
    void Get() override;
};
