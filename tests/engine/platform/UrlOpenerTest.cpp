/*
 * Tests which addresses UrlOpener accepts and what opening one does in a test run. The first test
 * asks IsOpenable alone; the second goes through Open, then checks the request list and the
 * captured log. The fixture empties that list before and after each test, because it is static and
 * would carry over.
 */
#include "engine/platform/UrlOpener.h"

#include <gtest/gtest.h>

#include <string>

#include "support/EngineTest.h"

namespace engine {
namespace {

class UrlOpenerTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    UrlOpener::ClearRequests();
  }
  void TearDown() override {
    UrlOpener::ClearRequests();
    EngineTest::TearDown();
  }
};

TEST_F(UrlOpenerTest, OpensOnlyWebAddressesOfASaneLength) {
  struct Case {
    std::string url;
    bool openable;
  };
  const Case cases[] = {
      {"https://store.example/apps/details?id=com.plankdrop.game", true},
      {"http://127.0.0.1:8080/page", true},
      {"HTTPS://Store.Example/", true},
      {"https://" + std::string(UrlOpener::MaxLength - 8, 'a'), true},
      {"https://" + std::string(UrlOpener::MaxLength - 7, 'a'), false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"market://details?id=com.plankdrop.game", false},
      {"--help", false},
      {"https://", false},
      {"https:///path", false},
      {"https://store.example/a b", false},
      {"https://store.example/\n--new-window", false},
      {"https://store.example/\x7f", false},
      {"", false},
      {"https:store.example", false},
  };
  for (const Case& c : cases) EXPECT_EQ(UrlOpener::IsOpenable(c.url), c.openable) << c.url;
}

// Tests never start a browser: unless a run asks for one, an accepted address is only listed and
// logged, and a refused one is neither listed nor launched.
TEST_F(UrlOpenerTest, ListsAcceptedAddressesAndRefusesOthersWithAnError) {
  // An ASSERT, so that a run which does launch browsers stops here, before the first Open.
  ASSERT_FALSE(UrlOpener::LaunchesBrowser());
  EXPECT_TRUE(UrlOpener::Open("https://store.example/one"));
  EXPECT_FALSE(UrlOpener::Open("ftp://store.example/two"));
  EXPECT_TRUE(UrlOpener::Open("http://store.example/three"));
  EXPECT_EQ(UrlOpener::Requests(), (std::vector<std::string>{"https://store.example/one", "http://store.example/three"}));
  EXPECT_EQ(CountLogged(LogLevel::Info, "[UrlOpener] open https://store.example/one (not launched in this run)"), 1);
  int refusals = 0;
  for (const auto& entry : logged) {
    // The condition counts as 1 or 0, so the sum is the number of matching errors.
    refusals += entry.level == LogLevel::Error && entry.message.find("refused to open 'ftp://store.example/two'") !=
                                                      std::string::npos;
  }
  EXPECT_EQ(refusals, 1);
}

}  // namespace
}  // namespace engine
