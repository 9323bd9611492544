#pragma once
#include <cstdint>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/tween/Tween.h"
#include "game/common/Singleton.h"
#include "game/effects/SoundData.h"
#include "game/effects/SoundEnum.h"
#include "game/economy/SettingData.h"

namespace game {

// Plays effects by name on two players (the second takes over while the first is busy), keeps the
// looping music, and owns the effects, music and vibration switches.
class SoundController : public Singleton<SoundController> {
 public:
  static constexpr std::string_view SwitchSfxEvent = "SwitchSFX";
  static constexpr std::string_view MusicSettingEvent = "OnChangeMusicSetting";
  // How long a pausing effect keeps the music down, and how long the music takes to come back.
  static constexpr float MusicPauseSeconds = 1.5f;
  static constexpr float MusicFadeSeconds = 1.0f;
  static constexpr float HitSoundSpacing = 0.25f;

  // Made on this object at Awake when the template left them unset.
  engine::AudioSource* EffectsSource = nullptr;
  engine::AudioSource* BackUpEffectSource = nullptr;
  engine::AudioSource* MusicSource = nullptr;

  float maximuBGMVolume = 0.25f;
  // Filled with the synthesised set at Awake when the template left it empty.
  std::vector<SoundData> soundDatas;
  std::vector<SoundEnum> winSounds{SoundEnum::WIN, SoundEnum::WIN_1, SoundEnum::WIN_2, SoundEnum::WIN_3};
  std::vector<SoundEnum> hitSounds{SoundEnum::HIT_1, SoundEnum::HIT_2, SoundEnum::HIT_3};
  std::vector<SoundEnum> collectWoodSounds{SoundEnum::COLLECT_WOOD_1, SoundEnum::COLLECT_WOOD_2,
                                           SoundEnum::COLLECT_WOOD_3};
  SoundEnum lastHitSound = SoundEnum::NONE;
  double lastPlayHitSoundTime = -1e9;
  SoundEnum lastCollectWoodSound = SoundEnum::NONE;
  // What was played, oldest first and at most PlayedHistory entries: the developer log and the
  // game's test scripts read it.
  static constexpr size_t PlayedHistory = 256;
  std::vector<SoundEnum> played;
  // Every effect played since the controller woke, so a reader can tell which entries of `played`
  // are new since it last looked.
  uint64_t playedCount = 0;

  // The switches live in the save record, looked up on every use so no pointer into it is kept. Without
  // a save controller (scenes and tests that have none) the controller's own copy stands in.
  SettingData& settingData();
  bool isSFXOn() { return settingData().isSfxOn; }
  bool isBGMOn() { return settingData().isBgmOn; }
  bool isVibrateOn() { return settingData().isVibrateOn; }

  // Once while the game loads: builds the name table (a later entry replaces an earlier one).
  void Initialize();
  // Null for a name without an entry.
  const SoundData* GetSound(SoundEnum sound) const;
  void Play(SoundEnum sound, bool pauseBGM = false);
  void Play(const std::shared_ptr<const engine::AudioClip>& clip, bool pauseBGM, float volume, float pitch);
  void SwitchSFX();
  void SwitchBGM();
  void SwitchVibrate();
  void PlayWinSound();
  // At most one every HitSoundSpacing seconds of game time.
  void PlayHitSound();
  // Avoids repeating the previous collect sound.
  void PlayCollectWoodSound();
  void PauseBGM();
  void ResumeBGM();
  void StopBGM();
  // Sets the music; it starts only while music is on.
  void PlayMusic(std::shared_ptr<const engine::AudioClip> clip);
  // The light pop on lifting and placing a screw, when vibration is on.
  void VibratePop();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  SettingData ownSettings_;
  std::unordered_map<SoundEnum, SoundData> dictSound_;
  engine::Tween musicReturn_;
};

}  // namespace game
