// Input scripts come from the command line (--input FILE): any bytes must give a script or an
// error, and a script that parses must play without fault.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "runtime/Runtime.h"
#include "runtime/display/Clip.h"
#include "runtime/display/Stage.h"
#include "runtime/input/InputDispatcher.h"
#include "runtime/input/InputScript.h"
#include "runtime/system/Lifecycle.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    auto parsed = rt::InputScript::parse(text, "fuzz.txt");
    // A rejected script still has its error formatted, so the message code meets arbitrary input
    // too.
    if (!parsed.ok()) {
        (void)parsed.error.describe();
        return 0;
    }
    rt::Runtime runtime;
    // An empty writer discards the log lines.
    runtime.log().setWriter([](rt::LogLevel, std::string_view) {});
    auto& stage = runtime.stage();
    auto button = rt::make<rt::Container>();
    button->graphics().beginFill(0);
    button->graphics().drawRect(0, 0, 320, 560);
    // The click handler removes its own target, so the tree changes while an event is being
    // delivered.
    button->addListener(rt::EventType::Click, [](rt::Event& e) { e.currentTarget->removeFromParent(); });
    stage.addChild(button);
    rt::InputDispatcher input(stage);
    rt::Lifecycle lifecycle;
    rt::InputScriptPlayer player(std::move(*parsed.script), input, lifecycle,
                                 [&](std::int64_t ms) { runtime.virtualClock().shiftWall(ms); });
    // The cap bounds the run however many steps a script holds. Testing finished() first is what
    // allows nextDue() to be dereferenced.
    for (int i = 0; i < 10000 && !player.finished(); ++i) {
        const double due = *player.nextDue();
        // Time jumps straight to the next due step instead of waiting, and never backwards: with
        // now at 500, a step due at 200 plays at 500.
        if (due > runtime.clock().nowMs()) runtime.virtualClock().setNow(due);
        player.update(runtime.clock().nowMs());
        (void)runtime.clock().wallMs();
    }
    return 0;
}
