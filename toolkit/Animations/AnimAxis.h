#pragma once
namespace OrvikExtension::Animation {

/// A local axis an animation moves along.
enum class AnimAxis { X = 0, Y = 1, Z = 2 };

}  // namespace OrvikExtension::Animation
