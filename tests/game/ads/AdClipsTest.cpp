#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/ads/Appjisha.h"
#include "game/ads/DefaultVideoLoading.h"
#include "game/ads/InterAdMC.h"
#include "game/ads/Zengamen.h"
#include "runtime/display/Clip.h"
#include "runtime/library/ClipLibrary.h"
#include "runtime/display/Picture.h"
#include "runtime/render/Screenshot.h"
#include "tests/game/ads/AdsFixture.h"
#include "tests/game/scenes/RepoRoot.h"

namespace game {
namespace {

// The ads' clips as the code finds them: every instance name it binds, the frames it turns to
// and the placeholders the medium rectangle and the own ad's view are laid on.
class AdClipsTest : public test::AdsFixture {
protected:
    AdClipsTest() { installClips(); }

    static std::shared_ptr<rt::Node> at(const std::shared_ptr<rt::Container>& from, const std::vector<std::string>& path) {
        std::shared_ptr<rt::Node> node = from;
        for (const std::string& name : path) {
            const auto c = std::dynamic_pointer_cast<rt::Container>(node);
            node = c ? c->getChildByName(name) : nullptr;
            if (!node) return nullptr;
        }
        return node;
    }
};

TEST_F(AdClipsTest, EveryChildTheCodeBindsIsThere) {
    struct Case {
        std::vector<std::string> path;
        int frames; // a clip of this many frames; 0: any node
    };
    struct Clip {
        const char* name;
        std::shared_ptr<rt::Clip> clip;
        std::vector<Case> children;
    };
    const std::vector<Clip> clips = {
        {"InterAdMC", rt::make<InterAdMC>(), {{{"adDummy"}, 0}, {{"closeButton"}, 0}}},
        {"Zengamen", rt::make<Zengamen>(),
         {{{"mc_haikei"}, 0}, {{"mc_adFrame"}, 2}, {{"mc_adFrame", "button_close"}, 0}, {{"mc_adDummy"}, 0},
          {{"anim_loading"}, 16}}},
        {"Appjisha", rt::make<Appjisha>(),
         {{{"mc_haikei"}, 1}, {{"mc_blackCover"}, 0}, {{"mc_moji"}, 1}, {{"mc_in"}, 0}, {{"button_close"}, 1},
          {{"anim_loading"}, 16}}},
        {"DefaultVideoLoading", rt::make<DefaultVideoLoading>(), {{{"bg"}, 0}, {{"popBase"}, 2}, {{"cancelButton"}, 2}}},
    };
    for (const Clip& c : clips) {
        for (const Case& child : c.children) {
            const auto node = at(c.clip, child.path);
            ASSERT_TRUE(node) << c.name << ": " << child.path.back();
            if (child.frames > 0) {
                const auto clip = std::dynamic_pointer_cast<rt::Clip>(node);
                ASSERT_TRUE(clip) << c.name << ": " << child.path.back() << " is a clip";
                EXPECT_EQ(clip->frameCount(), child.frames) << c.name << ": " << child.path.back();
            }
        }
    }
    // The faces the code turns to by language.
    const auto loading = rt::make<DefaultVideoLoading>("en");
    EXPECT_EQ(loading->popBase()->frameLabel(), "en");
    EXPECT_EQ(rt::make<DefaultVideoLoading>()->popBase()->frameLabel(), "ja");
    EXPECT_GT(loading->frameCount(), 1) << "its timeline is the loading animation";
}

TEST_F(AdClipsTest, EveryPlaceholderIsSixByFive) {
    const auto inter = rt::make<InterAdMC>();
    const auto zengamen = rt::make<Zengamen>();
    for (const auto& dummy : {inter->child<rt::Node>("adDummy"), zengamen->child<rt::Node>("mc_adDummy")}) {
        ASSERT_TRUE(dummy);
        const rt::Rect r = dummy->bounds(dummy->parent());
        EXPECT_DOUBLE_EQ(r.width * 5, r.height * 6) << dummy->name();
    }
    EXPECT_DOUBLE_EQ(zengamen->child<rt::Node>("mc_adDummy")->width(), AdZengamen::AD_W);
}

// The facade centres the rectangle on a placeholder's origin plus half its size: every rectangle
// placeholder of every clip is drawn from its origin to the right and down.
TEST_F(AdClipsTest, EveryPlaceholderOfEveryClipIsDrawnFromItsOrigin) {
    // Plain clips: no game class is bound to this library.
    auto library = std::make_shared<rt::ClipLibrary>();
    const auto loaded = library->loadFolder(test::repoRoot() / "assets/clips", test::repoRoot() / "assets/art");
    for (const auto& e : loaded.errors) ADD_FAILURE() << e;
    rt::ClipLibrary::install(rt(), library);
    int seen = 0;
    std::function<void(const rt::Container&, const std::string&)> walk = [&](const rt::Container& at, const std::string& path) {
        for (const auto& child : at.children()) {
            const std::string where = path + "/" + child->name();
            if (child->name() == "adDummy") {
                ++seen;
                // An outline reaches a pixel past the box.
                const rt::Rect r = child->bounds(child.get());
                EXPECT_NEAR(r.x, 0, 1) << where;
                EXPECT_NEAR(r.y, 0, 1) << where;
            }
            if (const auto c = std::dynamic_pointer_cast<rt::Container>(child)) walk(*c, where);
        }
    };
    for (const std::string& symbol : library->symbolNames()) {
        const auto node = std::dynamic_pointer_cast<rt::Container>(library->createInstance(symbol));
        if (node) walk(*node, symbol);
    }
    EXPECT_GT(seen, 0);
}

// The wait for a rewarded video dims whatever is beneath; its message, loading dots and cancel
// stand on a panel of their own, so that they never read over the pop-up underneath.
TEST_F(AdClipsTest, TheVideoWaitShowsItsMessageDotsAndCancelOnAPanel) {
    const auto loading = rt::make<DefaultVideoLoading>();
    stage().addChild(loading);
    loading->setBgColor(0x000000, 0.5);
    loading->show();
    const rt::Rect panel = loading->popBase()->bounds(&stage());
    const auto inside = [&](const rt::Rect& r) {
        return r.left() >= panel.left() && r.right() <= panel.right() && r.top() >= panel.top() && r.bottom() <= panel.bottom();
    };
    EXPECT_TRUE(inside(loading->cancelButton()->bounds(&stage()))) << "the cancel";
    for (int i = 1; i <= 8; ++i) {
        const auto dot = loading->child<rt::Node>("dot" + std::to_string(i));
        ASSERT_TRUE(dot);
        EXPECT_TRUE(inside(dot->bounds(&stage()))) << dot->name();
    }
    // The panel is drawn: beside the dots, between the message and the cancel, the screen is not
    // just the dimmed stage that shows outside it.
    const auto shot = rt::screenshot(stage());
    ASSERT_TRUE(shot);
    const int y = static_cast<int>(panel.y + panel.height / 2);
    const std::uint32_t dimmed = shot->getPixel(static_cast<int>(panel.left()) - 10, y);
    const std::uint32_t onPanel = shot->getPixel(static_cast<int>(panel.left()) + 40, y);
    EXPECT_NE(onPanel, dimmed);
    loading->close();
}

} // namespace
} // namespace game
