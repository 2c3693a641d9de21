#pragma once
// Editor marker of boxes to take out of a map when it is tidied. No fields, no behaviour while
// the game plays.
#include "engine/core/Component.h"

class BoxRemovalC2 : public engine::Component {};
