/*
 * Switches input and playback on clip trees, takes and scales picture snapshots, saves them as
 * files, and formats numbers and draws sectors. The functions keep no state of their own: they act
 * on the nodes passed in, on the current runtime's services and random source, and on the shared
 * store in Main. Both picture makers pass their sizes through pictureSide before creating
 * anything, and saving and deleting agree on a file because both get its name from bitmapDataPath.
 */
#include "game/util/Tutility.h"

#include <cmath>
#include <numbers>
#include <stdexcept>

#include "game/data/BaseSharedObject.h"
#include "game/shell/Log.h"
#include "game/shell/Main.h"
#include "runtime/Runtime.h"
#include "runtime/display/Clip.h"
#include "runtime/display/Picture.h"
#include "runtime/display/TextField.h"
#include "runtime/system/AppPaths.h"
#include "runtime/system/FileSystem.h"
#include "runtime/system/Numbers.h"

namespace game {
namespace {

constexpr std::string_view kName = "Tutility";

// Two separate tests rather than else-if: a node that is both a clip and a container has its own
// timeline switched first and is then descended into.
void walkClips(rt::Node& node, bool play) {
    if (auto* clip = dynamic_cast<rt::Clip*>(&node)) {
        if (play) clip->play();
        else clip->stop();
    }
    if (auto* c = dynamic_cast<rt::Container*>(&node)) {
        for (const auto& child : c->children()) walkClips(*child, play);
    }
}

// A picture side from a real: truncated, and only when a picture can have it.
bool pictureSide(double v, int& out) {
    // The negated test also turns away NaN, and it comes before the cast because converting a
    // double outside int's range is undefined. 10.7 gives 10, while 0.9 truncates to 0 and is
    // refused; on refusal out keeps its old value.
    const double t = std::trunc(v);
    if (!(t >= 1 && t <= rt::Picture::kMaxSide)) return false;
    out = static_cast<int>(t);
    return true;
}

std::string zero3(std::int32_t v) {
    std::string s = std::to_string(v);
    while (s.size() < 3) s.insert(s.begin(), '0');
    return s;
}

} // namespace

void Tutility::toEnabled(const std::shared_ptr<rt::Node>& clip, bool enabled) {
    // A screen torn down before its lock is lifted passes a clip that is already gone.
    if (!clip) return;
    clip->setInputEnabled(enabled);
    // A node that is not a container has only its own flag to set.
    if (auto* c = dynamic_cast<rt::Container*>(clip.get())) c->setChildrenInputEnabled(enabled);
}

void Tutility::_stopAllMovieClips(rt::Node& container) { walkClips(container, false); }

void Tutility::_playAllMovieClips(rt::Node& container) { walkClips(container, true); }

void Tutility::mcExceptAllMouseEnaChildFalse(rt::Container& clip, const std::vector<std::shared_ptr<rt::Node>>& keep) {
    for (const auto& child : clip.children()) {
        if (auto* mc = dynamic_cast<rt::Clip*>(child.get())) {
            bool kept = false;
            // Compared by identity, so a null entry in keep matches nothing. The function only
            // switches input off; a kept clip whose input was already off stays off.
            for (const auto& k : keep) kept = kept || k.get() == mc;
            mc->setChildrenInputEnabled(false);
            if (!kept) mc->setInputEnabled(false);
        } else if (child->kind() == rt::NodeKind::Text) {
            child->setInputEnabled(false);
        }
    }
}

std::shared_ptr<rt::Picture> Tutility::mcToBitmapData(const rt::Node& clip, double x, double y, double width,
                                                      double height, double scale) {
    int w = 0, h = 0;
    // The scaled size is what gets checked, so a fractional side can still work: 100.5 at scale 2
    // gives 201 pixels.
    if (!pictureSide(width * scale, w) || !pictureSide(height * scale, h)) {
        Log::logError(kName, "mcToBitmapData() @ no picture of " + rt::formatNumber(width * scale) + " x " +
                                 rt::formatNumber(height * scale));
        return nullptr;
    }
    auto picture = rt::Picture::create(w, h, true, 0x00FFFFFF);
    const rt::Matrix m = rt::Matrix::scaling(scale, scale) * rt::Matrix::translation(-x, -y);
    picture->draw(clip, m, nullptr, nullptr, true);
    return picture;
}

std::shared_ptr<rt::Picture> Tutility::bitmapDataResize(const rt::Picture& picture, double scale) {
    int w = 0, h = 0;
    if (!pictureSide(picture.width() * scale, w) || !pictureSide(picture.height() * scale, h)) {
        Log::logError(kName, "bitmapDataResize() @ no picture at scale " + rt::formatNumber(scale));
        return nullptr;
    }
    auto copy = rt::Picture::create(w, h, true, 0x00FFFFFF);
    copy->draw(picture, rt::Matrix::scaling(scale, scale), nullptr, nullptr, true);
    return copy;
}

std::int32_t Tutility::getRandom(std::int32_t min, std::int32_t max) {
    // Worked out in double because the full 32-bit range would overflow an int. For 1 to 6 the
    // span is 6, so a draw of 0.99 gives floor(5.94) + 1 = 6 and a draw of 0 gives 1.
    const double span = static_cast<double>(max) - static_cast<double>(min) + 1;
    return rt::toInt32(std::floor(rt::Runtime::current().random().next() * span) + min);
}

void Tutility::checkPlaying(const rt::Node& container) {
    if (const auto* c = dynamic_cast<const rt::Container*>(&container)) {
        for (const auto& child : c->children()) checkPlaying(*child);
    }
}

void Tutility::mcNextFrame(rt::Clip& clip) {
    // Frames count from 1, and a clip with a single frame takes this branch on each call.
    if (clip.frame() >= clip.frameCount()) clip.stopAt(1);
    else clip.nextFrame();
}

std::string Tutility::bitmapDataPath(const Main& main, std::int32_t n) {
    // Asks without throwing, so a missing runtime, a missing paths service and an empty storage
    // folder all end in the same empty path. With prefix "a" and n = 3 the file name is "a_3.png".
    const rt::Runtime* runtime = rt::Runtime::currentOrNull();
    const rt::AppPaths* paths = runtime ? runtime->findService<rt::AppPaths>() : nullptr;
    if (!paths || paths->storageDir.empty()) return {};
    return (paths->storageDir / (main.appPrefix + "_" + std::to_string(n) + ".png")).string();
}

bool Tutility::bitmapDataSave(Main& main, const rt::Picture& picture, std::int32_t n) {
    rt::FileSystem* files = rt::Runtime::current().findService<rt::FileSystem>();
    const std::string path = bitmapDataPath(main, n);
    // A negative n must stop here: further down it is cast to an unsigned list index, where -1
    // would become a huge number.
    if (n < 0 || !files || path.empty()) {
        Log::logError(kName, "bitmapDataSave() @ cannot save picture " + std::to_string(n) +
                                 (n < 0 ? ": bad number" : ": no application storage"));
        return false;
    }
    const std::vector<std::uint8_t> png = picture.encodePng();
    // The length is passed explicitly because PNG data contains zero bytes, which would end a C
    // string early.
    const rt::FileStatus written =
        files->write(path, std::string_view(reinterpret_cast<const char*>(png.data()), png.size()));
    if (!written) {
        Log::logError(kName, "bitmapDataSave() @ " + written.error);
        return false;
    }
    // The store is updated only once the file is written, so a failed write adds no entry. Without
    // a store the picture still counts as saved.
    if (main.so) {
        Value list = main.so->get("stageBitmapDataNo");
        if (!list.isList()) list = Value::list();
        list.set(static_cast<std::size_t>(n), Value(n));
        main.so->set("stageBitmapDataNo", std::move(list));
        main.so->flush();
    }
    return true;
}

void Tutility::bitmapDataDelete(Main& main, std::int32_t n) {
    rt::FileSystem* files = rt::Runtime::current().findService<rt::FileSystem>();
    const std::string path = bitmapDataPath(main, n);
    // A file that does not exist ends the call before the store is read, so the list stays as it
    // was.
    if (n < 0 || !files || path.empty() || !files->exists(path)) return;
    if (!files->remove(path)) return; // logged by the file system
    if (!main.so) return;
    Value list = main.so->get("album_maisu");
    // The bounds check keeps erase within the list; erasing at or past the end is undefined. The
    // flush below runs whether or not an element was removed.
    if (list.isList() && static_cast<std::size_t>(n) < list.size()) {
        auto& items = list.mutableItems();
        items.erase(items.begin() + n);
        main.so->set("album_maisu", std::move(list));
    }
    main.so->flush();
}

// Walks the divisors from the largest down, and once a group has been written every later one is
// padded to three digits. 1234567 skips the billions, writes "1,", then "234,", then "567".
// Negative numbers are below every divisor and come out plain.
std::string Tutility::getCommaString(std::int32_t n) {
    std::string out;
    bool grouped = false;
    for (int i = 2; i >= 0; --i) {
        const std::int32_t divisor = COMMA_DIVISORS[i];
        if (n >= divisor) {
            const std::int32_t q = n / divisor;
            out += (grouped ? zero3(q) : std::to_string(q)) + ",";
            n %= divisor;
            grouped = true;
        } else if (grouped) {
            // An empty group in the middle still needs its zeros: 1000000 writes "1,", then "000,"
            // here, then "000" at the end.
            out += "000,";
        }
    }
    out += grouped ? zero3(n) : std::to_string(n);
    return out;
}

void Tutility::ougiCircle(rt::Container& clip, double cx, double cy, double r, double startAngle, double sweepAngle,
                          const Line& line, const Fill& fill) {
    rt::Graphics& g = clip.graphics();
    // Clearing comes before the check, so a call with bad numbers leaves the clip without its old
    // drawing.
    g.clear();
    if (!std::isfinite(cx) || !std::isfinite(cy) || !std::isfinite(r) || !std::isfinite(startAngle) ||
        !std::isfinite(sweepAngle)) {
        Log::logError(kName, "ougiCircle() @ a sector needs finite numbers");
        return;
    }
    // More than a turn draws nothing more, and would cost a piece per 2 degrees.
    if (sweepAngle > 360) sweepAngle = 360;
    if (line.thickness != 0) g.lineStyle(line.thickness, line.color);
    g.beginFill(fill.color, fill.opacity);
    const auto rad = [](double deg) { return deg * std::numbers::pi / 180; };
    const auto at = [&](double deg) { return rt::Vec2{cx + r * std::cos(rad(deg)), cy + r * std::sin(rad(deg))}; };
    // The curve through the meeting point of the tangents at both ends of the piece.
    const auto piece = [&](double s, double a) {
        const rt::Vec2 q = at(s + a);
        // The control point lies k back from the end point q along its tangent, the direction 90
        // degrees behind the radius. For a quarter circle from 0 around the origin, q is (0, r), k
        // is r and the control point is (r, r).
        const double k = r * std::tan(rad(a / 2));
        const rt::Vec2 c{q.x + k * std::cos(rad(s + a - 90)), q.y + k * std::sin(rad(s + a - 90))};
        g.curveTo(c.x, c.y, q.x, q.y);
    };
    const auto begin = [&](double s) {
        const rt::Vec2 p = at(s);
        g.moveTo(cx, cy);
        g.lineTo(p.x, p.y);
    };
    if (sweepAngle <= 2) {
        begin(startAngle);
        piece(startAngle, sweepAngle);
    } else {
        // The odd remainder is drawn first and the whole 2 degree pieces follow it. A sweep of 5
        // gives n = 2 and rest = 1: one piece of 1 degree at the start angle, then pieces at +1
        // and +3. Without a remainder the first loop pass has to open the path instead.
        const auto n = static_cast<std::int64_t>(std::floor(sweepAngle / 2));
        const double rest = std::fmod(sweepAngle, 2);
        if (rest != 0) {
            begin(startAngle);
            piece(startAngle, rest);
        }
        for (std::int64_t i = 0; i < n; ++i) {
            const double s = startAngle + rest + 2 * static_cast<double>(i);
            if (i == 0 && rest == 0) begin(s);
            piece(s, 2);
        }
    }
    // Back to the centre, which closes the sector along its second radius.
    g.lineTo(cx, cy);
    g.endFill();
}

void Tutility::changeColor(rt::Node& clip, std::string_view color, double lightness) {
    const double read = Value(color).toNumber();
    const std::uint32_t rgb = std::isnan(read) ? 0 : rt::toUint32(read);
    rt::ColorAdjust c;
    // Each channel becomes old * (1 - lightness) + colour * lightness: 0 leaves the clip's own
    // colours and 1 paints it flat. For 0xFF8000 at 0.5 the multipliers are 0.5 and the offsets
    // 127.5, 64 and 0.
    c.redMul = c.greenMul = c.blueMul = 1 - lightness;
    c.redOff = ((rgb >> 16) & 0xFF) * lightness;
    c.greenOff = ((rgb >> 8) & 0xFF) * lightness;
    c.blueOff = (rgb & 0xFF) * lightness;
    clip.setColorAdjust(c);
    clip.setAlpha(1);
}

} // namespace game
