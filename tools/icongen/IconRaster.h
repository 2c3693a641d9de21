#pragma once
// One square cell of the icon atlas, painted with layers of shapes given as inside tests in the
// cell's own coordinates (-1..1 on both axes, +y up). Each pixel takes 4 x 4 samples; a sample
// shows the last layer that covers it (a cut layer makes it transparent), so edges come out
// anti-aliased. Pixels are white-ish: the luminance of a layer lets a tinted icon keep its
// shading, the alpha is the covered fraction.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Math.h"

namespace icongen {

using engine::Vec2;
using Shape = std::function<bool(Vec2)>;

class IconRaster {
public:
    explicit IconRaster(int size) : size_(size) {}

    /// Paints `shape` in grey `luminance` (1 = white) over what is there.
    void Paint(Shape shape, float luminance = 1.f) {
        layers_.push_back({std::move(shape), luminance, false});
    }
    /// Makes `shape` transparent.
    void Cut(Shape shape) { layers_.push_back({std::move(shape), 0.f, true}); }

    /// RGBA8 pixels, rows top-down (as image files store them).
    std::vector<std::uint8_t> Render() const;
    int size() const { return size_; }

private:
    struct Layer {
        Shape shape;
        float luminance;
        bool cut;
    };
    int size_;
    std::vector<Layer> layers_;
};

// -- Shapes -----------------------------------------------------------------------------------
Shape Circle(Vec2 centre, float radius);
Shape Ring(Vec2 centre, float inner, float outer);
/// A box by centre and half size, with corners rounded by `radius`.
Shape RoundBox(Vec2 centre, Vec2 half, float radius = 0.f);
/// Points within `radius` of the segment a-b.
Shape Capsule(Vec2 a, Vec2 b, float radius);
/// A polygon (even-odd rule).
Shape Polygon(std::vector<Vec2> points);
/// A band of the circle of `radius`, `thickness` wide, from angle `from` to `to` (degrees,
/// counter-clockwise from +x).
Shape Arc(Vec2 centre, float radius, float thickness, float from, float to);
Shape Union(std::vector<Shape> shapes);
Shape Intersect(Shape a, Shape b);
/// The shape turned by `degrees` about `centre`.
Shape Rotated(Shape shape, Vec2 centre, float degrees);

}  // namespace icongen
