/*
 * Moves the pieces by hand, frame by frame, with no tweens. Play gives each piece a velocity and a
 * spin and restarts the clock; Update applies them until the time is up and then hides the pieces.
 * The flights match the pieces by index, so an empty slot keeps its entry.
 */
#include "game/ui/ConfettiBurst.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace game {
namespace {

constexpr float GoldenFraction = 0.618034f;
constexpr float DegreesToRadians = 3.14159265f / 180.0f;

}  // namespace

void ConfettiBurst::Play() {
  flights_.assign(pieces.size(), {});
  elapsed_ = 0;
  for (size_t i = 0; i < pieces.size(); ++i) {
    engine::Image* piece = pieces[i].Get();
    if (!piece) continue;
    // Upward-leaning fan: every piece gets its own angle and one of five speeds.
    const float angle = (20.0f + 140.0f * std::fmod(GoldenFraction * static_cast<float>(i), 1.0f)) * DegreesToRadians;
    // With the default limits the five speeds are 700, 900, 1100, 1300 and 1500.
    const float speed = speedMin + (speedMax - speedMin) * static_cast<float>(i % 5) / 4.0f;
    flights_[i] = {{std::cos(angle) * speed, std::sin(angle) * speed}, (i % 2 ? 1.0f : -1.0f) * (360.0f + 90.0f * static_cast<float>(i % 4))};
    piece->gameObject()->SetActive(true);
    piece->color.a = 1;
    if (engine::RectTransform* rect = piece->rectTransform()) rect->anchoredPosition = {0, 0};
    piece->transform()->SetLocalRotation(0);
  }
}

void ConfettiBurst::Update() {
  if (!IsPlaying()) return;
  const float dt = engine::Time::UnscaledDeltaTime();
  elapsed_ += dt;
  const float left = 1.0f - std::min(1.0f, elapsed_ / seconds);
  for (size_t i = 0; i < pieces.size() && i < flights_.size(); ++i) {
    engine::Image* piece = pieces[i].Get();
    if (!piece) continue;
    Flight& flight = flights_[i];
    flight.velocity.y += gravity * dt;
    if (engine::RectTransform* rect = piece->rectTransform()) rect->anchoredPosition += flight.velocity * dt;
    piece->transform()->SetLocalRotation(piece->transform()->localRotation() + flight.spin * dt);
    piece->color.a = left;
    // The clock has already moved on, so the frame that passes the end hides the pieces and the
    // next Update returns at once.
    if (!IsPlaying()) piece->gameObject()->SetActive(false);
  }
}

}  // namespace game
