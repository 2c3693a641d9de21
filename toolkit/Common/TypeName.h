#pragma once
// A readable name of a C++ type for object names and logs: the class name without its
// namespaces ("OrvikEManager", not "N14OrvikExtension13OrvikEManagerE").
#include <string>
#include <typeinfo>

namespace OrvikExtension {

/// The demangled name of `type` without leading namespaces; template arguments are kept.
std::string ReadableTypeName(const std::type_info& type);

template <class T>
std::string ReadableTypeName() {
    return ReadableTypeName(typeid(T));
}

}  // namespace OrvikExtension
