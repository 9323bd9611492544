/*
 * Holds the game's tunable settings: built-in values apply from the start, and one remote fetch
 * per run may replace them. Initialize builds the level order and starts FetchRoutine, which waits
 * for analytics, polls the service, parses the text and passes a good object to Apply. Apply
 * points remote_ at that object while it reads, and the Read methods look keys up through it,
 * leaving a field alone when its value is missing or refused. Afterwards the level total goes to
 * the registered table, the save controller is told, and the fetch listeners run last.
 */
#include "game/economy/GameConfigController.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <set>

#include "engine/routine/Wait.h"
#include "engine/time/Time.h"
#include "engine/util/Log.h"
#include "game/GameVersion.h"
#include "game/common/EventSystemServiceStatic.h"
#include "game/common/GameConstant.h"
#include "game/common/JsonRead.h"
#include "game/economy/ClassicLevelTable.h"
#include "game/economy/LevelData.h"
#include "game/economy/ResourceController.h"
#include "game/economy/SaveController.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/RemoteConfigService.h"

namespace game {
namespace {

// Every key the configuration may set, in reading order; anything else is ignored.
constexpr std::string_view KnownKeys[] = {"checkInternet",
                                          "enableAppOpenAd",
                                          "showAppOpenAdOnFirstOpen",
                                          "levelShowRating",
                                          "interstitialFrequency",
                                          "levelAllowInterstitial",
                                          "randomLevelFrom",
                                          "gameVersionToCheckForUpdate",
                                          "delayShowCloseButtonPopupUnlockArtMap",
                                          "numUndoRvAdd",
                                          "activeUndoFeatureVersionShop",
                                          "showInterstitialWhenRestart",
                                          "showInterstitialWhenBackFromTheme",
                                          "allowInterstitialForArtAndHardMode",
                                          "levelUnlockArtHardMode",
                                          "usePrePopupRating",
                                          "delayShowInterPopupWin",
                                          "staminaArtModeConfig",
                                          "staminaHardModeConfig",
                                          "staminaClassicModeConfig",
                                          "priceGemUnlockTheme",
                                          "shopData",
                                          "multiBoosterGemCostInALevel",
                                          "levelAdjustment"};

constexpr int MaxLevel = 100000;
constexpr double MaxDelaySeconds = 60;

// The result is a view into the argument, so it must not outlive it; text made up of blanks gives
// an empty view.
std::string_view Trim(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// A whole number, as a JSON number or as text; none for anything else (1.8, "x", true).
std::optional<long long> AsWhole(const nlohmann::ordered_json& value) {
  // Asked first because the library counts unsigned values as integers as well, and a value above
  // LLONG_MAX would not survive a plain long long read.
  if (value.is_number_unsigned()) {
    const auto n = value.get<unsigned long long>();
    if (n > static_cast<unsigned long long>(LLONG_MAX)) return std::nullopt;
    return static_cast<long long>(n);
  }
  if (value.is_number_integer()) return value.get<long long>();
  if (value.is_number_float()) {
    const double d = value.get<double>();
    // 3.0 passes and 1.8 does not. The limit of 9e18 lies below LLONG_MAX, about 9.22e18, so the
    // cast that follows is in range.
    if (!std::isfinite(d) || d != std::trunc(d) || std::fabs(d) > 9e18) return std::nullopt;
    return static_cast<long long>(d);
  }
  if (value.is_string()) {
    const std::string_view text = Trim(value.get_ref<const std::string&>());
    long long n = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    // from_chars stops at the first character it cannot use, so "12abc" gives 12; comparing end
    // with the end of the text refuses it.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return n;
  }
  return std::nullopt;
}

std::optional<double> AsNumber(const nlohmann::ordered_json& value) {
  double d = 0;
  if (value.is_number()) {
    d = value.get<double>();
  } else if (value.is_string()) {
    const std::string_view text = Trim(value.get_ref<const std::string&>());
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), d);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  } else {
    return std::nullopt;
  }
  // from_chars reads "inf" and "nan" as numbers, and a NaN would slip through a range check
  // because comparisons with it are false.
  if (!std::isfinite(d)) return std::nullopt;
  return d;
}

std::string Shown(const nlohmann::ordered_json& value) {
  std::string text = value.dump();
  if (text.size() > 60) text = text.substr(0, 57) + "...";
  return text;
}

std::string Joined(const std::vector<int>& values) {
  std::string text;
  for (const int value : values) {
    if (!text.empty()) text += ',';
    text += std::to_string(value);
  }
  return text;
}

std::string StaminaText(const StaminaConfigData& data) {
  return nlohmann::ordered_json{{"maxStamina", data.maxStamina},
                                {"recoveryTime", data.recoveryTime},
                                {"gemRecoveryFull", data.gemRecoveryFull}}
      .dump();
}

// to_chars gives the shortest text that reads back as the same float, so 0.1f shows as 0.1, and 32
// characters are enough for that form. It adds no terminator, hence the end pointer.
std::string FloatText(float value) {
  char text[32];
  const auto end = std::to_chars(text, text + sizeof text, value).ptr;
  return std::string(text, end);
}

}  // namespace

