#pragma once
#include <functional>

#include "engine/math/Vector.h"
#include "engine/tween/TweenCore.h"

namespace engine {

// Moves one value from wherever it is when the tween first runs to an end value, through a getter
// and a setter.
template <class T>
class Tweener final : public TweenCore {
 public:
  Tweener(std::function<T()> getter, std::function<void(T)> setter, T end, double duration)
      : getter_(std::move(getter)), setter_(std::move(setter)), end_(end), duration_(duration) {}

  double LoopDuration() const override { return duration_; }

  void Startup() override {
    start_ = getter_();
    change_ = end_ - start_;
  }

  void Render(double local, bool, bool) override {
    if (TargetGone()) return;
    const float p = duration_ > 0 ? Evaluate(ease, static_cast<float>(local / duration_)) : 1.0f;
    // The ends are set as given so that a finished tween sits exactly on its end value.
    if (p == 0.0f) {
      setter_(start_);
    } else if (p == 1.0f) {
      setter_(end_);
    } else {
      setter_(start_ + change_ * p);
    }
  }

  void ShiftLoop(int direction) override {
    start_ += change_ * static_cast<float>(direction);
    end_ += change_ * static_cast<float>(direction);
  }

 private:
  std::function<T()> getter_;
  std::function<void(T)> setter_;
  T start_{}, end_{}, change_{};
  double duration_;
};

extern template class Tweener<float>;
extern template class Tweener<Vec2>;
extern template class Tweener<Vec3>;

}  // namespace engine
