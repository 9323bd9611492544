/*
 * Wraps one process-wide SDL mixer with a fixed number of channels. Play converts a clip on first
 * use, caches the chunk in the clip and returns the channel it started on. Later calls pass
 * channel and clip together through Owns, which drops them once the channel holds another chunk.
 * Nothing sounds until Open succeeds; until then Play only counts.
 */
#include "engine/audio/AudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/util/Log.h"

namespace engine {
namespace {

bool g_open = false;
int g_playCount = 0;
constexpr int ChannelCount = 16;

// Rounds to the mixer's steps, of which MIX_MAX_VOLUME is 128: 0.5 gives 64 and 0.3 gives 38.
int MixVolume(float volume) { return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f); }

// Converts the clip once to what the mixer was opened with.
Mix_Chunk* ChunkFor(const AudioClip& clip, std::vector<unsigned char>& converted) {
  int frequency = 0;
  int channels = 0;
  Uint16 format = 0;
  if (Mix_QuerySpec(&frequency, &format, &channels) == 0 || clip.samples().empty()) return nullptr;
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, AUDIO_F32SYS, 1, clip.sampleRate(), format, static_cast<Uint8>(channels),
                        frequency) < 0) {
    Log::Warning(std::string("Audio: cannot convert clip ") + clip.name() + ": " + SDL_GetError());
    return nullptr;
  }
  const int bytes = static_cast<int>(clip.samples().size() * sizeof(float));
  // SDL converts in place and the data can grow on the way, so the buffer needs len_mult times the
  // source size. One second of mono float at 22050 Hz is 88200 bytes, but 176400 as 16-bit stereo
  // at 44100 Hz.
  converted.assign(static_cast<size_t>(bytes) * static_cast<size_t>(std::max(cvt.len_mult, 1)), 0);
  std::memcpy(converted.data(), clip.samples().data(), static_cast<size_t>(bytes));
  cvt.buf = converted.data();
  cvt.len = bytes;
  if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) {
    Log::Warning(std::string("Audio: cannot convert clip ") + clip.name() + ": " + SDL_GetError());
    return nullptr;
  }
  // When no conversion is needed SDL_ConvertAudio is not called, so len_cvt holds no result.
  const int length = cvt.needed ? cvt.len_cvt : bytes;
  converted.resize(static_cast<size_t>(length));
  // The chunk points at these bytes without copying them, so the buffer is resized before this
  // call and must not be reallocated while the chunk lives.
  return Mix_QuickLoad_RAW(converted.data(), static_cast<Uint32>(length));
}

}  // namespace

bool AudioDevice::Owns(int channel, const AudioClip& clip) {
  return g_open && channel >= 0 && clip.chunk_ && Mix_GetChunk(channel) == clip.chunk_;
}

bool AudioDevice::Open() {
  if (g_open) return true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Warning(std::string("Audio: no output, playing silently: ") + SDL_GetError());
    return false;
  }
  if (Mix_OpenAudio(SampleRate, AUDIO_S16SYS, 2, 1024) != 0) {
    Log::Warning(std::string("Audio: no output, playing silently: ") + Mix_GetError());
    // Undoes the subsystem start, so a failed Open leaves nothing behind and can be tried again.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  Mix_AllocateChannels(ChannelCount);
  g_open = true;
  return true;
}

void AudioDevice::Close() {
  if (!g_open) return;
  Mix_HaltChannel(-1);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  g_open = false;
}

bool AudioDevice::IsOpen() { return g_open; }

int AudioDevice::Play(const AudioClip& clip, float volume, bool loop) {
  // Counted before any early return, so the count is the same with or without sound.
  ++g_playCount;
  if (!g_open) return -1;
  // A failed conversion leaves the chunk null, so the next Play tries again.
  if (!clip.chunk_) clip.chunk_ = ChunkFor(clip, clip.converted_);
  if (!clip.chunk_) return -1;
  // The first -1 takes any free channel; as a loop count, -1 repeats without end and 0 plays once.
  const int channel = Mix_PlayChannel(-1, clip.chunk_, loop ? -1 : 0);
  // Volume stays with a channel after its clip ends, so each start must set it or inherit the last
  // one.
  if (channel >= 0) Mix_Volume(channel, MixVolume(volume));
  return channel;
}

void AudioDevice::SetVolume(int channel, const AudioClip& clip, float volume) {
  if (Owns(channel, clip)) Mix_Volume(channel, MixVolume(volume));
}

void AudioDevice::Halt(int channel, const AudioClip& clip) {
  if (Owns(channel, clip)) Mix_HaltChannel(channel);
}

void AudioDevice::Pause(int channel, const AudioClip& clip) {
  if (Owns(channel, clip)) Mix_Pause(channel);
}

void AudioDevice::Resume(int channel, const AudioClip& clip) {
  if (Owns(channel, clip)) Mix_Resume(channel);
}

int AudioDevice::PlayCount() { return g_playCount; }
void AudioDevice::ResetPlayCount() { g_playCount = 0; }

}  // namespace engine
