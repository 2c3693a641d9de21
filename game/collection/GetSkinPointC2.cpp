/*
 * Offers a shop record on a stand and keeps the stand hidden once that record is owned. Init
 * either hides the stand or dresses it with an idle model, then listens for ownership gained
 * elsewhere. Taking the offer owns the record and hides the stand.
 */
#include "game/collection/GetSkinPointC2.h"

#include "engine/anim/BipedIK.h"
#include "engine/anim/FeetGrounder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/character/CharacterAnimatorW.h"
#include "game/character/CharacterModelW.h"
#include "game/collection/SkinDataW.h"

int GetSkinPointC2::Price() const {
    return shopData ? shopData->Price : 0;
}
std::string GetSkinPointC2::ID() const {
    return shopData ? shopData->ID : std::string();
}
std::string GetSkinPointC2::Name() const {
    return shopData ? shopData->Name : std::string();
}
std::string GetSkinPointC2::Description() const {
    return shopData ? shopData->Description : std::string();
}
std::shared_ptr<engine::ui::Sprite> GetSkinPointC2::Avatar() const {
    return shopData ? shopData->Avatar : nullptr;
}

void GetSkinPointC2::Init() {
    if (!shopData) {
        engine::Log::Error("GetSkinPointC2 '{}': no skin set", gameObject()->name());
        return;
    }
    if (shopData->IsOwned()) {
        // An owned skin gets no model at all; nothing in this class shows the stand again, so it
        // would never be seen.
        ShowMain(false);
    } else if (auto* skin = dynamic_cast<const SkinDataW*>(shopData.get())) {
        // The model is known only to SkinDataW. For another shop record the cast gives null and
        // the stand stays without a model, while the offer itself still works.
        if (engine::GameObject* model = CreateModel(skin->ModelPrefab.get())) {
            model->transform()->SetLocalScale(engine::Vec3(1.f));
            // A skin on its stand only plays its idle: the stand is flat and its hands hold
            // nothing, so its feet and hands solvers would cast rays and solve for nothing.
            for (auto* feet : model->GetComponentsInChildren<engine::FeetGrounder>(true))
                feet->SetEnabled(false);
            for (auto* hands : model->GetComponentsInChildren<engine::BipedIK>(true))
                hands->SetEnabled(false);
            if (auto* character = model->GetComponent<CharacterModelW>())
                if (CharacterAnimatorW* animator = character->Animator())
                    animator->SetState(AnimationState::Idle);
        }
    }
    // OnOwned is shared by all features, so OwnSkin has to pick out this point's ID.
    listeners() += LockedFeatureData::OnOwned.Subscribe([this](const std::string& id) { OwnSkin(id); });
}

void GetSkinPointC2::Get() {
    if (shopData) shopData->Own();
    // Hidden directly as well, so the result does not depend on OnOwned coming back through
    // OwnSkin.
    ShowMain(false);
}

void GetSkinPointC2::OwnSkin(const std::string& id) {
    if (shopData && id == shopData->ID) ShowMain(false);
}

void GetSkinPointC2::OnPlayerEnter() {
    if (shopData) shopData->Unlock();
}
