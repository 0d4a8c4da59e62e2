#pragma once
// A scene class as a value: what toScene/addScene take and getStartClass answers. Two values are
// the same class when they name the same C++ type.
//
//   controller.toScene(SceneClass::of<MainScene>());
//   if (controller.getStartClass() == SceneClass::of<ReplayScene>()) ...
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>

namespace game {

class IFScene;

class SceneClass {
public:
    // T names itself with `static constexpr std::string_view CLASS_NAME`.
    template <class T>
    static SceneClass of() {
        return SceneClass(typeid(T), std::string(T::CLASS_NAME));
    }
    SceneClass(std::type_index type, std::string name) : type_(type), name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    // How the class prints in error messages: "[class TitleScene]".
    std::string printedName() const { return "[class " + name_ + "]"; }
    std::type_index type() const { return type_; }
    // Whether the object is an instance of exactly this class.
    template <class U>
    bool isClassOf(const U& object) const {
        return std::type_index(typeid(object)) == type_;
    }

    friend bool operator==(const SceneClass& a, const SceneClass& b) { return a.type_ == b.type_; }

private:
    std::type_index type_;
    std::string name_;
};

} // namespace game
