#pragma once
#include <functional>
#include <memory>

#include "engine/tween/Tween.h"

namespace engine {

class SequenceCore;

// The caller's side of a sequence: a timeline of tweens, intervals and callbacks. Nested tweens
// belong to the sequence from then on and each captures its start value when the playhead first
// reaches it. A sequence can be changed until it starts, on the manager update after its creation.
// Its ease shapes the whole timeline, and yoyo loops play it backwards on odd loops.
class Sequence final : public TweenHandle<Sequence> {
 public:
  using TweenHandle::TweenHandle;
  static Sequence Start();

  Sequence& Append(const Tween& tween);
  // In parallel with the item added last.
  Sequence& Join(const Tween& tween);
  Sequence& Insert(float at, const Tween& tween);
  // At the very start; everything already there moves later by the tween's length.
  Sequence& Prepend(const Tween& tween);
  Sequence& Append(const Sequence& sequence) { return Append(sequence.AsTween()); }
  Sequence& Join(const Sequence& sequence) { return Join(sequence.AsTween()); }
  Sequence& Insert(float at, const Sequence& sequence) { return Insert(at, sequence.AsTween()); }
  Sequence& Prepend(const Sequence& sequence) { return Prepend(sequence.AsTween()); }
  Sequence& AppendInterval(float seconds);
  Sequence& PrependInterval(float seconds);
  // Fires once each time the playhead passes it going forward.
  Sequence& AppendCallback(Callback callback);
  Sequence& InsertCallback(float at, Callback callback);

  Tween AsTween() const { return Tween(core_, status_); }
  operator Tween() const { return AsTween(); }  // NOLINT: a sequence is a tween wherever one is asked for

 private:
  SequenceCore* Editable() const;
};

}  // namespace engine
