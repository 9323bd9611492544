/*
 * Simulates particles from emission to expiry. Play resets the state and emits the burst; Update
 * then passes each frame's time to Simulate, which moves and ages particles, drops expired ones
 * and only then emits, so new particles first move in the next step.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "engine/util/Random.h"

namespace engine {

void ParticleSystem::Play() {
  particles_.clear();
  playing_ = true;
  emitting_ = true;
  elapsed_ = 0;
  owed_ = 0;
  Emit(burstCount);
}

void ParticleSystem::Stop(bool clear) {
  emitting_ = false;
  if (clear) particles_.clear();
  // Without clear, live particles keep the system playing, so Simulate still runs them out.
  playing_ = !particles_.empty();
}

void ParticleSystem::Update() { Simulate(unscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime()); }

void ParticleSystem::Simulate(float dt) {
  if (!playing_ || dt <= 0) return;
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity += gravity * dt;
    p.position += p.velocity * dt;
    const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    p.size = startSize + (endSize - startSize) * t;
    p.color = Color::Lerp(startColor, endColor, t);
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

  if (emitting_) {
    elapsed_ += dt;
    // At 10 per second and steps of 0.016 s, 0.16 accrues per step; the seventh reaches 1.12,
    // emits one and keeps 0.12. Particles refused by maxParticles are not owed again.
    owed_ += ratePerSecond * dt;
    const int whole = static_cast<int>(owed_);
    owed_ -= static_cast<float>(whole);
    Emit(whole);
    if (!looping && elapsed_ >= duration) emitting_ = false;
  }
  playing_ = emitting_ || !particles_.empty();
}

void ParticleSystem::Emit(int count) {
  const Vec3 origin = transform()->position();
  for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
    // The spread reaches half its width to either side: 60 around 90 gives 60 to 120 degrees.
    const float degrees = directionDegrees + transform()->rotation() + Random::Range(-0.5f, 0.5f) * spreadDegrees;
    const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
    const float speed = Random::Range(speedMin, speedMax);
    Particle p;
    p.position = {origin.x, origin.y};
    p.velocity = Vec2{std::cos(radians), std::sin(radians)} * speed;
    // The floor keeps Simulate's division by lifetime defined.
    p.lifetime = std::max(lifetime, 1e-4f);
    p.size = startSize;
    p.color = startColor;
    particles_.push_back(p);
  }
}

}  // namespace engine
