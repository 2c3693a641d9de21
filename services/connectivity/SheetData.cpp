/*
 * Turns the spreadsheet service's JSON answer into rows of text cells and finds values in them by
 * first cell. Parse checks the shape of each part before reading it and stops at the first
 * mismatch, so a caller gets a whole record or nothing. Cells are stored untouched and trimmed
 * only during a lookup, which scans the rows from the top.
 */
#include "services/connectivity/SheetData.h"

#include <cctype>

#include <nlohmann/json.hpp>

namespace API {

namespace {
// The result is a view into the caller's text and must not outlive it.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}
}  // namespace

std::string SheetData::GetValue(std::string_view key) const {
    // Only the cell is trimmed, so a key passed with spaces around it never matches.
    for (const auto& row : values)
        if (row.size() >= 2 && Trim(row[0]) == key) return std::string(Trim(row[1]));
    return {};
}

std::vector<std::string> SheetData::GetValues(std::string_view key) const {
    std::vector<std::string> out;
    for (const auto& row : values) {
        // Matching rows add up: "k", "a", "b" and a later "k", "c", "d" give a, b, c, d.
        if (row.size() < 3 || Trim(row[0]) != key) continue;
        for (size_t i = 1; i < row.size(); ++i) out.emplace_back(Trim(row[i]));
    }
    return out;
}

std::optional<SheetData> SheetData::Parse(std::string_view body, std::string* why) {
    auto fail = [why](const char* reason) -> std::optional<SheetData> {
        if (why) *why = reason;
        return std::nullopt;
    };
    // The false argument makes malformed text come back as a discarded value instead of an
    // exception.
    const nlohmann::json json = nlohmann::json::parse(body, nullptr, false);
    if (json.is_discarded() || !json.is_object()) return fail("not a JSON object");
    SheetData data;
    if (json.contains("range")) {
        if (!json["range"].is_string()) return fail("\"range\" is not a text");
        data.range = json["range"].get<std::string>();
    }
    if (json.contains("majorDimension")) {
        if (!json["majorDimension"].is_string()) return fail("\"majorDimension\" is not a text");
        data.majorDimension = json["majorDimension"].get<std::string>();
    }
    if (!json.contains("values")) return data;  // an empty range has no "values"
    if (!json["values"].is_array()) return fail("\"values\" is not a list of rows");
    for (const auto& row : json["values"]) {
        if (!row.is_array()) return fail("a row of \"values\" is not a list of cells");
        std::vector<std::string>& cells = data.values.emplace_back();
        for (const auto& cell : row) {
            if (cell.is_string())
                cells.push_back(cell.get<std::string>());
            else if (cell.is_number() || cell.is_boolean())
                cells.push_back(cell.dump());
            else
                return fail("a cell is neither a text nor a number");
        }
    }
    return data;
}

}  // namespace API
