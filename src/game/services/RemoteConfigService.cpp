/*
 * Keeps the state of one fetch: Begin stores a future whose answer Poll moves into result_ once it
 * is ready, while End stores a finished result directly.
 */
#include "game/services/RemoteConfigService.h"

#include <chrono>

namespace game {

const char* RemoteConfigFetch::StatusName(Status status) {
  switch (status) {
    case Status::Success: return "Success";
    case Status::Failure: return "Failure";
    default: return "Pending";
  }
}

RemoteConfigFetch RemoteConfigService::Poll() {
  // The zero wait only asks whether the worker is done, so a frame never blocks here. get() leaves
  // work_ invalid, so later polls skip this and return the kept result_.
  if (work_.valid() && work_.wait_for(std::chrono::seconds(0)) == std::future_status::ready) result_ = work_.get();
  return result_;
}

void RemoteConfigService::Begin(std::future<RemoteConfigFetch> work) {
  started_ = true;
  work_ = std::move(work);
}

void RemoteConfigService::End(RemoteConfigFetch result) {
  started_ = true;
  result_ = std::move(result);
}

}  // namespace game