// Gives the value in force as text. Fields are matched by configuration key, which may differ from
// the field name, as activeUndoFeatureVersionShop does. It also answers for useStaminaClassicMode,
// levelIndex and fetchCompleted, which are not among KnownKeys; shopData has no line here and
// gives none, as does an unknown key. A new plain setting needs an entry here, in KnownKeys and in
// Apply.
std::optional<std::string> GameConfigController::ValueText(std::string_view key) const {
  const auto flag = [](bool value) { return std::string(value ? "true" : "false"); };
  if (key == "checkInternet") return flag(checkInternet);
  if (key == "enableAppOpenAd") return flag(enableAppOpenAd);
  if (key == "showAppOpenAdOnFirstOpen") return flag(showAppOpenAdOnFirstOpen);
  if (key == "levelShowRating") return std::to_string(levelShowRating);
  if (key == "interstitialFrequency") return std::to_string(interstitialFrequency);
  if (key == "levelAllowInterstitial") return std::to_string(levelAllowInterstitial);
  if (key == "randomLevelFrom") return std::to_string(randomLevelFrom);
  if (key == "gameVersionToCheckForUpdate") return gameVersionToCheckForUpdate;
  if (key == "delayShowCloseButtonPopupUnlockArtMap") return FloatText(delayShowCloseButtonPopupUnlockArtMap);
  if (key == "numUndoRvAdd") return std::to_string(numUndoRvAdd);
  if (key == "activeUndoFeatureVersionShop") return flag(activeUndoFeature);
  if (key == "showInterstitialWhenRestart") return flag(showInterstitialWhenRestart);
  if (key == "showInterstitialWhenBackFromTheme") return flag(showInterstitialWhenBackFromTheme);
  if (key == "allowInterstitialForArtAndHardMode") return flag(allowInterstitialForArtAndHardMode);
  if (key == "levelUnlockArtHardMode") return std::to_string(levelUnlockArtHardMode);
  if (key == "usePrePopupRating") return flag(usePrePopupRating);
  if (key == "delayShowInterPopupWin") return FloatText(delayShowInterPopupWin);
  if (key == "staminaArtModeConfig") return StaminaText(staminaArtModeConfig);
  if (key == "staminaHardModeConfig") return StaminaText(staminaHardModeConfig);
  if (key == "staminaClassicModeConfig") return StaminaText(staminaClassicModeConfig);
  if (key == "priceGemUnlockTheme") return std::to_string(priceGemUnlockTheme);
  if (key == "useStaminaClassicMode") return flag(useStaminaClassicMode);
  if (key == "multiBoosterGemCostInALevel") return Joined(multiBoosterGemCostInALevel);
  if (key == "levelAdjustment") return levelAdjustment;
  if (key == "levelIndex") return Joined(levelIndex);
  if (key == "fetchCompleted") return flag(fetchCompleted);
  return std::nullopt;
}

void GameConfigController::BuildLevelIndex(int totalLevels) {
  levelIndex.clear();
  for (int level = 1; level <= totalLevels; ++level) levelIndex.push_back(level);
}

