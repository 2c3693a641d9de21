#pragma once
// The texts a layout step sized something from. A ContentSizeFitter over a text, or a layout
// group that sizes its children from their texts, reads the texts' preferred sizes while it
// lays out; their fields are plain members, so a later change of `text` or `fontSize` goes
// unnoticed by the lazy layout. Each such step keeps a watch of what it read; before every
// layout pass the canvas compares the watched texts with what they were, and lays out again
// (only) the owners of those that changed.
#include <vector>

#include "engine/core/WeakRef.h"
#include "engine/ui/Text.h"

namespace engine::ui {

class RectTransform;

class TextSizeWatch {
public:
    TextSizeWatch() = default;
    TextSizeWatch(const TextSizeWatch&) {}
    TextSizeWatch& operator=(const TextSizeWatch&) { return *this; }
    ~TextSizeWatch();

    /// While it lives, the texts whose preferred size is read are recorded into `watch`
    /// (cleared first), to re-lay out `owner` when one changes. Recordings nest: a text read
    /// goes to the innermost.
    class Recording {
    public:
        Recording(TextSizeWatch& watch, RectTransform& owner);
        ~Recording();
        Recording(const Recording&) = delete;
        Recording& operator=(const Recording&) = delete;

    private:
        TextSizeWatch& watch_;
        TextSizeWatch* outer_;
    };

    /// A layout read `text`'s preferred size (Text calls this).
    static void Noticed(const Text& text);
    /// Marks dirty the owner of every watch whose texts changed since they were read.
    static void CheckAll();
    /// Texts this watch holds (for tests).
    size_t size() const { return entries_.size(); }

private:
    struct Entry {
        WeakRef<const Text> text;
        Text::SizeInputs inputs;
    };
    void Register(bool on);
    bool Changed() const;

    WeakRef<RectTransform> owner_;
    std::vector<Entry> entries_;
    bool registered_ = false;
    inline static TextSizeWatch* sRecording = nullptr;
    inline static std::vector<TextSizeWatch*> sWatches;
};

}  // namespace engine::ui
