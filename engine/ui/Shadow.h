#pragma once
// Mesh effects for a graphic on the same object (a text over the 3-D world): Shadow draws a
// copy of the graphic's triangles in `effectColor`, moved by `effectDistance`, beneath it;
// Outline draws four such copies, one towards each diagonal, which ring the glyphs. Several
// effects on one object apply in component order. The graphic rebuilds when a field changes.
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine::ui {

class UIMesh;

class Shadow : public Component {
public:
    Color effectColor{0.f, 0.f, 0.f, 0.5f};
    /// Canvas units (+y up).
    Vec2 effectDistance{1.f, -1.f};
    /// The copies fade with the graphic's own vertex alpha.
    bool useGraphicAlpha = true;

    /// Adds the copies beneath the triangles already in `mesh`.
    virtual void ModifyMesh(UIMesh& mesh) const;
    void OnEnable() override;
    void OnDisable() override;

    /// What the graphic compares to see whether its mesh is stale.
    struct State {
        const Shadow* effect = nullptr;
        Color color;
        Vec2 distance{0.f};
        bool useAlpha = true;
        bool operator==(const State&) const = default;
    };
    State state() const { return {this, effectColor, effectDistance, useGraphicAlpha}; }

protected:
    /// Appends a copy of `source` in the effect colour, moved by `offset`.
    void AddCopy(UIMesh& source, UIMesh& out, Vec2 offset) const;
};

class Outline : public Shadow {
public:
    void ModifyMesh(UIMesh& mesh) const override;
};

}  // namespace engine::ui
