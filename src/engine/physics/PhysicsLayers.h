#pragma once
#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace engine {

// Bit i of a layer mask stands for physics layer i.
using LayerMask = uint32_t;

// The named physics layers by number and the matrix of which layers collide. Layer 0 is "Default";
// the game names the others and sets the matrix at boot. A GameObject's layer decides the contacts of
// its colliders; queries pick layers with a mask instead and ignore the matrix.
class PhysicsLayers {
 public:
  static constexpr int Count = 32;
  static constexpr int Default = 0;
  static constexpr LayerMask AllLayers = 0xFFFFFFFFu;

  // Names layer 1 to 31; an empty name leaves it unnamed. Two layers never share a name.
  static void SetLayerName(int layer, std::string_view name);
  // -1 for a name no layer has.
  static int NameToLayer(std::string_view name);
  // Empty for an unnamed layer.
  static std::string_view LayerToName(int layer);
  // Unknown names are logged and left out.
  static LayerMask GetMask(std::initializer_list<std::string_view> names);
  template <class... Names>
  static LayerMask GetMask(Names... names) {
    return GetMask({std::string_view(names)...});
  }

  static void IgnoreLayerCollision(int a, int b, bool ignore = true);
  static bool GetIgnoreLayerCollision(int a, int b);
  // The layers that `layer` makes contacts with.
  static LayerMask GetCollisionMask(int layer);

  // Every pair collides again and only "Default" keeps its name.
  static void Reset();
  // Moves on whenever the matrix changes, so physics knows to filter its contacts again.
  static uint64_t Revision();
};

}  // namespace engine
