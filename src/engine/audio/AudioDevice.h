#pragma once
#include <string>

namespace engine {

class AudioClip;

// The mixer. Without a usable output the device stays closed and every call is silent, while the
// sources keep their own playing state on the clock, so the game behaves the same with no sound card.
class AudioDevice {
 public:
  static constexpr int SampleRate = 44100;

  // True when the mixer is open; false (logged once) when there is no output to open.
  static bool Open();
  static void Close();
  static bool IsOpen();

  // A mixer channel now playing `clip`, or -1 when silent or out of channels. Counts every start,
  // heard or not.
  static int Play(const AudioClip& clip, float volume, bool loop);
  // These act only while `channel` still plays `clip`, so a reused channel is left alone.
  static void SetVolume(int channel, const AudioClip& clip, float volume);
  static void Halt(int channel, const AudioClip& clip);
  static void Pause(int channel, const AudioClip& clip);
  static void Resume(int channel, const AudioClip& clip);

  // Clip starts asked for since the process began or the last ResetPlayCount.
  static int PlayCount();
  static void ResetPlayCount();

 private:
  static bool Owns(int channel, const AudioClip& clip);
};

}  // namespace engine
