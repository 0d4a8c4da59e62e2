/*
 * Turns script tags into names, picture names and fade flags, which a per-frame step then carries
 * out. tagSet mostly records what should be shown; play_loop loads the pictures, moves the
 * opacities by one step a call and clears each fade flag when its fade is done. A position fades
 * in while it has a name and no fade-out flag, whether or not its clip is visible, so the tags
 * reset opacity and visibility themselves. Clips missing from the artwork stay null and are
 * skipped.
 */
#include "game/story/TalkStandingCharaPop.h"

#include <algorithm>

#include "game/data/Pro.h"
#include "game/data/SaveDataManager.h"
#include "game/data/Tables.h"
#include "game/shell/BitmapDataMaster.h"
#include "game/shell/Log.h"
#include "game/shell/Main.h"
#include "game/story/ScriptTag.h"
#include "runtime/display/Picture.h"
#include "runtime/display/PictureNode.h"
#include "runtime/display/TextField.h"

namespace game {
namespace {

constexpr double kStep = 0.1;
// Ten steps of 0.1 land a hair off 0 and 1; within this they are there.
constexpr double kNear = 1e-9;
// Added to the picture's y when the cat stands on the left, which puts it 20 higher than a centred
// picture.
constexpr double kCatLeftOffset = -20;

Main* root() { return Main::getInstance(); }

bool endsWith(std::string_view s, std::string_view tail) {
    return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

// One step up; true once full.
bool stepUp(rt::Node& node) {
    const double a = node.alpha() + kStep;
    node.setAlpha(a >= 1 - kNear ? 1 : a);
    return node.alpha() >= 1;
}

// One step down; true once gone (left at 0).
bool stepDown(rt::Node& node) {
    const double a = node.alpha() - kStep;
    node.setAlpha(a <= kNear ? 0 : a);
    return node.alpha() <= 0;
}

// A null parent gives a null child, so one missing clip makes everything looked up beneath it null
// instead of crashing the constructor.
std::shared_ptr<rt::Clip> childClip(const std::shared_ptr<rt::Clip>& parent, std::string_view name) {
    return parent ? parent->child<rt::Clip>(name) : nullptr;
}

} // namespace

TalkStandingCharaPop::TalkStandingCharaPop() : BasePop(rt::Clip::ForClass{CLASS_NAME}, std::string(CLASS_NAME)) {
    onFrame(OPEN_END_FRAME, [this] { openEnd(); });
    onFrame(CLOSE_END_FRAME, [this] { frameEnd(); });
    haikeiMC = child<rt::Container>("mc_haikei");
    mc_dialog = child<rt::Clip>("mc_dialog");
    dialogMC = mc_dialog;
    if (!mc_dialog) logError("TalkStandingCharaPop() @ no child \"mc_dialog\"");
    mc_shophaikei = childClip(mc_dialog, "mc_shophaikei");
    mc_night = childClip(mc_shophaikei, "mc_night");
    mc_shopFade = childClip(mc_dialog, "mc_shopFade");
    mc_imageFrame = childClip(mc_dialog, "mc_imageFrame");
    mc_container = childClip(mc_imageFrame, "mc_container");
    mc_name = childClip(mc_imageFrame, "mc_name");
    if (mc_name) text_name = mc_name->child<rt::TextField>("text_name");
    mc_steam = childClip(mc_imageFrame, "mc_steam");
    mc_light = childClip(mc_imageFrame, "mc_light");
    right.mc = childClip(mc_dialog, "mc_standingCharaRight");
    neko.mc = childClip(mc_dialog, "mc_standingCharaRight_neko");
    left.mc = childClip(mc_dialog, "mc_standingCharaLeft");

    // Each position and the still frame hold one smoothed picture, centred on them.
    for (Stand* stand : {&right, &neko, &left}) {
        stand->image = rt::make<rt::PictureNode>(nullptr, true);
        if (stand->mc) {
            stand->mc->addChild(stand->image);
            stand->mc->setAlpha(0);
        }
    }
    still_ = rt::make<rt::PictureNode>(nullptr, true);
    if (mc_container) mc_container->addChild(still_);

    for (const auto& hidden : {mc_shopFade, mc_imageFrame, mc_name, mc_steam, mc_light}) {
        if (hidden) hidden->setVisible(false);
    }
    Main* m = root();
    const std::int32_t down = m && m->pro ? m->pro->dispCorrectionY : 0;
    // Only the outer parts are shifted. The night overlay, plate, steam, light and still container
    // are children of parts in this list and move with them; adding them would shift them twice.
    for (const auto& part : {mc_shophaikei, mc_shopFade, right.mc, neko.mc, left.mc, mc_imageFrame}) {
        if (part && down != 0) part->setY(part->y() + down);
    }
    for (Stand* stand : {&right, &neko, &left}) setLightness(*stand, DIMMED);
}

std::int32_t TalkStandingCharaPop::gender() {
    const Main* m = root();
    return m && m->saveDataManager ? m->saveDataManager->charaGender() : 1;
}

void TalkStandingCharaPop::setLightness(Stand& stand, double lightness) {
    if (Main* m = root(); m && m->pro) m->pro->meidoChange(stand.mc.get(), lightness);
}

std::shared_ptr<rt::Picture> TalkStandingCharaPop::picture(const std::string& name) {
    Main* m = root();
    auto pic = m && m->bitmapDataMaster ? m->bitmapDataMaster->getGameBmp(name) : nullptr;
    // The set keeps a missing name from being logged more than once. An empty name is not logged,
    // because popClose clears picture names on purpose.
    if (!pic && !name.empty() && missingLogged_.insert(name).second)
        logError("picture() @ no picture \"" + name + "\"; shown empty");
    return pic;
}

// --- tags ------------------------------------------------------------------------------------

void TalkStandingCharaPop::tagSet(std::string_view speakerType, std::string_view tag) {
    using T = ScriptTag;
    activeNow = std::string(speakerType);
    const std::string g = std::to_string(gender());
    if (T::has(tag, Tables::TAG_SET_NAME_R)) {
        if (right.mc) {
            // After a fade-out the right position keeps its name, so play_loop raises its opacity
            // again while it is hidden. Starting from 0 here makes the new character fade in
            // rather than pop up.
            right.mc->setAlpha(0);
            right.mc->setVisible(true);
        }
        right.charaName = std::string(T::after(tag, Tables::TAG_SET_NAME_R));
    } else if (T::has(tag, Tables::TAG_SET_NAME_L)) {
        if (left.mc) left.mc->setAlpha(0);
        left.charaName = std::string(T::after(tag, Tables::TAG_SET_NAME_L));
    } else if (T::has(tag, "neko_R_False")) {
        // Tested before "neko_R", which is part of this longer tag. The loaded picture and
        // image_Tag_String_OLD are left alone, so they still agree when the cat returns.
        if (neko.mc) neko.mc->setAlpha(0);
        neko.charaName.clear();
        neko.charaType.clear();
        neko.image_Tag_String.clear();
    } else if (T::has(tag, "neko_R")) {
        if (neko.mc) {
            neko.mc->setVisible(true);
            neko.mc->setAlpha(0);
        }
        neko.charaName = std::string(CAT);
        neko.charaType = "kuroneko";
        neko.image_Tag_String = "kuroneko_normal";
    } else if (T::has(tag, Tables::TAG_DISPLAY_FLAG)) {
        if (T::after(tag, Tables::TAG_DISPLAY_FLAG) == "true") popOpen();
        else popClose();
    } else if (T::has(tag, Tables::TAG_SET_IMAGE_R)) {
        right.charaType = std::string(T::after(tag, Tables::TAG_SET_IMAGE_R));
        // Depends on charaName, so the name tag has to come before the image tag. With type "abc"
        // and gender 1 the master gets "abc_normal_1", anyone else "abc_normal".
        right.image_Tag_String = right.charaName == MASTER ? right.charaType + "_normal_" + g : right.charaType + "_normal";
    } else if (T::has(tag, Tables::TAG_SET_IMAGE_L)) {
        const std::string arg(T::after(tag, Tables::TAG_SET_IMAGE_L));
        if (arg == "kuroneko") {
            left.charaType = arg;
            left.image_Tag_String = "kuroneko_normal";
            hosei_y = kCatLeftOffset;
        } else if (endsWith(arg, "2") || endsWith(arg, "3")) {
            // The number is cut from the family but kept in the picture name: "abc_2" shows
            // "abc_2" with charaType "abc", so a later expression "smile" gives "abc_smile". npos
            // is the largest value, so min picks whichever suffix was found.
            std::string type = arg;
            const std::size_t two = type.find("_2");
            const std::size_t three = type.find("_3");
            const std::size_t cut = std::min(two, three);
            if (cut != std::string::npos) type.erase(cut, 2);
            left.charaType = type;
            left.image_Tag_String = arg;
            hosei_y = 0;
        } else {
            left.charaType = arg;
            left.image_Tag_String = arg + "_1";
            hosei_y = 0;
        }
        if (left.mc) {
            left.mc->setVisible(true);
            left.mc->setAlpha(0);
        }
    } else if (T::has(tag, Tables::TAG_FACIAL_EXPRESSION)) {
        const std::string face(T::after(tag, Tables::TAG_FACIAL_EXPRESSION));
        // Only the master carries the gender number; another character standing right does not.
        if (right.charaName == speakerType)
            right.image_Tag_String =
                right.charaName == MASTER ? right.charaType + "_" + face + "_" + g : right.charaType + "_" + face;
        if (neko.charaName == speakerType) neko.image_Tag_String = "kuroneko_" + face;
        if (left.charaName == speakerType) left.image_Tag_String = left.charaType + "_" + face;
    } else if (T::has(tag, "fade_out_")) {
        const std::string_view where = T::after(tag, "fade_out_");
        if (where == "R") right.charafadeflag = 1;
        else if (where == "L") left.charafadeflag = 1;
        else if (where == "NEKO") neko.charafadeflag = 1;
    } else if (T::has(tag, Tables::TAG_FADE)) {
        if (mc_shopFade) {
            mc_shopFade->setVisible(true);
            mc_shopFade->setAlpha(VEIL_ALPHA);
        }
    } else if (T::has(tag, Tables::TAG_FADE_FALSE)) {
        if (mc_shopFade) mc_shopFade->setVisible(false);
    }

    // Each of these on its own: one tag may meet several.
    const auto newStill = [this](std::string name) {
        // Visibility must be read before the frame is shown below. A visible frame fades its old
        // still out first, and play_loop loads the new name once fadeflag is back to 0. A hidden
        // frame may have regained opacity from a still_tag kept since the last story, so it
        // restarts at 0.
        if (mc_imageFrame && mc_imageFrame->visible()) fadeflag = 1;
        else if (mc_imageFrame) mc_imageFrame->setAlpha(0);
        still_tag = std::move(name);
        if (mc_imageFrame) mc_imageFrame->setVisible(true);
    };
    if (T::has(tag, Tables::TAG_STILL)) newStill(std::string(T::after(tag, Tables::TAG_STILL)));
    if (T::has(tag, Tables::TAG_STILL_FOOD)) newStill(std::string(tag));
    if (T::has(tag, Tables::TAG_STILL_CLOSE)) {
        // The empty name tells the end of the fade-out to hide the frame, steam and light instead
        // of bringing in another still.
        fadeflag = 1;
        still_tag.clear();
    }
    if (T::has(tag, Tables::TAG_STILL_NAME)) {
        const std::string_view dish = T::after(tag, Tables::TAG_STILL_NAME);
        if (dish == "false") {
            namefadeflag = 1;
        } else if (mc_name) {
            mc_name->setVisible(true);
            mc_name->setAlpha(0);
            if (text_name) text_name->setText(std::string(dish));
        }
    }
    if (T::has(tag, Tables::TAG_STILL_STEAM) && mc_steam) mc_steam->setVisible(T::after(tag, Tables::TAG_STILL_STEAM) == "true");
    if (T::has(tag, Tables::TAG_STILL_LIGHT) && mc_light) mc_light->setVisible(T::after(tag, Tables::TAG_STILL_LIGHT) == "true");
    const bool opDelay = T::has(tag, Tables::TAG_OP_DELAY);
    if (opDelay || T::has(tag, Tables::TAG_DELAY)) {
        // Below one frame no delay starts: the count would never run out.
        const std::int32_t frames = T::number(tag, opDelay ? Tables::TAG_OP_DELAY : Tables::TAG_DELAY);
        if (frames >= 1) {
            imageStartDelayMax = frames;
            imageStartDelayCnt = 0;
            setLightness(right, DIMMED);
            setLightness(left, DIMMED);
        }
    }
}

// --- per frame -------------------------------------------------------------------------------

void TalkStandingCharaPop::highlight() {
    Stand* lit = nullptr;
    // An empty activeNow matches the first position without a name, which dims all the others. If
    // no name matches, the lighting and the stacking order stay as they were.
    for (Stand* stand : {&right, &left, &neko}) {
        if (activeNow == stand->charaName) {
            lit = stand;
            break;
        }
    }
    if (!lit) return;
    for (Stand* stand : {&right, &left, &neko}) setLightness(*stand, stand == lit ? 0 : DIMMED);
    if (lit->mc && mc_dialog) mc_dialog->setChildIndex(lit->mc.get(), mc_dialog->numChildren() - 1);
}

void TalkStandingCharaPop::loadStand(Stand& stand, double offsetY) {
    // Runs every frame, so the name is compared first; a missing picture is remembered too and not
    // requested again. offsetY takes effect only together with a new name. A 200 by 300 picture
    // lands at (-100, -150), or (-100, -170) with the left cat's offset.
    if (stand.image_Tag_String == stand.image_Tag_String_OLD) return;
    stand.image_Tag_String_OLD = stand.image_Tag_String;
    auto pic = picture(stand.image_Tag_String);
    stand.image->setPicture(pic);
    const double w = pic ? pic->width() : 0;
    const double h = pic ? pic->height() : 0;
    stand.image->setPosition(-w / 2, -h / 2 + offsetY);
}

void TalkStandingCharaPop::fadeInStand(Stand& stand) {
    // Called for fully shown characters as well: that is how a changed expression appears, the
    // picture being swapped while the opacity stays at 1.
    if (stand.charafadeflag != 0 || stand.charaName.empty() || !stand.mc) return;
    loadStand(stand, &stand == &left ? hosei_y : 0);
    stepUp(*stand.mc);
}

void TalkStandingCharaPop::loadStill() {
    if (still_tag == still_tag_OLD) return;
    still_tag_OLD = still_tag;
    auto pic = picture(still_tag);
    still_->setPicture(pic);
    const double w = pic ? pic->width() : 0;
    const double h = pic ? pic->height() : 0;
    still_->setPosition(-w / 2, -h / 2);
}

void TalkStandingCharaPop::settleDelay() {
    highlight();
    if (mc_imageFrame) {
        // A running fade-out is cut short here. If another still is waiting, play_loop goes on to
        // load it in the same call and starts its fade-in from 0.
        if (fadeflag != 0) {
            mc_imageFrame->setAlpha(0);
            fadeflag = 0;
            if (still_tag.empty()) {
                mc_imageFrame->setVisible(false);
                if (mc_steam) mc_steam->setVisible(false);
                if (mc_light) mc_light->setVisible(false);
            }
        } else if (mc_imageFrame->alpha() < 1) {
            loadStill();
            mc_imageFrame->setAlpha(1);
        }
    }
    // Loads the pictures held back during the delay before the loop below sets the positions to
    // full opacity.
    for (Stand* stand : {&right, &neko, &left}) fadeInStand(*stand);
    for (Stand* stand : {&right, &left, &neko}) {
        if (!stand->mc) continue;
        if (stand->charafadeflag != 0) {
            stand->mc->setAlpha(0);
            stand->mc->setVisible(false);
            stand->charafadeflag = 0;
        } else {
            stand->mc->setAlpha(1);
        }
    }
    if (mc_name) {
        if (namefadeflag != 0) {
            mc_name->setAlpha(0);
            mc_name->setVisible(false);
            namefadeflag = 0;
        } else if (mc_name->visible()) {
            mc_name->setAlpha(1);
        }
    }
}

void TalkStandingCharaPop::play_loop() {
    // 1-2. The highlight delay, or the fade-ins and the highlight.
    if (imageStartDelayMax > 0) {
        // With a delay of 3, the first two calls only count and the third settles. Fade-outs, the
        // plate and the still are handled further down and keep moving during the delay.
        ++imageStartDelayCnt;
        if (imageStartDelayCnt >= imageStartDelayMax) {
            imageStartDelayMax = 0;
            imageStartDelayCnt = 0;
            settleDelay();
        }
    } else {
        for (Stand* stand : {&right, &neko, &left}) fadeInStand(*stand);
        if (!(right.charafadeflag && neko.charafadeflag && left.charafadeflag)) highlight();
    }
    // 3. Fade-outs of the positions.
    for (Stand* stand : {&right, &neko, &left}) {
        if (stand->charafadeflag == 0 || !stand->mc) continue;
        if (stepDown(*stand->mc)) {
            stand->mc->setVisible(false);
            stand->charafadeflag = 0;
            // Without a name fadeInStand skips the left position, so it takes a new name tag to
            // bring someone back there.
            if (stand == &left) left.charaName.clear();
        }
    }
    // 4. The dish-name plate.
    if (namefadeflag != 0 && mc_name && stepDown(*mc_name)) {
        mc_name->setVisible(false);
        namefadeflag = 0;
    }
    // 5-6. The still frame: out, then the next still in.
    if (mc_imageFrame) {
        // stepDown stands last in the condition because it changes the opacity. From full opacity
        // the old still is gone on the tenth call, which also takes the new one to 0.1; the
        // nineteenth call completes it.
        if (fadeflag != 0 && stepDown(*mc_imageFrame)) {
            fadeflag = 0;
            if (still_tag.empty()) {
                mc_imageFrame->setVisible(false);
                if (mc_steam) mc_steam->setVisible(false);
                if (mc_light) mc_light->setVisible(false);
            }
        }
        if (!still_tag.empty() && fadeflag == 0) {
            loadStill();
            stepUp(*mc_imageFrame);
        }
    }
    // 7.
    if (mc_name && mc_name->visible() && namefadeflag == 0 && mc_name->alpha() < 1) stepUp(*mc_name);
}

// --- open and close --------------------------------------------------------------------------

void TalkStandingCharaPop::resetStands() {
    // Shared by opening and closing. Since opening hides the outside picture too,
    // outsidehaikei(true) has to come after popOpen to have an effect.
    if (mc_shophaikei) mc_shophaikei->setVisible(false);
    for (Stand* stand : {&right, &neko, &left}) {
        setLightness(*stand, DIMMED);
        if (stand->mc) stand->mc->setAlpha(0);
    }
}

void TalkStandingCharaPop::popOpen() {
    openCommon();
    resetStands();
    if (neko.mc) neko.mc->setVisible(false);
}

// Reached from the callback on frame 15; the timeline stops there, short of frame 30, where
// frameEnd runs.
void TalkStandingCharaPop::openEnd() {
    BasePop::openEnd();
    stopAt(OPEN_END_FRAME);
}

void TalkStandingCharaPop::popClose() {
    closeCommon();
    neko.charaName.clear();
    neko.charaType.clear();
    neko.image_Tag_String.clear();
    // The right name is kept, so the next play_loop sees the empty picture name differ from the
    // loaded one and empties the picture. The cat's name is cleared, so its old picture stays
    // loaded behind the hidden clip.
    right.image_Tag_String.clear();
    if (mc_imageFrame) mc_imageFrame->setVisible(false);
    resetStands();
    if (neko.mc) neko.mc->setVisible(false);
    if (right.mc) right.mc->setVisible(false);
}

// Removes the veil for either value. Showing the outside also turns the night overlay on, so a
// daytime view needs nightFlg(false) afterwards.
void TalkStandingCharaPop::outsidehaikei(bool flg) {
    if (mc_shopFade) mc_shopFade->setVisible(false);
    if (mc_shophaikei) mc_shophaikei->setVisible(flg);
    if (mc_night) mc_night->setVisible(flg);
}

void TalkStandingCharaPop::nightFlg(bool flg) {
    if (mc_night) mc_night->setVisible(flg);
}

} // namespace game
