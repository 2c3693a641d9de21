#pragma once
// Base of components drawn as world-space quads (particles, text, sprites, blob shadows).
// While enabled they are on the render system's list; each camera pass asks them for geometry.
#include <cstddef>

#include "engine/core/Component.h"
#include "engine/render/QuadSink.h"

namespace engine {

template <class T>
class RenderList;

class QuadDrawer : public Component {
public:
    /// Adds this frame's geometry for one camera (Begin/End items on `sink`).
    virtual void AppendQuads(QuadSink& sink) = 0;

    void OnEnable() override;
    void OnDisable() override;

private:
    template <class>
    friend class RenderList;
    size_t renderListSlot_ = static_cast<size_t>(-1);  // its place in RenderList<QuadDrawer>
};

}  // namespace engine
