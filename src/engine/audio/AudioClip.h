#pragma once
#include <memory>
#include <string>
#include <vector>

struct Mix_Chunk;

namespace engine {

// Mono PCM samples in [-1, 1] at their own rate. The device converts them to its format the first
// time the clip plays and keeps that copy with the clip.
class AudioClip {
 public:
  AudioClip(std::string name, std::vector<float> samples, int sampleRate);
  ~AudioClip();
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  const std::string& name() const { return name_; }
  const std::vector<float>& samples() const { return samples_; }
  int sampleRate() const { return sampleRate_; }
  float length() const;  // seconds

 private:
  friend class AudioDevice;

  std::string name_;
  std::vector<float> samples_;
  int sampleRate_;
  // Device-format copy; the chunk points into `converted_`.
  mutable std::vector<unsigned char> converted_;
  mutable Mix_Chunk* chunk_ = nullptr;
};

}  // namespace engine
