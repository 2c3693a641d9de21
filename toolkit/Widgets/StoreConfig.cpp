/*
 * Builds the store page address, dropping trailing slashes first because the details path begins
 * with its own.
 */
#include "toolkit/Widgets/StoreConfig.h"

namespace OrvikExtension::GUI {

std::string StoreConfig::StorePageUrl() const {
    if (applicationId.empty()) return {};
    // Trimmed on a copy, so the configured storeAddress stays as it was loaded.
    std::string base = storeAddress;
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base + kDetailsPath + applicationId;
}

}  // namespace OrvikExtension::GUI
