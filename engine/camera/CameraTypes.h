#pragma once
// Registration of the virtual-camera components; the app calls it once at start.
namespace engine {

/// VirtualCamera (with its body and lens structs), CameraBrain and CameraCollider. Safe to call again.
void RegisterCameraTypes();

}  // namespace engine
