#pragma once
// One tab of a tabbed popup (GroupGUI): a button showing a title, with a background picture for
// the selected and the unselected state. A click on an unselected tab raises OnSelect.
#include <memory>
#include <string>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/WeakRef.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

namespace OrvikExtension::GUI {

template <class T>
class BaseTab : public engine::Component {
public:
    engine::WeakRef<engine::ui::Text> titleText;
    engine::WeakRef<engine::ui::Image> bgImage;
    std::shared_ptr<engine::ui::Sprite> selectedSprite;
    std::shared_ptr<engine::ui::Sprite> unselectedSprite;
    /// Size the background to its picture on every change.
    bool setBGNativeSize = false;
    bool isSelected = false;
    T Data{};
    engine::Event<BaseTab<T>*> OnSelect;

    void Start() override {
        if (auto* button = GetComponent<engine::ui::Button>())
            listeners() += button->onClick.Subscribe([this] { OnClick(); });
    }
    virtual void SetData(const T& data) { Data = data; }
    void SetSelect(bool isSelect) {
        isSelected = isSelect;
        if (engine::ui::Image* bg = bgImage.Get()) {
            bg->sprite = isSelect ? selectedSprite : unselectedSprite;
            if (setBGNativeSize) bg->SetNativeSize();
        }
    }
    /// Shows `title`, each "_" as a line break.
    void SetTitle(const std::string& title) {
        std::string shown = title;
        for (char& c : shown)
            if (c == '_') c = '\n';
        if (engine::ui::Text* t = titleText.Get()) t->text = shown;
    }

protected:
    virtual void OnClick() {
        if (!isSelected) OnSelect.Invoke(this);
    }
};

/// The tab's template fields, for a concrete tab's registration.
template <class B>
engine::TypeBuilder<B> DescribeBaseTab(engine::TypeBuilder<B> builder) {
    builder.Field("titleText", &B::titleText)
        .Field("bgImage", &B::bgImage)
        .Field("selectedSprite", &B::selectedSprite)
        .Field("unselectedSprite", &B::unselectedSprite)
        .Field("setBGNativeSize", &B::setBGNativeSize);
    return builder;
}

}  // namespace OrvikExtension::GUI
