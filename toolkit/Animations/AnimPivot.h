#pragma once
namespace OrvikExtension::Animation {

/// Where a bob's travel lies relative to the position it starts from: from there forwards
/// along the axis, centred on it, or from there backwards.
enum class AnimPivot { Positive = 0, Center = 1, Negative = 2 };

}  // namespace OrvikExtension::Animation
