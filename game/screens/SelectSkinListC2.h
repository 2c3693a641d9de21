#pragma once
// The skin screen's list: one SkinItemC2 cell per skin record, in list order, cells reused.
#include <memory>

#include "game/collection/ShopDataC2.h"
#include "game/screens/SkinItemC2.h"
#include "toolkit/GUI/ListItemView.h"

class SelectSkinListC2 : public OrvikExtension::GUI::ListItemView<SkinItemC2, std::shared_ptr<ShopDataC2>> {};
