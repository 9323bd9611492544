#include "game/common/GameVersionInfo.h"

#include <algorithm>
#include <charconv>
#include <vector>

namespace Quarn::Common {
namespace {

std::vector<std::string_view> Parts(std::string_view version) {
  std::vector<std::string_view> parts;
  for (size_t start = 0;;) {
    const size_t dot = version.find('.', start);
    parts.push_back(version.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
    if (dot == std::string_view::npos) break;
    start = dot + 1;
  }
  return parts;
}

bool AsNumber(std::string_view part, unsigned long long& out) {
  if (part.empty()) {
    out = 0;
    return true;
  }
  const auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), out);
  return ec == std::errc() && end == part.data() + part.size();
}

}  // namespace

void GameVersionInfo::Awake() {
  if (buildVersion.empty()) buildVersion = BuildVersion;
  if (buildNumber.empty()) buildNumber = BuildNumber;
  if (buildTime.empty()) buildTime = BuildTime;
}

int GameVersionInfo::CompareVersions(std::string_view a, std::string_view b) {
  const std::vector<std::string_view> left = Parts(a);
  const std::vector<std::string_view> right = Parts(b);
  for (size_t i = 0; i < std::max(left.size(), right.size()); ++i) {
    const std::string_view x = i < left.size() ? left[i] : std::string_view();
    const std::string_view y = i < right.size() ? right[i] : std::string_view();
    unsigned long long nx = 0, ny = 0;
    if (AsNumber(x, nx) && AsNumber(y, ny)) {
      if (nx != ny) return nx < ny ? -1 : 1;
    } else if (const int text = x.compare(y); text != 0) {
      return text < 0 ? -1 : 1;
    }
  }
  return 0;
}

bool GameVersionInfo::IsOlderThan(std::string_view version) {
  return !version.empty() && CompareVersions(buildVersion, version) < 0;
}

void GameVersionInfo::Reset() {
  buildVersion.clear();
  buildNumber.clear();
  buildTime.clear();
}

}  // namespace Quarn::Common
