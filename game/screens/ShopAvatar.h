#pragma once
// A shop or skin cell's avatar image: the record's own picture in its own colours, or, for a
// record without one, the icon and tint the cell's template gave the image (kept at the first
// use, so a pooled or reused cell never keeps the previous record's picture).
#include <memory>

#include "engine/core/Color.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"

class ShopAvatar {
public:
    void Show(engine::ui::Image* image, const std::shared_ptr<engine::ui::Sprite>& avatar) {
        if (!image) return;
        if (!captured_) {
            captured_ = true;
            generic_ = image->sprite;
            genericColor_ = image->color;
        }
        image->sprite = avatar ? avatar : generic_;
        image->color = avatar ? engine::Color::White() : genericColor_;
    }

private:
    bool captured_ = false;
    std::shared_ptr<engine::ui::Sprite> generic_;
    engine::Color genericColor_ = engine::Color::White();
};
