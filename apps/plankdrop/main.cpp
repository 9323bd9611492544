#include "engine/util/Log.h"

int main() {
  engine::Log::Info("plankdrop");
  return 0;
}
