#pragma once
// A range of spreadsheet cells as the spreadsheet service answers it:
//   {"range": "Config!A1:C20", "majorDimension": "ROWS", "values": [["key", "value"], ...]}
// Rows are looked up by their first cell, trimmed of surrounding white space.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace API {

struct SheetData {
    std::string range;
    std::string majorDimension;
    std::vector<std::vector<std::string>> values;

    /// The second cell (trimmed) of the first row of at least two cells whose first cell is
    /// `key`; "" when there is none.
    std::string GetValue(std::string_view key) const;
    /// Every other cell (trimmed, in order) of each row of at least three cells whose first
    /// cell is `key`.
    std::vector<std::string> GetValues(std::string_view key) const;

    /// Reads the service's answer; nothing when it is not a value-range record (`why` says what
    /// is wrong). Number and boolean cells are taken as their text.
    static std::optional<SheetData> Parse(std::string_view body, std::string* why = nullptr);
};

}  // namespace API
