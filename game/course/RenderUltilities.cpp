/*
 * Changes alpha by reading the whole base colour and writing it back, so red, green and blue
 * survive; the renderer overload does this for each material.
 */
#include "game/course/RenderUltilities.h"

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

void RenderUltilities::SetAlpha(engine::MeshRenderer* renderer, float alpha) {
    if (!renderer) return;
    for (engine::Material* mat : renderer->materials()) SetAlpha(mat, alpha);
}

void RenderUltilities::SetAlpha(engine::Material* mat, float alpha) {
    if (!mat) return;
    engine::Color c = mat->GetColor(engine::Material::kBaseColor);
    c.a = alpha;
    mat->SetColor(engine::Material::kBaseColor, c);
}
