#pragma once
#include <any>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"

namespace game {

// A listener's callable on the event bus: one member function bound to its receiver, called with a
// list of boxed arguments that is matched to the parameters only at the call. Two delegates are
// equal when they name the same member function of the same class on the same receiver, so a
// listener can remove itself by binding the same pair again.
class EventDelegate {
 public:
  enum class CallResult { Called, ReceiverGone, ArgumentsMismatch };

  EventDelegate() = default;

  // Parameters are taken by value or by const reference: every listener of a dispatch sees the
  // same boxed values, so none may move from them or change them.
  template <class C, class M, class R, class... Args>
  static EventDelegate Bind(C* receiver, R (M::*method)(Args...)) {
    return EventDelegate(std::make_shared<const BoundMethod<M, R (M::*)(Args...), Args...>>(receiver, method));
  }
  template <class C, class M, class R, class... Args>
  static EventDelegate Bind(C* receiver, R (M::*method)(Args...) const) {
    return EventDelegate(
        std::make_shared<const BoundMethod<const M, R (M::*)(Args...) const, Args...>>(receiver, method));
  }

  explicit operator bool() const { return impl_ != nullptr; }

  // Calls the method when the receiver is alive and each argument holds exactly the decayed type of
  // its parameter; otherwise says why nothing was called.
  CallResult Invoke(const std::vector<std::any>& args) const;
  // The parameter list as readable type names, "(ItemType, int)"; "()" for an empty delegate.
  std::string Signature() const;
  std::size_t ParameterCount() const;

  bool operator==(const EventDelegate& other) const;

  static std::string ReadableTypeName(const std::type_info& type);

 private:
  struct Impl {
    virtual ~Impl() = default;
    virtual CallResult Invoke(const std::vector<std::any>& args) const = 0;
    virtual bool Equals(const Impl& other) const = 0;
    virtual std::vector<const std::type_info*> ParameterTypes() const = 0;
  };

  template <class M, class Method, class... Args>
  struct BoundMethod final : Impl {
    static_assert(((!std::is_reference_v<Args> ||
                    (std::is_lvalue_reference_v<Args> && std::is_const_v<std::remove_reference_t<Args>>)) &&
                   ...),
                  "event listeners take their arguments by value or by const reference");

    template <class C>
    BoundMethod(C* receiverObject, Method m)
        : receiver(receiverObject), self(static_cast<M*>(receiverObject)), receiverId(receiverObject->InstanceId()),
          method(m) {
      static_assert(std::is_base_of_v<engine::Object, C>, "an event listener is a scene object");
    }

    CallResult Invoke(const std::vector<std::any>& args) const override {
      if (!receiver) return CallResult::ReceiverGone;
      if (args.size() != sizeof...(Args)) return CallResult::ArgumentsMismatch;
      return Call(args, std::index_sequence_for<Args...>{});
    }

    // Taken by reference: the count already matched, so each element exists; a pointer into the
    // vector would leave the optimiser a null path it reports.
    template <class A>
    static const A* Unbox(const std::any& arg) {
      return std::any_cast<A>(&arg);
    }

    template <std::size_t... I>
    CallResult Call(const std::vector<std::any>& args, std::index_sequence<I...>) const {
      const std::tuple<const std::decay_t<Args>*...> values{Unbox<std::decay_t<Args>>(args[I])...};
      if (((std::get<I>(values) == nullptr) || ...)) return CallResult::ArgumentsMismatch;
      (self->*method)(*std::get<I>(values)...);
      return CallResult::Called;
    }

    bool Equals(const Impl& other) const override {
      const auto* same = dynamic_cast<const BoundMethod*>(&other);
      return same && same->method == method && same->receiverId == receiverId;
    }

    std::vector<const std::type_info*> ParameterTypes() const override {
      return {&typeid(std::decay_t<Args>)...};
    }

    engine::Handle<engine::Object> receiver;
    M* self;  // only dereferenced while `receiver` reads as alive
    // Identity by id, since a freed address can come back as another object.
    uint64_t receiverId;
    Method method;
  };

  explicit EventDelegate(std::shared_ptr<const Impl> impl) : impl_(std::move(impl)) {}

  std::shared_ptr<const Impl> impl_;
};

}  // namespace game
