/*
 * Gives the y positions of the two capture markers, or 0 for a marker that is not set.
 */
#include "game/board/ScreenCaptureScript.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace game {

float ScreenCaptureScript::LowerY() const { return captureStart ? captureStart->transform()->position().y : 0; }
float ScreenCaptureScript::UpperY() const { return captureEnd ? captureEnd->transform()->position().y : 0; }

}  // namespace game
