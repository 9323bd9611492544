/*
 * Compiles Tweener for the three types its header declares extern.
 */
#include "engine/tween/Tweener.h"

namespace engine {

template class Tweener<float>;
template class Tweener<Vec2>;
template class Tweener<Vec3>;

}  // namespace engine
