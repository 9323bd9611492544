#pragma once
#include "engine/core/Component.h"

namespace game {

// The space the banner takes at the bottom of a screen, with a margin: when made it takes the banner's
// height plus Margin (canvas units) and keeps its width, so that what is laid out above it stays clear.
class MyBannerPlaceHolder : public engine::Component {
 public:
  static constexpr float Margin = 50;

  // Takes the banner's height, once; a screen laid out before this woke asks for it.
  void Fit();
  // The height it took, in canvas units.
  float Height() const;

 protected:
  void Awake() override;

 private:
  bool fitted_ = false;
};

}  // namespace game
