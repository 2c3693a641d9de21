#pragma once
// Alpha of the main colour ("_BaseColor") of renderers and materials, for panes that fade out.
// The renderer form works on the renderer's own material copies (MeshRenderer::materials()), so
// other renderers sharing the asset keep their colour. A null renderer or material is ignored.
namespace engine {
class MeshRenderer;
class Material;
}  // namespace engine

class RenderUltilities {
public:
    /// SetAlpha on every material of the renderer.
    static void SetAlpha(engine::MeshRenderer* renderer, float alpha);
    /// Writes "_BaseColor" back with its alpha replaced by `alpha`.
    static void SetAlpha(engine::Material* mat, float alpha);
};
