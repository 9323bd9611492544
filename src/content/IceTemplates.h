#pragma once
#include "engine/math/Vector.h"

namespace engine {
class GameObject;
}

namespace content {

// A block of frozen ice: a translucent sheet over the board whose box swallows taps, three crack
// pictures that grow one after the other, and a burst of shards when it shatters. Its size comes
// from the level description. It carries no undo recorder: a shattered block stays shattered. Fits
// engine::Prefab.
engine::GameObject* BuildIceBlock(engine::GameObject* parent);

// The values the template sets, named after the fields they go into.
struct IceTemplateValues {
  static constexpr const char* sprite = "Skins/Skin_1/Rect_1x1";
  // Over the nails, so what the ice covers reads as out of reach.
  static constexpr const char* sortingLayer = "Nail";
  static constexpr int sortingOrder = 50;
  static constexpr engine::Color iceColor{0.6f, 0.84f, 1.0f, 0.72f};
  static constexpr engine::Color frostColor{0.95f, 0.99f, 1.0f, 0.35f};
  static constexpr engine::Color crackColor{0.97f, 1.0f, 1.0f, 1.0f};
  static constexpr float crackWidth = 0.07f;
  static constexpr int shardCount = 8;  // from each of five points
  static constexpr engine::Color shardStartColor{0.85f, 0.96f, 1.0f, 1};
  static constexpr engine::Color shardEndColor{0.6f, 0.85f, 1.0f, 0};
};

}  // namespace content
