#include "runtime/render/FrameDamage.h"

#include <cstdint>
#include <cstring>
#include <algorithm>
#include <utility>

namespace rt {

namespace {

std::uint64_t mixIn(std::uint64_t h, std::uint64_t v) {
    h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    return h;
}

std::uint64_t bitsOf(double d) {
    std::uint64_t u;
    std::memcpy(&u, &d, sizeof u);
    return u;
}

// A digest of what sameOp compares first; equal operations have equal digests.
std::uint64_t digest(const DrawList& list, const DrawOp& op) {
    std::uint64_t h = std::uint64_t(op.kind);
    for (const int v : {op.bounds.x0, op.bounds.y0, op.bounds.x1, op.bounds.y1}) {
        h = mixIn(h, std::uint64_t(std::uint32_t(v)));
    }
    for (const double v : {op.matrix.a, op.matrix.b, op.matrix.c, op.matrix.d, op.matrix.tx, op.matrix.ty}) {
        h = mixIn(h, bitsOf(v));
    }
    if (op.kind == DrawOp::Kind::Picture) {
        const PixelView& s = list.sources[std::size_t(op.source)];
        h = mixIn(h, std::uint64_t(reinterpret_cast<std::uintptr_t>(s.pixels)));
        h = mixIn(h, s.version);
        h = mixIn(h, bitsOf(op.alpha));
    } else {
        h = mixIn(h, bitsOf(op.color.r) ^ bitsOf(op.color.g) << 1 ^ bitsOf(op.color.b) << 2 ^ bitsOf(op.color.a) << 3);
    }
    return h;
}

class TileGrid {
public:
    explicit TileGrid(const PixelRect& target)
        : target_(target), cols_((target.width() + FrameDamage::kTile - 1) / FrameDamage::kTile),
          rows_((target.height() + FrameDamage::kTile - 1) / FrameDamage::kTile),
          dirty_(std::size_t(cols_) * std::size_t(rows_), false) {}

    bool any(const PixelRect& r) const {
        const PixelRect in = r.intersected(target_);
        if (in.empty()) return false;
        const int c0 = (in.x0 - target_.x0) / FrameDamage::kTile, c1 = (in.x1 - 1 - target_.x0) / FrameDamage::kTile;
        const int r0 = (in.y0 - target_.y0) / FrameDamage::kTile, r1 = (in.y1 - 1 - target_.y0) / FrameDamage::kTile;
        for (int row = r0; row <= r1; ++row)
            for (int col = c0; col <= c1; ++col)
                if (at(row, col)) return true;
        return false;
    }

    // Marks r's tiles; true when one was not marked yet.
    bool mark(const PixelRect& r) {
        const PixelRect in = r.intersected(target_);
        if (in.empty()) return false;
        const int c0 = (in.x0 - target_.x0) / FrameDamage::kTile, c1 = (in.x1 - 1 - target_.x0) / FrameDamage::kTile;
        const int r0 = (in.y0 - target_.y0) / FrameDamage::kTile, r1 = (in.y1 - 1 - target_.y0) / FrameDamage::kTile;
        bool added = false;
        for (int row = r0; row <= r1; ++row) {
            for (int col = c0; col <= c1; ++col) {
                auto cell = dirty_[std::size_t(row) * std::size_t(cols_) + std::size_t(col)];
                added |= !cell;
                cell = true;
            }
        }
        return added;
    }

