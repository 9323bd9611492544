/*
 * Looks up each named effect in a table and plays it on one of two players, while a third carries
 * the looping music. Awake creates what is unset, and Initialize must follow before a named sound
 * can play, because GetSound reads only the table built there. The on/off switches are read again
 * at each use. An effect that pauses the music leaves a delayed call behind that resumes it and
 * fades it in.
 */
#include "game/effects/SoundController.h"

#include <string>

#include "engine/platform/Haptics.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/util/Log.h"
#include "engine/util/Random.h"
#include "game/economy/SaveController.h"
#include "game/common/EventSystemServiceStatic.h"
#include "game/effects/SoundClips.h"

namespace game {

void SoundController::Awake() {
  Singleton::Awake();
  if (IsDuplicate()) return;
  if (!EffectsSource) EffectsSource = gameObject()->AddComponent<engine::AudioSource>();
  if (!BackUpEffectSource) BackUpEffectSource = gameObject()->AddComponent<engine::AudioSource>();
  if (!MusicSource) MusicSource = gameObject()->AddComponent<engine::AudioSource>();
  MusicSource->loop = true;
  MusicSource->SetVolume(maximuBGMVolume);
  if (soundDatas.empty()) soundDatas = SoundClips::DefaultSoundDatas();
}

void SoundController::OnDestroy() {
  if (IsDuplicate()) return;
  musicReturn_.Kill();
}

void SoundController::Initialize() {
  if (!isBGMOn()) MusicSource->Stop();
  dictSound_.clear();
  for (const SoundData& data : soundDatas) dictSound_[data.name] = data;
}

SettingData& SoundController::settingData() {
  SaveController* save = SaveController::Instance();
  if (!save) return ownSettings_;
  SaveData& data = save->GetSaveData();
  // A save record without settings gets default ones here, so even reading a switch can change the
  // save data.
  if (!data.settingData) data.settingData.emplace();
  return *data.settingData;
}

const SoundData* SoundController::GetSound(SoundEnum sound) const {
  const auto it = dictSound_.find(sound);
  return it == dictSound_.end() ? nullptr : &it->second;
}

void SoundController::Play(SoundEnum sound, bool pauseBGM) {
  const SoundData* data = GetSound(sound);
  if (!data || !isSFXOn() || !data->sound) return;
  // Dropping the oldest entry first holds the list at 256. After 300 plays it has the last 256,
  // while playedCount says 300.
  if (played.size() >= PlayedHistory) played.erase(played.begin());
  played.push_back(sound);
  ++playedCount;
  Play(data->sound, pauseBGM, data->volume == -1 ? 1.0f : data->volume, 1.0f);
}

void SoundController::Play(const std::shared_ptr<const engine::AudioClip>& clip, bool pauseBGM, float volume,
                           float pitch) {
  if (!isSFXOn() || !clip) return;
  // Only the first player is checked, so a third overlapping effect also goes to the backup.
  engine::AudioSource* source = EffectsSource->isPlaying() ? BackUpEffectSource : EffectsSource;
  source->SetVolume(volume);
  source->SetPitch(pitch);
  source->PlayOneShot(clip);
  if (!pauseBGM) return;
  PauseBGM();
  // Restarts the wait: with two pausing effects 1 s apart, the music returns 2.5 s after the
  // first.
  musicReturn_.Kill();
  musicReturn_ = engine::Tweens::DelayedCall(
                     MusicPauseSeconds,
                     [] {
                       // Looked up again after the delay, since by then the controller may be gone
                       // or the music switched off.
                       SoundController* self = Instance();
                       if (!self || !self->isBGMOn()) return;
                       self->ResumeBGM();
                       self->MusicSource->SetVolume(0);
                       engine::AudioSource* music = self->MusicSource;
                       engine::Tweens::To([music] { return music->volume(); },
                                          [music](float v) { music->SetVolume(v); }, self->maximuBGMVolume,
                                          MusicFadeSeconds)
                           .SetUpdate(true)
                           .SetLink(self->gameObject());
                     },
                     true)
                     .SetLink(gameObject());
}

void SoundController::SwitchSFX() {
  SettingData& settings = settingData();
  settings.isSfxOn = !settings.isSfxOn;
  EventSystemServiceStatic::DispatchAll(SwitchSfxEvent);
}

void SoundController::SwitchBGM() {
  SettingData& settings = settingData();
  settings.isBgmOn = !settings.isBgmOn;
  if (settings.isBgmOn) {
    MusicSource->Play();
  } else {
    MusicSource->Stop();
  }
  // Sent after the flag and the player have changed, so listeners find the new state.
  EventSystemServiceStatic::DispatchAll(MusicSettingEvent);
}

void SoundController::SwitchVibrate() {
  SettingData& settings = settingData();
  settings.isVibrateOn = !settings.isVibrateOn;
}

void SoundController::PlayWinSound() { Play(SoundEnum::WIN); }

void SoundController::PlayHitSound() {
  const double now = engine::Time::TimeSinceStartup();
  // The first hit always passes the spacing test, because lastPlayHitSoundTime starts at -1e9.
  if (hitSounds.empty() || now - lastPlayHitSoundTime <= HitSoundSpacing) return;
  lastHitSound = hitSounds[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(hitSounds.size())))];
  lastPlayHitSoundTime = now;
  Play(lastHitSound);
}

void SoundController::PlayCollectWoodSound() {
  if (collectWoodSounds.empty()) return;
  const int count = static_cast<int>(collectWoodSounds.size());
  SoundEnum pick = collectWoodSounds[static_cast<size_t>(engine::Random::Range(0, count))];
  // The limit lets a list with a single sound finish and repeat it. With three different sounds
  // drawn evenly, all 12 draws match the last one about once in 531441 times.
  for (int retry = 0; retry < 11 && pick == lastCollectWoodSound; ++retry) {
    pick = collectWoodSounds[static_cast<size_t>(engine::Random::Range(0, count))];
  }
  Play(pick);
  lastCollectWoodSound = pick;
}

void SoundController::PauseBGM() {
  if (isBGMOn()) MusicSource->Pause();
}

void SoundController::ResumeBGM() {
  if (isBGMOn()) MusicSource->UnPause();
}

void SoundController::StopBGM() { MusicSource->Stop(); }

void SoundController::PlayMusic(std::shared_ptr<const engine::AudioClip> clip) {
  // Stored even while music is off, so that SwitchBGM has a clip to start later.
  MusicSource->clip = std::move(clip);
  if (isBGMOn()) MusicSource->Play();
}

void SoundController::VibratePop() {
  if (isVibrateOn()) engine::Haptics::Pop();
}

}  // namespace game
