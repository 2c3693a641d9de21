#include "engine/ui/TextSizeWatch.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"

namespace engine::ui {

TextSizeWatch::~TextSizeWatch() {
    Register(false);
    if (sRecording == this) sRecording = nullptr;
}

void TextSizeWatch::Register(bool on) {
    if (on == registered_) return;
    registered_ = on;
    if (on)
        sWatches.push_back(this);
    else
        std::erase(sWatches, this);
}

TextSizeWatch::Recording::Recording(TextSizeWatch& watch, RectTransform& owner)
    : watch_(watch), outer_(sRecording) {
    watch.owner_.Reset(&owner);
    watch.entries_.clear();
    sRecording = &watch;
}

TextSizeWatch::Recording::~Recording() {
    sRecording = outer_;
    watch_.Register(!watch_.entries_.empty());
}

void TextSizeWatch::Noticed(const Text& text) {
    TextSizeWatch* watch = sRecording;
    if (!watch) return;
    // A text read twice in one step (width, then height) is kept once.
    for (const Entry& e : watch->entries_)
        if (e.text.Get() == &text) return;
    watch->entries_.push_back({WeakRef<const Text>(&text), text.sizeInputs()});
}

bool TextSizeWatch::Changed() const {
    for (const Entry& e : entries_) {
        const Text* text = e.text.Get();
        if (!text || !text->SizeInputsAre(e.inputs)) return true;
    }
    return false;
}

void TextSizeWatch::CheckAll() {
    // Not while a layout step records (its texts are being read right now).
    if (sRecording) return;
    for (size_t i = 0; i < sWatches.size();) {
        TextSizeWatch* watch = sWatches[i];
        if (!watch->Changed()) {
            ++i;
            continue;
        }
        // The next layout of the owner reads the texts again and records afresh.
        watch->entries_.clear();
        watch->registered_ = false;
        sWatches[i] = sWatches.back();
        sWatches.pop_back();
        if (RectTransform* owner = watch->owner_.Get()) owner->SetDirty();
    }
}

}  // namespace engine::ui
