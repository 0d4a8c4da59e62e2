#pragma once
// Pictures of device pixels kept between frames in buckets of a key, each bucket a short list of
// entries told apart by the caller: what the device pictures of pictures and of shapes share.
// An entry unused for kKeepFrames frames is dropped (looked for every kSweepFrames frames, since
// a busy frame keeps thousands), and beyond the byte budget the least recently used go first at
// the end of any frame; this frame's always stay.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

namespace rt {

// Mixes `v` into a bucket key.
inline void mixDigest(std::size_t& h, double v) {
    h ^= std::hash<double>{}(v) + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
}

// `Entry` holds `pixels` (a shared vector of 32-bit words) and `usedFrame`.
template <class Key, class Entry>
class KeptPictures {
public:
    // `keep`: entries outlive their frame; otherwise every frame makes its own.
    KeptPictures(bool keep, std::size_t maxBytes) : keep_(keep), maxBytes_(maxBytes) {}

    // The entry in `key`'s bucket that `matches`, marked as used this frame; null when none does.
    template <class Match>
    Entry* find(const Key& key, Match&& matches) {
        const auto it = entries_.find(key);
        if (it == entries_.end()) return nullptr;
        for (Entry& e : it->second) {
            if (matches(e)) {
                e.usedFrame = frame_;
                return &e;
            }
        }
        return nullptr;
    }

    void add(const Key& key, Entry entry) {
        entry.usedFrame = frame_;
        bytes_ += entry.pixels->size() * 4;
        ++size_;
        entries_[key].push_back(std::move(entry));
    }

    // Ends a frame.
    void sweep() {
        if (!keep_) dropIf([](const Entry&) { return true; });
        else if (frame_ % kSweepFrames == 0) dropIf([&](const Entry& e) { return frame_ - e.usedFrame >= kKeepFrames; });
        if (bytes_ > maxBytes_) {
            std::vector<std::uint64_t> frames;
            for (const auto& [key, bucket] : entries_)
                for (const Entry& e : bucket)
                    if (e.usedFrame < frame_) frames.push_back(e.usedFrame);
            std::sort(frames.begin(), frames.end());
            frames.erase(std::unique(frames.begin(), frames.end()), frames.end());
            for (const std::uint64_t f : frames) {
                if (bytes_ <= maxBytes_) break;
                dropIf([&](const Entry& e) { return e.usedFrame <= f; });
            }
        }
        ++frame_;
    }

    std::size_t size() const { return size_; }
    std::size_t bytes() const { return bytes_; }
    // Counts the frames ended so far.
    std::uint64_t frame() const { return frame_; }

    static constexpr std::uint64_t kKeepFrames = 24;
    static constexpr std::uint64_t kSweepFrames = 8;

private:
    template <class Drop>
    void dropIf(Drop&& drop) {
        for (auto it = entries_.begin(); it != entries_.end();) {
            std::erase_if(it->second, [&](const Entry& e) {
                if (!drop(e)) return false;
                bytes_ -= e.pixels->size() * 4;
                --size_;
                return true;
            });
            if (it->second.empty()) it = entries_.erase(it);
            else ++it;
        }
    }

    bool keep_;
    std::size_t maxBytes_;
    std::unordered_map<Key, std::vector<Entry>> entries_;
    std::size_t size_ = 0;
    std::size_t bytes_ = 0;
    std::uint64_t frame_ = 0;
};

} // namespace rt
