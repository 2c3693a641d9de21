#pragma once
// Text for physics log lines: vectors and the object a component sits on.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace engine::detail {

inline std::string Describe(Vec3 v) {
    return Format("({}, {}, {})", v.x, v.y, v.z);
}

/// "'Crate'" or "'(detached)'" for a component not on an object.
inline std::string ObjectName(const Component& c) {
    return Format("'{}'", c.gameObject() ? c.gameObject()->name() : std::string("(detached)"));
}

inline bool IsPositiveFinite(float v) {
    return std::isfinite(v) && v > 0.f;
}
inline bool IsPositiveFinite(Vec3 v) {
    return IsPositiveFinite(v.x) && IsPositiveFinite(v.y) && IsPositiveFinite(v.z);
}

}  // namespace engine::detail
