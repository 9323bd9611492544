/*
 * Supplies the asset folder's name as a constant relative string.
 */
#include "content/ContentRoot.h"

namespace content {
const char* AssetsFolderName() { return "assets"; }
}  // namespace content
