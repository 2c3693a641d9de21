#pragma once
// The character's body states and the kinds of falls and landings, as the animator controller's
// integer parameters "State" and "LandingType" read them (Animations/Character).

/// Value of the animator's "State".
enum class AnimationState { Idle = 0, Move = 1, Falling = 2, HardFalling = 3, Dead = 4, Fly = 5 };

/// How a fall is shown: the character always uses Hard in the air.
enum class FallingType { Normal = 0, Hard = 1 };

/// Value of the animator's "LandingType"; indexes CharacterAnimatorW::landingTime.
enum class LandingType { Normal = 0, Hard = 1 };
