#pragma once
// What a course object under the character's feet is told. The character's ground check asks,
// every frame in which its foot probe hits the object's collider while it is not moving up:
//   1. OnPlayerLanded(player)      every such frame, not once per landing;
//   2. IsSkipPlayerLanded(player)  right after: true ends the ground check for this frame before
//                                  any grounding (the character is neither grounded nor
//                                  ungrounded by it, and its jumps are not reset).
// A deadly ground kills the character in step 1 and answers true unless it is invincible.
//
// Implemented by components (class X : public engine::Component, public IGroundObject) on the
// collider's object; the character finds it there with GetComponent<IGroundObject>().
class PlayerW;

class IGroundObject {
public:
    virtual ~IGroundObject() = default;
    virtual void OnPlayerLanded(PlayerW* player) = 0;
    virtual bool IsSkipPlayerLanded(PlayerW* player) = 0;
};
