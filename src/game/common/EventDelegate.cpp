/*
 * Forwards calls, comparison and description to the bound method behind impl_, and gives an empty
 * delegate a defined answer for each.
 */
#include "game/common/EventDelegate.h"

#include <cxxabi.h>

#include <cstdlib>

namespace game {

EventDelegate::CallResult EventDelegate::Invoke(const std::vector<std::any>& args) const {
  // An empty delegate reports a gone receiver, not a mismatch.
  if (!impl_) return CallResult::ReceiverGone;
  return impl_->Invoke(args);
}

std::string EventDelegate::Signature() const {
  std::string out = "(";
  if (impl_) {
    const auto types = impl_->ParameterTypes();
    for (std::size_t i = 0; i < types.size(); ++i) {
      if (i > 0) out += ", ";
      out += ReadableTypeName(*types[i]);
    }
  }
  return out + ")";
}

std::size_t EventDelegate::ParameterCount() const { return impl_ ? impl_->ParameterTypes().size() : 0; }

bool EventDelegate::operator==(const EventDelegate& other) const {
  // Two empty delegates are equal; an empty one never equals a bound one.
  if (!impl_ || !other.impl_) return !impl_ && !other.impl_;
  return impl_->Equals(*other.impl_);
}

std::string EventDelegate::ReadableTypeName(const std::type_info& type) {
  int status = 0;
  char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string out = status == 0 && demangled ? demangled : type.name();
  // __cxa_demangle allocates its result with malloc, so it is freed after the copy; on failure the
  // pointer is null, which free accepts.
  std::free(demangled);
  return out;
}

}  // namespace game
