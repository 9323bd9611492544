/*
 * Keeps the layer names and a collision matrix, one mask per layer, in a single function-local
 * state. The matrix is symmetric because a write sets both rows, so a reader may look at either
 * one. A revision number grows when the matrix changes, and a caller that remembers the last
 * number can tell that its filtering is stale.
 */
#include "engine/physics/PhysicsLayers.h"

#include <array>
#include <string>

#include "engine/util/Assert.h"
#include "engine/util/Log.h"

namespace engine {
namespace {

struct LayerState {
  std::array<LayerMask, PhysicsLayers::Count> collides;
  std::array<std::string, PhysicsLayers::Count> names;
  uint64_t revision = 1;
  LayerState() {
    collides.fill(PhysicsLayers::AllLayers);
    names[PhysicsLayers::Default] = "Default";
  }
};

LayerState& S() {
  static LayerState state;
  return state;
}

const std::array<std::string, PhysicsLayers::Count>& Names() { return S().names; }

bool InRange(int layer) { return layer >= 0 && layer < PhysicsLayers::Count; }

}  // namespace

void PhysicsLayers::SetLayerName(int layer, std::string_view name) {
  PD_ASSERT(layer > Default && layer < Count);
  // A layer may be given the name it already has.
  PD_ASSERT(name.empty() || NameToLayer(name) < 0 || NameToLayer(name) == layer);
  S().names[static_cast<size_t>(layer)] = std::string(name);
}

int PhysicsLayers::NameToLayer(std::string_view name) {
  if (name.empty()) return -1;
  const auto& names = Names();
  for (int i = 0; i < Count; ++i) {
    if (names[static_cast<size_t>(i)] == name) return i;
  }
  return -1;
}

std::string_view PhysicsLayers::LayerToName(int layer) {
  if (!InRange(layer)) return {};
  return Names()[static_cast<size_t>(layer)];
}

LayerMask PhysicsLayers::GetMask(std::initializer_list<std::string_view> names) {
  LayerMask mask = 0;
  for (std::string_view name : names) {
    const int layer = NameToLayer(name);
    if (layer < 0) {
      Log::Warning("Physics layer '" + std::string(name) + "' does not exist; left out of the mask");
      continue;
    }
    // Layers 3 and 5 give 8 | 32 = 40.
    mask |= LayerMask{1} << layer;
  }
  return mask;
}

// With a = 1 and b = 3, row 1 loses the value 8 and row 3 loses the value 2. With a == b the layer
// stops colliding with itself.
void PhysicsLayers::IgnoreLayerCollision(int a, int b, bool ignore) {
  PD_ASSERT(InRange(a) && InRange(b));
  auto& m = S().collides;
  const LayerMask bitA = LayerMask{1} << a, bitB = LayerMask{1} << b;
  const LayerMask before = m[static_cast<size_t>(a)];
  if (ignore) {
    m[static_cast<size_t>(a)] &= ~bitB;
    m[static_cast<size_t>(b)] &= ~bitA;
  } else {
    m[static_cast<size_t>(a)] |= bitB;
    m[static_cast<size_t>(b)] |= bitA;
  }
  // Row a alone shows a change, since the rows mirror each other. A call that changes nothing
  // keeps the revision and spares a refilter.
  if (m[static_cast<size_t>(a)] != before) ++S().revision;
}

bool PhysicsLayers::GetIgnoreLayerCollision(int a, int b) {
  PD_ASSERT(InRange(a) && InRange(b));
  return (S().collides[static_cast<size_t>(a)] & (LayerMask{1} << b)) == 0;
}

LayerMask PhysicsLayers::GetCollisionMask(int layer) {
  PD_ASSERT(InRange(layer));
  return S().collides[static_cast<size_t>(layer)];
}

void PhysicsLayers::Reset() {
  // Carried across the reset: a fresh state starts at 1 again, which could equal a number a reader
  // remembers and hide the change.
  const uint64_t revision = S().revision;
  S() = LayerState{};
  S().revision = revision + 1;
}

uint64_t PhysicsLayers::Revision() { return S().revision; }

}  // namespace engine
