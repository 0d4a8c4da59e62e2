/*
 * Builds a crowded display tree under a runtime's stage, then moves it on one tick at a time. The
 * constructor adds the layers from back to front: backdrop, props, guests, HUD and fade. On the
 * way the build steps collect the nodes that move or change text, and advance() works through
 * those lists without searching the tree. Positions, speeds and angles come from the runtime's
 * random generator, so the order of the build steps and of the draws within them is part of the
 * picture.
 */
#pragma once
// A busy restaurant floor, built on a runtime with Pango text installed: the frame the renderer's
// budget is set against. Deterministic: the same runtime seed builds and animates the same frames.
//  - Full-stage parts: a 640x1120 background, a floor picture, two HUD panels.
//  - 50 guests, each a playing clip of 8 frames with 3-5 parts, nested two deep; 35 of them
//    walk, so the tree changes every tick.
//  - 150 more small pictures (tables, chairs, dishes), some scaled or rotated, a few spinning.
//  - 20 text fields: Japanese HUD numbers and a 3-line typewriter window with colour ranges.
//  - 10 tinted and 5 masked containers, and one full-screen fade overlay at alpha 0.5.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "runtime/Runtime.h"
#include "runtime/display/Clip.h"
#include "runtime/display/Container.h"
#include "runtime/display/PictureNode.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"
#include "runtime/display/Timeline.h"
#include "runtime/loop/Clock.h"
#include "runtime/system/TextUtil.h"

namespace rt::test {

// Shares the nodes with the tree and has no destructor of its own that takes them off the stage.
// It keeps a reference to the runtime, which must therefore outlive it while advance() is in use.
class BusyScene {
public:
    static constexpr int kGuests = 50;
    // The first kWalkers guests walk, so this must not exceed kGuests to have its full effect.
    static constexpr int kWalkers = 35;
    static constexpr int kProps = 150;
    static constexpr int kTinted = 10;
    static constexpr int kMasked = 5;
    // Must match the number of labels in buildHud(), which is indexed up to this count, and be at
    // least 3, because advance() writes the first three fields.
    static constexpr int kHudFields = 17;

    explicit BusyScene(Runtime& runtime) : runtime_(runtime) {
        Stage& stage = runtime.stage();
        auto root = make<Container>();
        stage.addChild(root);
        buildBackdrop(*root);
        buildProps(*root);
        buildGuests(*root);
        buildHud(*root);
        auto fade = std::make_shared<Shape>();
        fade->graphics().beginFill(0x000000);
        fade->graphics().drawRect(0, 0, Stage::kWidth, Stage::kHeight);
        fade->setAlpha(0.5);
        // Added last so that it covers all the other layers.
        root->addChild(fade);
        root_ = root;
    }

    // One tick of the game: the clock moves a frame on, the clips play, guests walk, numbers count
    // and the typewriter writes a character.
    void advance() {
        // The clock moves before the tick, so whatever the ticker runs sees the new time. A frame
        // is 1000 / 24, about 41.7 ms.
        runtime_.virtualClock().advance(1000.0 / 24);
        runtime_.ticker().tick();
        ++tick_;
        for (auto& w : walkers_) {
            double x = w.node->x() + w.speed;
            // At either edge the guest turns and is put back on the limit: from 599 at speed 2 it
            // would reach 601, so it stands at 600 and moves to 598 on the next tick. Only the
            // body is mirrored; its parts are placed around x = 0, so it flips on the spot.
            if (x < 20 || x > 600) {
                w.speed = -w.speed;
                w.body->setScaleX(w.speed < 0 ? -1 : 1);
                x = std::clamp(x, 20.0, 600.0);
            }
            // The sine is added to the current y, not to a stored start height, so the steps sum
            // up to a sway of about 2.5 px to either side.
            w.node->setPosition(x, w.node->y() + std::sin(tick_ * 0.2 + w.phase) * 0.5);
        }
        // The angle is worked out from the tick count, so no rounding error builds up. Each
        // spinner turns one degree a tick faster than the one before.
        for (std::size_t i = 0; i < spinners_.size(); ++i) spinners_[i]->setRotation(tick_ * (3.0 + double(i)));
        // This text changes on every tick, the next two only every 6 and every 24 ticks. The
        // second runs from 12 to 61 and starts over: tick 6 shows 13.
        hud_[0]->setText(yen(1234567 + tick_ * 37));
        if (tick_ % 6 == 0) hud_[1]->setText(std::to_string(12 + tick_ / 6 % 50) + "人");
        if (tick_ % 24 == 0) hud_[2]->setText(std::to_string(tick_ / 24 % 99 + 1) + "日目");
        writeOne();
    }

