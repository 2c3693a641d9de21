#pragma once
// The full shop, opened from the play HUD's shop-bag button: tabs for skins and hats, each a
// grid of pooled cells in a scroll view, and a turning 3-D preview of the character wearing the
// selected skin and the hat in use (or the hat selected). It pauses play while open, like the
// other popups.
//
// The preview is a small stage of its own (previewRig: a camera with a target size, a light and
// a turning pivot) made once, far below the course, whose picture previewImage shows; the
// camera draws only while the image is shown.
//
// Set-up (once): the lists' selection events drive the preview; every tab is deselected and
// its OnSelect connected. Open (every time): the lists pre-select the items in use, the preview
// shows the skin and hat in use, the first tab opens.
#include <vector>

#include "engine/assets/AssetRef.h"
#include "engine/core/WeakRef.h"
#include "engine/ui/RawImage.h"
#include "toolkit/GUI/BasePauseGUI.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
class CharacterModelW;
class HatDataW;
class ListHatItemC2;
class ListSkinItemC2;
class SkinDataW;
class TabC2;

class ShopGUIC2 : public OrvikExtension::GUI::BasePauseGUI {
public:
    engine::WeakRef<ListSkinItemC2> listSkin;
    engine::WeakRef<ListHatItemC2> listHat;
    /// The preview's turning pivot (found in the preview rig).
    engine::Transform* skinParent = nullptr;
    std::vector<engine::WeakRef<TabC2>> tabs;
    /// The preview character model.
    engine::WeakRef<CharacterModelW> currentSkin;
    engine::WeakRef<TabC2> selectingTab;
    /// Template of the preview stage: a Camera with a target size, a Light and a child "Pivot".
    engine::AssetRef<engine::GameObject> previewRig;
    /// Shows the preview camera's picture.
    engine::WeakRef<engine::ui::RawImage> previewImage;
    /// Where the preview stage stands, far from the course (world units).
    engine::Vec3 previewPosition{0.f, -300.f, 0.f};

    void SetUp() override;
    void Open() override;
    void OnSelectTab(TabC2* tab);
    /// Shows `skin` on the preview (the current model goes back to the pool) wearing `hat`.
    void PreviewSkin(const SkinDataW* skin);
    void PreviewHat(const HatDataW* hat);

private:
    /// Makes the preview stage when there is none (also after a scene change).
    void EnsurePreview();

    engine::WeakRef<engine::GameObject> rig_;
    const HatDataW* previewHat_ = nullptr;
};
