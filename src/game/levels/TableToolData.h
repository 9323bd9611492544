/*
 * Holds the table's placement, adding no fields to the base record.
 */
#pragma once

#include "game/levels/HasTransformToolData.h"

namespace game {

struct TableToolData : HasTransformToolData {
  bool operator==(const TableToolData&) const = default;
};

}  // namespace game