    const std::shared_ptr<Container>& root() const { return root_; }

private:
    // node is the guest's clip, which is moved; body is the container inside it, which is
    // mirrored. speed is in pixels a tick, negative to the left, and phase keeps the guests from
    // swaying in step.
    struct Walker {
        std::shared_ptr<Node> node;
        std::shared_ptr<Node> body;
        double speed;
        double phase;
    };

    // Each call takes one number from the generator, so an added, dropped or moved call changes
    // everything placed after it.
    double at(double span) { return runtime_.random().next() * span; }

    // Blends each colour channel by itself: t = 0 gives a, t = 1 gives b. Halfway between 0x6080B0
    // and 0x302040 is 0x485078.
    static std::uint32_t mix(std::uint32_t a, std::uint32_t b, double t) {
        auto ch = [&](int s) {
            // The clamp keeps a channel within its 8 bits, so a t outside 0 to 1 cannot spill into
            // the next channel.
            const double v = ((a >> s) & 0xFF) * (1 - t) + ((b >> s) & 0xFF) * t;
            return std::uint32_t(std::lround(std::clamp(v, 0.0, 255.0))) << s;
        };
        return ch(16) | ch(8) | ch(0);
    }

    // An opaque picture: a vertical gradient with a light grain, so no run of pixels repeats.
    static std::shared_ptr<Picture> gradient(int w, int h, std::uint32_t top, std::uint32_t bottom) {
        auto pic = Picture::create(w, h, false);
        for (int y = 0; y < h; ++y) {
            const std::uint32_t row = mix(top, bottom, double(y) / h);
            // The grain is 0 to 4 and touches only the lowest three bits, so blue shifts by 4 at
            // most. Along a row it goes 0, 2, 4, 1, 3, so neighbours always get a different value.
            for (int x = 0; x < w; ++x) pic->setPixel(x, y, row ^ std::uint32_t((x * 7 + y * 13) % 5));
        }
        return pic;
    }

    // Floor tiles in two shades.
    static std::shared_ptr<Picture> floor(int w, int h) {
        auto pic = Picture::create(w, h, false);
        // Integer division gives the 40 px tile, and the parity of column plus row picks the
        // shade: (0, 0) is 0xB08858, (40, 0) is 0xC8A070.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) pic->setPixel(x, y, ((x / 40 + y / 40) % 2) ? 0xC8A070 : 0xB08858);
        return pic;
    }

