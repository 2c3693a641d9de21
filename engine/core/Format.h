/*
 * Builds the text in one left-to-right pass: FormatRest copies characters up to a placeholder,
 * streams one argument, then calls itself on the remaining text with the remaining arguments,
 * until the overload without arguments copies the tail.
 */
#pragma once
// A small "{}" formatter (g++ 12 has no <format>): each "{}" takes the next argument through
// operator<<; "{{" and "}}" are literal braces.
#include <sstream>
#include <string>
#include <string_view>

namespace engine {

namespace detail {
// With no argument left, a further "{}" is printed as it stands, since only doubled braces
// collapse here.
inline void FormatRest(std::ostringstream& out, std::string_view fmt) {
    for (size_t i = 0; i < fmt.size(); ++i) {
        if ((fmt[i] == '{' || fmt[i] == '}') && i + 1 < fmt.size() && fmt[i + 1] == fmt[i]) ++i;
        out << fmt[i];
    }
}
template <class First, class... Rest>
void FormatRest(std::ostringstream& out, std::string_view fmt, const First& first, const Rest&... rest) {
    // "{{{}}}" with 5 gives "{5}": the doubled brace is taken first, then the placeholder.
    for (size_t i = 0; i < fmt.size(); ++i) {
        if (fmt[i] == '{' && i + 1 < fmt.size() && fmt[i + 1] == '{') {
            out << '{';
            ++i;
        } else if (fmt[i] == '}' && i + 1 < fmt.size() && fmt[i + 1] == '}') {
            out << '}';
            ++i;
        } else if (fmt[i] == '{' && i + 1 < fmt.size() && fmt[i + 1] == '}') {
            out << first;
            FormatRest(out, fmt.substr(i + 2), rest...);
            return;
        } else {
            out << fmt[i];
        }
    }
}
}  // namespace detail

template <class... Args>
std::string Format(std::string_view fmt, const Args&... args) {
    std::ostringstream out;
    detail::FormatRest(out, fmt, args...);
    return out.str();
}

}  // namespace engine