// Maps a position in the progression to the level played there. With the list 1, 3, 2, position 2
// gives 3, while position 9 is pulled back to 3 and gives 2. Zero means there are no levels.
int GameConfigController::GetLevelIndexAfterSwap(int map) const {
  if (levelIndex.empty()) return 0;
  const int position = std::max(std::min(TotalLevel(), map), 1);
  return levelIndex[static_cast<std::size_t>(position - 1)];
}

std::vector<int> GameConfigController::DefaultArtMaps() {
  std::vector<int> maps;
  for (int level = 10; level <= 200; level += 10) maps.push_back(level);
  return maps;
}

void GameConfigController::Initialize() {
  // One fetch per run: the values applied stay until the game ends.
  if (initialized_) return;
  // Set before the work below, so a call made from within it returns at once.
  initialized_ = true;
  const ClassicLevelTable* table = ClassicLevelTable::Registered();
  BuildLevelIndex(table ? table->CountedClassicLevels() : 0);
  // The built-in adjustment goes in now, so the level order is usable while the fetch runs and if
  // it fails.
  ApplyAdjustment(levelAdjustment);
  StartCoroutine(FetchRoutine());
}

void GameConfigController::OnTotalLevelChange() {
  ClassicLevelTable* table = ClassicLevelTable::Registered();
  // levelIndex already carries the adjustment, so it is rebuilt in plain order with the new count
  // before the text is applied again.
  BuildLevelIndex(table ? table->CountedClassicLevels() : 0);
  ApplyAdjustment(levelAdjustment);
  if (table) table->SetTotalLevel(TotalLevel());
}

void GameConfigController::SubscribeFetchSucceeded(EventDelegate listener) {
  onRemoteConfigFetchSucceeded.push_back(std::move(listener));
}

void GameConfigController::UnsubscribeFetchSucceeded(const EventDelegate& listener) {
  // Takes out the first equal entry, so a listener added twice needs two calls; one that was not
  // added is ignored.
  const auto it = std::find(onRemoteConfigFetchSucceeded.begin(), onRemoteConfigFetchSucceeded.end(), listener);
  if (it != onRemoteConfigFetchSucceeded.end()) onRemoteConfigFetchSucceeded.erase(it);
}

void GameConfigController::RaiseFetchSucceeded() {
  // A copy: a listener may unsubscribe itself while it is called.
  const std::vector<EventDelegate> listeners = onRemoteConfigFetchSucceeded;
  for (const EventDelegate& listener : listeners) {
    // A mismatch is logged and the loop goes on, so the listeners after it are still called.
    if (listener.Invoke({}) == EventDelegate::CallResult::ArgumentsMismatch) {
      engine::Log::Error(std::string(LogPrefix) + "a fetch listener takes arguments " + listener.Signature() +
                         "; it is called with none");
    }
  }
}

void GameConfigController::Report(const std::string& message) const {
  engine::Log::Info(std::string(LogPrefix) + message);
}

// Logs a warning and changes nothing; the void result lets a reader leave by "return Refuse(...)"
// before it touches its field.
void GameConfigController::Refuse(std::string_view key, const std::string& why) const {
  engine::Log::Warning(std::string(LogPrefix) + std::string(key) + ": " + why + "; the value in force stays");
}

