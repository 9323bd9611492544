/*
 * Checks how long a source reports itself as playing as the test clock moves, covering looping,
 * pausing, one-shots, pitch and disabling. The fixture puts one source on a fresh object, and the
 * tests move time with Advance and then read isPlaying. The whole suite is instantiated twice,
 * once for each value of the bool parameter.
 */
#include "engine/audio/AudioSource.h"

#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/GameObject.h"
#include "support/EngineTest.h"

namespace engine {
namespace {

std::shared_ptr<const AudioClip> Tone(float seconds) {
  // The sample count sets the clip length: 0.5 s at 8000 samples per second gives 4000 samples.
  std::vector<float> samples(static_cast<size_t>(seconds * 8000));
  for (size_t i = 0; i < samples.size(); ++i) samples[i] = 0.3f * std::sin(static_cast<float>(i) * 0.2f);
  return std::make_shared<AudioClip>("tone", std::move(samples), 8000);
}

// Runs both with the dummy output open and with no mixer at all: the bookkeeping must not differ.
class AudioSourceTest : public testing_support::EngineTest, public ::testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    if (GetParam()) AudioDevice::Open();
    source = GameObject::Create("speaker")->AddComponent<AudioSource>();
  }
  void TearDown() override {
    // The base teardown runs while the device is still open; Close comes after it in both
    // variants.
    EngineTest::TearDown();
    AudioDevice::Close();
  }
  AudioSource* source = nullptr;
};

TEST_P(AudioSourceTest, PlaysForTheClipLengthOnTheClock) {
  source->clip = Tone(0.5f);
  const int before = AudioDevice::PlayCount();
  source->Play();
  EXPECT_EQ(AudioDevice::PlayCount(), before + 1);
  Advance(0.4);
  EXPECT_TRUE(source->isPlaying());
  Advance(0.2);
  EXPECT_FALSE(source->isPlaying());
}

TEST_P(AudioSourceTest, LoopPlaysUntilStoppedAndPauseHoldsTheRest) {
  source->clip = Tone(0.2f);
  source->loop = true;
  source->Play();
  Advance(1.0);
  EXPECT_TRUE(source->isPlaying());
  source->Stop();
  EXPECT_FALSE(source->isPlaying());

  source->loop = false;
  source->clip = Tone(0.5f);
  source->Play();
  // Pausing at 0.3 s leaves 0.2 s of the clip. The 1.0 s spent paused must not count, so 0.1 s
  // after UnPause it still plays, and another 0.2 s takes it past the end.
  Advance(0.3);
  source->Pause();
  EXPECT_FALSE(source->isPlaying());
  Advance(1.0);
  source->UnPause();
  Advance(0.1);
  EXPECT_TRUE(source->isPlaying());
  Advance(0.2);
  EXPECT_FALSE(source->isPlaying());
}

TEST_P(AudioSourceTest, OneShotLeavesTheClipAloneAndPitchShortensIt) {
  source->SetPitch(2.0f);
  source->PlayOneShot(Tone(0.5f));
  EXPECT_EQ(source->clip, nullptr);
  EXPECT_TRUE(source->isPlaying());
  // At pitch 2 the 0.5 s tone lasts 0.25 s, so 0.3 s is enough to finish it.
  Advance(0.3);
  EXPECT_FALSE(source->isPlaying());
}

TEST_P(AudioSourceTest, DisablingStops) {
  source->clip = Tone(1.0f);
  source->Play();
  source->gameObject()->SetActive(false);
  EXPECT_FALSE(source->isPlaying());
}

INSTANTIATE_TEST_SUITE_P(Output, AudioSourceTest, ::testing::Values(true, false),
                         [](const auto& testInfo) { return testInfo.param ? "DummyDevice" : "NoDevice"; });

}  // namespace
}  // namespace engine
