#pragma once
// One waypoint of a land's route, for the autopilot (and for anyone reading the land): the
// object's position is where the character should get to, `mark` says how.
//
//   Run           run there on the ground
//   Jump          jump from the previous waypoint and land there
//   WaitForMover  stand still (or ride) until `mover` is within `radius` of this point
//   Climb         run into the wall ahead and climb onto its top, here
//   Fly           fly there (a flying vehicle is worn)
//
// With `mover` set on a Run or Jump hint, the target is the mover's live position instead of the
// hint's own (boarding a deck that moves). Hints are the children of the land's "Route" object,
// in order; the content check keeps every hint inside its land and the last one at the next
// land's checkpoint (or the world's gate or finish zone).
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/WeakRef.h"

enum class RouteMark { Run, Jump, WaitForMover, Climb, Fly };

class RouteHintC2 : public engine::Component {
public:
    RouteMark mark = RouteMark::Run;
    /// The moving object to wait for or to board; optional.
    engine::WeakRef<engine::GameObject> mover;
    /// How close counts as arrived, in units (horizontally for the character, in 3-D for movers).
    float radius = 0.6f;

    /// Where to go now: the mover's position for boarding hints, else the hint's own.
    engine::Vec3 Target() const;
};
