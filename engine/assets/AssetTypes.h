#pragma once
// Registration of the assets module's own types and file loaders; the app calls it at start,
// before any content loads (and before `--validate`).
namespace engine {

/// TextAsset (also loaded from .txt and .csv files). Safe to call more than once.
void RegisterAssetTypes();

}  // namespace engine
