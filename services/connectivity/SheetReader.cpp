/*
 * Builds the address of a spreadsheet range, requests it and hands the parsed rows to a callback.
 * The request address and the address for log lines share one path builder, and only the former
 * adds the key. An answer passes two checks, the response status and then the record's shape, and
 * either one failing ends the handling with an error line.
 */
#include "services/connectivity/SheetReader.h"

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/WebRequest.h"
#include "services/ServiceLog.h"

namespace API {

namespace {
/// Percent-escapes everything outside the unreserved characters and `keep`.
std::string Escape(const std::string& text, std::string_view keep = {}) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // The unsigned type keeps bytes above 127 positive, so both indexes into hex below stay within
    // 0 to 15.
    for (const unsigned char c : text) {
        const bool plain = std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~' ||
                           keep.find(static_cast<char>(c)) != std::string_view::npos;
        if (plain) {
            out += static_cast<char>(c);
        } else {
            // A space is 0x20, with high half 2 and low half 0, so it becomes "%20".
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

std::string Path(const std::string& sheetID, const std::string& sheetName) {
    // Trailing slashes are dropped so that a setting ending in "/" does not produce "//v4".
    std::string base = SheetReader::baseAddress;
    while (!base.empty() && base.back() == '/') base.pop_back();
    // A range keeps its "!" and ":" ("Config!A1:B9").
    return base + "/v4/spreadsheets/" + Escape(sheetID) + "/values/" + Escape(sheetName, "!:");
}
}  // namespace

std::string SheetReader::GetLink(const std::string& apiKey, const std::string& sheetID,
                                 const std::string& sheetName) {
    return Path(sheetID, sheetName) + "?key=" + Escape(apiKey);
}

std::string SheetReader::LinkForLog(const std::string& sheetID, const std::string& sheetName) {
    return Path(sheetID, sheetName);
}

void SheetReader::ReadFromSheet(const std::string& apiKey, const std::string& sheetID,
                                const std::string& sheetName,
                                std::function<void(const SheetData&)> callback) {
    // The handler captures this text and the callback by value, so both stay valid after this
    // function has returned.
    const std::string shown = LinkForLog(sheetID, sheetName);
    engine::Log::Info("Request data from: {}", shown);
    engine::WebRequest::Get(
        GetLink(apiKey, sheetID, sheetName), timeoutSeconds,
        [shown, callback](const engine::WebResponse& response) {
            // A connection error is logged with its own text, any other failure with its status
            // code, such as "HTTP 404".
            if (!response.ok()) {
                engine::Log::Error(
                    "[Sheet value] {} failed: {}", shown,
                    response.isNetworkError ? response.error : "HTTP " + std::to_string(response.statusCode));
                return;
            }
            std::string why;
            const std::optional<SheetData> data = SheetData::Parse(response.body, &why);
            if (!data) {
                engine::Log::Error("[Sheet value] {} answered no value range: {}", shown, why);
                return;
            }
            // Rows with fewer than two cells have no row[1] to print; they are left out of the log
            // but still reach the callback.
            for (const auto& row : data->values)
                if (row.size() >= 2)
                    OrvikExtension::OrvikLogger::Log("[Sheet value] " + row[0] + ": " + row[1],
                                                     kRemoteLogColor);
            engine::Log::Info("Requested data from: {}", shown);
            // The record is local to this handler, so a callback must copy whatever it wants to
            // keep.
            if (callback) callback(*data);
        });
}

void SheetReader::OpenLink(const std::string& apiKey, const std::string& sheetID,
                           const std::string& sheetName) {
    engine::Application::OpenURL(GetLink(apiKey, sheetID, sheetName));
}

}  // namespace API
