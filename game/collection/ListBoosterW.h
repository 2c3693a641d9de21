/*
 * Gives the list of BoosterW records a type of its own.
 */
#pragma once
// Every booster ("Datas/_List/Boosters").
#include "game/collection/BoosterW.h"
#include "game/stage/ListBaseData.h"

class ListBoosterW : public ListBaseData<BoosterW> {};
