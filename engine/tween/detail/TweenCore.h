#pragma once
// Internal: one pooled tween's full state. Lives in a slot of the TweenPool; handles name it by
// slot index and generation, so a slot reused by a newer tween never answers an old handle.
// The state is split in two: TweenCore holds what every step reads, packed at the front of
// the slot; TweenExtras (a parallel slot) holds ids, callbacks and buffers.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"
#include "engine/tween/OffsetKeys.h"
#include "engine/tween/PathOptions.h"
#include "engine/tween/UpdateType.h"
#include "engine/tween/WaypointPath.h"
#include "engine/tween/detail/TweenPlugins.h"

namespace engine {
class Transform;
}

namespace engine::tween::detail {

inline constexpr std::uint32_t kNoSlot = 0xffffffffu;

using Plugin = std::variant<std::monostate, ValuePlugin<float>, ValuePlugin<Vec2>, ValuePlugin<Vec3>,
                            ValuePlugin<Vec4>, ValuePlugin<Color>, AlphaPlugin, RotationPlugin, EulerPlugin,
                            JumpPlugin, OffsetPlugin<Vec3>, OffsetPlugin<Quat>, PathPlugin>;

/// A part of a sequence: a nested tween or a callback at a time on the sequence's timeline.
struct SequenceItem {
    /// Seconds from the sequence's start to the item's start (a nested tween's own delay
    /// included) and to its end; equal for callbacks.
    double start = 0, end = 0;
    /// Slot of the nested tween, or kNoSlot for a callback.
    std::uint32_t child = kNoSlot;
    std::function<void()> callback;
};

/// The rarely read part of a tween.
struct TweenExtras {
    // -- Target and ids -------------------------------------------------------------------
    const Object* targetObject = nullptr;
    bool hasTextId = false;
    std::string idText;
    const Object* idObject = nullptr;

    // -- Callbacks ------------------------------------------------------------------------
    std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;
    std::function<void(int)> onWaypointChange;

    // -- Sequences ------------------------------------------------------------------------
    /// The slot of the enclosing sequence, or kNoSlot.
    std::uint32_t parent = kNoSlot;
    /// Where the last Append/Insert placed its item (for Join).
    double lastItemStart = 0;
    std::vector<SequenceItem> items;

    // -- Paths, shakes and punches (buffers keep their capacity between uses) -------------
    PathOptions pathOptions;
    /// Set when a path tween orients the object along the path.
    Setter<Quat> pathRotation;
    WaypointPath path;
    OffsetKeys offsets;
};

struct TweenCore {
    // -- Identity and life ----------------------------------------------------------------
    std::uint32_t generation = 1;
    /// Bumped by every control call that moves the tween (restart, goto, complete, kill), so
    /// a step in progress knows a callback took over.
    std::uint32_t epoch = 0;
    bool inUse = false;
    bool killed = false;
    /// Inside a sequence: the sequence drives it; it is not stepped on its own.
    bool nested = false;
    bool isSequence = false;

    // -- Playback state -------------------------------------------------------------------
    bool playing = true;
    bool started = false;
    bool complete = false;
    bool delayDone = false;

    // -- Settings -------------------------------------------------------------------------
    bool unscaled = false;
    bool speedBased = false;
    bool relative = false;
    bool autoKill = true;
    /// extras->onUpdate is set (read every step, so known here).
    bool hasOnUpdate = false;
    /// A step-complete callback was given at some point (such a tween is never parked).
    bool hasOnStepComplete = false;
    /// Out of view and off the pass: the manager steps its clock only when it is seen again or
    /// anything asks for it (TweenManager::Wake).
    bool parked = false;
    UpdateType updateType = UpdateType::Normal;
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::Unset;
    /// Loops to play; -1 plays for ever.
    int loops = 1;
    float cullRadius = 0;
    // (What a regular step reads comes first, so it sits in the slot's first bytes.)
    /// Seconds of one loop (for a speed-based tween: its speed, until it starts).
    double duration = 0;
    /// Seconds played into the loops (0 .. duration * loops), delay not included.
    double position = 0;
    std::int64_t completedLoops = 0;
    /// The loop whose start has been prepared (sequence rewind, path lap reset).
    std::int64_t preparedLoop = 0;
    /// Where a decorative tween shows: its steps write nothing while this is out of view (with
    /// cullRadius). Never set on paths, which report their waypoints as they pass.
    const Transform* cullAt = nullptr;
    /// The target's liveness (a destroyed target stops the tween), or null.
    std::shared_ptr<engine::detail::Liveness> targetLive;

    float delay = 0;
    EaseParams easeParams;
    /// Seconds of delay waited so far.
    double elapsedDelay = 0;
    /// Sequences: timeline time last applied to the children; -1 once rewound (so callbacks
    /// at time 0 run again).
    double sequenceTime = -1;
    /// This slot's rarely read part (fixed for the slot's life).
    TweenExtras* extras = nullptr;
    /// While parked: the first pass of its update type it has not been stepped by.
    std::int64_t parkedPass = 0;

    // -- What it animates ------------------------------------------------------------------
    Plugin plugin;
    /// Applies `plugin` (of the kind it was made with; null for sequences), so a step reaches
    /// its plugin without a visit of every kind.
    void (*apply)(TweenCore& core, const ApplyStep& step) = nullptr;

    /// Ready for a new tween; the buffers keep their capacity and the generation stays.
    void ResetForReuse();
    bool TargetDead() const { return targetLive && !targetLive->alive; }
    bool IsInfinite() const { return loops < 0; }
    TweenExtras& more() { return *extras; }
    const TweenExtras& more() const { return *extras; }

    /// Makes `p` the plugin this tween plays.
    template <class P>
    void SetPlugin(P&& p) {
        using Kind = std::decay_t<P>;
        plugin.emplace<Kind>(std::forward<P>(p));
        if constexpr (std::is_same_v<Kind, std::monostate>) {
            apply = nullptr;
        } else {
            apply = [](TweenCore& core, const ApplyStep& step) {
                std::get_if<Kind>(&core.plugin)->Apply(core, step);
            };
        }
    }
};

}  // namespace engine::tween::detail
