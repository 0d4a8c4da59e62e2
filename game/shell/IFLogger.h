#pragma once
#include <optional>
#include <string_view>

namespace game {

// Receives a copy of the lines a service writes (the on-screen log viewer implements it).
// name is who wrote the line, or none.
class IFLogger {
public:
    using Name = std::optional<std::string_view>;

    virtual ~IFLogger() = default;
    virtual void log(std::string_view level, std::string_view message, Name name = std::nullopt) = 0;
    virtual void debug(std::string_view message, Name name = std::nullopt) = 0;
    virtual void info(std::string_view message, Name name = std::nullopt) = 0;
    virtual void warning(std::string_view message, Name name = std::nullopt) = 0;
    virtual void error(std::string_view message, Name name = std::nullopt) = 0;
};

} // namespace game
