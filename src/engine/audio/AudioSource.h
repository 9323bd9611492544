#pragma once
#include <memory>

#include "engine/core/Component.h"

namespace engine {

class AudioClip;

// Plays clips on its object. Whether it is playing follows the unscaled clock and the clip's length
// (divided by the pitch), not the mixer, so it reads the same with the device silent.
//
// The mixer has no pitch control: pitch changes how long a clip counts as playing, not how it sounds.
class AudioSource : public Component {
 public:
  std::shared_ptr<const AudioClip> clip;
  bool loop = false;

  float volume() const { return volume_; }
  // Takes effect at once on what is playing.
  void SetVolume(float volume);
  float pitch() const { return pitch_; }
  void SetPitch(float pitch);

  // Restarts `clip` from its beginning; nothing without a clip.
  void Play();
  // Stops `clip`; one-shots play out.
  void Stop();
  void Pause();
  void UnPause();
  // `clip` (not paused) or a one-shot still sounding.
  bool isPlaying() const;
  // Plays `oneShot` over whatever plays, at volume × `volumeScale`, leaving `clip` untouched.
  void PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale = 1.0f);

 protected:
  void OnDisable() override;
  void OnDestroy() override;

 private:
  float volume_ = 1.0f;
  float pitch_ = 1.0f;
  bool playing_ = false;
  bool paused_ = false;
  double playEnd_ = 0;        // unscaled time the clip ends, when not looping
  double pausedLeft_ = 0;     // what was left of it when paused
  double oneShotEnd_ = 0;
  int channel_ = -1;
  std::shared_ptr<const AudioClip> channelClip_;  // what `channel_` was started with
};

}  // namespace engine
