#include "engine/routine/RoutineScheduler.h"

namespace engine {

void RoutineScheduler::StopAll(const Component*) {}
void RoutineScheduler::ResumeAfterFixedStep() {}
void RoutineScheduler::ResumeAfterUpdate() {}
void RoutineScheduler::ResumeAtEndOfFrame() {}
void RoutineScheduler::Reset() {}
size_t RoutineScheduler::RunningCount() { return 0; }

}  // namespace engine
