#pragma once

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

  static ClassicLevelTable* Registered() { return instance_; }
  static void Register(ClassicLevelTable* table) { instance_ = table; }
  // Only the registered table removes itself.
  static void Unregister(const ClassicLevelTable* table) {
    if (instance_ == table) instance_ = nullptr;
  }

 protected:
  ~ClassicLevelTable() = default;

 private:
  static inline ClassicLevelTable* instance_ = nullptr;
};

}  // namespace game
