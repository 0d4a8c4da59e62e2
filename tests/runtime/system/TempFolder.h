#pragma once
// A fresh folder under the system's temporary folder, removed with everything in it.
#include "support/UniqueTempDir.h"

namespace rt::test {

class TempFolder : public ::test::UniqueTempDir {
public:
    TempFolder() : UniqueTempDir("vantoro-system") {}
};

} // namespace rt::test
