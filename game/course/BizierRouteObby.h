#pragma once
// A Bézier route of a land: the same curve and sampling as BizierPointCreator (see there), kept
// as its own component with its own editor settings. The route tool writes its samples into the
// land template like those of the point creators.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class BizierRouteObby : public engine::Component {
public:
    /// The four control points P0, P1, P2, P3 (only the first four are read).
    std::vector<engine::Transform*> controlPoints;
    /// Parent of the generated points in the land template.
    engine::Transform* pointParents = nullptr;
    /// Tag given to the generated points (empty: "Untagged").
    std::string pointTag;
    /// The generated points are written in reverse order. Default false.
    bool reversePath = false;
    /// Number of samples. Default 5.
    int numOfPoint = 5;
    /// Show the samples in an editing view. Default false.
    bool drawGizmos = false;
    /// Radius, in units, of the sample markers of an editing view. Default 0.1.
    float gizmosSize = 0.1f;
    /// The last sample drawn by an editing view.
    engine::Vec3 gizmosPosition{0.f};

    /// The samples in world space (empty, logged, without four control points or with a count of
    /// 0 or below).
    std::vector<engine::Vec3> GetPath();
};
