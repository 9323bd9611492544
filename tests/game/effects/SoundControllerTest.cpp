/*
 * Checks how the sound controller picks, limits and records what it plays. Each test starts with a
 * full table of short tones, music already running and the device's play count at zero, then
 * triggers sounds directly or through components and reads that count and the state of the
 * sources. Time is simulated, so Advance decides whether a source is still busy, a hit comes too
 * soon or paused music is due back. The on/off switches live in the controller itself or, while a
 * save controller exists, in its save record.
 */
#include "game/effects/SoundController.h"

#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/platform/Haptics.h"
#include "engine/util/Random.h"
#include "engine/ui/Button.h"
#include "game/economy/SaveController.h"
#include "game/ui/ButtonSound.h"
#include "game/common/EventSystemServiceStatic.h"
#include "game/effects/PlaySoundDisable.h"
#include "game/effects/PlaySoundEnable.h"
#include "support/EngineTest.h"

namespace game {
namespace {

std::shared_ptr<const engine::AudioClip> Tone(float seconds) {
  // The rate is 8000 samples a second, so Tone(0.1f) has 800 samples and keeps a source busy for
  // 0.1 s.
  std::vector<float> samples(static_cast<size_t>(seconds * 8000), 0.2f);
  return std::make_shared<engine::AudioClip>("tone", std::move(samples), 8000);
}

struct MusicListener : engine::Component {
  int count = 0;
  void OnMusic() { ++count; }
};

class SoundControllerTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // A fixed seed makes the random choice of hit and wood sounds the same on each run.
    engine::Random::SetSeed(7);
    engine::GameObject::Instantiate("sound", [this](engine::GameObject& go) {
      sound = go.AddComponent<SoundController>();
      // A volume of -1 means the entry sets none: WIN then plays at 1.0. The two entries added
      // below repeat a type on purpose, one with its own volume and one without a clip.
      for (int i = 1; i < SoundEnumCount; ++i) sound->soundDatas.push_back({static_cast<SoundEnum>(i), Tone(0.1f), -1});
      sound->soundDatas.push_back({SoundEnum::LOSE, Tone(0.1f), 0.4f});
      sound->soundDatas.push_back({SoundEnum::BOMB, nullptr, -1});
    });
    sound->Initialize();
    sound->PlayMusic(Tone(2.0f));
    // The music was started first, so resetting here leaves it out of the counts the tests read.
    engine::AudioDevice::ResetPlayCount();
  }

  int Plays() const { return engine::AudioDevice::PlayCount(); }

  SoundController* sound = nullptr;
};

TEST_F(SoundControllerTest, EffectsOffPlaysNothingButMusicStillSwitches) {
  auto* listener = engine::GameObject::Create("menu")->AddComponent<MusicListener>();
  EventSystemServiceStatic::AddListener(listener, SoundController::MusicSettingEvent,
                                        EventDelegate::Bind(listener, &MusicListener::OnMusic));
  // Only the two music switches further down reach the listener; if this one raised the music
  // event too, the final count would be 3, not 2.
  sound->SwitchSFX();
  EXPECT_FALSE(sound->isSFXOn());
  sound->Play(SoundEnum::WIN);
  sound->PlayHitSound();
  sound->PlayCollectWoodSound();
  EXPECT_EQ(Plays(), 0);
  EXPECT_FALSE(sound->EffectsSource->isPlaying());

  ASSERT_TRUE(sound->MusicSource->isPlaying());
  sound->SwitchBGM();
  EXPECT_FALSE(sound->MusicSource->isPlaying());
  sound->SwitchBGM();
  EXPECT_TRUE(sound->MusicSource->isPlaying());
  EXPECT_EQ(listener->count, 2);
}

TEST_F(SoundControllerTest, VolumeOfAnEntryAndMissingEntries) {
  sound->Play(SoundEnum::WIN);
  EXPECT_FLOAT_EQ(sound->EffectsSource->volume(), 1.0f);
  // The tone lasts 0.1 s, so after 0.2 s the main source is free again. Without the wait LOSE
  // would go to the backup source and the volume read below would still be WIN's.
  Advance(0.2);
  sound->Play(SoundEnum::LOSE);  // the later entry replaced the first
  EXPECT_FLOAT_EQ(sound->EffectsSource->volume(), 0.4f);
  Advance(0.2);
  const int before = Plays();
  sound->Play(SoundEnum::BOMB);
  sound->Play(SoundEnum::NONE);
  EXPECT_EQ(Plays(), before);
  EXPECT_EQ(sound->GetSound(SoundEnum::NONE), nullptr);
}

TEST_F(SoundControllerTest, BackupPlayerTakesOverWhileTheMainOneIsBusy) {
  sound->Play(SoundEnum::WIN);
  EXPECT_TRUE(sound->EffectsSource->isPlaying());
  EXPECT_FALSE(sound->BackUpEffectSource->isPlaying());
  sound->Play(SoundEnum::LOSE);
  EXPECT_TRUE(sound->BackUpEffectSource->isPlaying());
  // The second sound has volume 0.4; the main source keeps 1.0 because the sound it is playing
  // must not be disturbed.
  EXPECT_FLOAT_EQ(sound->EffectsSource->volume(), 1.0f);
}

