#pragma once
// A world point followed by a plain interface follower.
#include "toolkit/Widgets/TransformFollowerUI.h"
#include "toolkit/Widgets/UIFollowPoint.h"

namespace OrvikExtension::GUI {

class BasicFP : public UIFollowPoint<TransformFollowerUI> {};

}  // namespace OrvikExtension::GUI
