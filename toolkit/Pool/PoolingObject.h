#pragma once
// A component for the list-based pool: handed out it is active, given back it is inactive.
// Abstract: derive a component from it.
#include <string>

#include "engine/core/Component.h"
#include "toolkit/Pool/IPooling.h"

namespace OrvikExtension::pooling {

class PoolingObject : public engine::Component, public IPooling {
public:
    ~PoolingObject() override = 0;

    std::string objectName() const override { return {}; }
    bool isUsing() const override { return using_; }
    void SetIsUsing(bool value) override { using_ = value; }
    /// Marks it used and activates its object.
    void OnCollect() override;
    /// Clears the mark and deactivates its object.
    void OnRelease() override;

private:
    bool using_ = false;
};

}  // namespace OrvikExtension::pooling
