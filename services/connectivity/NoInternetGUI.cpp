/*
 * Runs connection probes one after another: each update tries to start one, and isRequesting turns
 * it away until the running probe has finished.
 */
#include "services/connectivity/NoInternetGUI.h"

#include "services/ServicesClock.h"

namespace API {

void NoInternetGUI::Start() {
    if (engine::GameObject* p = popup.Get()) p->SetActive(false);
}

void NoInternetGUI::Update() {
    PingInternet();
}

void NoInternetGUI::PingInternet() {
    if (isRequesting || ServicesClock::GameNow() < kFirstProbeTime) return;
    StartCoroutine(IEProbe());
}

engine::Routine NoInternetGUI::IEProbe() {
    isRequesting = true;
    std::shared_ptr<engine::WebRequest::Operation> probe =
        engine::WebRequest::Get(checkAddress, probeTimeout);
    // With the default of 1 s, an answer after 0.2 s is still held back until 1 s, which limits
    // how often probes are sent.
    co_await engine::WaitForSeconds(timeDelay);
    auto finished = [probe] { return probe->isDone(); };
    co_await engine::WaitUntil(finished);
    isRequesting = false;
    if (engine::GameObject* p = popup.Get()) p->SetActive(probe->response().isNetworkError);
}

}  // namespace API
