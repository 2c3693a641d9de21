/*
 * Keeps the ad SDK in use in statics shared by Get and Install, building the local network from
 * settings when nothing was installed, and maps ad formats to fixed labels.
 */
#include "services/sdk/IMediationSdk.h"

#include "services/sdk/LocalAdNetwork.h"

namespace API::Sdk {

namespace {
std::unique_ptr<IMediationSdk>& InstalledSdk() {
    static std::unique_ptr<IMediationSdk> sdk;
    return sdk;
}
bool& TriedDefault() {
    static bool tried = false;
    return tried;
}
}  // namespace

const char* AdFormatLabel(AdFormat format) {
    switch (format) {
        case AdFormat::Interstitial:
            return "INTER";
        case AdFormat::Rewarded:
            return "REWARDED";
        case AdFormat::Banner:
            return "BANNER";
        case AdFormat::AppOpen:
            return "APPOPEN";
    }
    return "UNKNOWN";
}

IMediationSdk* MediationSdk::Get() {
    if (!InstalledSdk() && !TriedDefault()) {
        // Set before the attempt, so a null result is kept and not retried on later calls until
        // Install clears the flag.
        TriedDefault() = true;
        InstalledSdk() = LocalAdNetwork::FromSettings();
    }
    return InstalledSdk().get();
}

void MediationSdk::Install(std::unique_ptr<IMediationSdk> sdk) {
    InstalledSdk() = std::move(sdk);
    TriedDefault() = false;
}

}  // namespace API::Sdk
