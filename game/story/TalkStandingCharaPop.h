#pragma once
// The stage of a story, behind the text window: up to three standing characters (the master's
// side on the right, the cat beside it, a guest on the left) with the speaker lit and the
// others dimmed, a still in a frame with its dish-name plate, steam and light, a veil over the
// shop, and the outside of the shop with its night overlay. The character and still tags of
// the script drive it; the scene steps it every frame, shown or not, and closes it at the end
// of every script.
//
// Every fade takes ten frames (0.1 of opacity a frame). A highlight delay ("delay_" on a row)
// holds the fade-ins and the highlight and, when it runs out, settles every running fade-in at
// once. Closing forgets the cat and the right picture; the left character, the right name and
// the still's name stay for the next story.
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "game/shell/BasePop.h"

namespace rt {
class PictureNode;
class TextField;
} // namespace rt

namespace game {

class TalkStandingCharaPop : public BasePop {
public:
    static constexpr std::string_view CLASS_NAME = "TalkStandingCharaPop";
    static constexpr std::string_view MASTER = "主人公";
    static constexpr std::string_view CAT = "クロネコ";
    static constexpr std::int32_t OPEN_END_FRAME = 15;
    static constexpr std::int32_t CLOSE_END_FRAME = 30;
    static constexpr double DIMMED = -0.5;
    static constexpr double VEIL_ALPHA = 0.7;

    // One standing position: who stands there, the picture family, the picture to show and the
    // one loaded last (a picture is loaded only when its name changes), and its fade-out.
    // Right: charaName_R, charaType_R, image_Tag_String_R(_OLD), charafadeflag_R; the cat
    // position and the left position likewise.
    struct Stand {
        std::string charaName;
        std::string charaType;
        std::string image_Tag_String;
        std::string image_Tag_String_OLD;
        std::int32_t charafadeflag = 0;
        std::shared_ptr<rt::Clip> mc;
        std::shared_ptr<rt::PictureNode> image;
    };

    TalkStandingCharaPop();

    void tagSet(std::string_view speakerType, std::string_view tag);
    void play_loop() override;
    void popOpen();
    void popClose();
    void openEnd() override;
    void outsidehaikei(bool flg);
    void nightFlg(bool flg);

    // --- state (tests read it) -------------------------------------------------------------------
    Stand right, neko, left;
    std::string activeNow;
    std::string still_tag;
    std::string still_tag_OLD;
    std::int32_t fadeflag = 0;
    std::int32_t namefadeflag = 0;
    std::int32_t imageStartDelayMax = 0;
    std::int32_t imageStartDelayCnt = 0;
    double hosei_y = 0;

    const std::shared_ptr<rt::Clip>& imageFrame() const { return mc_imageFrame; }
    const std::shared_ptr<rt::Clip>& dishNamePlate() const { return mc_name; }
    const std::shared_ptr<rt::Clip>& shopFade() const { return mc_shopFade; }
    const std::shared_ptr<rt::Clip>& shopHaikei() const { return mc_shophaikei; }
    const std::shared_ptr<rt::Clip>& night() const { return mc_night; }
    const std::shared_ptr<rt::Clip>& steam() const { return mc_steam; }
    const std::shared_ptr<rt::Clip>& light() const { return mc_light; }
    const std::shared_ptr<rt::PictureNode>& stillImage() const { return still_; }

private:
    void highlight();
    void settleDelay();
    void fadeInStand(Stand& stand);
    void loadStand(Stand& stand, double offsetY);
    void loadStill();
    void setLightness(Stand& stand, double lightness);
    void resetStands();
    std::shared_ptr<rt::Picture> picture(const std::string& name);
    static std::int32_t gender();

    std::shared_ptr<rt::Clip> mc_dialog, mc_shophaikei, mc_night, mc_shopFade, mc_imageFrame, mc_container, mc_name,
        mc_steam, mc_light;
    std::shared_ptr<rt::TextField> text_name;
    std::shared_ptr<rt::PictureNode> still_;
    std::set<std::string> missingLogged_;
};

} // namespace game