TEST_F(SoundControllerTest, HitsCloserThanAQuarterSecondPlayOnce) {
  sound->PlayHitSound();
  Advance(0.2);
  sound->PlayHitSound();
  EXPECT_EQ(Plays(), 1);
  // Now 0.3 s have passed since the hit that played, but only 0.1 s since the dropped one. The
  // third hit plays, so a dropped hit must not restart the quarter second.
  Advance(0.1);
  sound->PlayHitSound();
  EXPECT_EQ(Plays(), 2);
  EXPECT_GE(static_cast<int>(sound->lastHitSound), static_cast<int>(SoundEnum::HIT_1));
  EXPECT_LE(static_cast<int>(sound->lastHitSound), static_cast<int>(SoundEnum::HIT_3));
}

TEST_F(SoundControllerTest, WoodCollectNeverRepeatsThePrevious) {
  SoundEnum previous = SoundEnum::NONE;
  for (int i = 0; i < 30; ++i) {
    sound->PlayCollectWoodSound();
    EXPECT_NE(sound->lastCollectWoodSound, previous);
    previous = sound->lastCollectWoodSound;
  }
  // With a single candidate the rule against repeats cannot hold: the second call has to accept
  // the same sound instead of searching for another.
  sound->collectWoodSounds = {SoundEnum::COLLECT_WOOD_2};
  sound->PlayCollectWoodSound();
  sound->PlayCollectWoodSound();
  EXPECT_EQ(sound->lastCollectWoodSound, SoundEnum::COLLECT_WOOD_2);
}

TEST_F(SoundControllerTest, PausingEffectBringsTheMusicBackFaded) {
  // The second argument pauses the music. It stays off at 1.4 s, long after the 0.1 s tone has
  // ended, is back but quiet at 1.6 s, and has reached full volume by 2.7 s.
  sound->Play(SoundEnum::WIN, true);
  EXPECT_FALSE(sound->MusicSource->isPlaying());
  Advance(1.4);
  EXPECT_FALSE(sound->MusicSource->isPlaying());
  Advance(0.2);
  EXPECT_TRUE(sound->MusicSource->isPlaying());
  EXPECT_LT(sound->MusicSource->volume(), 0.1f);
  Advance(1.1);
  EXPECT_FLOAT_EQ(sound->MusicSource->volume(), sound->maximuBGMVolume);
}

TEST_F(SoundControllerTest, HapticPopOnlyWithVibrationOn) {
  engine::Haptics::ResetPopCount();
  sound->VibratePop();
  EXPECT_EQ(engine::Haptics::PopCount(), 1);
  sound->SwitchVibrate();
  sound->VibratePop();
  EXPECT_EQ(engine::Haptics::PopCount(), 1);
}

TEST_F(SoundControllerTest, SwitchesLiveInTheSaveRecordWhileASaveControllerExists) {
  engine::GameObject* saveObject = engine::GameObject::Create("save");
  SaveController* save = saveObject->AddComponent<SaveController>();
  save->GetSaveData().settingData = SettingData{.isBgmOn = true, .isSfxOn = false, .isVibrateOn = false};
  EXPECT_FALSE(sound->isSFXOn());
  sound->SwitchSFX();
  EXPECT_TRUE(save->GetSaveData().settingData->isSfxOn);

  // The record had vibration off, while the controller's own switch was left on, so the answer
  // shows which of the two is read.
  engine::Object::DestroyImmediate(saveObject);
  EXPECT_TRUE(sound->isVibrateOn()) << "without a save controller the controller's own switches apply";
}

TEST_F(SoundControllerTest, ComponentsPlayThroughTheControllerWhichRecordsWhatItPlayed) {
  // A button's sound answers its clicks.
  engine::GameObject* button = engine::GameObject::Create("button");
  engine::Button* press = button->AddComponent<engine::Button>();
  button->AddComponent<ButtonSound>();
  press->onClick.Invoke();
  EXPECT_EQ(Plays(), 1);

  engine::GameObject* panel = engine::GameObject::Instantiate("panel", [](engine::GameObject& go) {
    go.AddComponent<PlaySoundEnable>()->soundEnum = SoundEnum::DOOR_OPEN;
    go.AddComponent<PlaySoundDisable>()->soundEnum = SoundEnum::WIN_1;
  });
  EXPECT_EQ(Plays(), 2);
  panel->SetActive(false);
  EXPECT_EQ(Plays(), 3);
  sound->Play(SoundEnum::BOMB);  // no clip: nothing plays and nothing is recorded
  EXPECT_EQ(Plays(), 3);
  EXPECT_EQ(sound->played, (std::vector<SoundEnum>{SoundEnum::BUTTON_CLICK, SoundEnum::DOOR_OPEN, SoundEnum::WIN_1}));

  // Three sounds are already recorded, so this goes well past the limit. The list must stay at
  // PlayedHistory entries while the device still counts each play.
  for (size_t i = 0; i < SoundController::PlayedHistory + 10; ++i) sound->Play(SoundEnum::HIT_1);
  EXPECT_EQ(sound->played.size(), SoundController::PlayedHistory);

  // Destroy takes effect with the next frame. After it the button still has its sound component,
  // and a click must pass without a play.
  engine::Object::Destroy(sound->gameObject());
  Frame();
  press->onClick.Invoke();
  EXPECT_EQ(Plays(), 3 + static_cast<int>(SoundController::PlayedHistory) + 10);
}

}  // namespace
}  // namespace game
