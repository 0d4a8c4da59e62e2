/*
 * Plays decoded sounds through SDL_mixer and follows them by the bytes mixed. loadSound decodes a
 * file to the output format; play claims a free slot, attaches an effect to its mixer channel and
 * starts it. The effect and its end callback share state with the main thread through the slot's
 * atomics, which the channels read when the ticker polls them. If no slot is free or the mixer
 * refuses, play falls back to a clock-driven channel, so timing and completion still work.
 */
#include "runtime/audio/MixerAudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <atomic>
#include <climits>
#include <cmath>
#include <span>

#include "runtime/audio/ClockAudioDevice.h"
#include "runtime/loop/LogSink.h"

namespace rt {

namespace {

struct ChunkDeleter {
    void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
};
using ChunkPtr = std::unique_ptr<Mix_Chunk, ChunkDeleter>;

constexpr int kRate = 44100;
constexpr int kOutputChannels = 2;
// At 44100 Hz, 1024 frames last about 23 ms; positions move in steps of one buffer, because bytes
// are counted as each buffer is mixed.
constexpr int kBufferFrames = 1024;

} // namespace

// SDL's audio subsystem and the open mixer, closed when the last user lets go: the device and
// every decoded sound hold it, since a chunk must be freed while the mixer is still open.
class MixerSession {
public:
    // Each completed step sets its flag on the session, so an early return destroys it and undoes
    // just what was done.
    static std::shared_ptr<MixerSession> open(int channels, std::string& error) {
        auto session = std::shared_ptr<MixerSession>(new MixerSession());
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            error = std::string("SDL audio: ") + SDL_GetError();
            return nullptr;
        }
        session->audioInit_ = true;
        // A missing Ogg decoder is no reason to give up: WAV files still load, and an Ogg file
        // then fails by itself in loadSound.
        if ((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0) logWarning(std::string("audio: no Ogg decoder: ") + Mix_GetError());
        session->mixInit_ = true;
        if (Mix_OpenAudio(kRate, AUDIO_S16SYS, kOutputChannels, kBufferFrames) != 0) {
            error = std::string("mixer: ") + Mix_GetError();
            return nullptr;
        }
        session->opened_ = true;
        int channelsOut = 0;
        // The device may open with other values than those requested, so later code uses the
        // queried ones. Rejecting zero here also protects the divisions by rate and frame size.
        if (Mix_QuerySpec(&session->rate_, &session->format_, &channelsOut) == 0 || session->rate_ <= 0 ||
            channelsOut <= 0) {
            error = std::string("mixer: no output format: ") + Mix_GetError();
            return nullptr;
        }
        session->channels_ = channelsOut;
        // Bytes for one sample on every output channel: 16-bit stereo gives 16 / 8 * 2 = 4, float
        // stereo 8.
        session->frameBytes_ = static_cast<int>(SDL_AUDIO_BITSIZE(session->format_) / 8) * channelsOut;
        if (session->format_ != AUDIO_S16SYS && session->format_ != AUDIO_F32SYS)
            logWarning("audio: the mixer's sample format has no volume effect; volumes stay at 1");
        // Keeps the number really allocated, which decides how many slots the device builds.
        session->mixerChannels_ = Mix_AllocateChannels(channels);
        return session;
    }
    // Undoes open in reverse order, halting playback before the mixer closes.
    ~MixerSession() {
        if (opened_) {
            Mix_HaltChannel(-1);
            Mix_CloseAudio();
        }
        if (mixInit_) Mix_Quit();
        if (audioInit_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    MixerSession(const MixerSession&) = delete;
    MixerSession& operator=(const MixerSession&) = delete;

    int rate() const { return rate_; }
    Uint16 format() const { return format_; }
    int channels() const { return channels_; }
    int frameBytes() const { return frameBytes_; }
    int mixerChannels() const { return mixerChannels_; }

private:
    MixerSession() = default;
    bool audioInit_ = false, mixInit_ = false, opened_ = false;
    int rate_ = 0, channels_ = 0, frameBytes_ = 0, mixerChannels_ = 0;
    Uint16 format_ = 0;
};

// One mixer channel as our effect sees it. The atomics are shared with the mixer's thread;
// busy is the main thread's own bookkeeping.
struct MixerSlot {
    int index = 0;
    Uint16 format = 0;
    int channels = 0;
    // Total over all repeats of the current sound; play sets it back to 0 for the next one.
    std::atomic<std::uint64_t> bytesPlayed{0};
    std::atomic<float> left{1}, right{1};
    std::atomic<bool> done{false};
    bool busy = false;
};

namespace {

// Mixer thread: counts and scales, nothing else (no Mix_* call, no game code).
void slotEffect(int, void* stream, int len, void* udata) {
    auto& slot = *static_cast<MixerSlot*>(udata);
    if (len <= 0) return;
    // Counted before the format is looked at, so the position advances even where no gain can be
    // applied.
    slot.bytesPlayed.fetch_add(static_cast<std::uint64_t>(len), std::memory_order_relaxed);
    // Relaxed loads suffice because no other data depends on these values; at worst one buffer
    // mixes an old left gain with a new right one.
    const StereoGain gain{slot.left.load(std::memory_order_relaxed), slot.right.load(std::memory_order_relaxed)};
    const auto bytes = static_cast<std::size_t>(len);
    if (slot.format == AUDIO_S16SYS)
        applyGain(std::span(static_cast<std::int16_t*>(stream), bytes / sizeof(std::int16_t)), slot.channels, gain);
    else if (slot.format == AUDIO_F32SYS)
        applyGain(std::span(static_cast<float*>(stream), bytes / sizeof(float)), slot.channels, gain);
}

// Mixer thread (end of play) or main thread (halt): the channel is done with its samples.
void slotDone(int, void* udata) { static_cast<MixerSlot*>(udata)->done.store(true, std::memory_order_release); }

// A decoded file, in the mixer's output format.
class MixerSamples final : public SampleData {
public:
    MixerSamples(std::shared_ptr<MixerSession> session, ChunkPtr chunk)
        : session_(std::move(session)), chunk_(std::move(chunk)) {}
    Mix_Chunk* chunk() const { return chunk_.get(); }

private:
    std::shared_ptr<MixerSession> session_; // declared first: outlives the chunk
    ChunkPtr chunk_;
};

// What a playing channel holds: the whole decoded sound, and for an offset start the chunk
// over its tail (which owns no samples of its own).
struct PlayData {
    std::shared_ptr<const MixerSamples> full;
    ChunkPtr tail;
    Mix_Chunk* playing() const { return tail ? tail.get() : full->chunk(); }
};

// Reads and writes a slot it does not own. ChannelBase asks for the position, the end and the gain
// only while playing, which matters because a released slot may already belong to another channel.
class MixerChannel final : public ChannelBase {
public:
    MixerChannel(MixerSlot& slot, int rate, int frameBytes, std::string soundName, PlayTiming timing, double volume,
                 double pan, std::shared_ptr<PlayData> data)
        : ChannelBase(std::move(soundName), timing, volume, pan),
          slot_(slot),
          rate_(rate),
          frameBytes_(frameBytes),
          data_(std::move(data)) {}
    bool isVirtual() const override { return false; }
    void start() { applyGain(); }

protected:
    double playedMs() const override {
        const auto bytes = slot_.bytesPlayed.load(std::memory_order_relaxed);
        // Whole frames only: 176400 bytes at 4 bytes a frame and 44100 Hz are 44100 frames, or
        // 1000 ms.
        return static_cast<double>(bytes / static_cast<std::uint64_t>(frameBytes_)) * 1000.0 / rate_;
    }
    bool reachedEnd() const override { return slot_.done.load(std::memory_order_acquire); }
    void release(bool cut) override {
        // Halting must come first, because the mixer's thread reads the samples until then; only
        // afterwards may the slot be reused and the data freed. After a natural end the mixer has
        // already finished with them.
        if (cut) Mix_HaltChannel(slot_.index); // runs slotDone before it returns
        slot_.busy = false;
        data_.reset();
    }
    void applyGain() override {
        const StereoGain g = gain();
        slot_.left.store(g.left, std::memory_order_relaxed);
        slot_.right.store(g.right, std::memory_order_relaxed);
    }

private:
    MixerSlot& slot_;
    int rate_;
    int frameBytes_;
    std::shared_ptr<PlayData> data_;
};

} // namespace

std::shared_ptr<MixerAudioDevice> MixerAudioDevice::open(Ticker& ticker, const AudioOptions& options,
                                                         std::string* error) {
    std::string why;
    // Asks for at least one mixer channel, even when the option is 0 or negative.
    auto session = MixerSession::open(std::max(options.mixerChannels, 1), why);
    if (!session) {
        if (error) *error = why;
        return nullptr;
    }
    return std::shared_ptr<MixerAudioDevice>(new MixerAudioDevice(ticker, options, std::move(session)));
}

MixerAudioDevice::MixerAudioDevice(Ticker& ticker, const AudioOptions& options, std::shared_ptr<MixerSession> session)
    : ticker_(ticker),
      options_(options),
      folder_(options.soundsDir),
      session_(std::move(session)),
      channels_(ticker.tasks()),
      pollHook_(ticker.addPollHook([this] { channels_.poll(); })) {
    for (int i = 0; i < session_->mixerChannels(); ++i) {
        auto slot = std::make_unique<MixerSlot>();
        slot->index = i;
        slot->format = session_->format();
        slot->channels = session_->channels();
        // Slots are held by pointer because the mixer keeps their addresses as effect data, and
        // their atomics cannot be moved.
        slots_.push_back(std::move(slot));
    }
    logInfo("audio: mixer open at " + std::to_string(session_->rate()) + " Hz, " +
            std::to_string(session_->channels()) + " channels out, " + std::to_string(slots_.size()) + " to mix");
}

MixerAudioDevice::~MixerAudioDevice() {
    ticker_.removePollHook(pollHook_);
    // Halts every mixer channel, so no effect refers to a slot once the slots are gone.
    channels_.stopAll();
    // This cannot be left to the session's destructor: sounds still held by the game keep the
    // session, and so the mixer, open after the device is gone.
    Mix_HaltChannel(-1);
}

int MixerAudioDevice::sampleRate() const { return session_->rate(); }

std::shared_ptr<Sound> MixerAudioDevice::loadSound(std::string_view name) {
    if (auto refused = refuseBadName(name, options_)) return *refused;
    const auto file = folder_.find(name);
    if (!file) return missingSound(name, options_, "has no file in " + folder_.dir().string());
    ChunkPtr chunk(Mix_LoadWAV(file->string().c_str()));
    if (!chunk || chunk->alen == 0)
        return missingSound(name, options_, "cannot be decoded from " + file->string() + ": " + Mix_GetError());
    // The chunk is already in the output format, so its size gives the length: 88200 bytes at 4 a
    // frame are 22050 frames, 500 ms at 44100 Hz. This must be read before the chunk is moved
    // away.
    const double frames = static_cast<double>(chunk->alen / static_cast<Uint32>(session_->frameBytes()));
    const double lengthMs = frames * 1000.0 / session_->rate();
    auto samples = std::make_shared<const MixerSamples>(session_, std::move(chunk));
    return std::make_shared<Sound>(std::string(name), lengthMs, false, std::move(samples));
}

MixerSlot* MixerAudioDevice::freeSlot() {
    for (auto& slot : slots_) {
        // Both tests count. A sound that has ended leaves its slot busy until poll notices, so the
        // done flag and byte count are not reset under a channel that still needs them.
        if (!slot->busy && Mix_Playing(slot->index) == 0) return slot.get();
    }
    return nullptr;
}

// The channel joins the same set as the real ones, so poll, stopAll and completions treat it
// alike.
std::shared_ptr<Channel> MixerAudioDevice::playVirtual(const Sound& sound, PlayTiming timing, double volume,
                                                       double pan) {
    auto channel = std::make_shared<ClockChannel>(ticker_.clock(), sound.name(), timing, volume, pan,
                                                  sound.samples(), true);
    channels_.add(channel);
    return channel;
}

std::shared_ptr<Channel> MixerAudioDevice::play(const std::shared_ptr<Sound>& sound, double startMs, int loops,
                                                double volume, double pan) {
    if (!sound) {
        logError("audio: play without a sound");
        return deadChannel(ticker_.clock());
    }
    const PlayTiming timing = PlayTiming::make(sound->lengthMs(), startMs, loops);
    // Null for a sound without samples and for sample data of another kind.
    auto full = std::dynamic_pointer_cast<const MixerSamples>(sound->samples());
    if (!full) return playVirtual(*sound, timing, volume, pan); // a silent stand-in
    MixerSlot* slot = freeSlot();
    if (!slot) {
        logDebug("audio: every mixer channel is busy; '" + sound->name() + "' plays virtually");
        return playVirtual(*sound, timing, volume, pan);
    }

    const Uint32 frameBytes = static_cast<Uint32>(session_->frameBytes());
    // Rounded down to a whole frame so left and right stay in step: 250 ms at 44100 Hz is frame
    // 11025, byte 44100 at 4 bytes a frame.
    const auto offsetFrames = static_cast<Uint32>(std::floor(timing.startMs * session_->rate() / 1000.0));
    const Uint32 offsetBytes = offsetFrames * frameBytes;
    const Uint32 alen = full->chunk()->alen;
    // Also keeps alen - offsetBytes below from wrapping.
    if (offsetBytes >= alen) return playVirtual(*sound, timing, volume, pan); // nothing left to sound

    auto data = std::make_shared<PlayData>();
    data->full = full;
    if (offsetBytes > 0) {
        data->tail.reset(Mix_QuickLoad_RAW(full->chunk()->abuf + offsetBytes, alen - offsetBytes));
        if (!data->tail) {
            logWarning(std::string("audio: cannot start '") + sound->name() + "' at an offset: " + Mix_GetError());
            return playVirtual(*sound, timing, volume, pan);
        }
    }

    // Cleared before the effect is attached, so the previous sound's count and end are not taken
    // for this one's.
    slot->bytesPlayed.store(0, std::memory_order_relaxed);
    slot->done.store(false, std::memory_order_relaxed);
    auto channel = std::make_shared<MixerChannel>(*slot, session_->rate(), session_->frameBytes(), sound->name(), timing,
                                                  volume, pan, data);
    // Puts the gains into the slot before the first buffer is mixed, so the sound starts at its
    // own volume.
    channel->start();
    // The effect goes on before the play, so the mixer never plays a buffer of this sound
    // without it; the mixer drops it by itself when the channel ends or halts.
    if (Mix_RegisterEffect(slot->index, slotEffect, slotDone, slot) == 0) {
        logWarning(std::string("audio: no effect on a mixer channel: ") + Mix_GetError());
        return playVirtual(*sound, timing, volume, pan);
    }
    // Full mixer volume leaves the samples unchanged, so the slot's effect alone sets the
    // loudness.
    Mix_Volume(slot->index, MIX_MAX_VOLUME);
    // The mixer counts extra plays: 1 loop becomes 0 repeats, 3 become 2. After an offset start it
    // repeats the tail, not the whole sound.
    const int repeats = timing.loops - 1;
    if (Mix_PlayChannel(slot->index, data->playing(), repeats) < 0) {
        // The channel never started, so no end or halt will remove the effect; left on, it would
        // run again alongside the one the next play adds.
        Mix_UnregisterAllEffects(slot->index);
        logWarning(std::string("audio: the mixer refused '") + sound->name() + "': " + Mix_GetError());
        return playVirtual(*sound, timing, volume, pan);
    }
    // Set only after a successful start, so the fallbacks above leave the slot free.
    slot->busy = true;
    channels_.add(channel);
    return channel;
}

void MixerAudioDevice::stopAll() { channels_.stopAll(); }

} // namespace rt
