#pragma once
// Internal: storage of every tween. Slots come in chunks that never move, so a TweenCore&
// stays valid while callbacks create more tweens; freed slots are reused last-in first-out.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/tween/detail/TweenCore.h"

namespace engine::tween::detail {

class TweenPool {
public:
    /// A fresh slot, reset, in use.
    std::uint32_t Allocate();
    /// Makes the slot's old handles stale (generation bump).
    static void Invalidate(TweenCore& core);
    /// Back to the free list; buffers keep their capacity. Call only after Invalidate.
    void Release(std::uint32_t index);
    /// Invalidates and releases every slot in use.
    void ReleaseAll();

    TweenCore& operator[](std::uint32_t index) { return chunks_[index / kChunkSize][index % kChunkSize]; }
    /// The live tween a handle names, or nullptr if the handle is empty or stale.
    TweenCore* Resolve(std::uint32_t index, std::uint32_t generation);

    std::size_t capacity() const { return chunks_.size() * kChunkSize; }
    std::size_t inUse() const { return inUse_; }

private:
    static constexpr std::uint32_t kChunkSize = 256;
    std::vector<std::unique_ptr<TweenCore[]>> chunks_;
    std::vector<std::unique_ptr<TweenExtras[]>> extraChunks_;
    std::vector<std::uint32_t> free_;
    std::size_t inUse_ = 0;
};

}  // namespace engine::tween::detail
