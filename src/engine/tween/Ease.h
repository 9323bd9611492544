#pragma once

namespace engine {

// Easing curves by their usual names. Every curve maps 0 to 0 and 1 to 1; Back and Elastic overshoot
// in between.
enum class Ease {
  Linear,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InSine, OutSine, InOutSine,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
};

// Eased progress for linear progress `t`; t is clamped to [0, 1] first.
float Evaluate(Ease ease, float t);

}  // namespace engine