// Runs across frames as a coroutine. fetchEnded is set on success and failure alike, while
// fetchCompleted is set in Apply and so marks success. The wait for analytics has no time limit,
// so no fetch starts until it is ready.
engine::Routine GameConfigController::FetchRoutine() {
  while (!AnalyticsManager::IsPrimaryReady()) co_await engine::NextFrame();
  RemoteConfigService* remote = RemoteConfigService::Instance();
  if (!remote) {
    Report("Fetch result: Error (no remote configuration service was started)");
    fetchEnded = true;
    co_return;
  }
  Report("Start fetching... (" + remote->Source() + ")");
  _fetchRequestedTime = static_cast<float>(engine::Time::UnscaledTime());
  remote->Fetch();
  RemoteConfigFetch result = remote->Poll();
  while (result.status == RemoteConfigFetch::Status::Pending) {
    co_await engine::NextFrame();
    // The service may be gone after a frame has passed, so the pointer is looked up again rather
    // than kept across the wait.
    remote = RemoteConfigService::Instance();
    if (!remote) result = {RemoteConfigFetch::Status::Failure, {}, "the remote configuration service was stopped"};
    else result = remote->Poll();
  }
  // The text is read before anything is reported, so a configuration that does not read counts as a
  // failed fetch everywhere, the analytics event included.
  Json parsed;
  if (result.status == RemoteConfigFetch::Status::Success) {
    jsonread::ParseLimits limits;
    limits.maxBytes = RemoteConfigService::MaxBytes;
    limits.maxDepth = 16;
    std::string why;
    if (!jsonread::Parse(result.text, "the configuration", "", limits, parsed, &why)) {
      result = {RemoteConfigFetch::Status::Failure, {}, why};
    } else if (!parsed.is_object()) {
      result = {RemoteConfigFetch::Status::Failure, {}, "the configuration is " + jsonread::WithArticle(parsed) +
                                                            "; an object of key to value is expected"};
    }
  }
  const double seconds = engine::Time::UnscaledTime() - _fetchRequestedTime;
  Report("Fetch complete. Time = " + std::to_string(seconds) + " seconds");
  AnalyticsManager::LogEvent("remote_config_fetch_complete",
                             {{"fetch_status", std::string(RemoteConfigFetch::StatusName(result.status))},
                              {"seconds", seconds}});
  // Set before Apply, so code called from there sees the fetch as ended but fetchCompleted still
  // false until the values are in.
  fetchEnded = true;
  if (result.status != RemoteConfigFetch::Status::Success) {
    engine::Log::Warning(std::string(LogPrefix) + "Fetch result: Error (" + result.reason + "); the built-in values stay");
    co_return;
  }
  Report("Fetch result: Success");
  Apply(parsed);
}

// Takes over the values key by key, so a refused one leaves the others unaffected. remote_ is set
// first because the readers go through Value, and cleared once the last of them is done. The
// object belongs to FetchRoutine, which does not resume before this returns, so the borrowed
// pointer stays valid.
void GameConfigController::Apply(const Json& remote) {
  remote_ = &remote;
  LogUnknownKeys(remote);
  ReadFlag("checkInternet", checkInternet);
  ReadFlag("enableAppOpenAd", enableAppOpenAd);
  ReadFlag("showAppOpenAdOnFirstOpen", showAppOpenAdOnFirstOpen);
  ReadLong("levelShowRating", levelShowRating, 1, MaxLevel);
  ReadLong("interstitialFrequency", interstitialFrequency, 0, 86400);
  ReadLong("levelAllowInterstitial", levelAllowInterstitial, 0, MaxLevel);
  ReadLong("randomLevelFrom", randomLevelFrom, 1, MaxLevel);
  ReadText("gameVersionToCheckForUpdate", gameVersionToCheckForUpdate);
  // Fractions are kept here; delayShowInterPopupWin below passes true and loses them, so 1.8
  // becomes 1.
  ReadNumber("delayShowCloseButtonPopupUnlockArtMap", delayShowCloseButtonPopupUnlockArtMap, 0, MaxDelaySeconds, false);
  ReadLong("numUndoRvAdd", numUndoRvAdd, 1, 100);
  ReadLongIsOne("activeUndoFeatureVersionShop", activeUndoFeature);
  ReadLongIsOne("showInterstitialWhenRestart", showInterstitialWhenRestart);
  ReadLongIsOne("showInterstitialWhenBackFromTheme", showInterstitialWhenBackFromTheme);
  ReadLongIsOne("allowInterstitialForArtAndHardMode", allowInterstitialForArtAndHardMode);
  ReadLong("levelUnlockArtHardMode", levelUnlockArtHardMode, 0, MaxLevel);
  ReadLongIsOne("usePrePopupRating", usePrePopupRating);
  ReadNumber("delayShowInterPopupWin", delayShowInterPopupWin, 0, MaxDelaySeconds, true);
  ReadStamina("staminaArtModeConfig", staminaArtModeConfig);
  ReadStamina("staminaHardModeConfig", staminaHardModeConfig);
  ReadStamina("staminaClassicModeConfig", staminaClassicModeConfig);
  ReadLong("priceGemUnlockTheme", priceGemUnlockTheme, 1, 1000000);
  // A run with fetched values plays classic mode without lives.
  useStaminaClassicMode = false;
  if (std::optional<Json> shop = ReadJson("shopData")) {
    if (ResourceController* resources = ResourceController::Instance()) resources->BindShopDataFromJson(shop->dump());
  }
  ReadMultipliers();
  // Needs gameVersionToCheckForUpdate, read above. An update popup event therefore goes out before
  // fetchCompleted is set.
  CheckForGameUpdate();
  UpdateLevelAdjustment();
  remote_ = nullptr;
  // The save controller is called before the flag is set and the listeners run, so its handling
  // has returned by the time they are called.
  if (SaveController* save = SaveController::Instance()) save->OnFetchRemoteConfigComplete();
  fetchCompleted = true;
  RaiseFetchSucceeded();
}

