#pragma once
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "runtime/library/SymbolRecord.h"

namespace rt {

using SymbolTable = std::map<std::string, SymbolRecord, std::less<>>;

// Checks what one file cannot check alone: references to other symbols (existence, kind,
// frames of clip children), symbols that contain themselves, and class names bound to two
// symbols. Symbols on a cycle are returned so the library refuses to build them.
class ReferenceCheck {
public:
    struct Result {
        std::set<std::string, std::less<>> cyclic;
        std::map<std::string, std::string, std::less<>> classes; // class name -> symbol
    };
    // `order` lists the symbols in load order (the first of two symbols claiming a class keeps it).
    static Result run(const SymbolTable& symbols, const std::vector<std::string>& order,
                      std::vector<std::string>& problems);

private:
    static void references(const SymbolTable& symbols, const SymbolRecord& r, std::vector<std::string>& problems);
    static void cycles(const SymbolTable& symbols, const std::vector<std::string>& order, Result& result,
                       std::vector<std::string>& problems);
};

} // namespace rt
