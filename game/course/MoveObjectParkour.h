#pragma once
// An endless patrol through a list of points, started when the component starts and running as
// long as its land exists:
//   1. the path is the points' world positions; closedPath appends the first one at the end,
//      reversePath then reverses the whole list;
//   2. the object is put on the path's first point;
//   3. it travels the path in straight segments over timeMove seconds with `ease`, looping for
//      ever with loopType (restart: back to the first point each time; yoyo: back and forth);
//   4. with lookAtTarget it turns smoothly (rotationSpeed) to face, horizontally, the point it
//      heads for next; travelling backwards from the last point to the first on yoyo loops.
// A path of fewer than two points does not move (logged).
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"
#include "engine/tween/Tween.h"

class MoveObjectParkour : public engine::Component {
public:
    /// Seconds of game time of one pass along the path. Default 1.
    float timeMove = 1.f;
    /// Turn to face the direction of travel. Default false.
    bool lookAtTarget = false;
    /// Turning rate towards targetQ, fraction of the remaining turn per second. Default 2.
    float rotationSpeed = 2.f;
    /// Append the first point at the end of the path. Default false.
    bool closedPath = false;
    /// Travel the points in reverse order. Default false.
    bool reversePath = false;
    /// Loop mode of the endless tween. Default Yoyo.
    engine::tween::LoopType loopType = engine::tween::LoopType::Yoyo;
    /// Curve of one pass. Default Linear.
    engine::tween::Ease ease = engine::tween::Ease::Linear;
    /// The path points, in order.
    std::vector<engine::Transform*> points;
    /// Parent of the points in the land (editor data).
    engine::Transform* pointParent = nullptr;
    /// Log each waypoint reached ("Index: 3"). Default false.
    bool useDebug = false;
    /// Heading the object turns towards (yaw only).
    engine::Quat targetQ{1.f, 0.f, 0.f, 0.f};
    /// Travelling backwards (after reaching the last point).
    bool tempDir = false;

    void Start() override;
    void Update();

    /// The path of step 1 from the points' positions.
    static std::vector<engine::Vec3> BuildPath(std::vector<engine::Vec3> positions, bool closedPath,
                                               bool reversePath);
    /// Which neighbour of waypoint i (of lastIndex + 1) the object faces next: +1 or -1. Reaching
    /// the last waypoint sets `ioTempDir` (travelling backwards), reaching 0 clears it.
    static int LookStep(int i, int lastIndex, bool& ioTempDir);

    /// The path being travelled (empty before Start or when it cannot move).
    const std::vector<engine::Vec3>& path() const { return path_; }
    const engine::tween::Tween& moveTween() const { return tween_; }

private:
    void OnWaypoint(int i);

    std::vector<engine::Vec3> path_;
    engine::tween::Tween tween_;
};
