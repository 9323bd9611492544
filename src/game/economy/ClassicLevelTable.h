#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace game {

// The classic level tables as the configuration sees them. They are kept by the level controller, a
// higher folder, which registers itself here: the configuration reads the count from it and hands the
// adjusted total back.
class ClassicLevelTable {
 public:
  // Classic maps the build holds, as last counted.
  virtual int CountedClassicLevels() const = 0;
  // The length of the adjusted level list, the count that drives progression.
  virtual void SetTotalLevel(int total) = 0;

  // Null once the registered table's component is destroyed.
  static ClassicLevelTable* Registered() { return owner_ ? table_ : nullptr; }
  static void Register(engine::Component* owner, ClassicLevelTable* table) {
    owner_ = owner;
    table_ = table;
  }

 protected:
  ~ClassicLevelTable() = default;

 private:
  static inline engine::Handle<engine::Component> owner_;
  static inline ClassicLevelTable* table_ = nullptr;
};

}  // namespace game
