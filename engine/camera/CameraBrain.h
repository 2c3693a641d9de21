#pragma once
// Sits on the main camera and puts the live virtual camera on it: every LateUpdate it picks the
// live camera (the highest priority among the enabled ones, the most recently enabled of
// equals), updates it, and writes its pose to this object's transform and lens to the Camera
// component beside it.
//
// When the live camera changes (another one wins, or the live one is disabled and enabled
// again) the brain blends from what it showed to the new camera over defaultBlendTime with an
// ease in and out. The camera blended from keeps updating while it stays enabled; a disabled
// one, or a blend interrupted by another change, blends from a still image of the last pose.
// Blends and damping run on game time, or on real time with ignoreTimeScale, and always on real
// time while the time scale is 0 (a pause never freezes a blend half-way).
#include "engine/camera/CameraPose.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/WeakRef.h"

namespace engine {

class VirtualCamera;

class CameraBrain : public Component {
public:
    /// Seconds of a blend between cameras; 0 cuts.
    float defaultBlendTime = 2.f;
    /// Blends and damping in real time. Default: game time (real time while paused).
    bool ignoreTimeScale = false;

    VirtualCamera* ActiveVirtualCamera() const { return live_.Get(); }
    bool IsBlending() const { return blending_; }
    /// Linear 0..1 progress of the blend in progress (1 when none).
    float BlendProgress() const;
    /// What the brain put on the camera last.
    const CameraPose& pose() const { return pose_; }
    /// The live camera changed: (from, to); from is null on the first one.
    Event<VirtualCamera*, VirtualCamera*> onCameraActivated;

    /// The next update shows the live camera as it is, without a blend (also when the live
    /// camera changes before then), and ends a blend under way: for a view that jumps somewhere
    /// new, where a blend would sweep across the world.
    void Cut() { cutNext_ = true; }

    /// One update with an explicit step (LateUpdate calls it with the frame's step).
    void ManualUpdate(float dt);
    void LateUpdate();

private:
    VirtualCamera* PickLive() const;
    void Apply();

    WeakRef<VirtualCamera> live_;
    int liveSerial_ = -1;
    WeakRef<VirtualCamera> from_;  // blending from this camera while it stays enabled
    bool fromSnapshot_ = false;
    CameraPose snapshot_;
    bool blending_ = false;
    float blendTime_ = 0.f;
    float blendDuration_ = 0.f;
    bool hasPose_ = false;
    bool cutNext_ = false;
    CameraPose pose_;
};

}  // namespace engine
