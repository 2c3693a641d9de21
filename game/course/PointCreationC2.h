#pragma once
// Editor data of a point layout: how many points to make and where to put them. It has no
// behaviour while the game plays.
#include <string>
#include <vector>

#include "engine/core/Component.h"

class PointCreationC2 : public engine::Component {
public:
    /// Number of points. Default 0.
    int numPoint = 0;
    /// The points made so far.
    std::vector<engine::Transform*> points;
    /// Parent of the points made.
    engine::Transform* createPointParent = nullptr;
    /// Tag of the points made.
    std::string pointTag;
    /// Radius, in units, of the point markers of an editing view. Default 0.1.
    float gizmosSize = 0.1f;
};