void GameConfigController::LogUnknownKeys(const Json& remote) const {
  std::string unknown;
  std::string missing;
  for (const auto& [key, value] : remote.items()) {
    if (std::find(std::begin(KnownKeys), std::end(KnownKeys), key) == std::end(KnownKeys)) {
      if (!unknown.empty()) unknown += ", ";
      unknown += key;
    }
  }
  for (const std::string_view key : KnownKeys) {
    if (remote.contains(key)) continue;
    if (!missing.empty()) missing += ", ";
    missing += key;
  }
  // Developer switches such as isTestAPK are never among the keys: a configuration cannot set them.
  if (!unknown.empty()) Report("Ignored keys this game does not read: " + unknown);
  if (!missing.empty()) Report("Keys the configuration lacks, kept as they were: " + missing);
}

// Null when the key is absent or remote_ is not set. A key holding JSON null gives a pointer, so
// the readers refuse it with a warning instead of passing over it. The pointer reaches into the
// fetched object and must not be kept after Apply.
const nlohmann::ordered_json* GameConfigController::Value(std::string_view key) const {
  if (!remote_) return nullptr;
  const auto it = remote_->find(key);
  return it == remote_->end() ? nullptr : &*it;
}

// Accepts a JSON true or false, or the same words as lower-case text; "True" and the number 1 are
// refused.
void GameConfigController::ReadFlag(std::string_view key, bool& field) const {
  const Json* value = Value(key);
  if (!value) return;
  if (value->is_boolean()) {
    field = value->get<bool>();
  } else if (value->is_string() && (*value == "true" || *value == "false")) {
    field = *value == "true";
  } else {
    Refuse(key, Shown(*value) + " is not true or false");
  }
}

// Both limits are inclusive and must lie within int, since the range check is what keeps the cast
// at the end lossless.
void GameConfigController::ReadLong(std::string_view key, int& field, long long lowest, long long highest) const {
  const Json* value = Value(key);
  if (!value) return;
  const std::optional<long long> n = AsWhole(*value);
  if (!n) return Refuse(key, Shown(*value) + " is not a whole number");
  if (*n < lowest || *n > highest) {
    return Refuse(key, std::to_string(*n) + " is outside " + std::to_string(lowest) + ".." + std::to_string(highest));
  }
  field = static_cast<int>(*n);
}

// With 1 or "1" the field turns on, with 0 or 2 off; a JSON true or 1.5 is refused and the field
// stays.
void GameConfigController::ReadLongIsOne(std::string_view key, bool& field) const {
  const Json* value = Value(key);
  if (!value) return;
  const std::optional<long long> n = AsWhole(*value);
  if (!n) return Refuse(key, Shown(*value) + " is not a whole number");
  // Only exactly 1 turns it on; any other number turns it off.
  field = *n == 1;
}

