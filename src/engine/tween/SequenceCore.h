#pragma once
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/tween/TweenCore.h"

namespace engine {

// A timeline of nested tweens and callbacks. Children are placed by their start time and are only
// touched once the playhead has reached them, which is when a nested tween captures its start value.
class SequenceCore final : public TweenCore {
 public:
  SequenceCore();

  // False, with a warning, when the child cannot be nested (already running, nested or killed).
  bool Insert(double at, const std::shared_ptr<TweenCore>& child);
  bool Append(const std::shared_ptr<TweenCore>& child) { return Insert(duration_, child); }
  bool Join(const std::shared_ptr<TweenCore>& child) { return Insert(lastInsertAt_, child); }
  bool Prepend(const std::shared_ptr<TweenCore>& child);
  void AppendInterval(double seconds);
  void PrependInterval(double seconds);
  void InsertCallback(double at, Callback callback);
  void AppendCallback(Callback callback) { InsertCallback(duration_, std::move(callback)); }

  double LoopDuration() const override { return duration_; }
  void Render(double local, bool callbacks, bool fromLoopStart) override;
  void ShiftLoop(int direction) override;
  void Rewind() override;
  void OnKilled(bool callbacks) override;

 private:
  struct Item {
    double at = 0;  // where the child's delay begins
    std::shared_ptr<TweenCore> tween;
    Callback callback;
    size_t order = 0;
    double Start() const { return tween ? at + tween->delay : at; }
  };

  bool CanChange() const;
  bool CanNest(const std::shared_ptr<TweenCore>& child) const;
  void Place(double at, Item item);
  void Shift(double seconds);
  void Sort();
  void Play(double from, double to, bool callbacks, bool fromLoopStart);

  std::vector<Item> items_;
  double duration_ = 0;
  double lastInsertAt_ = 0;
  double playhead_ = 0;  // the last timeline time shown, after easing
  size_t nextOrder_ = 0;
  bool sorted_ = false;
};

}  // namespace engine
