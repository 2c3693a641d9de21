/*
 * Draws one quad showing a camera's render target, else the texture, else plain white tinted by
 * the colour. It requests a new picture only from an active camera.
 */
#include "engine/ui/RawImage.h"

#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"

namespace engine::ui {

TextureId RawImage::mainTexture() const {
    if (const Camera* c = camera.Get())
        if (const RenderTexture* target = c->targetTexture().get()) return target->id();
    return texture ? texture->id() : kWhiteTexture;
}

void RawImage::OnWillDraw() {
    if (Camera* c = camera.Get(); c && c->isActiveAndEnabled())
        if (RenderTexture* target = c->targetTexture().get()) target->Request();
}

void RawImage::OnPopulateMesh(UIMesh& mesh, const Rect& rect, float) {
    mesh.AddQuad(rect.min(), rect.max(), uvRect.min(), uvRect.max(), color);
}

// Compares with the uvRect stored by RememberInputs to tell whether the mesh inputs changed.
bool RawImage::InputsChanged(float) const {
    return !(uvRect == builtUv_);
}

void RawImage::RememberInputs(float) {
    builtUv_ = uvRect;
}

}  // namespace engine::ui
