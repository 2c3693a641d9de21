#pragma once
// One cell of a list: shows one record. SetData stores the record and its position, then calls
// ResetView, which a cell overrides to show it.
#include "engine/core/Component.h"

namespace OrvikExtension::GUI {

template <class TData>
class ItemView : public engine::Component {
public:
    const TData& HoldingData() const { return holdingData_; }
    int Index() const { return index_; }

    virtual void SetData(const TData& data, int index) {
        holdingData_ = data;
        index_ = index;
        ResetView();
    }
    /// Shows the record; empty in the base.
    virtual void ResetView() {}

protected:
    TData holdingData_{};
    int index_ = -1;
};

}  // namespace OrvikExtension::GUI
