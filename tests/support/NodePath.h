#pragma once
// A node below another by its path of instance names: null where a name is missing or a node on
// the way holds no children.
#include <initializer_list>
#include <memory>
#include <string_view>

#include "runtime/display/Container.h"

namespace test {

template <class Path>
std::shared_ptr<rt::Node> nodeAt(std::shared_ptr<rt::Node> node, const Path& path) {
    for (const auto& name : path) {
        const auto c = std::dynamic_pointer_cast<rt::Container>(node);
        node = c ? c->getChildByName(std::string_view(name)) : nullptr;
    }
    return node;
}

inline std::shared_ptr<rt::Node> nodeAt(std::shared_ptr<rt::Node> node, std::initializer_list<std::string_view> path) {
    return nodeAt<std::initializer_list<std::string_view>>(std::move(node), path);
}

} // namespace test
