#pragma once
// Where the rating flow sends the player: content/config/store.json,
//   {"type": "StoreConfig", "storeAddress": "https://play.google.com", "applicationId": "com.orvik.obby"}
// The store page is storeAddress + "/store/apps/details?id=" + applicationId.
#include <string>

#include "engine/assets/Asset.h"

namespace OrvikExtension::GUI {

class StoreConfig : public engine::Asset {
public:
    static constexpr const char* kPath = "config/store";
    static constexpr const char* kDetailsPath = "/store/apps/details?id=";

    /// The store's address, without a trailing slash.
    std::string storeAddress = "https://play.google.com";
    /// The application's package identifier.
    std::string applicationId;

    /// The store page of the application ("" when no identifier is set).
    std::string StorePageUrl() const;
};

}  // namespace OrvikExtension::GUI
