/*
 * Registers TextAsset with its one field, and one loader for both text extensions that keeps the
 * bytes as they are.
 */
#include "engine/assets/AssetTypes.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/ResourceStore.h"
#include "engine/assets/TextAsset.h"

namespace engine {

void RegisterAssetTypes() {
    ComponentRegistry::Get()
        .Register<TextAsset>("TextAsset")
        .Field("text", &TextAsset::text, "the file's text");
    // Nothing is parsed, so this loader never fills in the error, and a csv stays raw text.
    auto loadText = [](const std::string& bytes, const std::string&, std::string&) -> std::shared_ptr<Asset> {
        auto asset = std::make_shared<TextAsset>();
        asset->text = bytes;
        return asset;
    };
    ResourceStore::RegisterFileLoader("txt", loadText);
    ResourceStore::RegisterFileLoader("csv", loadText);
}

}  // namespace engine
