#pragma once
// Base of the point creators designers lay movers out with: each computes a list of world
// points (GetPath) from points placed in the land. Nothing in the game calls them while it
// plays; the route tool (tools/routetool) samples them and writes the points into the land
// template, under pointParents, tagged pointTag, reversed when reversePath.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class BasePointCreator : public engine::Component {
public:
    /// Parent of the generated points in the land template; the route tool replaces its children.
    engine::Transform* pointParents = nullptr;
    /// The generated points are written in reverse order. Default false.
    bool reversePath = false;
    /// Tag given to the generated points (empty: "Untagged").
    std::string pointTag;
    /// Show the samples in an editing view. Default false.
    bool drawGizmos = false;
    /// Radius, in units, of the sample markers of an editing view. Default 0.1.
    float gizmosSize = 0.1f;

    /// The sampled points, in world space.
    virtual std::vector<engine::Vec3> GetPath() = 0;
};
