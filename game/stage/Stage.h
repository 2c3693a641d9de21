#pragma once
// The root component of every land template: which stage the land is, and its checkpoint, whose
// transform (position and rotation) is where the character starts, replays or skips to.
#include <memory>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"
#include "game/stage/StageData.h"

class CheckPointC2;

class Stage : public engine::Component {
public:
    /// The stage this land belongs to.
    std::shared_ptr<StageData> Data;
    /// The land's checkpoint.
    engine::WeakRef<CheckPointC2> CheckPoint;

    bool IsMine(const BaseData* data) const { return Data && Data->HasSameID(data); }
    bool IsMine(std::string_view landID) const { return Data && Data->HasSameID(landID); }
};
