/*
 * Pins down the keys and text formats under which small standalone values are stored: date stamps,
 * the uptime stamp, flags, counters and saves set aside. The tests write through PersistentValues
 * and look at the raw KeyValueStore entry, or plant raw text and read it back, so a changed key or
 * format shows up even when the class's own setters and getters still agree. The store is shared
 * static state, hence the wipe before and after a test.
 */
#include "game/economy/PersistentValues.h"

#include <gtest/gtest.h>

#include "engine/platform/KeyValueStore.h"

namespace game {
namespace {

using engine::DateTime;
using engine::KeyValueStore;

class PersistentValuesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Closing comes before the wipe, so that a store file left open by an earlier test is no
    // longer attached when the values are deleted.
    KeyValueStore::Close();
    KeyValueStore::DeleteAll();
  }
  void TearDown() override { KeyValueStore::DeleteAll(); }
};

TEST_F(PersistentValuesTest, ClockStampsUseDayMonthTwoDigitYear) {
  PersistentValues::SetLastDateLogin(DateTime(2024, 3, 5, 6, 7, 8, 900));
  EXPECT_EQ(KeyValueStore::GetString("key_save_last_date_login"), "05/03/24 06:07:08");
  EXPECT_EQ(PersistentValues::LastDateLogin(), DateTime(2024, 3, 5, 6, 7, 8)) << "stamps keep whole seconds";
  EXPECT_EQ(PersistentValues::SimulatedTime(), std::nullopt);

  struct Case {
    const char* text;
    std::optional<DateTime> value;
  };
  // Two-digit years turn over between 49 and 50: 49 reads as 2049, 50 as 1950. 29/02/23 fails
  // because 2023 is no leap year, and 5/3/24 because day and month need two digits.
  const Case cases[] = {
      {"31/12/49 23:59:59", DateTime(2049, 12, 31, 23, 59, 59)},
      {"01/01/50 00:00:00", DateTime(1950, 1, 1)},
      {"29/02/24 12:00:00", DateTime(2024, 2, 29, 12, 0, 0)},
      {"29/02/23 12:00:00", std::nullopt},
      {"5/3/24 06:07:08", std::nullopt},
      {"05/03/24 24:00:00", std::nullopt},
      {"05-03-24 06:07:08", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(PersistentValues::ParseStampText(c.text), c.value) << c.text;
}

TEST_F(PersistentValuesTest, TheUptimeStampKeepsItsStartAndWholeSeconds) {
  PersistentValues::SetClockUptime({"6f1c-2a", engine::TimeSpan::FromSeconds(3725.9)});
  EXPECT_EQ(KeyValueStore::GetString("key_save_clock_uptime"), "6f1c-2a 3725");
  const std::optional<engine::DeviceUptime> read = PersistentValues::ClockUptime();
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(read->bootId, "6f1c-2a");
  EXPECT_EQ(read->sinceBoot, engine::TimeSpan::FromSeconds(3725));
  // A stamp needs a start id, a space and plain digits. A missing half, a stray letter, a minus
  // sign or a 13-digit count gives no value.
  for (const char* bad : {"", "3725", " 3725", "6f1c-2a ", "6f1c-2a 37x5", "6f1c-2a -5", "6f1c-2a 1234567890123"}) {
    KeyValueStore::SetString("key_save_clock_uptime", bad);
    EXPECT_EQ(PersistentValues::ClockUptime().has_value(), false) << '"' << bad << '"';
  }
}

TEST_F(PersistentValuesTest, FlagsAndCountersUseTheirOwnKeys) {
  EXPECT_FALSE(PersistentValues::HasFirstOpen());
  PersistentValues::MarkFirstOpen();
  PersistentValues::SetIsSimulateTime(true);
  PersistentValues::SetUseLocalTime(true);
  PersistentValues::SetTotalInters(4);
  PersistentValues::SetTotalRv(5);
  PersistentValues::SetTotalAoa(6);
  PersistentValues::SetAppOpenCount(7);
  EXPECT_TRUE(PersistentValues::HasFirstOpen());
  EXPECT_EQ(KeyValueStore::GetInt("first_open"), 1);
  EXPECT_EQ(KeyValueStore::GetInt("key_save_is_simulate_time"), 1);
  EXPECT_EQ(KeyValueStore::GetInt("UseLocalTime"), 1);
  EXPECT_EQ(KeyValueStore::GetInt("TOTAL_INTERS"), 4);
  EXPECT_EQ(KeyValueStore::GetInt("TOTAL_RV"), 5);
  EXPECT_EQ(KeyValueStore::GetInt("TOTAL_AOA"), 6);
  EXPECT_EQ(KeyValueStore::GetInt("app_open"), 7);
  KeyValueStore::SetInt("UseLocalTime", 2);
  EXPECT_FALSE(PersistentValues::UseLocalTime()) << "only 1 switches the local clock on";
}

TEST_F(PersistentValuesTest, UnreadableSavesTakeTheNextFreeKey) {
  EXPECT_EQ(PersistentValues::KeepUnreadableSave("first"), "save.unreadable.1");
  EXPECT_EQ(PersistentValues::KeepUnreadableSave("second"), "save.unreadable.2");
  // The search for a key starts again from 1, so the freed number is reused while the entry under
  // 2 stays as it was.
  KeyValueStore::DeleteKey("save.unreadable.1");
  EXPECT_EQ(PersistentValues::KeepUnreadableSave("third"), "save.unreadable.1");
  EXPECT_EQ(KeyValueStore::GetString("save.unreadable.2"), "second");
}

}  // namespace
}  // namespace game
