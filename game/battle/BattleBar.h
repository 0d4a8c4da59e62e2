#pragma once
// A timing bar kept in the clip library that no screen makes: a cat bar sweeping across a
// white track between two turning points, a fixed enemy bar and a critical mark that shows
// while the cat bar lies wholly inside the enemy bar.
#include <cstdint>
#include <memory>
#include <string_view>

#include "game/util/AnimHelperManager.h"
#include "runtime/display/Clip.h"

namespace game {

class BattleBar : public rt::Clip {
public:
    static constexpr std::string_view CLASS_NAME = "BattleBar";

    BattleBar();

    void barParameterSet();
    void play_loop();
    // 3 while the critical mark shows, 2 while the cat bar touches the enemy bar, else 1.
    std::int32_t getHitStatus() const;
    void isStop();
    void isDelay();
    void isStart() {}

    const std::shared_ptr<rt::Container>& catBar() const { return catBar_; }
    const std::shared_ptr<rt::Container>& criticalBar() const { return criticalBar_; }
    double turningPoint() const { return turn_; }

private:
    void sendTo(double x);

    std::shared_ptr<rt::Container> whiteBar_, catBar_, enemyBar_, criticalBar_;
    AnimHelperManager catTween_, enemyTween_;
    double turn_ = 0;
    double frames_ = 1;
};

} // namespace game
