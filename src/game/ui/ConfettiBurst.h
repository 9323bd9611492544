#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector.h"

namespace engine {
class Image;
}

namespace game {

// Paper confetti on the interface: each play throws the pieces out from the burst's centre in a fan,
// lets them fall, spin and fade, on real time so a paused game still celebrates. The spread is fixed
// by each piece's place in the list, so it never draws on the game's random source.
class ConfettiBurst : public engine::Component {
 public:
  std::vector<engine::Handle<engine::Image>> pieces;
  float seconds = 1.2f;
  float speedMin = 700;   // canvas units a second
  float speedMax = 1500;
  float gravity = -2200;  // canvas units a second squared

  void Play();
  bool IsPlaying() const { return elapsed_ < seconds; }

 protected:
  void Update() override;

 private:
  struct Flight {
    engine::Vec2 velocity;
    float spin = 0;
  };
  std::vector<Flight> flights_;
  float elapsed_ = 1e9f;
};

}  // namespace game
