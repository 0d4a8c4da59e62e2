#pragma once
// Pictures of device pixels kept between frames in buckets of a key, each bucket a short list of
// entries told apart by the caller: what the device pictures of pictures and of shapes share.
// Entries live in two generations of kKeepFrames frames: one used in this generation moves to it,
// and the older generation is dropped whole when this one ends, so an entry unused for between
// one and two generations goes without the frames ever walking every entry (a busy frame keeps
// thousands). Beyond the byte budget the least recently used go first; this frame's always stay.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace rt {

// Mixes `v` into a bucket key.
inline void mixDigest(std::size_t& h, double v) {
    h ^= std::hash<double>{}(v) + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
}

// `Entry` holds `pixels` (shared, with size(): its 32-bit words) and `usedFrame`.
template <class Key, class Entry>
class KeptPictures {
public:
    // `keep`: entries outlive their frame; otherwise every frame makes its own.
    KeptPictures(bool keep, std::size_t maxBytes) : keep_(keep), maxBytes_(maxBytes) {}

    // The entry in `key`'s bucket that `matches`, marked as used this frame; null when none does.
    template <class Match>
    Entry* find(const Key& key, Match&& matches) {
        if (const auto it = fresh_.find(key); it != fresh_.end()) {
            for (Entry& e : it->second) {
                if (matches(e)) {
                    e.usedFrame = frame_;
                    return &e;
                }
            }
        }
        const auto it = old_.find(key);
        if (it == old_.end()) return nullptr;
        auto& bucket = it->second;
        for (std::size_t i = 0; i < bucket.size(); ++i) {
            if (!matches(bucket[i])) continue;
            auto& into = fresh_[key];
            into.push_back(std::move(bucket[i]));
            bucket.erase(bucket.begin() + std::ptrdiff_t(i));
            if (bucket.empty()) old_.erase(it);
            into.back().usedFrame = frame_;
            return &into.back();
        }
        return nullptr;
    }

    void add(const Key& key, Entry entry) {
        entry.usedFrame = frame_;
        bytes_ += entry.pixels->size() * 4;
        ++size_;
        fresh_[key].push_back(std::move(entry));
    }

    // Ends a frame.
    void sweep() {
        if (!keep_) {
            dropIf([](const Entry&) { return true; });
        } else if ((frame_ + 1) % kKeepFrames == 0) {
            dropAll(old_);
            std::swap(old_, fresh_);
        }
        if (bytes_ > maxBytes_) {
            std::vector<std::uint64_t> frames;
            for (const Map* map : {&fresh_, &old_})
                for (const auto& [key, bucket] : *map)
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

private:
    using Map = std::unordered_map<Key, std::vector<Entry>>;

    void dropAll(Map& map) {
        for (const auto& [key, bucket] : map) {
            for (const Entry& e : bucket) {
                bytes_ -= e.pixels->size() * 4;
                --size_;
            }
        }
        map.clear();
    }

    template <class Drop>
    void dropIf(Drop&& drop) {
        for (Map* map : {&fresh_, &old_}) {
            for (auto it = map->begin(); it != map->end();) {
                std::erase_if(it->second, [&](const Entry& e) {
                    if (!drop(e)) return false;
                    bytes_ -= e.pixels->size() * 4;
                    --size_;
                    return true;
                });
                if (it->second.empty()) it = map->erase(it);
                else ++it;
            }
        }
    }

    bool keep_;
    std::size_t maxBytes_;
    Map fresh_; // used in this generation
    Map old_;   // used in the last one only
    std::size_t size_ = 0;
    std::size_t bytes_ = 0;
    std::uint64_t frame_ = 0;
};

} // namespace rt
