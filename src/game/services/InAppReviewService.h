#pragma once
#include <functional>
#include <memory>
#include <utility>

namespace game {

// The store's own review sheet as the game sees it: first a review handle is requested, then the
// sheet is launched with it. Each step answers once, on the main thread, with whether it worked.
class InAppReviewService {
 public:
  virtual ~InAppReviewService() = default;

  virtual void RequestReview(std::function<void(bool granted)> done) = 0;
  // Only after a granted request.
  virtual void LaunchReview(std::function<void(bool launched)> done) = 0;

  static InAppReviewService* Instance() { return instance_.get(); }
  // Replaces the instance; null removes it.
  static void Install(std::unique_ptr<InAppReviewService> service) { instance_ = std::move(service); }

 private:
  static inline std::unique_ptr<InAppReviewService> instance_;
};

}  // namespace game
