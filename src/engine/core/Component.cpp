/*
 * Passes a component's calls on to its object, the routine scheduler and Lifecycle. The accessors
 * for transform and name need the object to be set, while the activity checks simply answer false
 * without one.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Transform.h"
#include "engine/routine/Routine.h"

namespace engine {

Component::~Component() = default;

Transform* Component::transform() const { return gameObject_->transform(); }

const std::string& Component::name() const { return gameObject_->name(); }

bool Component::isActiveAndEnabled() const { return enabled_ && gameObject_ && gameObject_->activeInHierarchy(); }

RoutineId Component::StartCoroutine(Routine routine) { return RoutineScheduler::Start(*this, std::move(routine)); }
void Component::StopCoroutine(RoutineId id) { RoutineScheduler::StopOwned(*this, id); }
void Component::StopAllCoroutines() { RoutineScheduler::StopAll(this); }

bool Component::CanRunRoutines() const { return gameObject_ && gameObject_->activeInHierarchy(); }

std::string Component::RoutineOwnerName() const { return gameObject_ ? name() : std::string(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  // Stored before Lifecycle is called, so code that runs from there reads the new value.
  enabled_ = enabled;
  if (enabled) {
    Lifecycle::EnableComponent(*this);
  } else {
    Lifecycle::DisableComponent(*this);
  }
}

}  // namespace engine