void GameConfigController::ReadNumber(std::string_view key, float& field, double lowest, double highest,
                                      bool truncate) const {
  const Json* value = Value(key);
  if (!value) return;
  std::optional<double> n = AsNumber(*value);
  if (!n) return Refuse(key, Shown(*value) + " is not a number");
  // Cutting comes before the range check, so with a lowest of 0 a value of -0.5 becomes zero and
  // passes.
  if (truncate) n = std::trunc(*n);
  if (*n < lowest || *n > highest) {
    return Refuse(key, Shown(*value) + " is outside " + std::to_string(lowest) + ".." + std::to_string(highest));
  }
  field = static_cast<float>(*n);
}

void GameConfigController::ReadText(std::string_view key, std::string& field) const {
  const Json* value = Value(key);
  if (!value) return;
  if (!value->is_string()) return Refuse(key, Shown(*value) + " is not text");
  field = value->get<std::string>();
}

// Takes a value given directly as an object or list, or as text that itself holds JSON; either way
// the caller gets a copy of its own, not a pointer into the configuration.
std::optional<nlohmann::ordered_json> GameConfigController::ReadJson(std::string_view key) const {
  const Json* value = Value(key);
  if (!value) return std::nullopt;
  if (value->is_object() || value->is_array()) return *value;
  if (!value->is_string()) {
    Refuse(key, Shown(*value) + " is neither JSON text nor a JSON object or array");
    return std::nullopt;
  }
  const std::string& text = value->get_ref<const std::string&>();
  // Blank text counts as an absent key, without a warning.
  if (Trim(text).empty()) return std::nullopt;
  jsonread::ParseLimits limits;
  limits.maxDepth = 16;
  Json parsed;
  std::string why;
  if (!jsonread::Parse(text, std::string(key), std::string(key), limits, parsed, &why)) {
    // The shop reports its own failures in its own words.
    if (key == "shopData") {
      engine::Log::Error("Parse shop data from json failed, " + why);
    } else {
      Refuse(key, why);
    }
    return std::nullopt;
  }
  return parsed;
}

// All three members must be present and in range, or the whole setting is refused. The field
// changes in one assignment at the end, so it does not end up as a mix of old and new values.
void GameConfigController::ReadStamina(std::string_view key, StaminaConfigData& field) const {
  const std::optional<Json> json = ReadJson(key);
  if (!json) return;
  if (!json->is_object()) return Refuse(key, "is " + jsonread::WithArticle(*json) + ", not an object");
  // A member added to the struct but not to the table below would be put back to its default by
  // the final assignment.
  StaminaConfigData read;
  const struct {
    const char* name;
    int StaminaConfigData::*member;
    long long lowest, highest;
  } members[] = {{"maxStamina", &StaminaConfigData::maxStamina, 1, 100},
                 {"recoveryTime", &StaminaConfigData::recoveryTime, 1, 7 * 24 * 3600},
                 {"gemRecoveryFull", &StaminaConfigData::gemRecoveryFull, 1, 1000000}};
  for (const auto& m : members) {
    const auto it = json->find(m.name);
    if (it == json->end()) return Refuse(key, std::string("has no ") + m.name);
    const std::optional<long long> n = AsWhole(*it);
    if (!n || *n < m.lowest || *n > m.highest) {
      return Refuse(key, std::string(m.name) + " " + Shown(*it) + " is not a whole number in " +
                             std::to_string(m.lowest) + ".." + std::to_string(m.highest));
    }
    read.*m.member = static_cast<int>(*n);
  }
  field = read;
}

// One bad entry refuses the whole list: 1, 2, 0 leaves the old values. An empty list is accepted
// and replaces them. Order and repeats are kept.
void GameConfigController::ReadMultipliers() {
  constexpr std::string_view key = "multiBoosterGemCostInALevel";
  const std::optional<Json> json = ReadJson(key);
  if (!json) return;
  if (!json->is_array() || json->size() > 100) return Refuse(key, "is not a list of at most 100 multipliers");
  std::vector<int> read;
  for (const Json& entry : *json) {
    const std::optional<long long> n = AsWhole(entry);
    if (!n || *n < 1 || *n > 1000) return Refuse(key, "the multiplier " + Shown(entry) + " is not a whole number in 1..1000");
    read.push_back(static_cast<int>(*n));
  }
  multiBoosterGemCostInALevel = std::move(read);
}

