#pragma once
// A runtime with an install folder in a temporary directory and a file service, for the
// data-file loader. Reads are inline (as in headless runs) unless a test asks for the worker.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "support/UniqueTempDir.h"
#include "game/data/TextFileManager.h"
#include "runtime/system/AppPaths.h"
#include "runtime/system/FileSystem.h"
#include "support/RuntimeFixture.h"

namespace game::test {

class LoaderFixture : public rt::test::RuntimeFixture {
protected:
    LoaderFixture() {
        appDir = ::test::uniqueTempDir("vantoro-loader");
        std::filesystem::create_directories(appDir / "textfile");
        rt().setService(std::make_shared<rt::AppPaths>(rt::AppPaths{appDir, appDir / "storage"}));
        useFileSystem(true);
    }
    ~LoaderFixture() override {
        std::error_code ec;
        std::filesystem::remove_all(appDir, ec);
    }

    void useFileSystem(bool inlineReads) {
        rt().setService(std::make_shared<rt::FileSystem>(rt().tasks(), inlineReads));
    }

    void writeFile(const std::string& name, const std::string& text, const std::string& dir = "textfile") const {
        std::filesystem::create_directories(appDir / dir);
        std::ofstream(appDir / dir / name, std::ios::binary) << text;
    }

    // Ticks (with a little real time for worker reads) until done() or about two seconds.
    bool tickUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 400; ++i) {
            if (done()) return true;
            tick();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return done();
    }

    int countLogged(const std::string& part) const {
        int n = 0;
        for (const auto& l : logLines) n += l.find(part) != std::string::npos ? 1 : 0;
        return n;
    }

    // What a manager's callbacks saw.
    struct Record {
        std::vector<std::pair<int, int>> progress;
        std::vector<TextFileManager::Texts> completions;
        std::vector<std::string> failures;
    };
    void listen(TextFileManager& manager, Record& record) {
        manager.setProgressCallback([&record](int total, int loaded) { record.progress.emplace_back(total, loaded); });
        manager.setCompletionCallback([&record](const TextFileManager::Texts& t) { record.completions.push_back(t); });
        manager.setFailureCallback(
            [&record](const std::string& fileName, const std::string&) { record.failures.push_back(fileName); });
    }

    std::filesystem::path appDir;
};

} // namespace game::test
