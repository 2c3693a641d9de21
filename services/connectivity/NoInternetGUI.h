#pragma once
// Probes a web page over and over and shows the no-connection popup while the probe fails with a
// connection error (any answer, even an error status, hides it). No probe during the first
// 5.5 s of game time; each probe lasts at least timeDelay seconds and gives up after
// probeTimeout seconds.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/WeakRef.h"
#include "engine/platform/WebRequest.h"

namespace API {

class NoInternetGUI : public engine::Component {
public:
    /// The popup, shown or hidden as a whole (set in the scene).
    engine::WeakRef<engine::GameObject> popup;
    /// Game seconds after sending a probe before its result is awaited.
    float timeDelay = 1.f;
    /// The page probed (a reliably reachable address).
    std::string checkAddress = "https://clients3.google.com/generate_204";
    /// Seconds after which a probe counts as failed with a connection error.
    float probeTimeout = 5.f;
    /// Game seconds after start before the first probe.
    static constexpr double kFirstProbeTime = 5.5;

    bool isRequesting = false;

    void Start() override;
    void Update();

private:
    void PingInternet();
    engine::Routine IEProbe();
};

}  // namespace API
