/*
 * Collects a frame's work and counts it the same way for every backend, leaving the drawing to the
 * On... hooks. A frame runs from BeginFrame, which resets the counters, through DrawScene calls to
 * EndFrame, which draws the queued interface and publishes the statistics. Interface lists and
 * debug lines may be queued earlier, because BeginFrame leaves both queues alone.
 */
#include "engine/render/Renderer.h"

#include "engine/core/Log.h"

namespace engine {

// Clearing keeps the vectors' capacity, so a reused pass seldom allocates.
void ScenePass::Clear() {
    instances.clear();
    meshBatches.clear();
    opaque.clear();
    quadVertices.clear();
    quadIndices.clear();
    quadBatches.clear();
    transparent.clear();
    lines.clear();
    drawSky = false;
}

void Renderer::BeginFrame(int width, int height) {
    stats_ = {};
    OnBeginFrame(width, height);
}

void Renderer::DrawScene(const ScenePass& pass) {
    // Counting rules shared by every backend: one call for the sky, one per batch, one for all lines.
    ++stats_.passes;
    if (pass.drawSky) ++stats_.drawCalls;
    for (const MeshBatch& b : pass.meshBatches) {
        // Skipped batches are not counted, but the backend still receives them in the pass.
        if (!b.mesh || b.instanceCount == 0) continue;
        ++stats_.drawCalls;
        ++stats_.meshBatches;
        stats_.meshInstances += static_cast<int>(b.instanceCount);
        stats_.triangles += static_cast<int>(b.mesh->triangleCount() * b.instanceCount);
    }
    for (const QuadBatch& q : pass.quadBatches) {
        if (q.indexCount == 0) continue;
        ++stats_.drawCalls;
        ++stats_.quadBatches;
        stats_.triangles += static_cast<int>(q.indexCount / 3);
    }
    if (!pass.lines.empty()) {
        ++stats_.drawCalls;
        stats_.lines += static_cast<int>(pass.lines.size());
    }
    OnDrawScene(pass);
}

void Renderer::DrawLines(const std::vector<DebugLine>& lines) {
    pendingLines_.insert(pendingLines_.end(), lines.begin(), lines.end());
}

void Renderer::SubmitUI(const UIDrawList& list) {
    // Indices past the vertices would make the backend read outside its buffer.
    for (std::uint32_t i : list.indices)
        if (i >= list.vertices.size()) {
            Log::Error("Renderer: UI draw list dropped: index {} names no vertex ({} vertices)", i,
                       list.vertices.size());
            return;
        }
    // Slots past the count hold lists from earlier frames; assigning over them can reuse their
    // memory.
    if (pendingUICount_ < pendingUI_.size())
        pendingUI_[pendingUICount_] = list;
    else
        pendingUI_.push_back(list);
    ++pendingUICount_;
}

void Renderer::EndFrame() {
    for (size_t i = 0; i < pendingUICount_; ++i) {
        const UIDrawList& list = pendingUI_[i];
        for (const UIDrawCommand& c : list.commands) {
            if (c.indexCount == 0) continue;
            ++stats_.drawCalls;
            ++stats_.uiCommands;
            stats_.triangles += static_cast<int>(c.indexCount / 3);
        }
        OnDrawUI(list);
    }
    // Only the count is reset, which keeps the lists as reusable slots.
    pendingUICount_ = 0;
    pendingLines_.clear();
    OnEndFrame();
    // Copied last, so the interface's draws are included.
    lastStats_ = stats_;
}

}  // namespace engine
