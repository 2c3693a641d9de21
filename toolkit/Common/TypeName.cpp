/*
 * Turns a mangled type name into a short class name by demangling it and dropping what encloses
 * the class.
 */
#include "toolkit/Common/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace OrvikExtension {

std::string ReadableTypeName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    // A failed demangle falls back to the raw mangled name.
    const std::string full = status == 0 && demangled ? demangled.get() : type.name();

    // Cut at the last "::" outside template arguments.
    size_t cut = 0;
    // Depth counts open angle brackets, so a::Box<b::C> is cut after a:: and gives Box<b::C>.
    int depth = 0;
    for (size_t i = 0; i + 1 < full.size(); ++i) {
        if (full[i] == '<') ++depth;
        if (full[i] == '>') --depth;
        if (depth == 0 && full[i] == ':' && full[i + 1] == ':') cut = i + 2;
    }
    return full.substr(cut);
}

}  // namespace OrvikExtension
