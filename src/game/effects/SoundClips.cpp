/*
 * Builds clips by adding decaying tones, filtered noise and hums into a float buffer at 22050
 * samples a second. For each sound, Length sets the buffer size and Synthesize picks the recipe;
 * Finish then scales the peak and fades the ends, so gains inside a recipe matter only relative to
 * each other. The Add functions sum into the buffer and do not overwrite it, which is what lets a
 * recipe stack layers. Make and Music keep their results in function statics that all callers
 * share.
 */
#include "game/effects/SoundClips.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <numbers>
#include <string>

namespace game {
namespace {

constexpr float Pi2 = 2.0f * std::numbers::pi_v<float>;
constexpr float Rate = static_cast<float>(SoundClips::SampleRate);

using Buffer = std::vector<float>;

// Fixed-seed hash noise: the clips must not depend on the game's random sequence.
float Noise(uint32_t i) {
  // The hash relies on unsigned arithmetic wrapping around, so the type must stay a 32-bit
  // unsigned one.
  uint32_t x = i * 747796405u + 2891336453u;
  x = ((x >> ((x >> 28u) + 4u)) ^ x) * 277803737u;
  x = (x >> 22u) ^ x;
  // Maps the 32-bit range onto about -1 to 1: 0 gives -1 and 2147483648 gives 0.
  return static_cast<float>(x) / 2147483648.0f - 1.0f;
}

// Rounds to the nearest sample, so 0.1 s gives 2205 zeros.
Buffer Silence(float seconds) { return Buffer(static_cast<size_t>(std::lround(seconds * Rate)), 0.0f); }

float Time(size_t i) { return static_cast<float>(i) / Rate; }

// A decaying partial whose frequency glides from `f0` to `f1`.
void AddTone(Buffer& b, float start, float f0, float f1, float decay, float gain, float attack = 0.002f) {
  float phase = 0;
  const size_t first = static_cast<size_t>(start * Rate);
  // The glide lasts from `start` to the end of the buffer, so a longer clip glides more slowly.
  const float span = Time(b.size()) - start;
  for (size_t i = first; i < b.size(); ++i) {
    const float t = Time(i) - start;
    // Halfway through, a glide from 1800 to 1500 is at 1650. The 1 ms floor keeps the division
    // finite when the tone starts right at the buffer's end.
    const float f = f0 + (f1 - f0) * std::min(t / std::max(span, 1e-3f), 1.0f);
    // Phase is summed sample by sample because the frequency changes; multiplying the current
    // frequency by the elapsed time would bend the pitch further than asked.
    phase += Pi2 * f / Rate;
    // A linear rise over `attack` seconds times an exponential fall that leaves about 37% after
    // `decay` seconds.
    const float env = std::min(t / attack, 1.0f) * std::exp(-t / decay);
    b[i] += gain * env * std::sin(phase);
  }
}

// A short burst of softened noise for the contact of a hit.
void AddClick(Buffer& b, float start, float decay, float gain, uint32_t seed) {
  float low = 0;
  const size_t first = static_cast<size_t>(start * Rate);
  for (size_t i = first; i < b.size(); ++i) {
    const float t = Time(i) - start;
    // A one-pole low-pass: each step moves 35% of the way to the new noise value, which dulls the
    // hiss. `seed` shifts the index, so clicks with different seeds read different stretches of
    // the noise.
    low += 0.35f * (Noise(seed + static_cast<uint32_t>(i)) - low);
    b[i] += gain * std::exp(-t / decay) * low;
  }
}

// Wood rings at a few inharmonic modes that die fast.
void AddKnock(Buffer& b, float start, float f, float gain) {
  // The upper modes are quieter and die sooner. With f = 200 the three start at 200, 462 and 786
  // Hz, and each sinks slightly as it rings.
  AddTone(b, start, f, f * 0.97f, 0.045f, gain);
  AddTone(b, start, f * 2.31f, f * 2.28f, 0.025f, gain * 0.5f);
  AddTone(b, start, f * 3.93f, f * 3.9f, 0.012f, gain * 0.25f);
  // Seeding from the pitch gives knocks of different pitch different noise.
  AddClick(b, start, 0.006f, gain * 0.6f, static_cast<uint32_t>(f));
}

// Metal rings longer, with partials far from harmonic.
void AddTick(Buffer& b, float start, float f0, float f1, float gain) {
  AddTone(b, start, f0, f1, 0.03f, gain);
  AddTone(b, start, f0 * 2.76f, f1 * 2.76f, 0.018f, gain * 0.35f);
  AddClick(b, start, 0.003f, gain * 0.4f, static_cast<uint32_t>(f0) * 7u);
}

// A soft bell for the tunes.
void AddBell(Buffer& b, float start, float f, float gain, float decay = 0.35f) {
  // The 4 ms attack, twice the default, softens the strike; the upper partials fade first and
  // leave the fundamental ringing.
  AddTone(b, start, f, f, decay, gain, 0.004f);
  AddTone(b, start, f * 2.0f, f * 2.0f, decay * 0.5f, gain * 0.25f, 0.004f);
  AddTone(b, start, f * 3.01f, f * 3.01f, decay * 0.25f, gain * 0.1f, 0.004f);
}

// A plucked string: a burst of noise through a damped delay line.
void AddPluck(Buffer& b, float f, float gain) {
  // The line's length sets the pitch: 22050 / 440 gives 50 samples. `f` must not exceed the sample
  // rate, or the line is empty and the modulo below divides by zero.
  const size_t period = static_cast<size_t>(Rate / f);
  Buffer line(period);
  for (size_t i = 0; i < period; ++i) line[i] = Noise(static_cast<uint32_t>(i) + 99u);
  size_t at = 0;
  for (size_t i = 0; i < b.size(); ++i) {
    const size_t next = (at + 1) % period;
    const float out = line[at];
    // Averaging two neighbours wears down the high frequencies on each pass, so the string grows
    // duller as it fades; the 0.996 makes the low ones die away too.
    line[at] = 0.996f * 0.5f * (line[at] + line[next]);
    at = next;
    b[i] += gain * out;
  }
  // Adds the exact pitch, which a delay of whole samples can only approximate.
  AddTone(b, 0, f, f, 0.12f, gain * 0.4f);
}

// A hum gliding from `f0` to `f1` that swells to the middle of the buffer and sinks back to
// silence.
void AddHum(Buffer& b, float f0, float f1, float gain, float wobble) {
  float phase = 0;
  for (size_t i = 0; i < b.size(); ++i) {
    const float t = Time(i);
    const float u = t / Time(b.size());
    // `wobble` is in hertz, six swings a second: a steady 120 with a wobble of 30 moves between 90
    // and 150.
    const float f = f0 + (f1 - f0) * u + wobble * std::sin(Pi2 * 6.0f * t);
    phase += Pi2 * f / Rate;
    const float env = std::sin(std::numbers::pi_v<float> * u);
    b[i] += gain * env * (std::sin(phase) + 0.3f * std::sin(2.0f * phase));
  }
}

// Brings the peak to `peak` and tapers both ends, so no clip clicks or clips.
Buffer Finish(Buffer b, float peak) {
  float max = 0;
  for (float s : b) max = std::max(max, std::abs(s));
  // A silent buffer keeps scale 0 instead of dividing by zero. Otherwise a peak of 0.6 over a
  // maximum of 1.5 scales by 0.4.
  const float scale = max > 0 ? peak / max : 0;
  // 4 ms is 88 samples; the cap at a quarter of the buffer keeps the two fades from overlapping in
  // a very short clip. Fading comes on top of scaling, so a peak inside a fade ends below `peak`.
  const size_t fade = std::min<size_t>(b.size() / 4, static_cast<size_t>(0.004f * Rate));
  for (size_t i = 0; i < b.size(); ++i) {
    float g = scale;
    if (i < fade) g *= static_cast<float>(i) / static_cast<float>(fade);
    if (b.size() - 1 - i < fade) g *= static_cast<float>(b.size() - 1 - i) / static_cast<float>(fade);
    b[i] *= g;
  }
  return b;
}

// Twelve semitones double the frequency: 3 gives about 523 Hz (C5) and -12 gives 220 Hz.
float Note(int semitonesFromA4) { return 440.0f * std::pow(2.0f, static_cast<float>(semitonesFromA4) / 12.0f); }

Buffer Arpeggio(float seconds, float step, std::initializer_list<int> notes, float gain) {
  Buffer b = Silence(seconds);
  float at = 0;
  for (int n : notes) {
    AddBell(b, at, Note(n), gain);
    at += step;
  }
  return b;
}

Buffer Synthesize(SoundEnum sound, float seconds) {
  Buffer b = Silence(seconds);
  switch (sound) {
    case SoundEnum::NONE: return {};
    // Counted from A4, these notes are C, E, G and the C above.
    case SoundEnum::WIN: return Finish(Arpeggio(seconds, 0.09f, {3, 7, 10, 15}, 0.5f), 0.7f);
    case SoundEnum::WIN_1: return Finish(Arpeggio(seconds, 0.08f, {3, 7, 10}, 0.5f), 0.65f);
    case SoundEnum::WIN_2: return Finish(Arpeggio(seconds, 0.08f, {5, 10, 12}, 0.5f), 0.65f);
    case SoundEnum::WIN_3: return Finish(Arpeggio(seconds, 0.08f, {7, 10, 15}, 0.5f), 0.65f);
    case SoundEnum::LOSE: return Finish(Arpeggio(seconds, 0.14f, {3, 0, -4}, 0.5f), 0.55f);
    case SoundEnum::START_LEVEL: return Finish(Arpeggio(seconds, 0.07f, {-2, 3}, 0.5f), 0.55f);
    case SoundEnum::BUTTON_CLICK:
      AddTone(b, 0, 1800, 1500, 0.008f, 0.6f, 0.0005f);
      AddClick(b, 0, 0.004f, 0.5f, 3);
      return Finish(b, 0.45f);
    case SoundEnum::COLLECT_EGG:
    case SoundEnum::UNSCREW:
    case SoundEnum::MOVING_PIN:
      AddTick(b, 0, 1700, 2600, 0.6f);
      return Finish(b, 0.5f);
    case SoundEnum::SCREW:
    case SoundEnum::HAND_RELEASE:
      AddTone(b, 0, 150, 90, 0.05f, 0.8f);
      AddKnock(b, 0, 420, 0.3f);
      return Finish(b, 0.6f);
    case SoundEnum::HIT_1: AddKnock(b, 0, 310, 0.7f); return Finish(b, 0.6f);
    case SoundEnum::HIT_2: AddKnock(b, 0, 360, 0.7f); return Finish(b, 0.6f);
    case SoundEnum::HIT_3: AddKnock(b, 0, 420, 0.7f); return Finish(b, 0.6f);
    case SoundEnum::COLLECT_WOOD_1: AddPluck(b, Note(3), 0.6f); return Finish(b, 0.6f);
    case SoundEnum::COLLECT_WOOD_2: AddPluck(b, Note(7), 0.6f); return Finish(b, 0.6f);
    case SoundEnum::COLLECT_WOOD_3: AddPluck(b, Note(10), 0.6f); return Finish(b, 0.6f);
    case SoundEnum::BUILD_ROOM:
      AddKnock(b, 0, 280, 0.6f);
      AddKnock(b, 0.12f, 330, 0.6f);
      AddBell(b, 0.24f, Note(15), 0.4f);
      return Finish(b, 0.6f);
    case SoundEnum::DOOR_OPEN:
      AddHum(b, 180, 240, 0.3f, 4);
      AddKnock(b, 0.3f, 220, 0.5f);
      return Finish(b, 0.5f);
    case SoundEnum::HAND_DRAG:
      AddClick(b, 0, 0.08f, 0.6f, 11);
      AddHum(b, 300, 320, 0.05f, 2);
      return Finish(b, 0.3f);
    case SoundEnum::BOMB:
      AddClick(b, 0, 0.15f, 0.9f, 17);
      AddTone(b, 0, 90, 40, 0.2f, 0.8f);
      return Finish(b, 0.7f);
    case SoundEnum::ENEMY_HURT:
      AddTone(b, 0, 660, 380, 0.12f, 0.6f);
      return Finish(b, 0.5f);
    case SoundEnum::ELECTRIC:
      AddHum(b, 120, 120, 0.4f, 30);
      AddClick(b, 0, 0.2f, 0.2f, 23);
      return Finish(b, 0.35f);
    case SoundEnum::PIN_BLOCKED:
      AddKnock(b, 0, 200, 0.6f);
      AddKnock(b, 0.08f, 190, 0.5f);
      return Finish(b, 0.55f);
    case SoundEnum::DRONE_MOVING:
      AddHum(b, 200, 210, 0.4f, 8);
      return Finish(b, 0.3f);
    case SoundEnum::DRONE_DESTROY:
      AddClick(b, 0, 0.1f, 0.7f, 29);
      AddTone(b, 0, 700, 150, 0.15f, 0.5f);
      return Finish(b, 0.6f);
    case SoundEnum::ICE_CRACK:
      AddClick(b, 0, 0.004f, 0.8f, 31);
      AddTick(b, 0.01f, 2400, 2100, 0.35f);
      AddClick(b, 0.05f, 0.003f, 0.4f, 37);
      return Finish(b, 0.45f);
    case SoundEnum::ICE_SHATTER:
      AddClick(b, 0, 0.05f, 0.7f, 41);
      // Six ticks 45 ms apart, the last at 0.245 s, starting at 1800, 2150 and 2500 Hz in turn and
      // all gliding to 1600.
      for (int k = 0; k < 6; ++k) {
        AddTick(b, 0.02f + 0.045f * static_cast<float>(k), 1800.0f + 350.0f * static_cast<float>(k % 3), 1600, 0.25f);
      }
      return Finish(b, 0.55f);
  }
  // Reached only by a value outside the enumeration, which gets no samples.
  return {};
}

// A C major pentatonic tune over four bars with soft pad chords under it.
Buffer SynthesizeMusic() {
  // 84 beats a minute: one beat lasts about 0.71 s and the 16 beats about 11.4 s.
  constexpr float Beat = 60.0f / 84.0f;
  constexpr int Beats = 16;
  Buffer b = Silence(Beat * Beats);
  // Semitones from A4; 100 is a rest.
  constexpr int Melody[Beats] = {3, 5, 7, 10, 7, 5, 3, 100, 5, 7, 10, 12, 10, 7, 5, 3};
  for (int i = 0; i < Beats; ++i) {
    if (Melody[i] != 100) AddBell(b, Beat * static_cast<float>(i), Note(Melody[i]), 0.25f, 0.5f);
  }
  // One row per bar, in semitones from A4: C major, D major with A lowest, D major, C major.
  constexpr int Chords[4][3] = {{-9, -5, -2}, {-12, -7, -3}, {-7, -3, 0}, {-9, -5, -2}};
  const size_t barSamples = static_cast<size_t>(Beat * 4 * Rate);
  for (size_t bar = 0; bar < 4; ++bar) {
    for (int n : Chords[bar]) {
      const float f = Note(n);
      // The bar length is truncated and the buffer length rounded, so four bars may not match the
      // buffer exactly; the second test stops writes past its end.
      for (size_t k = 0; k < barSamples && bar * barSamples + k < b.size(); ++k) {
        const float u = static_cast<float>(k) / static_cast<float>(barSamples);
        // Squared below, this half sine brings each chord to zero at both edges of its bar, so `t`
        // can restart there without a click.
        const float env = std::sin(std::numbers::pi_v<float> * u);
        const float t = Time(k);
        b[bar * barSamples + k] += 0.06f * env * env * (std::sin(Pi2 * f * t) + 0.2f * std::sin(Pi2 * 2 * f * t));
      }
    }
  }
  return Finish(b, 0.5f);
}

}  // namespace

// Sizes the buffer for Synthesize. A layer that starts past this time adds nothing, so BUILD_ROOM,
// whose bell enters at 0.24 s, must stay longer than that.
float SoundClips::Length(SoundEnum sound) {
  switch (sound) {
    case SoundEnum::NONE: return 0;
    case SoundEnum::BUTTON_CLICK: return 0.05f;
    case SoundEnum::COLLECT_EGG:
    case SoundEnum::UNSCREW:
    case SoundEnum::MOVING_PIN: return 0.1f;
    case SoundEnum::SCREW:
    case SoundEnum::HAND_RELEASE: return 0.15f;
    case SoundEnum::HIT_1:
    case SoundEnum::HIT_2:
    case SoundEnum::HIT_3: return 0.18f;
    case SoundEnum::ICE_CRACK: return 0.2f;
    case SoundEnum::ICE_SHATTER: return 0.5f;
    case SoundEnum::COLLECT_WOOD_1:
    case SoundEnum::COLLECT_WOOD_2:
    case SoundEnum::COLLECT_WOOD_3: return 0.35f;
    case SoundEnum::START_LEVEL: return 0.45f;
    case SoundEnum::ENEMY_HURT:
    case SoundEnum::PIN_BLOCKED:
    case SoundEnum::HAND_DRAG: return 0.3f;
    case SoundEnum::WIN_1:
    case SoundEnum::WIN_2:
    case SoundEnum::WIN_3: return 0.6f;
    case SoundEnum::WIN:
    case SoundEnum::LOSE:
    case SoundEnum::BUILD_ROOM:
    case SoundEnum::DOOR_OPEN:
    case SoundEnum::BOMB:
    case SoundEnum::ELECTRIC:
    case SoundEnum::DRONE_MOVING:
    case SoundEnum::DRONE_DESTROY: return 0.8f;
  }
  return 0;
}

// Clips never change once made, so each is synthesised once per run: the level tools and tests start
// the services for every board they build, and the music alone takes longer than building the board.
std::shared_ptr<const engine::AudioClip> SoundClips::Make(SoundEnum sound) {
  if (sound == SoundEnum::NONE) return nullptr;
  const int index = static_cast<int>(sound);
  // An index outside `made` must not reach the cache; such a value gets a fresh clip without
  // samples on each call.
  if (index < 0 || index >= SoundEnumCount) {
    return std::make_shared<engine::AudioClip>(std::string(SoundEnumName(sound)), Synthesize(sound, Length(sound)),
                                               SampleRate);
  }
  // Slots are filled without a lock, so calls must come from one thread.
  static std::shared_ptr<const engine::AudioClip> made[SoundEnumCount];
  std::shared_ptr<const engine::AudioClip>& clip = made[index];
  if (!clip) {
    clip = std::make_shared<engine::AudioClip>(std::string(SoundEnumName(sound)), Synthesize(sound, Length(sound)),
                                               SampleRate);
  }
  return clip;
}

std::shared_ptr<const engine::AudioClip> SoundClips::Music() {
  static const std::shared_ptr<const engine::AudioClip> music =
      std::make_shared<engine::AudioClip>("music", SynthesizeMusic(), SampleRate);
  return music;
}

std::vector<SoundData> SoundClips::DefaultSoundDatas() {
  std::vector<SoundData> out;
  // Starts at 1 to leave out NONE, which has no clip.
  for (int i = 1; i < SoundEnumCount; ++i) {
    const auto sound = static_cast<SoundEnum>(i);
    // These three play at half volume; SoundController reads the -1 given to the rest as full
    // volume.
    const bool quiet = sound == SoundEnum::DRONE_MOVING || sound == SoundEnum::ELECTRIC ||
                       sound == SoundEnum::HAND_DRAG;
    out.push_back({sound, Make(sound), quiet ? 0.5f : -1.0f});
  }
  return out;
}

}  // namespace game
