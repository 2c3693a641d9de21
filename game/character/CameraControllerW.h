#pragma once
// The follow camera's pivot, a child of the character: camera-panel drags turn its wanted
// angles (pitch held within -88..88 degrees, yaw without limit) and its local rotation eases
// toward them every frame. The virtual cameras follow and look at it.
//
// Sensitivity: degrees per pixel = (baseRotateStrength - rotateStrengthRange) + setting x 2 x
// rotateStrengthRange, with the stored setting 0..1 ("sensitive_seting").
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class CameraControllerW : public engine::Component {
public:
    /// Middle of the sensitivity range, degrees per pixel.
    float baseRotateStrength = 0.25f;
    /// Half width of the sensitivity range, degrees per pixel.
    float rotateStrengthRange = 0.15f;
    /// Easing rate of the pivot toward the wanted angles, per second.
    float rotateSpeed = 15.f;
    /// Carried; the pitch limits in use are -88 and 88 degrees.
    float minXAngle = -88.f;
    float maxXAngle = 88.f;

    static constexpr float kMinPitch = -88.f;
    static constexpr float kMaxPitch = 88.f;
    /// Pitch of the view a refocus resets to, degrees.
    static constexpr float kRefocusPitch = 18.f;

    /// Wanted local euler angles: x pitch, y yaw, z 0 (degrees).
    engine::Vec3 TargetAngle() const { return targetAngle; }
    float RotateStrength() const { return rotateStrength; }

    /// The virtual cameras switch and take this pivot as target; the view resets behind the
    /// character (pitch 18, yaw 0, local rotation zero at once).
    void Refocus();
    /// Pivot height: 1.5 in third person, 3.0 in first person.
    void ToggleView(bool isThirdPerson);
    /// A camera-panel drag, in pixels.
    void UpdateInput(engine::Vec2 delta);
    /// The sensitivity for a setting 0..1.
    void UpdateRotateStrength(float percent);

    void Start() override;
    void Update();

private:
    engine::Vec3 targetAngle{kRefocusPitch, 0.f, 0.f};
    float rotateStrength = 0.25f;
};
