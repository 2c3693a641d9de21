#pragma once
// Reads a range of an online spreadsheet through the spreadsheet service's values endpoint:
//   baseAddress + "/v4/spreadsheets/" + sheetID + "/values/" + sheetName + "?key=" + apiKey
// The key never appears in a log line. The callback runs only with a readable record: a failed
// request or a broken answer is logged once and the callback does not run.
#include <functional>
#include <string>

#include "services/connectivity/SheetData.h"

namespace API {

class SheetReader {
public:
    /// The spreadsheet service's address (a setting).
    static inline std::string baseAddress = "https://sheets.googleapis.com";
    /// Seconds before a request gives up.
    static inline float timeoutSeconds = 10.f;

    /// The request address. The id, range and key are escaped, so none can change the path.
    static std::string GetLink(const std::string& apiKey, const std::string& sheetID,
                               const std::string& sheetName);
    static void ReadFromSheet(const std::string& apiKey, const std::string& sheetID,
                              const std::string& sheetName, std::function<void(const SheetData&)> callback);
    static void OpenLink(const std::string& apiKey, const std::string& sheetID, const std::string& sheetName);

    /// The address with the key left out, for log lines.
    static std::string LinkForLog(const std::string& sheetID, const std::string& sheetName);
};

}  // namespace API
