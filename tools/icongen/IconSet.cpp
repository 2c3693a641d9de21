/*
 * Describes each picture as a name and a draw function that stacks paints and cuts on an
 * IconRaster; no pixel is computed until a caller runs the function and renders the raster.
 * Coordinates are those of the cell, -1 to 1 with +y up. Within a picture the order of calls
 * matters, since later layers hide or cut earlier ones. The order of the list matters too, because
 * the atlas cells are filled in that order.
 */
#include "tools/icongen/IconSet.h"

#include <cmath>

namespace icongen {

namespace {

// Degrees run counter-clockwise from +x, so 90 is straight up from c.
Vec2 Polar(Vec2 c, float radius, float degrees) {
    const float a = degrees * engine::kDeg2Rad;
    return c + Vec2(std::cos(a), std::sin(a)) * radius;
}

std::vector<Vec2> Mirror(std::vector<Vec2> right) {
    // Points of the right half from top to bottom, followed by their mirror images back up.
    std::vector<Vec2> all = right;
    // A point on the axis is its own mirror image and is not repeated. The shield's 12 points, two
    // of them on the axis, become 22. Walking backwards keeps the outline in one continuous loop.
    for (auto it = right.rbegin(); it != right.rend(); ++it)
        if (it->x != 0.f) all.push_back({-it->x, it->y});
    return all;
}

Shape Speaker() {
    // The box ends at x = -0.38 and the cone starts at -0.42, so the overlap leaves no seam.
    return Union({RoundBox({-0.52f, 0.f}, {0.14f, 0.2f}, 0.04f),
                  Polygon({{-0.42f, -0.2f}, {-0.08f, -0.52f}, {-0.08f, 0.52f}, {-0.42f, 0.2f}})});
}

Shape Phone() {
    return RoundBox({0.f, 0.f}, {0.3f, 0.6f}, 0.1f);
}
// Raised by 0.04, so the frame is 0.12 thick at the top and 0.2 at the bottom.
Shape PhoneScreen() {
    return RoundBox({0.f, 0.04f}, {0.21f, 0.44f}, 0.04f);
}

// Four strokes that swing between x and x + dir * 0.12, so dir picks the side they bulge to:
// Zigzag(-0.5, -1) alternates between -0.5 and -0.62. Neighbouring strokes share an end point, and
// their round caps close the joint.
Shape Zigzag(float x, float dir) {
    std::vector<Shape> parts;
    const float ys[] = {0.42f, 0.21f, 0.f, -0.21f, -0.42f};
    for (int i = 0; i < 4; ++i) {
        const float x0 = x + (i % 2 == 0 ? 0.f : dir * 0.12f), x1 = x + (i % 2 == 0 ? dir * 0.12f : 0.f);
        parts.push_back(Capsule({x0, ys[i]}, {x1, ys[i + 1]}, 0.05f));
    }
    return Union(std::move(parts));
}

}  // namespace

std::vector<IconDef> GameIcons() {
    std::vector<IconDef> icons;
    // Leaves border and inset at their defaults of zero. The panel shapes further down are pushed
    // directly because they need to set them.
    const auto add = [&](std::string name, std::function<void(IconRaster&)> draw) {
        icons.push_back({std::move(name), std::move(draw)});
    };

    add("coin", [](IconRaster& r) {
        r.Paint(Circle({0, 0}, 0.9f));
        r.Paint(Ring({0, 0}, 0.64f, 0.74f), 0.76f);
        r.Paint(Capsule({0, -0.34f}, {0, 0.34f}, 0.12f), 0.76f);
    });
    add("play", [](IconRaster& r) { r.Paint(Polygon({{-0.42f, -0.72f}, {-0.42f, 0.72f}, {0.78f, 0.f}})); });
    add("pause", [](IconRaster& r) {
        r.Paint(RoundBox({-0.3f, 0}, {0.15f, 0.66f}, 0.08f));
        r.Paint(RoundBox({0.3f, 0}, {0.15f, 0.66f}, 0.08f));
    });
    add("settings", [](IconRaster& r) {
        std::vector<Shape> teeth{Circle({0, 0}, 0.6f)};
        // Each tooth is the same box, reaching from x = 0.55 to 0.89, turned in steps of 45
        // degrees. It starts inside the 0.6 disc, so the tooth and disc join without a gap.
        for (int i = 0; i < 8; ++i)
            teeth.push_back(Rotated(RoundBox({0.72f, 0.f}, {0.17f, 0.15f}, 0.04f), {0, 0}, 45.f * i));
        r.Paint(Union(std::move(teeth)));
        r.Cut(Circle({0, 0}, 0.27f));
    });
    add("close", [](IconRaster& r) {
        r.Paint(Capsule({-0.58f, -0.58f}, {0.58f, 0.58f}, 0.15f));
        r.Paint(Capsule({-0.58f, 0.58f}, {0.58f, -0.58f}, 0.15f));
    });
    add("heart", [](IconRaster& r) {
        r.Paint([](Vec2 p) {
            // The test is the implicit heart curve (x² + y² - 1)³ <= x²y³. Scaling by 1.2 shrinks
            // it to fit the cell and the added 0.12 lowers it by 0.1, so on the axis it runs from
            // about -0.93 to 0.73.
            const float x = p.x * 1.2f, y = p.y * 1.2f + 0.12f;
            const float a = x * x + y * y - 1.f;
            return a * a * a - x * x * y * y * y <= 0.f;
        });
    });
    add("star", [](IconRaster& r) {
        std::vector<Vec2> pts;
        // Even points are tips and odd ones notches, 36 degrees apart from the top. The first tip
        // lands at y = 0.89 and the lowest two near -0.83, which roughly centres the star in
        // height.
        for (int i = 0; i < 10; ++i)
            pts.push_back(Polar({0, -0.06f}, i % 2 == 0 ? 0.95f : 0.42f, 90.f + 36.f * i));
        r.Paint(Polygon(std::move(pts)));
    });
    add("star_outline", [](IconRaster& r) {
        std::vector<Vec2> outer, inner;
        for (int i = 0; i < 10; ++i) {
            // Both stars use the same centre and angles, so tips line up with tips; the band is
            // 0.27 wide at a tip and 0.15 at a notch, measured along the radius.
            outer.push_back(Polar({0, -0.06f}, i % 2 == 0 ? 0.95f : 0.42f, 90.f + 36.f * i));
            inner.push_back(Polar({0, -0.06f}, i % 2 == 0 ? 0.68f : 0.27f, 90.f + 36.f * i));
        }
        r.Paint(Polygon(std::move(outer)));
        r.Cut(Polygon(std::move(inner)));
    });
    add("shield", [](IconRaster& r) {
        std::vector<Vec2> right{{0.f, 0.86f}, {0.36f, 0.74f}, {0.72f, 0.64f}, {0.72f, 0.05f}};
        for (int i = 1; i <= 8; ++i) {
            // A quadratic curve from the side down to the point.
            const float t = static_cast<float>(i) / 8.f;
            // The start point a is already in the list, so i begins at 1. At t = 0.5 the curve
            // passes (0.51, -0.5075), and at t = 1 x is exactly 0, which Mirror relies on to
            // recognise the axis.
            const Vec2 a(0.72f, 0.05f), c(0.66f, -0.58f), b(0.f, -0.92f);
            right.push_back((1 - t) * (1 - t) * a + 2 * (1 - t) * t * c + t * t * b);
        }
        r.Paint(Polygon(Mirror(right)));
        // The right half a shade darker, like light from the left.
        r.Paint(Intersect(Polygon(Mirror(right)), [](Vec2 p) { return p.x > 0.f; }), 0.84f);
    });
    add("rocket", [](IconRaster& r) {
        r.Paint(Polygon({{-0.16f, -0.56f}, {0.16f, -0.56f}, {0.f, -0.96f}}), 0.72f);
        r.Paint(Polygon({{-0.26f, -0.1f}, {-0.58f, -0.56f}, {-0.26f, -0.46f}}), 0.84f);
        r.Paint(Polygon({{0.26f, -0.1f}, {0.58f, -0.56f}, {0.26f, -0.46f}}), 0.84f);
        // Painted after the darker pieces so that it covers their inner edges, which reach 0.01
        // under its sides.
        r.Paint(RoundBox({0.f, -0.04f}, {0.27f, 0.5f}, 0.12f));
        r.Paint(Polygon({{-0.27f, 0.4f}, {0.27f, 0.4f}, {0.f, 0.94f}}));
        r.Cut(Circle({0.f, 0.2f}, 0.12f));
    });
    add("bike", [](IconRaster& r) {
        r.Paint(Ring({-0.52f, -0.32f}, 0.22f, 0.33f));
        r.Paint(Ring({0.52f, -0.32f}, 0.22f, 0.33f));
        const float w = 0.065f;
        // The first two points repeat the ring centres above, so move them together or the frame
        // leaves its wheels.
        const Vec2 rear(-0.52f, -0.32f), front(0.52f, -0.32f), pedal(-0.04f, -0.3f), seat(-0.2f, 0.22f),
            head(0.34f, 0.26f);
        r.Paint(Union({Capsule(rear, pedal, w), Capsule(pedal, seat, w), Capsule(seat, head, w),
                       Capsule(head, front, w), Capsule(rear, seat, w), Capsule(pedal, head, w)}));
        r.Paint(Capsule({-0.36f, 0.27f}, {-0.06f, 0.27f}, 0.07f));
        r.Paint(Capsule({0.28f, 0.4f}, {0.5f, 0.44f}, 0.06f));
    });
    add("lock", [](IconRaster& r) {
        r.Paint(Arc({0.f, 0.18f}, 0.36f, 0.14f, 0.f, 180.f));
        // The radius of 0.07 is half the arc's thickness and x matches its radius, so the legs
        // continue the arc at full width. They end at y = -0.05, below the body's top edge at
        // 0.08, which hides their round ends.
        r.Paint(Capsule({-0.36f, 0.18f}, {-0.36f, -0.05f}, 0.07f));
        r.Paint(Capsule({0.36f, 0.18f}, {0.36f, -0.05f}, 0.07f));
        r.Paint(RoundBox({0.f, -0.38f}, {0.62f, 0.46f}, 0.12f));
        r.Cut(Circle({0.f, -0.28f}, 0.12f));
        r.Cut(RoundBox({0.f, -0.46f}, {0.05f, 0.16f}, 0.02f));
    });
    add("ad", [](IconRaster& r) {
        r.Paint(RoundBox({-0.16f, 0.f}, {0.56f, 0.42f}, 0.12f));
        r.Paint(Polygon({{0.36f, -0.14f}, {0.86f, -0.42f}, {0.86f, 0.42f}, {0.36f, 0.14f}}), 0.84f);
        r.Cut(Polygon({{-0.36f, -0.22f}, {-0.36f, 0.22f}, {0.02f, 0.f}}));
    });
    add("arrow", [](IconRaster& r) {
        // The round cap reaches x = 0.33, inside the head that begins at 0.08, so shaft and head
        // read as one shape.
        r.Paint(Capsule({-0.72f, 0.f}, {0.2f, 0.f}, 0.13f));
        r.Paint(Polygon({{0.08f, 0.48f}, {0.82f, 0.f}, {0.08f, -0.48f}}));
    });
    add("sound_on", [](IconRaster& r) {
        r.Paint(Speaker());
        r.Paint(Arc({-0.08f, 0.f}, 0.36f, 0.1f, -50.f, 50.f));
        r.Paint(Arc({-0.08f, 0.f}, 0.64f, 0.1f, -50.f, 50.f));
    });
    add("sound_off", [](IconRaster& r) {
        r.Paint(Speaker());
        r.Paint(Capsule({0.22f, -0.26f}, {0.72f, 0.26f}, 0.08f));
        r.Paint(Capsule({0.22f, 0.26f}, {0.72f, -0.26f}, 0.08f));
    });
    add("vibration_on", [](IconRaster& r) {
        r.Paint(Phone());
        r.Cut(PhoneScreen());
        r.Paint(Zigzag(-0.5f, -1.f));
        r.Paint(Zigzag(0.5f, 1.f));
    });
    add("vibration_off", [](IconRaster& r) {
        r.Paint(Phone());
        r.Cut(PhoneScreen());
        // This cut is wider than the stroke painted next, leaving a clear gap of about 0.09 on
        // both sides of the bar so it stands out from the phone in the same white.
        r.Cut(Capsule({-0.74f, 0.74f}, {0.74f, -0.74f}, 0.17f));
        r.Paint(Capsule({-0.7f, 0.7f}, {0.7f, -0.7f}, 0.08f));
    });
    add("skin", [](IconRaster& r) {
        r.Paint(Polygon({{-0.9f, 0.36f},
                         {-0.4f, 0.72f},
                         {-0.18f, 0.72f},
                         {0.f, 0.54f},
                         {0.18f, 0.72f},
                         {0.4f, 0.72f},
                         {0.9f, 0.36f},
                         {0.66f, 0.02f},
                         {0.42f, 0.18f},
                         {0.42f, -0.78f},
                         {-0.42f, -0.78f},
                         {-0.42f, 0.18f},
                         {-0.66f, 0.02f}}));
    });
    add("cart", [](IconRaster& r) {
        r.Paint(Polygon({{-0.56f, 0.36f}, {0.78f, 0.36f}, {0.62f, -0.16f}, {-0.42f, -0.16f}}));
        r.Paint(Capsule({-0.56f, 0.36f}, {-0.7f, 0.62f}, 0.065f));
        r.Paint(Capsule({-0.7f, 0.62f}, {-0.9f, 0.62f}, 0.065f));
        r.Paint(Capsule({-0.42f, -0.16f}, {-0.46f, -0.3f}, 0.06f));
        r.Paint(Capsule({-0.46f, -0.3f}, {0.62f, -0.3f}, 0.06f));
        r.Paint(Circle({-0.3f, -0.52f}, 0.13f));
        r.Paint(Circle({0.48f, -0.52f}, 0.13f));
    });
    add("trophy", [](IconRaster& r) {
        // The ring is clipped at x = -0.36, inside the cup's side at -0.46, so its cut end
        // disappears under the cup and no ring shows further in.
        r.Paint(Intersect(Ring({-0.46f, 0.42f}, 0.12f, 0.22f), [](Vec2 p) { return p.x < -0.36f; }));
        r.Paint(Intersect(Ring({0.46f, 0.42f}, 0.12f, 0.22f), [](Vec2 p) { return p.x > 0.36f; }));
        // The half disc has the box's half width of 0.46 and its flat top at 0.32 lies just above
        // the box's bottom at 0.3, so the sides run straight into the bowl.
        r.Paint(Union({RoundBox({0.f, 0.52f}, {0.46f, 0.22f}, 0.02f),
                       Intersect(Circle({0.f, 0.32f}, 0.46f), [](Vec2 p) { return p.y <= 0.32f; })}));
        r.Paint(RoundBox({0.f, -0.3f}, {0.09f, 0.22f}));
        r.Paint(RoundBox({0.f, -0.5f}, {0.22f, 0.06f}, 0.02f), 0.84f);
        r.Paint(RoundBox({0.f, -0.68f}, {0.38f, 0.12f}, 0.04f));
    });
    add("check", [](IconRaster& r) {
        // Both strokes use (-0.2, -0.42) as an end, so the corner is round and closed.
        r.Paint(Capsule({-0.62f, 0.02f}, {-0.2f, -0.42f}, 0.14f));
        r.Paint(Capsule({-0.2f, -0.42f}, {0.66f, 0.5f}, 0.14f));
    });
    add("restart", [](IconRaster& r) {
        r.Paint(Arc({0.f, 0.f}, 0.56f, 0.17f, 55.f, 330.f));
        // The arrow head at the open end, pointing along the arc.
        const Vec2 end = Polar({0, 0}, 0.56f, 55.f);
        // The unit tangent at 55 degrees, in the direction of growing angle. The head's tip is
        // placed against it, at about (0.62, 0.25), because the open gap lies clockwise from this
        // end.
        const Vec2 along(-std::sin(55.f * engine::kDeg2Rad), std::cos(55.f * engine::kDeg2Rad));
        const Vec2 out(std::cos(55.f * engine::kDeg2Rad), std::sin(55.f * engine::kDeg2Rad));
        r.Paint(Polygon({end + out * 0.3f, end - out * 0.3f, end - along * 0.36f}));
    });
    add("skip", [](IconRaster& r) {
        r.Paint(Polygon({{-0.82f, -0.56f}, {-0.82f, 0.56f}, {0.f, 0.f}}));
        r.Paint(Polygon({{0.f, -0.56f}, {0.f, 0.56f}, {0.82f, 0.f}}));
    });
    add("gift", [](IconRaster& r) {
        r.Paint(Ring({-0.2f, 0.56f}, 0.08f, 0.2f));
        r.Paint(Ring({0.2f, 0.56f}, 0.08f, 0.2f));
        r.Paint(RoundBox({0.f, -0.28f}, {0.62f, 0.46f}, 0.06f));
        r.Paint(RoundBox({0.f, 0.3f}, {0.74f, 0.15f}, 0.04f));
        // Painted over both box and lid, so the darker band runs unbroken until the cut below
        // separates them. That cut has to stay last to pass through the band too.
        r.Paint(RoundBox({0.f, 0.f}, {0.1f, 0.74f}), 0.74f);
        r.Cut(RoundBox({0.f, 0.12f}, {0.74f, 0.03f}));
    });
    add("home", [](IconRaster& r) {
        r.Paint(Polygon({{-0.86f, 0.06f}, {0.f, 0.82f}, {0.86f, 0.06f}}));
        r.Paint(RoundBox({0.f, -0.34f}, {0.58f, 0.46f}, 0.04f));
        // Reaches down to y = -0.8, the bottom of the walls, so the opening has no sill.
        r.Cut(RoundBox({0.f, -0.5f}, {0.15f, 0.3f}, 0.04f));
    });

    // Panel shapes: white, sliced by their borders.
    icons.push_back({"rounded",
                     [](IconRaster& r) {
                         // The radius is half of half the cell: 0.5 * 60 = 30 pixels in a
                         // 120-pixel drawing. The 32-pixel border holds the whole corner, so
                         // stretching the middle does not bend it; enlarge the border with the
                         // radius.
                         r.Paint(RoundBox({0, 0}, {1.f, 1.f}, 0.5f));
                     },
                     {32, 32, 32, 32},
                     0});
    icons.push_back({"rounded_small",
                     [](IconRaster& r) {
                         // The corner takes 0.22 * 60 = 13.2 pixels, within the border of 15.
                         r.Paint(RoundBox({0, 0}, {1.f, 1.f}, 0.22f));
                     },
                     {15, 15, 15, 15},
                     0});
    icons.push_back({"rounded_outline",
                     [](IconRaster& r) {
                         r.Paint(RoundBox({0, 0}, {1.f, 1.f}, 0.5f));
                         // Leaves a band 0.1 wide, or 6 pixels. The hole's corner ends 0.52 from
                         // the edge, about 31.2 pixels, so it also stays inside the 32-pixel
                         // border.
                         r.Cut(RoundBox({0, 0}, {0.9f, 0.9f}, 0.42f));
                     },
                     {32, 32, 32, 32},
                     0});
    // Stopping at 0.98 leaves about 1.2 pixels free at each side, so the soft edge is not clipped
    // by the cell.
    icons.push_back({"circle", [](IconRaster& r) { r.Paint(Circle({0, 0}, 0.98f)); }});
    icons.push_back({"ring", [](IconRaster& r) { r.Paint(Ring({0, 0}, 0.78f, 0.98f)); }});
    // A plain fill: its rectangle keeps well inside the cell so no edge is ever sampled.
    icons.push_back({"white", [](IconRaster& r) { r.Paint([](Vec2) { return true; }); }, {0, 0, 0, 0}, 12});
    return icons;
}

}  // namespace icongen
