#pragma once
// What every scrolling tab of the books shares: the list container in its mask with a drag
// scroller, the fade strip over its lower edge, an optional progress bar, and the last press
// and release on the tab, from which a cell's report is judged a tap (Utility::isListTap) or
// dropped as the end of a scroll.
#include <cstdint>
#include <memory>
#include <string_view>

#include "game/util/ListTouch.h"
#include "runtime/display/Clip.h"

namespace game {

class MyScroll;
class ProgressUi;

class BookTab : public rt::Clip {
public:
    ~BookTab() override;

    // Shows or hides the list only; the bar and the strip stay.
    void listVisible(bool flg);
    // Measures the list again and starts the scroller; the scroll position stays.
    virtual void tabInit();
    // Releases the bar and the scroller; the cells are the subclass's.
    virtual void remove();

    const std::shared_ptr<rt::Container>& container() const { return container_; }
    const std::shared_ptr<MyScroll>& scroller() const { return scroll_; }
    const std::shared_ptr<rt::Node>& gradation() const { return gradation_; }
    const std::shared_ptr<ProgressUi>& progressBar() const { return progress_; }

protected:
    // Binds the editor parts and removes the container's placeholder `dummy`.
    BookTab(std::string_view className, bool withProgress);

    // Strip without input, container masked, scroller made, measured and started, presses and
    // releases on the tab recorded (no press darkening).
    void startList();
    // The scroller's step and the strip's fade.
    void stepList();
    // Whether the last touch on the tab was a tap.
    bool wasTap() const { return touch_.wasTap(scroll_.get()); }
    // Adds the cell to the list at (x, y), then moves on: four to a row, 20 px apart, the next
    // row the cell's height plus rowGap lower. The cell's own size counts, before it is filled.
    struct GridPen {
        double x = 0, y = 0;
        int column = 0;
    };
    void addToGrid(const std::shared_ptr<rt::Node>& cell, GridPen& pen, double rowGap);

    std::string_view className_;
    std::shared_ptr<rt::Container> container_;
    std::shared_ptr<rt::Node> mask_, gradation_;
    std::shared_ptr<ProgressUi> progress_;
    std::shared_ptr<MyScroll> scroll_;
    ListTouch touch_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace game
