#pragma once
#include <functional>
#include <utility>
#include <vector>

namespace engine {

// A list of listeners a widget calls, like a button's click. A listener may add or remove listeners
// while it runs; the change applies from the next Invoke.
template <class... Args>
class UiEvent {
 public:
  using Listener = std::function<void(Args...)>;

  int AddListener(Listener listener) {
    listeners_.push_back({++lastId_, std::move(listener)});
    return lastId_;
  }
  void RemoveListener(int id) {
    std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
  }
  void RemoveAllListeners() { listeners_.clear(); }
  int ListenerCount() const { return static_cast<int>(listeners_.size()); }

  void Invoke(Args... args) const {
    const std::vector<Entry> copy = listeners_;
    for (const Entry& e : copy) e.listener(args...);
  }

 private:
  struct Entry {
    int id;
    Listener listener;
  };
  std::vector<Entry> listeners_;
  int lastId_ = 0;
};

}  // namespace engine
