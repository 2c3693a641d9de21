/*
 * Joins and leaves the shared list that BuildPass walks for quad geometry.
 */
#include "engine/render/QuadDrawer.h"

#include "engine/render/RenderRegistry.h"

namespace engine {

void QuadDrawer::OnEnable() {
    RenderList<QuadDrawer>::Add(this);
}
void QuadDrawer::OnDisable() {
    RenderList<QuadDrawer>::Remove(this);
}

}  // namespace engine
