/*
 * Keeps one process-wide table with a row of bits per layer, where a set bit b in row a means the
 * two layers collide. Writers change both halves of a pair and raise a version number, so readers
 * can look up a pair from either side or take a whole row as a mask.
 */
#include "engine/physics/LayerCollisionMatrix.h"

#include <array>

#include "engine/core/Log.h"

namespace engine {

namespace {
struct MatrixState {
    std::array<LayerMask, Layers::kCount> rows;
    std::uint32_t version = 1;
    MatrixState() { rows.fill(kAllLayers); }
};
MatrixState& State() {
    static MatrixState state;
    return state;
}
bool IsLayer(int layer) {
    return layer >= 0 && layer < Layers::kCount;
}
}  // namespace

void LayerCollisionMatrix::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (!IsLayer(a) || !IsLayer(b)) {
        Log::Error("Physics: IgnoreLayerCollision({}, {}): layers must be in 0..31", a, b);
        return;
    }
    MatrixState& s = State();
    if (ignore) {
        s.rows[a] &= ~Layers::Bit(b);
        s.rows[b] &= ~Layers::Bit(a);
    } else {
        s.rows[a] |= Layers::Bit(b);
        s.rows[b] |= Layers::Bit(a);
    }
    // Goes up even when the pair already had this setting, so a new version means the table may
    // differ, not that it does.
    ++s.version;
}

bool LayerCollisionMatrix::GetIgnoreLayerCollision(int a, int b) {
    // Agrees with CollisionMask, which gives such layers an empty row.
    if (!IsLayer(a) || !IsLayer(b)) return true;
    return (State().rows[a] & Layers::Bit(b)) == 0;
}

LayerMask LayerCollisionMatrix::CollisionMask(int layer) {
    return IsLayer(layer) ? State().rows[layer] : 0u;
}

void LayerCollisionMatrix::Reset() {
    State().rows.fill(kAllLayers);
    ++State().version;
}

std::uint32_t LayerCollisionMatrix::version() {
    return State().version;
}

}  // namespace engine
