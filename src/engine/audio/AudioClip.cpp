/*
 * Takes over the samples it is given and finally releases the mixer chunk that AudioDevice stored
 * in it.
 */
#include "engine/audio/AudioClip.h"

#include <SDL_mixer.h>

#include <utility>

#include "engine/util/Assert.h"

namespace engine {

AudioClip::AudioClip(std::string name, std::vector<float> samples, int sampleRate)
    : name_(std::move(name)), samples_(std::move(samples)), sampleRate_(sampleRate) {
  PD_ASSERT(sampleRate_ > 0);
}

AudioClip::~AudioClip() {
  // Frees only the chunk; its sample bytes belong to converted_, which is destroyed after this
  // body.
  if (chunk_) Mix_FreeChunk(chunk_);
}

float AudioClip::length() const { return static_cast<float>(samples_.size()) / static_cast<float>(sampleRate_); }

}  // namespace engine
