/*
 * Checks a loaded symbol table in two passes and adds what it finds to the caller's problem list.
 * The first pass walks the load order, tests each symbol's references against the table and binds
 * class names to clips. The second searches child and picture uses for symbols that lead back to
 * themselves and fills the result's cyclic set. The table is only read, so pointers and views into
 * it stay valid throughout.
 */
#include "runtime/library/ReferenceCheck.h"

#include "runtime/library/Problems.h"

namespace rt {

ReferenceCheck::Result ReferenceCheck::run(const SymbolTable& symbols, const std::vector<std::string>& order,
                                           std::vector<std::string>& problems) {
    Result result;
    for (const std::string& name : order) {
        const auto it = symbols.find(name);
        if (it == symbols.end()) continue;
        const SymbolRecord& r = it->second;
        references(symbols, r, problems);
        const std::string& cls = r.timeline.className;
        if (!r.isClip() || cls.empty()) continue;
        // emplace leaves an existing entry alone, so the first clip in the load order keeps the
        // class, and `at` then points to that earlier holder for the message.
        const auto [at, fresh] = result.classes.emplace(cls, r.name);
        if (!fresh) {
            const auto first = symbols.find(at->second);
            Problems(problems, r.file, r.name)
                .add("class", inQuotes(cls) + " is already the class of symbol " + inQuotes(at->second) + " (" +
                                  (first != symbols.end() ? first->second.file : "?") + ")");
        }
    }
    cycles(symbols, order, result, problems);
    return result;
}

void ReferenceCheck::references(const SymbolTable& symbols, const SymbolRecord& r,
                                std::vector<std::string>& problems) {
    Problems p(problems, r.file, r.name);
    for (const SymbolReference& ref : r.references) {
        const auto it = symbols.find(ref.symbol);
        if (it == symbols.end()) {
            // A missing child is reported once, at its symbol field, not again for its keys.
            if (ref.kind != SymbolReference::Kind::ChildFrame) p.add(ref.field, "no symbol " + inQuotes(ref.symbol));
            continue;
        }
        const SymbolRecord& target = it->second;
        switch (ref.kind) {
        case SymbolReference::Kind::Child: break;
        case SymbolReference::Kind::Picture:
            if (!target.isPicture()) {
                p.add(ref.field, inQuotes(ref.symbol) + " is a " + target.kind + ", not a picture");
            }
            break;
        case SymbolReference::Kind::ChildFrame:
            if (target.isClip()) {
                // The parser could only hold the frame to its general limit; the clip's own length
                // is known here. Frame 18 of an 18-frame clip passes, 25 is reported.
                if (ref.frame > target.timeline.frameCount) {
                    p.add(ref.field, std::to_string(ref.frame) + " is past the last frame " +
                                         std::to_string(target.timeline.frameCount) + " of " + inQuotes(ref.symbol));
                }
            } else if (target.isBuiltIn()) {
                // Pictures and shapes have no frames to rest on. A kind that is not built in
                // passes unchecked, since nothing here knows whether it has frames.
                p.add(ref.field, inQuotes(ref.symbol) + " is a " + target.kind + ": only a clip rests on a frame");
            }
            break;
        }
    }
}

void ReferenceCheck::cycles(const SymbolTable& symbols, const std::vector<std::string>& order, Result& result,
                            std::vector<std::string>& problems) {
    // Depth-first over child and picture uses, without recursion: a long chain of symbols must
    // not exhaust the stack.
    enum class Mark { New, Open, Done };
    // operator[] creates a missing entry as New, the enum's zero value. The keys are views of
    // names held in the table, so no string is copied.
    std::map<std::string_view, Mark> mark;
    struct Step {
        const SymbolRecord* record;
        std::size_t next = 0;
    };
    for (const std::string& root : order) {
        const auto rootIt = symbols.find(root);
        if (rootIt == symbols.end() || mark[rootIt->first] != Mark::New) continue;
        std::vector<Step> stack{{&rootIt->second}};
        mark[rootIt->first] = Mark::Open;
        while (!stack.empty()) {
            Step& step = stack.back();
            const auto& refs = step.record->references;
            if (step.next >= refs.size()) {
                mark[step.record->name] = Mark::Done;
                stack.pop_back();
                continue;
            }
            // The index moves on before any descent, so the parent resumes at its next reference.
            // After the push_back below, `step` and `refs` must not be used, as the stack may have
            // moved its elements; the continue there ensures that.
            const SymbolReference& ref = refs[step.next++];
            if (ref.kind == SymbolReference::Kind::ChildFrame) continue;
            const auto it = symbols.find(ref.symbol);
            if (it == symbols.end()) continue;
            Mark& m = mark[it->first];
            if (m == Mark::New) {
                m = Mark::Open;
                stack.push_back({&it->second});
                continue;
            }
            // Done means everything below was already searched: a symbol shared by two parents is
            // no cycle.
            if (m != Mark::Open) continue;
            // A back edge: every symbol from the target to here is on the cycle.
            std::string path;
            bool on = false;
            // With Root, A, B on the stack and B using A, Root is passed over, A and B become
            // cyclic, and the path reads A → B → A.
            for (const Step& s : stack) {
                if (s.record->name == it->first) on = true;
                if (!on) continue;
                result.cyclic.insert(s.record->name);
                path += s.record->name + " → ";
            }
            path += it->first;
            Problems(problems, step.record->file, step.record->name)
                .add(ref.field, inQuotes(ref.symbol) + " contains itself (" + path + ")");
        }
    }
}

} // namespace rt
