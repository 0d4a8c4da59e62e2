#pragma once
// The loading curtain: the library symbol bound to the class "Loading", with its look clip
// `_in`. When the library has no usable curtain, a bare curtain with the same frames stands in,
// so that scene changes still complete.
#include <memory>
#include <string_view>

#include "game/shell/BaseLoading.h"

namespace game {

class Loading : public BaseLoading {
public:
    static constexpr std::string_view CLASS_NAME = "Loading";
    Loading();
};

} // namespace game
