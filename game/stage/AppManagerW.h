#pragma once
// Application start-up. When it starts: opens the loading screen with the condition that the
// stage manager is initialised and sets the screen's close callback; when that screen closes:
// background music, role selection on a first run ("SelectRole" is 0), the play HUD and the coin
// bar, and the character activated. Also handles the rating screen's stars.
#include <memory>
#include <string>

#include "toolkit/Common/Singleton.h"

namespace engine {
class AudioClip;
}

class AppManagerW : public OrvikExtension::Singleton<AppManagerW> {
public:
    /// Background music started when the loading screen closes.
    std::shared_ptr<engine::AudioClip> bgSound;

    void Start() override;
    /// Rating handler: logs "Rate: N" and the analytics event "rate_app".
    void OnRate(int star);
    /// What runs when the loading screen closes.
    void OnLoadingClosed();
    /// A message over everything when the game cannot build its course (also logged).
    static void ShowProblem(const std::string& message);

    static constexpr const char* kProblemTemplate = "Prefabs/ContentProblem";
};
