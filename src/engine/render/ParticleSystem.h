#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector.h"

namespace engine {

// A simple emitter simulated in world space on the frame loop: a burst at Play, then an optional
// steady rate for `duration` (or forever when looping). Drawing reads `particles()`.
class ParticleSystem : public Component {
 public:
  struct Particle {
    Vec2 position;
    Vec2 velocity;
    float age = 0;
    float lifetime = 1;
    float size = 0;
    Color color;
  };

  int burstCount = 12;
  float ratePerSecond = 0;
  float duration = 1;
  bool looping = false;
  int maxParticles = 64;
  float lifetime = 0.6f;
  float speedMin = 1;
  float speedMax = 3;
  // Emission direction (degrees, 90 is up, turned with the object) and the full width of the cone around it.
  float directionDegrees = 90;
  float spreadDegrees = 360;
  Vec2 gravity{0, -9.81f};
  float startSize = 0.2f;
  float endSize = 0;
  Color startColor{1, 1, 1, 1};
  Color endColor{1, 1, 1, 0};
  bool unscaledTime = false;
  // Where the world renderer draws the particles.
  std::string sortingLayerName = "Default";
  int sortingOrder = 100;

  // Clears what is alive and starts emitting again.
  void Play();
  // Stops emitting; with `clear`, removes the live particles too.
  void Stop(bool clear = false);
  // Emitting, or particles of this play still alive.
  bool isPlaying() const { return playing_; }
  bool isEmitting() const { return emitting_; }
  const std::vector<Particle>& particles() const { return particles_; }

  // Advances the simulation; the frame loop calls it through Update.
  void Simulate(float dt);

 protected:
  void Update() override;

 private:
  void Emit(int count);

  std::vector<Particle> particles_;
  bool playing_ = false;
  bool emitting_ = false;
  float elapsed_ = 0;
  float owed_ = 0;  // fractional particles the rate has accrued
};

}  // namespace engine
