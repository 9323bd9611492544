/*
 * Keeps the playing state as end times on the unscaled clock and sends matching commands to
 * AudioDevice. Play remembers the channel and the clip it started, and later calls use that pair,
 * so assigning another clip in between does not misdirect them. One-shots leave only an end time
 * and no channel, so Stop and Pause do not reach them.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <utility>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

double Now() { return Time::UnscaledTime(); }

}  // namespace

void AudioSource::SetVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  if (channelClip_) AudioDevice::SetVolume(channel_, *channelClip_, volume_);
}

// The floor keeps the divisions by pitch finite: 0 or less becomes 0.01.
void AudioSource::SetPitch(float pitch) { pitch_ = std::max(pitch, 0.01f); }

void AudioSource::Play() {
  if (!clip) return;
  if (channelClip_) AudioDevice::Halt(channel_, *channelClip_);
  channel_ = AudioDevice::Play(*clip, volume_, loop);
  channelClip_ = clip;
  playing_ = true;
  paused_ = false;
  // A 3 second clip at pitch 1.5 counts as playing for 2 seconds. A later SetPitch does not move
  // this end.
  playEnd_ = Now() + clip->length() / pitch_;
}

void AudioSource::Stop() {
  if (channelClip_) AudioDevice::Halt(channel_, *channelClip_);
  channel_ = -1;
  channelClip_.reset();
  playing_ = false;
  paused_ = false;
}

void AudioSource::Pause() {
  if (!playing_ || paused_) return;
  if (channelClip_) AudioDevice::Pause(channel_, *channelClip_);
  paused_ = true;
  // The clock runs on during a pause, so the remainder is stored and UnPause builds a new end time
  // from it.
  pausedLeft_ = playEnd_ - Now();
}

void AudioSource::UnPause() {
  if (!paused_) return;
  if (channelClip_) AudioDevice::Resume(channel_, *channelClip_);
  paused_ = false;
  playEnd_ = Now() + pausedLeft_;
}

bool AudioSource::isPlaying() const {
  const double now = Now();
  const bool clipSounds = playing_ && !paused_ && (loop || now < playEnd_);
  return clipSounds || now < oneShotEnd_;
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale) {
  if (!oneShot) return;
  AudioDevice::Play(*oneShot, volume_ * volumeScale, false);
  // With overlapping one-shots the latest end counts, so a short one cannot cut a longer one off.
  oneShotEnd_ = std::max(oneShotEnd_, Now() + oneShot->length() / pitch_);
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Stop(); }

}  // namespace engine
