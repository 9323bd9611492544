/*
 * Creates sequences and passes timeline edits from the caller's handle to its SequenceCore. Each
 * edit looks the core up first, does nothing when it is gone or killed, and returns the handle so
 * that calls chain. The core makes the remaining checks and logs a refusal.
 */
#include "engine/tween/Sequence.h"

#include "engine/tween/SequenceCore.h"
#include "engine/tween/TweenManager.h"

namespace engine {

Sequence Sequence::Start() {
  auto core = std::make_shared<SequenceCore>();
  // Built before the core is handed to the manager, since the move may leave `core` empty.
  Sequence handle(core, core->status);
  TweenManager::Add(std::move(core));
  return handle;
}

// The cast is unchecked: the handle must wrap a SequenceCore, as one from Start does.
SequenceCore* Sequence::Editable() const { return static_cast<SequenceCore*>(Live()); }

Sequence& Sequence::Append(const Tween& tween) {
  // Core() is null once the tween is gone; CanNest turns that down with a warning.
  if (SequenceCore* core = Editable()) core->Append(tween.Core());
  return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
  if (SequenceCore* core = Editable()) core->Join(tween.Core());
  return *this;
}

Sequence& Sequence::Insert(float at, const Tween& tween) {
  if (SequenceCore* core = Editable()) core->Insert(at, tween.Core());
  return *this;
}

Sequence& Sequence::Prepend(const Tween& tween) {
  if (SequenceCore* core = Editable()) core->Prepend(tween.Core());
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  if (SequenceCore* core = Editable()) core->AppendInterval(seconds);
  return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
  if (SequenceCore* core = Editable()) core->PrependInterval(seconds);
  return *this;
}

Sequence& Sequence::AppendCallback(Callback callback) {
  if (SequenceCore* core = Editable()) core->AppendCallback(std::move(callback));
  return *this;
}

Sequence& Sequence::InsertCallback(float at, Callback callback) {
  if (SequenceCore* core = Editable()) core->InsertCallback(at, std::move(callback));
  return *this;
}

}  // namespace engine