    // Runs of dirty tiles in each row, a run stretched down over the rows below that have the same run.
    std::vector<PixelRect> rects() const {
        std::vector<PixelRect> out;
        std::vector<PixelRect> open; // runs of the row above, still growing
        for (int row = 0; row < rows_; ++row) {
            std::vector<PixelRect> runs;
            for (int col = 0; col < cols_;) {
                if (!at(row, col)) {
                    ++col;
                    continue;
                }
                const int start = col;
                while (col < cols_ && at(row, col)) ++col;
                runs.push_back(tileRect(start, col, row));
            }
            std::vector<PixelRect> next;
            for (PixelRect run : runs) {
                for (auto it = open.begin(); it != open.end(); ++it) {
                    if (it->x0 == run.x0 && it->x1 == run.x1) {
                        run.y0 = it->y0;
                        open.erase(it);
                        break;
                    }
                }
                next.push_back(run);
            }
            out.insert(out.end(), open.begin(), open.end());
            open = std::move(next);
        }
        out.insert(out.end(), open.begin(), open.end());
        return out;
    }

private:
    bool at(int row, int col) const { return dirty_[std::size_t(row) * std::size_t(cols_) + std::size_t(col)]; }
    PixelRect tileRect(int c0, int c1, int row) const {
        const int k = FrameDamage::kTile;
        return PixelRect{target_.x0 + c0 * k, target_.y0 + row * k, target_.x0 + c1 * k, target_.y0 + (row + 1) * k}
            .intersected(target_);
    }

    PixelRect target_;
    int cols_;
    int rows_;
    std::vector<bool> dirty_;
};

// Each operation's clip: the PushClip it stands in (for a PopClip, the one it ends), or -1.
std::vector<int> enclosingClips(const DrawList& list) {
    std::vector<int> out(list.ops.size(), -1);
    std::vector<int> open;
    for (std::size_t i = 0; i < list.ops.size(); ++i) {
        out[i] = open.empty() ? -1 : open.back();
        if (list.ops[i].kind == DrawOp::Kind::PushClip) open.push_back(int(i));
        else if (list.ops[i].kind == DrawOp::Kind::PopClip && !open.empty()) open.pop_back();
    }
    return out;
}

} // namespace

std::vector<PixelRect> FrameDamage::between(const DrawList& previous, const DrawList& next, const PixelRect& target) {
    if (previous.direct || next.direct) return {target};
    // A pixel is the same in both frames when the operations that can touch it are equal pairs,
    // each in an equal clip, in the same order. So an operation is matched on its own and its
    // clip's match; of a pair that changed places, the later one's pixels are drawn again.
    const std::vector<int> clipsBefore = enclosingClips(previous), clipsAfter = enclosingClips(next);
    std::vector<std::pair<std::uint64_t, std::size_t>> before; // by digest, then place
    before.reserve(previous.ops.size());
    for (std::size_t j = 0; j < previous.ops.size(); ++j) before.emplace_back(digest(previous, previous.ops[j]), j);
    std::sort(before.begin(), before.end());
    std::vector<bool> taken(previous.ops.size(), false);
    std::vector<long> matchOf(next.ops.size(), -1);
    const auto same = [&](std::size_t i, std::size_t j) {
        if (!sameOp(next, next.ops[i], previous, previous.ops[j])) return false;
        const int ci = clipsAfter[i], cj = clipsBefore[j];
        return ci < 0 ? cj < 0 : cj >= 0 && matchOf[std::size_t(ci)] == cj;
    };
    TileGrid grid(target);
    long latest = -1; // the latest place in the last frame matched so far
    for (std::size_t i = 0; i < next.ops.size(); ++i) {
        const std::uint64_t d = digest(next, next.ops[i]);
        auto it = std::lower_bound(before.begin(), before.end(), std::pair<std::uint64_t, std::size_t>{d, 0});
        long found = -1;
        for (; it != before.end() && it->first == d; ++it) {
            if (taken[it->second] || !same(i, it->second)) continue;
            // The first one after the last match keeps the order; any other will do.
            if (found < 0 || long(it->second) > latest) found = long(it->second);
            if (long(it->second) > latest) break;
        }
        if (found < 0) {
            grid.mark(next.ops[i].bounds);
            continue;
        }
        taken[std::size_t(found)] = true;
        matchOf[i] = found;
        if (found < latest) grid.mark(next.ops[i].bounds);
        latest = std::max(latest, found);
    }
    for (std::size_t j = 0; j < previous.ops.size(); ++j)
        if (!taken[j]) grid.mark(previous.ops[j].bounds);
    return grid.rects();
}

} // namespace rt
