#include "tools/datacheck/Check.h"

namespace datacheck {

// Stand-in until StoryChecks.cpp lands with the story files' own checks; delete this file then.
[[gnu::weak]] void checkStoryFiles(const DataSet&, Problems&) {}

}  // namespace datacheck
