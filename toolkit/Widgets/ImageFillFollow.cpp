/*
 * Fills in missing rectangles once in Awake, then places the marker from the image's fill every
 * frame.
 */
#include "toolkit/Widgets/ImageFillFollow.h"

void ImageFillFollow::Awake() {
    if (!rect) rect.Reset(GetComponent<engine::ui::RectTransform>());
    // Resolved only here: if no image is set by now, imageRect stays empty and Update does nothing
    // until it is assigned.
    if (!imageRect)
        if (engine::ui::Image* image = followImage.Get()) imageRect.Reset(image->rectTransform());
}

void ImageFillFollow::Update() {
    engine::ui::Image* image = followImage.Get();
    engine::ui::RectTransform* marker = rect.Get();
    engine::ui::RectTransform* bar = imageRect.Get();
    if (!image || !marker || !bar) return;
    const float w = bar->rect().width;
    // For a width of 200, fill 0.75 gives 150 - 100 = 50, and fill 0 gives -100.
    marker->SetAnchoredPosition({w * image->fillAmount - w / 2.f, 0.f});
}
