#pragma once
// A cell that shows a record's name, description and picture. TData points to a record with
// `Name`, `Description` (strings) and `Avatar` (a sprite) members.
#include "engine/core/WeakRef.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "toolkit/GUI/ItemView.h"

namespace OrvikExtension::GUI {

template <class TData>
class BaseDataView : public ItemView<TData> {
public:
    engine::WeakRef<engine::ui::Text> nameText;
    engine::WeakRef<engine::ui::Text> descriptionText;
    engine::WeakRef<engine::ui::Image> avatarImage;
    /// Size the picture to its own pixels after showing it.
    bool setNativeSizeAvatar = false;

    void SetData(const TData& data, int index) override {
        ItemView<TData>::SetData(data, index);
        if (!data) return;
        if (engine::ui::Text* t = nameText.Get()) t->text = data->Name;
        if (engine::ui::Text* t = descriptionText.Get()) t->text = data->Description;
        if (engine::ui::Image* image = avatarImage.Get()) {
            image->sprite = data->Avatar;
            if (setNativeSizeAvatar) image->SetNativeSize();
        }
    }
};

}  // namespace OrvikExtension::GUI
