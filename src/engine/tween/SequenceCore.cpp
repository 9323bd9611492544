/*
 * Lays tweens and callbacks out on one timeline and plays them as the playhead moves. Edits are
 * checked first, then stored through Place, which also stretches the duration; sorting waits until
 * the first Play. Render eases the loop's time and Play brings the children to it, forward in
 * start order or backward in reverse.
 */
#include "engine/tween/SequenceCore.h"

#include <algorithm>

#include "engine/util/Assert.h"
#include "engine/util/Log.h"

namespace engine {

SequenceCore::SequenceCore() {
  // A sequence's timeline runs evenly unless asked otherwise; its children bring their own eases.
  ease = Ease::Linear;
}

bool SequenceCore::CanChange() const {
  if (killed) {
    Log::Warning("Tween: a killed sequence cannot be changed");
    return false;
  }
  if (started) {
    Log::Warning("Tween: a sequence cannot be changed once it has started");
    return false;
  }
  return true;
}

bool SequenceCore::CanNest(const std::shared_ptr<TweenCore>& child) const {
  if (!child || child->killed) {
    Log::Warning("Tween: a killed tween cannot join a sequence");
    return false;
  }
  PD_ASSERT(child.get() != this);
  if (child->nested) {
    Log::Warning("Tween: this tween already belongs to a sequence");
    return false;
  }
  // A started child has already captured its start value and moved its position, while the
  // timeline counts on a child it has not yet touched.
  if (child->started) {
    Log::Warning("Tween: a tween that has started cannot join a sequence");
    return false;
  }
  return true;
}

bool SequenceCore::Insert(double at, const std::shared_ptr<TweenCore>& child) {
  if (!CanChange() || !CanNest(child)) return false;
  if (at < 0) {
    Log::Warning("Tween: a sequence cannot hold a tween before its start");
    return false;
  }
  // Must come before Place: an endless child's infinite length would make duration_ infinite.
  if (child->IsEndless()) {
    Log::Warning("Tween: an endless tween inside a sequence plays one loop");
    child->loops = 1;
  }
  child->nested = true;
  Place(at, Item{at, child, {}, 0});
  // Join reads this. Adding a callback or appending an interval leaves it alone, so a Join after
  // either still lines up with the last tween.
  lastInsertAt_ = at;
  return true;
}

bool SequenceCore::Prepend(const std::shared_ptr<TweenCore>& child) {
  if (!CanChange() || !CanNest(child)) return false;
  if (child->IsEndless()) {
    Log::Warning("Tween: an endless tween inside a sequence plays one loop");
    child->loops = 1;
  }
  child->nested = true;
  // Shift runs before Place so the new child is not moved as well. With a delay of 0.5 and a
  // length of 1, a 3 s timeline moves by 1.5 and becomes 4.5 s long.
  Shift(child->delay + child->TotalDuration());
  Place(0, Item{0, child, {}, 0});
  lastInsertAt_ = 0;
  return true;
}

void SequenceCore::AppendInterval(double seconds) {
  if (!CanChange()) return;
  if (seconds < 0) {
    Log::Warning("Tween: an interval cannot be negative");
    return;
  }
  // An interval is no item, just a longer timeline: after 2 s of tweens and a 0.5 s interval, the
  // next Append lands at 2.5.
  duration_ += seconds;
}

void SequenceCore::PrependInterval(double seconds) {
  if (!CanChange()) return;
  if (seconds < 0) {
    Log::Warning("Tween: an interval cannot be negative");
    return;
  }
  Shift(seconds);
}

void SequenceCore::InsertCallback(double at, Callback callback) {
  if (!CanChange()) return;
  if (at < 0) {
    Log::Warning("Tween: a sequence cannot hold a callback before its start");
    return;
  }
  Place(at, Item{at, nullptr, std::move(callback), 0});
}

void SequenceCore::Place(double at, Item item) {
  item.at = at;
  item.order = nextOrder_++;
  // Start() includes the child's delay: placed at 2 with a delay of 0.5 and a length of 1, it ends
  // at 3.5. A callback ends where it starts.
  const double end = item.Start() + (item.tween ? item.tween->TotalDuration() : 0.0);
  duration_ = std::max(duration_, end);
  items_.push_back(std::move(item));
  sorted_ = false;
}

void SequenceCore::Shift(double seconds) {
  for (Item& item : items_) item.at += seconds;
  duration_ += seconds;
  lastInsertAt_ += seconds;
}

void SequenceCore::Sort() {
  std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
    // std::sort does not keep ties in place, so `order` makes items with equal starts play in the
    // order they were added.
    return a.Start() != b.Start() ? a.Start() < b.Start() : a.order < b.order;
  });
  sorted_ = true;
}

void SequenceCore::Render(double local, bool callbacks, bool fromLoopStart) {
  double to = local;
  if (ease != Ease::Linear && duration_ > 0) {
    // Overshooting eases would run children past the timeline, so the eased time stays on it.
    to = std::clamp(static_cast<double>(Evaluate(ease, static_cast<float>(local / duration_))) * duration_, 0.0,
                    duration_);
  }
  const double from = playhead_;
  // Holds eased time, so the next step begins where this one ended. A curve that dips, such as
  // OutBounce, can put `to` below `from`, and Play then runs backward for that step.
  playhead_ = to;
  Play(from, to, callbacks, fromLoopStart);
}

void SequenceCore::Play(double from, double to, bool callbacks, bool fromLoopStart) {
  if (!sorted_) Sort();
  if (to >= from) {
    // In start order, so a tween that follows another on the same value starts where that one ended.
    for (size_t i = 0; i < items_.size() && !killed; ++i) {
      // The copy holds the child and the callback for the length of the call. `killed` is tested
      // again before each item because a callback may kill the sequence.
      const Item item = items_[i];
      if (item.tween) {
        if (to >= item.Start()) item.tween->Goto(std::min(to - item.Start(), item.tween->TotalDuration()), callbacks);
      } else if (callbacks && item.callback && item.at <= to && (item.at > from || (fromLoopStart && item.at >= from))) {
        item.callback();
      }
    }
    return;
  }
  // Last item first, so where tweens share a value the earliest one writes last.
  for (size_t i = items_.size(); i-- > 0 && !killed;) {
    const Item item = items_[i];
    // A child that never started has no start value to go back to.
    if (!item.tween || !item.tween->started) continue;
    item.tween->Goto(std::clamp(to - item.Start(), 0.0, item.tween->TotalDuration()), false);
  }
}

void SequenceCore::ShiftLoop(int direction) {
  for (const Item& item : items_) {
    if (item.tween && item.tween->started) item.tween->ShiftLoop(direction);
  }
}

// Takes started children back to their beginnings so that the next loop can replay them.
void SequenceCore::Rewind() {
  const double from = playhead_;
  playhead_ = 0;
  Play(from, 0, false, false);
}

void SequenceCore::OnKilled(bool callbacks) {
  for (const Item& item : items_) {
    if (!item.tween) continue;
    if (callbacks) {
      // Kill(false) lets each child fire its own OnKill without jumping to its end; Drop keeps the
      // whole tree silent.
      item.tween->Kill(false);
    } else {
      item.tween->Drop();
    }
  }
}

}  // namespace engine
