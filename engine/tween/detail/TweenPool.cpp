/*
 * Recycles tween slots through a free list and grows by a whole chunk when the list is empty. A
 * slot goes from Allocate through Invalidate to Release. Invalidate raises the generation, so
 * Resolve refuses old handles even before the slot is freed, and resetting leaves that count alone
 * so it carries over to the next tween.
 */
#include "engine/tween/detail/TweenPool.h"

namespace engine::tween::detail {

void TweenCore::ResetForReuse() {
    epoch = 0;
    killed = nested = isSequence = false;
    playing = true;
    started = complete = delayDone = false;
    unscaled = speedBased = relative = hasOnUpdate = hasOnStepComplete = parked = false;
    autoKill = true;
    updateType = UpdateType::Normal;
    loopType = LoopType::Restart;
    ease = Ease::Unset;
    loops = 1;
    delay = 0;
    easeParams = {};
    duration = position = elapsedDelay = 0;
    // Before time 0, so a sequence callback placed at 0 is still crossed by the first forward
    // move; starting from 0 would skip it.
    sequenceTime = -1;
    completedLoops = preparedLoop = parkedPass = 0;
    cullAt = nullptr;
    cullRadius = 0;
    targetLive.reset();
    // Destroys the old plugin, and with it whatever its getter and setter captured.
    plugin.emplace<std::monostate>();
    apply = nullptr;

    TweenExtras& x = *extras;
    x.targetObject = nullptr;
    x.hasTextId = false;
    x.idText.clear();
    x.idObject = nullptr;
    x.onStart = x.onUpdate = x.onStepComplete = x.onComplete = x.onKill = nullptr;
    x.onWaypointChange = nullptr;
    x.parent = kNoSlot;
    x.lastItemStart = 0;
    x.items.clear();
    x.pathOptions = {};
    x.pathRotation = nullptr;
    x.path.points().clear();
    x.offsets.Clear();
}

std::uint32_t TweenPool::Allocate() {
    if (free_.empty()) {
        // Grow by a chunk; its slots go on the free list highest first so they come out in order.
        const auto base = static_cast<std::uint32_t>(capacity());
        chunks_.push_back(std::make_unique<TweenCore[]>(kChunkSize));
        extraChunks_.push_back(std::make_unique<TweenExtras[]>(kChunkSize));
        for (std::uint32_t i = 0; i < kChunkSize; ++i) chunks_.back()[i].extras = &extraChunks_.back()[i];
        for (std::uint32_t i = kChunkSize; i-- > 0;) free_.push_back(base + i);
    }
    const std::uint32_t index = free_.back();
    free_.pop_back();
    TweenCore& core = (*this)[index];
    core.ResetForReuse();
    core.inUse = true;
    ++inUse_;
    return index;
}

void TweenPool::Invalidate(TweenCore& core) {
    core.killed = true;
    core.playing = false;
    ++core.epoch;
    // Generation 0 marks an empty handle, so a count that wraps round goes on from 1.
    if (++core.generation == 0) core.generation = 1;
}

void TweenPool::Release(std::uint32_t index) {
    TweenCore& core = (*this)[index];
    // A second release must do nothing: the index would be on the free list twice and two tweens
    // would share the slot.
    if (!core.inUse) return;
    core.ResetForReuse();
    core.inUse = false;
    // The reset cleared this flag; set again, a free slot still reads as dead to code that checks
    // `killed` by index.
    core.killed = true;
    free_.push_back(index);
    --inUse_;
}

void TweenPool::ReleaseAll() {
    for (std::uint32_t i = 0; i < capacity(); ++i) {
        TweenCore& core = (*this)[i];
        // Children of sequences hold slots of their own, so this flat walk reaches them without
        // following any tree.
        if (!core.inUse) continue;
        if (!core.killed) Invalidate(core);
        Release(i);
    }
}

TweenCore* TweenPool::Resolve(std::uint32_t index, std::uint32_t generation) {
    if (generation == 0 || index >= capacity()) return nullptr;
    TweenCore& core = (*this)[index];
    if (!core.inUse || core.killed || core.generation != generation) return nullptr;
    return &core;
}

}  // namespace engine::tween::detail
