/*
 * Checks the sound effects and music as raw samples, without playing them. The tests walk the
 * sound enum by number, build each clip and pass it to one shared check of size, loudness and
 * tapered ends. Further tests compare separately built clips for equality and convert each enum
 * value to its name and back.
 */
#include "game/effects/SoundClips.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <gtest/gtest.h>

namespace game {
namespace {

void ExpectAudible(const engine::AudioClip& clip, size_t expectedSamples) {
  SCOPED_TRACE(clip.name());
  EXPECT_EQ(clip.samples().size(), expectedSamples);
  float peak = 0;
  double energy = 0;
  for (float s : clip.samples()) {
    ASSERT_TRUE(std::isfinite(s));
    peak = std::max(peak, std::abs(s));
    energy += static_cast<double>(s) * s;
  }
  EXPECT_GT(peak, 0.2f);
  EXPECT_LT(peak, 0.99f);
  // The root mean square must be over 0.01 too, so a clip that is silent but for one spike fails
  // although its peak passes.
  EXPECT_GT(std::sqrt(energy / static_cast<double>(clip.samples().size())), 0.01);
  // Tapered ends: no click at start or stop.
  EXPECT_LT(std::abs(clip.samples().front()), 0.01f);
  EXPECT_LT(std::abs(clip.samples().back()), 0.01f);
}

TEST(SoundClipsTest, EveryNamedSoundIsAudibleUnclippedAndOfItsLength) {
  EXPECT_EQ(SoundClips::Make(SoundEnum::NONE), nullptr);
  for (int i = 1; i < SoundEnumCount; ++i) {
    const auto sound = static_cast<SoundEnum>(i);
    const auto clip = SoundClips::Make(sound);
    ASSERT_NE(clip, nullptr) << i;
    EXPECT_EQ(clip->name(), SoundEnumName(sound));
    EXPECT_GT(SoundClips::Length(sound), 0.02f);
    EXPECT_LE(SoundClips::Length(sound), 1.0f) << "effects stay short";
    // Length times rate is a float product that can land just under a whole number, so it is
    // rounded, not truncated.
    ExpectAudible(*clip, static_cast<size_t>(std::lround(SoundClips::Length(sound) * SoundClips::SampleRate)));
  }
}

TEST(SoundClipsTest, MusicLoopsForSeveralSecondsAndIsDeterministic) {
  const auto music = SoundClips::Music();
  EXPECT_GT(music->length(), 8.0f);
  ExpectAudible(*music, music->samples().size());
  EXPECT_EQ(SoundClips::Music()->samples(), music->samples());
  EXPECT_EQ(SoundClips::Make(SoundEnum::HIT_2)->samples(), SoundClips::Make(SoundEnum::HIT_2)->samples());
}

TEST(SoundClipsTest, NamesRoundTrip) {
  for (int i = 0; i < SoundEnumCount; ++i) {
    const auto sound = static_cast<SoundEnum>(i);
    EXPECT_EQ(SoundEnumFromName(SoundEnumName(sound)), sound);
  }
  EXPECT_EQ(SoundEnumFromName("COLLECT_WOOD_4"), std::nullopt);
}

}  // namespace
}  // namespace game
