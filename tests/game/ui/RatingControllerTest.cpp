/*
 * Checks when the rating prompt appears and which route it takes: the in-app review sheet or the
 * store's details page. A scripted review service answers in place of the platform's, and the URL
 * opener's request list shows which pages were opened. Both are reached through static calls, so
 * they outlive a single test, and the fixture resets them before and after each one.
 */
#include "game/ui/RatingController.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/platform/UrlOpener.h"
#include "game/economy/GameConfigController.h"
#include "game/economy/PersistentValues.h"
#include "game/economy/SaveController.h"
#include "game/economy/SaveDataJson.h"
#include "game/services/InAppReviewService.h"
#include "game/services/StoreLinks.h"
#include "support/EngineTest.h"

namespace game {
namespace {

// The store's review sheet as a test wants it to answer; an answer may be held back to come late.
class ScriptedReview final : public InAppReviewService {
 public:
  // `grant` answers a request and `launch` answers a launch, both read at the moment of the call.
  // A held request ignores `grant`, since the test passes its own answer later.
  bool grant = true;
  bool launch = true;
  bool holdRequests = false;
  // Held callbacks stay in the order the requests came, so index 0 is the oldest request.
  std::vector<std::function<void(bool)>> held;
  int requests = 0, launches = 0;

  void RequestReview(std::function<void(bool)> done) override {
    ++requests;
    if (holdRequests) {
      held.push_back(std::move(done));
    } else {
      done(grant);
    }
  }
  void LaunchReview(std::function<void(bool)> done) override {
    ++launches;
    done(launch);
  }
};

class RatingControllerTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::UrlOpener::ClearRequests();
    config = engine::GameObject::Create("config")->AddComponent<GameConfigController>();
    save = engine::GameObject::Create("save")->AddComponent<SaveController>();
    rating = engine::GameObject::Create("rating")->AddComponent<RatingController>();
    auto made = std::make_unique<ScriptedReview>();
    // The raw pointer has to be taken before the move, which leaves `made` empty. Ownership goes
    // to the installed service, so `review` must not be used once TearDown has installed null.
    review = made.get();
    InAppReviewService::Install(std::move(made));
    config->usePrePopupRating = false;
  }
  void TearDown() override {
    InAppReviewService::Install(nullptr);
    engine::UrlOpener::ClearRequests();
    EngineTest::TearDown();
  }
  static std::vector<std::string> Opened() { return engine::UrlOpener::Requests(); }

  GameConfigController* config = nullptr;
  SaveController* save = nullptr;
  RatingController* rating = nullptr;
  ScriptedReview* review = nullptr;
};

// Only the configured level asks, once per save, and the record is written before anything shows.
TEST_F(RatingControllerTest, AsksOnceAtTheConfiguredLevel) {
  // Levels 4 and 6 sit on both sides of the configured 5, so a check for "at least" or "at most"
  // would fail here as well as a wrong number.
  config->levelShowRating = 5;
  config->useInAppRating = false;
  rating->CheckToShow(4);
  rating->CheckToShow(6);
  EXPECT_FALSE(save->GetSaveData().askedRating);
  EXPECT_TRUE(Opened().empty());

  rating->CheckToShow(5);
  EXPECT_TRUE(save->GetSaveData().askedRating);
  // Reading the text back from the store, not from the controller's record, catches a flag that
  // was set in memory but not yet saved.
  const std::optional<std::string> stored = PersistentValues::SaveText();
  ASSERT_TRUE(stored);
  SaveData written;
  ASSERT_TRUE(SaveDataJson::FromText(*stored, written, nullptr));
  EXPECT_TRUE(written.askedRating) << "saved at once";
  EXPECT_EQ(Opened(), std::vector<std::string>{StoreLinks::DetailsPage()});

  rating->CheckToShow(5);
  EXPECT_EQ(Opened().size(), 1u) << "a save that was asked is never asked again";
}

TEST_F(RatingControllerTest, TheReviewSheetFallsBackToTheStorePageOnlyWhenItCannotLaunch) {
  struct Case {
    const char* what;
    bool useInApp, grant, launch;
    int launches;
    bool storePage;
  };
  const Case cases[] = {
      {"the sheet shows", true, true, true, 1, false},
      {"no handle: nothing at all", true, false, true, 0, false},
      {"the launch fails: the store page", true, true, false, 1, true},
      {"no sheet wanted: the store page", false, true, true, 0, true},
  };
  for (const Case& c : cases) {
    // One controller and one script serve all rows, so the marks of the row before must go.
    // Without this the third row would count two launches, its own and the first row's.
    engine::UrlOpener::ClearRequests();
    review->launches = 0;
    config->useInAppRating = c.useInApp;
    review->grant = c.grant;
    review->launch = c.launch;
    rating->OpenRating();
    EXPECT_EQ(review->launches, c.launches) << c.what;
    EXPECT_EQ(Opened(), c.storePage ? std::vector<std::string>{StoreLinks::DetailsPage()} : std::vector<std::string>{})
        << c.what;
  }
}

// A new request replaces one still waiting: the late answer of the first launches nothing.
TEST_F(RatingControllerTest, AStaleReviewFlowIsIgnored) {
  review->holdRequests = true;
  // With a failing launch, an answer that gets through leaves two marks: a launch count and an
  // opened store page.
  review->launch = false;
  rating->RequestStoreReview();
  rating->RequestStoreReview();
  ASSERT_EQ(review->held.size(), 2u);
  // The answer is a grant, which would normally lead to a launch, so a count of zero can only come
  // from the flow being out of date.
  review->held[0](true);
  EXPECT_EQ(review->launches, 0);
  EXPECT_TRUE(Opened().empty());
  review->held[1](true);
  EXPECT_EQ(review->launches, 1);
  EXPECT_EQ(Opened(), std::vector<std::string>{StoreLinks::DetailsPage()});
}

}  // namespace
}  // namespace game