// Reads the first two parts and leaves the rest unread: "1.12.3" gives 1 and 12, and so does
// "1.12.beta". "7", "1." and "1.x" give none.
std::optional<std::pair<int, int>> GameConfigController::ParseVersion(std::string_view version) {
  const std::string_view text = Trim(version);
  const size_t dot = text.find('.');
  if (dot == std::string_view::npos) return std::nullopt;
  const size_t next = text.find('.', dot + 1);
  const std::string_view parts[] = {text.substr(0, dot),
                                    text.substr(dot + 1, next == std::string_view::npos ? std::string_view::npos
                                                                                        : next - dot - 1)};
  int numbers[2] = {0, 0};
  for (int i = 0; i < 2; ++i) {
    const auto [end, ec] = std::from_chars(parts[i].data(), parts[i].data() + parts[i].size(), numbers[i]);
    if (parts[i].empty() || ec != std::errc() || end != parts[i].data() + parts[i].size() || numbers[i] < 0) {
      return std::nullopt;
    }
  }
  return std::pair{numbers[0], numbers[1]};
}

// Pairs compare number by number, so 1.9 is older than 1.10, which a text comparison would get
// wrong. 1.4.0 and 1.4.2 count as equal, and a version that does not read on either side gives
// false.
bool GameConfigController::IsOlderVersion(std::string_view installed, std::string_view remote) {
  const auto mine = ParseVersion(installed);
  const auto theirs = ParseVersion(remote);
  return mine && theirs && *mine < *theirs;
}

void GameConfigController::CheckForGameUpdate() const {
  if (gameVersionToCheckForUpdate.empty()) return;
  if (!ParseVersion(gameVersionToCheckForUpdate)) {
    return Refuse("gameVersionToCheckForUpdate", "\"" + gameVersionToCheckForUpdate +
                                                     "\" is not a MAJOR.MINOR version, so no update is offered");
  }
  if (IsOlderVersion(GameVersion(), gameVersionToCheckForUpdate)) {
    Report(std::string("Version ") + GameVersion() + " is older than " + gameVersionToCheckForUpdate +
           "; offering the update");
    EventSystemServiceStatic::DispatchAll(GameConstant::BatchEventName::OnShowUpdatePopup);
  }
}

// Accepts the adjustments as text or as JSON, which is turned back into text, because
// LevelData::ApplyAdjustment takes text and OnTotalLevelChange needs it again after a recount. The
// total is handed to the table whether or not the key was there.
void GameConfigController::UpdateLevelAdjustment() {
  if (const Json* value = Value("levelAdjustment")) {
    if (value->is_string() || value->is_array() || value->is_object()) {
      const std::string text = value->is_string() ? value->get<std::string>() : value->dump();
      // Stored before it is applied, because ApplyAdjustment clears levelAdjustment when it
      // refuses the result; the other order would keep a refused text.
      levelAdjustment = text;
      ApplyAdjustment(text);
    } else {
      Refuse("levelAdjustment", Shown(*value) + " is not a list of adjustments");
    }
  }
  if (ClassicLevelTable* table = ClassicLevelTable::Registered()) table->SetTotalLevel(TotalLevel());
}

void GameConfigController::ApplyAdjustment(const std::string& adjustment) {
  std::vector<int> adjusted = levelIndex;
  std::string error;
  // A failure is logged without returning; the copy, as the call left it, goes on to the check
  // below.
  if (!LevelData::ApplyAdjustment(adjustment, adjusted, &error)) engine::Log::Error("Parse level swap data failed " + error);
  // With no levels counted yet an empty result is expected, so the text is kept for the next
  // recount; an adjustment that empties a filled list is refused and levelIndex stays.
  if (adjusted.empty() && !levelIndex.empty()) {
    Refuse("levelAdjustment", "it would remove every one of the " + std::to_string(levelIndex.size()) + " levels");
    // Keeps the next recount from trying the same text again. The adjustment parameter may refer
    // to this very string, so it must not be read after this line.
    levelAdjustment.clear();
    return;
  }
  levelIndex = std::move(adjusted);
}

}  // namespace game
