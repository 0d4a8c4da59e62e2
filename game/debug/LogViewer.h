#pragma once
// The on-screen log viewer of the debug build. Stand-in until the debug tools land: it keeps
// the lines it is given (as Log records) and draws nothing. The shipped build never makes one.
#include <memory>
#include <string>
#include <vector>

#include "game/shell/BaseClass.h"
#include "game/shell/IFDisposable.h"
#include "game/shell/IFLogger.h"
#include "game/shell/Log.h"

namespace rt {
class Container;
}

namespace game {

class LogViewer : public BaseClass, public IFDisposable, public IFLogger {
public:
    explicit LogViewer(rt::Container* parent = nullptr, double x = 0, double y = 0, double width = 315,
                       double height = 100, bool debugLog = false);

    void setSize(double width, double height);
    void setPos(double x, double y);
    void close() { open_ = false; }
    bool isOpen() const { return open_; }

    void log(std::string_view level, std::string_view message, Name name = std::nullopt) override;
    void debug(std::string_view message, Name name = std::nullopt) override;
    void info(std::string_view message, Name name = std::nullopt) override;
    void warning(std::string_view message, Name name = std::nullopt) override;
    void error(std::string_view message, Name name = std::nullopt) override;
    void dispose() override { records_.clear(); }

    const std::vector<Log>& records() const { return records_; }
    double x() const { return x_; }
    double y() const { return y_; }
    double width() const { return width_; }
    double height() const { return height_; }

private:
    double x_, y_, width_, height_;
    bool open_ = true;
    std::vector<Log> records_;
};

} // namespace game
