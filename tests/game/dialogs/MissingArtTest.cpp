// A library without the dialogs' symbols leaves working, empty dialogs and says why.
#include <any>
#include <optional>
#include <string>

#include "game/shell/ConnectingPop.h"
#include "game/shell/EffectMC.h"
#include "game/shell/ErrorPop.h"
#include "support/RuntimeFixture.h"

namespace game::test {
namespace {

// Derives from RuntimeFixture directly, so the library that DialogsFixture loads is not there.
class MissingArtTest : public rt::test::RuntimeFixture {};

TEST_F(MissingArtTest, DialogsWithoutTheirSymbolsStillOpenAndClose) {
    auto error = rt::make<ErrorPop>(1);
    EXPECT_TRUE(logged("no clip \"pop\""));
    EXPECT_TRUE(logged("a button of \"pop\" is missing"));
    int reported = 0;
    error->show(ErrorPop::ERR_GO_TITLE, [&](const std::optional<std::string>&, const std::any&) { ++reported; });
    // playLoop() alone carries the fades here, without ticks. With a fade of 1, three calls leave
    // room for the fade and its completion.
    for (int i = 0; i < 3; ++i) error->playLoop();
    error->close();
    for (int i = 0; i < 3; ++i) error->playLoop();
    EXPECT_EQ(reported, 1);

    auto indicator = rt::make<ConnectingPop>(0, 1);
    int closed = 0;
    indicator->setCloseCallback([&] { ++closed; });
    indicator->show();
    // Closes before the first playLoop(), so the close has to complete even though nothing has
    // faded in yet.
    indicator->close();
    for (int i = 0; i < 3; ++i) indicator->playLoop();
    EXPECT_EQ(closed, 1);

    auto effect = rt::make<EffectMC>();
    effect->startAnim(10, 10);
    // The first frame is also the last one here, so the first playLoop() already ends the effect.
    effect->playLoop();
    EXPECT_FALSE(effect->isDisp()) << "a one-frame effect ends at once";
}

} // namespace
} // namespace game::test
