#pragma once
// A board that offers a random vehicle: GetNewVehicle hides the board and, when the character
// has no vehicle, picks one of `vehicles` (uniformly), shows its avatar and shows the board;
// its get button mounts that vehicle and hides the board. The board on a land offers a vehicle
// while the character stands in its trigger zone (entering calls GetNewVehicle, leaving hides
// it).
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace engine {
class Collider;
class GameObject;
}  // namespace engine

class VehicleDataW;

class VehicleGroupC2 : public engine::Component {
public:
    engine::WeakRef<engine::ui::Image> avatarImage;
    engine::WeakRef<engine::ui::Button> getButton;
    std::vector<std::shared_ptr<VehicleDataW>> vehicles;
    /// The vehicle now offered.
    std::shared_ptr<VehicleDataW> vehicle;
    /// What is shown and hidden (the offer panel); empty: this object.
    engine::WeakRef<engine::GameObject> board;

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    void GetNewVehicle();
    void Click();

private:
    void ShowBoard(bool show);
};
