#pragma once
// What the player can see, for work that only shows and that nothing else reads: decorative
// spins, bobs and swings. Such work may skip what lies out of view and catch up when it comes
// back (a tween's clock runs on, so it shows the right phase again).
//
// The view is a cone from the main camera along its forward, as wide as the widest screen the
// game supports at the camera's field of view (so it never depends on the window's shape),
// reaching as far as the camera sees (the fog's end, else the far clip plane). It is read once
// per simulated frame, at its first use, from the source the render module registers; the frame
// loop runs the same in the window and headless, so recordings and replays agree. With no
// source or no camera everything counts as seen.
#include <cmath>
#include <cstdint>
#include <functional>

#include "engine/core/Math.h"

namespace engine {

class ViewCull {
public:
    /// Where the eye is and how far and wide it sees.
    struct View {
        Vec3 eye{0.f};
        /// Unit vector.
        Vec3 forward{0.f, 0.f, 1.f};
        /// Half the opening angle of the cone, degrees (0..90; 90 and more: all of the front).
        float halfAngle = 90.f;
        /// World units from the eye beyond which nothing shows.
        float range = 1000.f;
    };
    /// Fills the view of this frame; false when there is none (nothing is culled then).
    using Source = std::function<bool(View&)>;

    /// Widest screen (long side over short side) the cone is sized for: 21:9 phones held sideways.
    static constexpr float kWidestAspect = 2.4f;
    /// World units added around every point tested, so an object's edge is not culled early.
    static constexpr float kMargin = 2.f;

    /// This frame's view, prepared for many questions in a row (a pass over decorations).
    class Sight {
    public:
        /// IsVisible, on this view.
        bool Sees(Vec3 point, float radius) const {
            return !hasView_ || SeesCone(view_, cosHalf_, sinHalf_, point, radius);
        }

    private:
        friend class ViewCull;
        bool hasView_ = false;
        View view_;
        float cosHalf_ = 0.f, sinHalf_ = 1.f;
    };

    /// The render module registers the main camera here; an empty source clears it.
    static void SetSource(Source source);
    /// Whether a sphere of `radius` (plus kMargin) around `point` may be seen this frame.
    static bool IsVisible(Vec3 point, float radius = 0.f);
    /// The view of this frame (read from the source if not yet). Valid until the next frame or
    /// Invalidate; a caller asking for many points keeps it for the length of its own pass.
    static const Sight& ThisFrame();
    /// The view of this frame (read from the source if not yet), or false with no view.
    static bool CurrentView(View& out);
    /// Forgets the view read this frame, so the next question reads it again (tests that move
    /// the camera within one frame).
    static void Invalidate();

    /// The cone's half angle for a camera of this vertical field of view on the widest screen.
    static float HalfAngleFor(float verticalFovDegrees);
    /// The pure test behind IsVisible.
    static bool Sees(const View& view, Vec3 point, float radius);

private:
    static bool SeesCone(const View& view, float cosHalf, float sinHalf, Vec3 point, float radius) {
        const float r = (radius > 0.f ? radius : 0.f) + kMargin;
        const Vec3 d = point - view.eye;
        const float distanceSquared = glm::dot(d, d);
        const float reach = view.range + r;
        if (distanceSquared > reach * reach) return false;
        // In the plane of the forward axis and the point: the signed distance from the point to
        // the cone's side is perp * cos - along * sin. Behind the eye it falls short of the true
        // distance (the eye itself), which only ever keeps a point, never culls one that shows.
        const float along = glm::dot(d, view.forward);
        const float off = distanceSquared - along * along;
        const float perp = std::sqrt(off > 0.f ? off : 0.f);
        return perp * cosHalf - along * sinHalf <= r;
    }
};

}  // namespace engine
