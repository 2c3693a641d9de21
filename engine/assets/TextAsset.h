#pragma once
// The text of a .txt or .csv file under content/ (tables, credits, default values).
#include <string>

#include "engine/assets/Asset.h"

namespace engine {

class TextAsset : public Asset {
public:
    std::string text;
};

}  // namespace engine
