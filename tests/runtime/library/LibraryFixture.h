/*
 * Gives the library tests a runtime with an empty clip library installed in it, plus helpers to
 * fill that library from the test data.
 */
#pragma once
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "runtime/library/ClipLibrary.h"
#include "support/RuntimeFixture.h"

namespace rt::test {

inline std::filesystem::path clipData() {
    const char* root = std::getenv("VANTORO_TEST_DATA");
    return std::filesystem::path(root ? root : "tests/data") / "clips";
}

// A fresh runtime with a clip library installed as its symbol source.
class LibraryFixture : public RuntimeFixture {
protected:
    // The member initialiser of lib has run before this body, so the runtime receives a live
    // library that tests fill later through the same pointer.
    LibraryFixture() { ClipLibrary::install(rt(), lib); }

    void loadFull() {
        const auto result = lib->loadFolder(clipData() / "full", clipData() / "art");
        ASSERT_TRUE(result.ok()) << (result.errors.empty() ? "" : result.errors.front());
    }
    std::string errorsOf(const ClipLibrary::LoadResult& r) const {
        std::string all;
        for (const auto& e : r.errors) all += e + "\n";
        return all;
    }

    std::shared_ptr<ClipLibrary> lib = std::make_shared<ClipLibrary>();
};

} // namespace rt::test
