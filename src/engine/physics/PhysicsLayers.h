#pragma once
#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace engine {

// Bit i of a layer mask stands for physics layer i.
using LayerMask = uint32_t;

// The named physics layers by number and the matrix of which layers collide. A GameObject's layer
// decides the contacts of its colliders; queries pick layers with a mask instead and ignore the
// matrix.
class PhysicsLayers {
 public:
  static constexpr int Count = 32;
  static constexpr int Default = 0;
  static constexpr int Table = 1;
  static constexpr int NailHole = 2;
  static constexpr int PlateLayer1 = 3;
  static constexpr int PlateLayer10 = 12;
  static constexpr int Nail = 13;
  static constexpr int Obstacle = 14;
  static constexpr int UI = 15;
  static constexpr LayerMask AllLayers = 0xFFFFFFFFu;

  // Plate layer k (1 to 10) as a physics layer number.
  static constexpr int PlateLayer(int k) { return PlateLayer1 + k - 1; }
  static constexpr bool IsPlateLayer(int layer) { return layer >= PlateLayer1 && layer <= PlateLayer10; }

  // -1 for a name no layer has.
  static int NameToLayer(std::string_view name);
  // Empty for an unnamed layer (16 to 31 are free).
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

  // The board's matrix:
  //  - a plate layer collides with itself (plates stacked on one layer rest on each other) and passes
  //    through every other plate layer;
  //  - plates collide with nails (that is how they hang), obstacles and Default objects;
  //  - Table (the board behind the plates) and NailHole (holes punched in it) touch no plate: they are
  //    found by queries, and a plate must not rest on the board it covers;
  //  - UI touches nothing; nails do not touch nails, holes or the table;
  //  - all other pairs keep colliding.
  static void SetupBoardCollisionMatrix();

  // Every pair collides again.
  static void Reset();
  // Moves on whenever the matrix changes, so physics knows to filter its contacts again.
  static uint64_t Revision();
};

}  // namespace engine
