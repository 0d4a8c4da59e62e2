#pragma once
// What the game does when one of its data files cannot be read: a full-screen panel that
// names the file and swallows every press (no scene is ever shown behind it), then the
// program ends with exit code 1. In a window the panel stays up for kWindowDelayMs so the
// player can read it; headless runs end on the next tick.
#include <memory>
#include <string>
#include <vector>

namespace game {

class StoreErrorScreen;

class DataFileErrorScreen {
public:
    static constexpr double kWindowDelayMs = 5000;
    static constexpr int kExitCode = 1;

    DataFileErrorScreen();
    ~DataFileErrorScreen();
    DataFileErrorScreen(const DataFileErrorScreen&) = delete;
    DataFileErrorScreen& operator=(const DataFileErrorScreen&) = delete;

    // Adds a failed file to the panel and shows it; the first call schedules the exit.
    void addFailure(const std::string& fileName, const std::string& reason);

    // The panel's text (markup), naming every failed file so far.
    const std::string& message() const;
    const StoreErrorScreen& screen() const { return *screen_; }

private:
    struct Failure {
        std::string fileName;
        std::string reason;
    };
    std::string buildMessage() const;

    std::unique_ptr<StoreErrorScreen> screen_;
    std::vector<Failure> failures_;
    bool exitScheduled_ = false;
};

} // namespace game