    // A translucent panel with a rounded, soft edge.
    static std::shared_ptr<Picture> panel(int w, int h, std::uint32_t rgb) {
        auto pic = Picture::create(w, h, true, 0);
        const double r = 24;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                // dx and dy say how far the pixel's centre lies inside a 24 px border strip and
                // are 0 in the middle. Their hypotenuse is the distance from the corner's centre,
                // so one formula serves both sides and corners. At x = 0 halfway down, dx is 23.5
                // and edge 0.5, giving alpha 110; the corner pixel is 33 away and stays clear.
                const double dx = std::max({r - x - 0.5, x + 0.5 - (w - r), 0.0});
                const double dy = std::max({r - y - 0.5, y + 0.5 - (h - r), 0.0});
                const double edge = std::clamp(r - std::hypot(dx, dy), 0.0, 1.0);
                pic->setPixel32(x, y, (std::uint32_t(edge * 220) << 24) | rgb);
            }
        }
        return pic;
    }

    // A sprite: a soft-edged ellipse on a transparent rectangle.
    static std::shared_ptr<Picture> sprite(int w, int h, std::uint32_t rgb) {
        auto pic = Picture::create(w, h, true, 0);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                // dx and dy run from -1 to 1 across the rectangle, so a hypotenuse of 1 is the
                // outline. Multiplying by the shorter radius turns the rest into pixels, so the
                // edge fades over about one pixel there.
                const double dx = (x + 0.5 - w / 2.0) / (w / 2.0), dy = (y + 0.5 - h / 2.0) / (h / 2.0);
                const double edge = std::clamp((1 - std::hypot(dx, dy)) * std::min(w, h) / 2.0, 0.0, 1.0);
                // Lightens towards the top: 30% white at the upper edge, 15% in the middle, none
                // at the bottom.
                pic->setPixel32(x, y, (std::uint32_t(edge * 255) << 24) | mix(rgb, 0xFFFFFF, 0.3 * (1 - dy) / 2));
            }
        }
        return pic;
    }

    void buildBackdrop(Container& root) {
        root.addChild(std::make_shared<PictureNode>(gradient(Stage::kWidth, Stage::kHeight, 0x6080B0, 0x302040)));
        auto floorNode = root.addChild(std::make_shared<PictureNode>(floor(640, 760)));
        floorNode->setPosition(0, 200);
    }

    void buildProps(Container& root) {
        // Twelve pictures are shared by all the props, which differ only in place, scale and
        // rotation.
        std::vector<std::shared_ptr<Picture>> kinds;
        for (int k = 0; k < 12; ++k) {
            kinds.push_back(sprite(24 + k * 4, 20 + k * 3, 0x804020 + std::uint32_t(k) * 0x0A1408));
        }
        std::vector<std::shared_ptr<Container>> groups;
        // The groups join the root before any prop does, so props added straight to the root lie
        // above the tinted ones.
        for (int g = 0; g < kTinted; ++g) {
            auto group = root.addChild(std::make_shared<Container>());
            ColorAdjust tint;
            // Odd groups are darkened more than even ones, and every third gets extra red.
            tint.redMul = tint.greenMul = tint.blueMul = g % 2 ? 0.6 : 0.85;
            tint.redOff = g % 3 == 0 ? 40 : 0;
            group->setColorAdjust(tint);
            groups.push_back(std::static_pointer_cast<Container>(group));
        }
        for (int i = 0; i < kProps; ++i) {
            auto node = std::make_shared<PictureNode>(kinds[std::size_t(i) % kinds.size()], i % 4 == 0);
            node->setPosition(std::round(at(600)), std::round(200 + at(740)));
            // Scale and rotation take a random number only when their test holds, so changing a
            // test also moves all the props and guests that follow.
            if (i % 5 == 0) node->setScale(0.6 + at(0.8));
            if (i % 7 == 0) node->setRotation(at(360));
            // Multiples of 15 are also multiples of 3, so spinners stand in tinted groups. For i =
            // 0, 15, 30 the group index i / 3 is 0, 5, 10, so the ten spinners share groups 0 and
            // 5, and the contents of those two change every tick.
            if (i % 15 == 0) spinners_.push_back(node);
            // A third of the props stand in tinted groups (the dark corner, the lit counter).
            if (i % 3 == 0) groups[std::size_t(i / 3) % groups.size()]->addChild(node);
            else root.addChild(node);
        }
    }

    void buildGuests(Container& root) {
        // One timeline serves all the guests; the frame callbacks below are set on each clip.
        const auto timeline = std::make_shared<Timeline>();
        timeline->symbol = "busy_guest";
        timeline->frameCount = 8;
        const std::uint32_t colours[] = {0xD04040, 0x40A040, 0x4060D0, 0xD0A030, 0x9040C0};
        const auto shadow = sprite(40, 12, 0x000000), legs = sprite(26, 22, 0x303030);
        for (int i = 0; i < kGuests; ++i) {
            auto clip = make<Clip>(std::shared_ptr<const Timeline>(timeline));
            auto body = std::static_pointer_cast<Container>(clip->addChild(std::make_shared<Container>()));
            const int parts = 3 + i % 3;
            // Made anew for each guest, while shadow and legs are shared pictures.
            const auto torso = sprite(34, 40, colours[i % 5]), head = sprite(28, 28, 0xF0C8A0);
            std::vector<std::shared_ptr<Node>> p;
            p.push_back(body->addChild(std::make_shared<PictureNode>(shadow)));
            p[0]->setPosition(-20, 56);
            p.push_back(body->addChild(std::make_shared<PictureNode>(torso, true)));
            p[1]->setPosition(-17, 8);
            p.push_back(body->addChild(std::make_shared<PictureNode>(head, true)));
            p[2]->setPosition(-14, -18);
            if (parts > 3) {
                // Index 1 puts the legs above the shadow but below the torso. In p they still come
                // last, so p[2] remains the head.
                p.push_back(body->addChildAt(std::make_shared<PictureNode>(legs), 1));
                p.back()->setPosition(-13, 42);
            }
            if (parts > 4) {
                auto tray = std::make_shared<Shape>();
                tray->graphics().beginFill(0xE0E0E0);
                tray->graphics().drawRoundRect(0, 0, 26, 8, 6);
                tray->graphics().endFill();
                p.push_back(body->addChild(tray));
                p.back()->setPosition(8, 20);
            }
            // The frames bob the head and swing the last part.
            for (int f = 1; f <= 8; ++f) {
                // Eight frames make one full sine wave: 1 at frame 2, 0 at frame 4, -1 at frame 6,
                // back to 0 at frame 8, so the loop has no jump.
                const double swing = std::sin(f * 3.14159265358979 / 4);
                // Weak pointers, so a callback does not keep a removed part alive; it then skips
                // its step. The last part is the head, the legs or the tray for 3, 4 or 5 parts,
                // so with 3 parts the head both bobs and swings.
                clip->onFrame(f, [head = std::weak_ptr<Node>(p[2]), last = std::weak_ptr<Node>(p.back()), swing] {
                    if (auto h = head.lock()) h->setY(-18 + swing * 1.5);
                    if (auto l = last.lock()) l->setRotation(swing * 8);
                });
            }
            clip->setPosition(std::round(40 + at(560)), std::round(260 + at(620)));
            // Different starting frames keep the guests from moving in step.
            clip->playFrom(1 + i % 8);
            if (i < kWalkers) {
                // 1 plus up to 2 pixels a tick, with every other guest going left.
                const double speed = (1 + at(2)) * (i % 2 ? 1 : -1);
                walkers_.push_back({clip, body, speed, at(6.28)});
            }
            root.addChild(clip);
        }
    }

    static std::string yen(long long v) {
        std::string digits = std::to_string(v), out;
        for (std::size_t i = 0; i < digits.size(); ++i) {
            // A comma goes in where the digits left are a multiple of three: 1234567 gets one
            // before the 2 and one before the 5. The i > 0 test keeps 123456 from starting with a
            // comma. Expects zero or more, since a minus sign would be counted as a digit.
            if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
            out += digits[i];
        }
        return "所持金 " + out + "円";
    }

    std::shared_ptr<TextField> field(Container& parent, double x, double y, double w, double h, double size,
                                     std::uint32_t colour) {
        auto f = make<TextField>();
        // Set before any text, because a default style does not reach text that is already there.
        f->setDefaultStyle(TextStyle{.size = size, .color = colour});
        f->setBoxSize(w, h);
        f->setPosition(x, y);
        parent.addChild(f);
        return f;
    }

    void buildHud(Container& root) {
        auto top = root.addChild(std::make_shared<PictureNode>(panel(620, 150, 0x202840)));
        top->setPosition(10, 10);
        auto bottom = root.addChild(std::make_shared<PictureNode>(panel(620, 200, 0x282020)));
        bottom->setPosition(10, 910);

        auto hud = std::static_pointer_cast<Container>(root.addChild(std::make_shared<Container>()));
        const char* labels[] = {"所持金 1,234,567円", "34人", "12日目", "ランク 3位", "評判 ★★★☆☆",
                                "満足度 87%", "待ち 4人", "料理 12品", "素材 56個", "売上 98,765円",
                                "ＬＶ 23", "経験値 4,560", "体力 120/150", "魔力 30/45", "曜日 金",
                                "天気 晴れ", "時刻 12:34"};
        for (int i = 0; i < kHudFields; ++i) {
            // Three columns 200 px apart, rows 22 px apart: field 16 is in column 1, row 5, at
            // (224, 132). The top row holds the three fields that advance() rewrites, in larger
            // type.
            const double x = 24 + (i % 3) * 200, y = 22 + (i / 3) * 22;
            hud_.push_back(field(*hud, x, y, 196, 22, 16 + (i < 3 ? 4 : 0), i < 3 ? 0xFFF0A0 : 0xFFFFFF));
            hud_.back()->setText(labels[i]);
        }
        // The item list scrolls in a masked strip; four more lists and a portrait are masked too.
        for (int m = 0; m < kMasked; ++m) {
            auto strip = std::static_pointer_cast<Container>(root.addChild(std::make_shared<Container>()));
            strip->setPosition(30 + (m % 3) * 200, 930 + (m / 3) * 80);
            for (int k = 0; k < 6; ++k) {
                const std::uint32_t colour = 0x60A0E0 + std::uint32_t(k) * 0x101000;
                auto item = strip->addChild(std::make_shared<PictureNode>(sprite(40, 40, colour)));
                // The items start at -20 and are 44 px apart. A 180 px mask therefore cuts the
                // first and the fifth (156 to 196) and hides the sixth at 200.
                item->setPosition(k * 44 - 20, 4);
            }
            auto mask = std::make_shared<Shape>();
            mask->graphics().beginFill(0);
            if (m == kMasked - 1) mask->graphics().drawCircle(60, 24, 30);
            else mask->graphics().drawRect(0, 0, 180, 48);
            mask->graphics().endFill();
            // The mask is handed over only here and is not added to the tree as a child.
            strip->setMask(mask);
        }
        // The conversation window: three lines, written one character a tick.
        auto talk = root.addChild(std::make_shared<PictureNode>(panel(600, 120, 0xF8F0E0)));
        talk->setPosition(20, 770);
        typewriter_ = field(root, 36, 782, 568, 100, 24, 0x302020);
        typewriter_->setWordWrap(true);
        typewriter_->setMultiline(true);
        // Decoded to code points, so that one step writes a whole character and not a byte.
        script_ = decodeUtf8("店長、今日は特製カレーがよく売れていますね。"
                             "魔法のスパイスの仕入れを忘れずに！"
                             "常連さんが大繁盛の秘訣を聞きに来ましたよ。");
        // Must be sorted by begin, because writeOne() stops at the first phrase it has not
        // reached.
        phrases_ = {{3, 8, 0xE72924}, {15, 21, 0x2050C0}, {30, 34, 0x20A040}, {40, 44, 0xC06000}};
    }

    void writeOne() {
        // After the last character it starts again at 1, so the window is not empty between
        // rounds.
        written_ = written_ >= script_.size() ? 1 : written_ + 1;
        std::string shown;
        for (std::size_t i = 0; i < written_; ++i) appendUtf8(shown, script_[i]);
        // Setting the text resets it to the default style, so the colours have to be applied again
        // on each tick.
        typewriter_->setText(shown);
        for (const auto& p : phrases_) {
            if (p.begin >= int(written_)) break;
            // The end is cut to what is written: with 5 characters shown, the phrase from 3 to 8
            // colours 3 and 4. setStyle() counts UTF-16 units, which equal script positions here
            // because no character of the script needs a pair.
            typewriter_->setStyle(TextStyle{.color = p.colour}, p.begin, std::min(p.end, int(written_)));
        }
    }

    // Positions in script_; end is exclusive.
    struct Phrase {
        int begin, end;
        std::uint32_t colour;
    };

    Runtime& runtime_;
    std::shared_ptr<Container> root_;
    std::vector<Walker> walkers_;
    std::vector<std::shared_ptr<Node>> spinners_;
    std::vector<std::shared_ptr<TextField>> hud_;
    std::shared_ptr<TextField> typewriter_;
    std::u32string script_;
    std::vector<Phrase> phrases_;
    std::size_t written_ = 0;
    // Counts calls of advance(), so it is 1 during the first one.
    std::uint64_t tick_ = 0;
};

} // namespace rt::test
