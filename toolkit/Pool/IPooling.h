#pragma once
// What the list-based pool (Pooling) asks of its objects.
#include <string>

namespace OrvikExtension::pooling {

class IPooling {
public:
    virtual ~IPooling() = default;
    /// Base of the names created objects get (the pool appends their index).
    virtual std::string objectName() const = 0;
    /// The object is handed out.
    virtual bool isUsing() const = 0;
    virtual void SetIsUsing(bool value) = 0;
    /// Handed out.
    virtual void OnCollect() = 0;
    /// Given back.
    virtual void OnRelease() = 0;
};

}  // namespace OrvikExtension::pooling
