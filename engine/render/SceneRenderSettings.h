#pragma once
// A scene file's look, from its settings sections (applied to RenderSettings when the scene
// loads; a scene without them gets the defaults):
//   "sky":      {"material": "Materials/SkyDay"}                      a sky material asset, or
//               {"top": "#2A6BD9", "horizon": "#D9E6F7", "bottom": "#6B737F", "exponent": 1}, or
//               {"color": "#87CEEB"}                                  a solid sky
//   "fog":      {"enabled": true, "color": "#D9E6F7", "start": 12, "end": 60}   (world units)
//   "lighting": {"ambient": "#595959"}
// Unknown keys and bad values are reported with the file and key; the rest still applies.
#include <nlohmann/json.hpp>

#include <string>

namespace engine {

class ResourceStore;

/// Resets RenderSettings, then applies the sections given (nullptr: absent). `file` names the
/// scene in errors; `store` loads a sky material by path.
void ApplySceneRenderSettings(const nlohmann::json* sky, const nlohmann::json* fog,
                              const nlohmann::json* lighting, const std::string& file, ResourceStore* store);

}  // namespace engine
