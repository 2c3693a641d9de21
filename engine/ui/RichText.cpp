/*
 * Turns marked-up text into plain text plus one optional colour per code point. A single pass
 * keeps the open colours on a stack: recognised tags change the stack or are skipped, and
 * everything else is copied with the colour on top. For example, "a<color=red>b</color>" gives
 * "ab" with the colours none and red.
 */
#include "engine/ui/RichText.h"

#include <array>
#include <utility>

#include "engine/render/Utf8.h"

namespace engine::ui {

namespace {

std::optional<Color> NamedColor(std::string_view name) {
    static const std::array<std::pair<std::string_view, Color>, 11> names{{
        {"red", {1, 0, 0, 1}},
        {"green", {0, 0.5f, 0, 1}},
        {"blue", {0, 0, 1, 1}},
        {"white", {1, 1, 1, 1}},
        {"black", {0, 0, 0, 1}},
        {"yellow", {1, 0.92f, 0.016f, 1}},
        {"cyan", {0, 1, 1, 1}},
        {"magenta", {1, 0, 1, 1}},
        {"orange", {1, 0.65f, 0, 1}},
        {"grey", {0.5f, 0.5f, 0.5f, 1}},
        {"gray", {0.5f, 0.5f, 0.5f, 1}},
    }};
    for (const auto& [n, c] : names)
        if (n == name) return c;
    return std::nullopt;
}

// Strips one pair of matching quotes, then takes a hex value of '#' plus 6 or 8 digits, or else a
// name. Names are matched exactly, so "Red" finds nothing.
std::optional<Color> ParseColorValue(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.substr(1, v.size() - 2);
    if (!v.empty() && v.front() == '#') {
        if (v.size() != 7 && v.size() != 9) return std::nullopt;
        return Color::FromHex(v);
    }
    return NamedColor(v);
}

bool IsDroppedTag(std::string_view tag) {
    if (tag == "b" || tag == "/b" || tag == "i" || tag == "/i" || tag == "/size") return true;
    // Only plain digits count as a size: "size=12" is dropped, while "size=" and "size=1.5" stay
    // in the text.
    if (tag.rfind("size=", 0) == 0) {
        const std::string_view n = tag.substr(5);
        if (n.empty()) return false;
        for (char ch : n)
            if (ch < '0' || ch > '9') return false;
        return true;
    }
    return false;
}

}  // namespace

RichText RichText::Parse(std::string_view text) {
    RichText out;
    out.plain.reserve(text.size());
    std::vector<Color> stack;
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            // A tag runs to the nearest '>'. In "a < b <i>c" the first try reads " b <i" and
            // fails, so only that '<' is copied and "<i>" is still found later.
            const size_t close = text.find('>', i + 1);
            if (close != std::string_view::npos) {
                const std::string_view tag = text.substr(i + 1, close - i - 1);
                if (tag.rfind("color=", 0) == 0) {
                    // A value that is no colour falls through to the copy below, which keeps the
                    // tag as text.
                    if (auto c = ParseColorValue(tag.substr(6))) {
                        stack.push_back(*c);
                        i = close + 1;
                        continue;
                    }
                } else if (tag == "/color" && !stack.empty()) {
                    // Brings back the enclosing colour. With no colour open this branch is not
                    // taken and the tag stays as text.
                    stack.pop_back();
                    i = close + 1;
                    continue;
                } else if (IsDroppedTag(tag)) {
                    i = close + 1;
                    continue;
                }
            }
        }
        // Copy one code point with its colour.
        const size_t before = i;
        // Moves i past the code point, so the bytes from before to i go in whole and colors gains
        // exactly one entry for them.
        Utf8::Next(text, i);
        out.plain.append(text.substr(before, i - before));
        out.colors.push_back(stack.empty() ? std::nullopt : std::optional<Color>(stack.back()));
    }
    return out;
}

}  // namespace engine::ui
