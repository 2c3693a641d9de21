/*
 * Links the shop's lists and tabs to a character preview on a stage of its own. Selection events
 * lead to PreviewSkin or PreviewHat; the first swaps the pooled model, the second only changes its
 * hat. Both share previewHat_, which carries the chosen hat over from one model to the next.
 */
#include "game/screens/ShopGUIC2.h"

#include "engine/assets/Instantiate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/character/CharacterModelW.h"
#include "game/collection/HatDataW.h"
#include "game/collection/ListShopDataW.h"
#include "game/collection/SkinDataW.h"
#include "game/screens/ListHatItemC2.h"
#include "game/screens/ListSkinItemC2.h"
#include "game/screens/ScreenOrder.h"
#include "game/screens/TabC2.h"
#include "game/stage/DataManagerW.h"
#include "toolkit/Pool/PoolObjects.h"

void ShopGUIC2::SetUp() {
    BasePauseGUI::SetUp();
    ScreenOrder::Apply(*this);
    if (ListSkinItemC2* skins = listSkin.Get())
        listeners() += skins->OnChangeSkin.Subscribe([this](SkinDataW* skin) { PreviewSkin(skin); });
    if (ListHatItemC2* hats = listHat.Get())
        listeners() += hats->OnChangeHat.Subscribe([this](HatDataW* hat) { PreviewHat(hat); });
    for (auto& ref : tabs) {
        TabC2* tab = ref.Get();
        if (!tab) continue;
        tab->Select(false);
        listeners() += tab->OnSelect.Subscribe([this](TabC2* t) { OnSelectTab(t); });
    }
}

void ShopGUIC2::Open() {
    BasePauseGUI::Open();
    const DataManagerW* data = DataManagerW::Ins();
    ListShopDataW* skins = data ? data->ShopSkins().get() : nullptr;
    ListShopDataW* hats = data ? data->Hats().get() : nullptr;
    // The selection is handed to the lists before the first tab is selected at the end of Open.
    if (ListSkinItemC2* list = listSkin.Get(); list && skins) list->selectingID = skins->UsingID();
    if (ListHatItemC2* list = listHat.Get(); list && hats) list->selectingID = hats->UsingID();
    // Set before PreviewSkin, which puts this hat on the new model. The cast gives null if the
    // record in use is not a hat.
    previewHat_ = hats ? dynamic_cast<const HatDataW*>(hats->Using()) : nullptr;
    PreviewSkin(skins ? dynamic_cast<const SkinDataW*>(skins->Using()) : nullptr);
    if (!tabs.empty()) OnSelectTab(tabs.front().Get());
}

void ShopGUIC2::OnSelectTab(TabC2* tab) {
    // Selecting the current tab again does not deselect it first; a null tab leaves none
    // highlighted.
    if (TabC2* previous = selectingTab.Get(); previous && previous != tab) previous->Select(false);
    if (!tab) return;
    tab->Select(true);
    selectingTab = tab;
}

void ShopGUIC2::PreviewSkin(const SkinDataW* skin) {
    EnsurePreview();
    // The old model goes back to the pool even if no new one can be shown, so the preview is then
    // empty.
    if (CharacterModelW* model = currentSkin.Get()) model->Recyle();
    currentSkin = nullptr;
    const engine::GameObject* prefab = skin ? skin->ModelPrefab.get() : nullptr;
    const CharacterModelW* original = prefab ? prefab->GetComponent<CharacterModelW>() : nullptr;
    if (!original || !skinParent) {
        if (skin) engine::Log::Error("ShopGUIC2: no character model to preview '{}'", skin->ID);
        return;
    }
    CharacterModelW* model = OrvikExtension::PoolObjects::Ins()->Spawn(original, skinParent);
    if (!model) return;
    // A pooled model may come back with another scale, so it is reset.
    model->transform()->SetLocalScale(engine::Vec3(1.f));
    model->ChangeHat(previewHat_);
    currentSkin = model;
}

void ShopGUIC2::PreviewHat(const HatDataW* hat) {
    // Remembered even when no model is shown, so the next skin wears it.
    previewHat_ = hat;
    if (CharacterModelW* model = currentSkin.Get()) model->ChangeHat(hat);
}

void ShopGUIC2::EnsurePreview() {
    // The weak reference empties when the rig is destroyed, and the next preview then builds a new
    // one.
    if (rig_) return;
    const engine::GameObject* original = previewRig.get();
    if (!original) return;
    engine::GameObject* rig = engine::Instantiate(original, nullptr);
    if (!rig) return;
    rig->transform()->SetPosition(previewPosition);
    rig_ = rig;
    engine::Transform* pivot = rig->transform()->Find("Pivot");
    // Without a "Pivot" child the model hangs from the rig's root.
    skinParent = pivot ? pivot : rig->transform();
    if (engine::ui::RawImage* image = previewImage.Get())
        image->camera = rig->GetComponentInChildren<engine::Camera>();
}
