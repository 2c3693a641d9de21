#pragma once
// Registration of the interface types with the component registry, so templates and scenes can
// use them; the app calls it once at start.
namespace engine::ui {

void RegisterUiTypes();

}  // namespace engine::ui

namespace engine {
using ui::RegisterUiTypes;
}
