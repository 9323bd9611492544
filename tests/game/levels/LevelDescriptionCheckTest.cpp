#include "game/levels/LevelDescriptionCheck.h"

#include <gtest/gtest.h>

#include <functional>

#include "game/levels/LevelSamples.h"
#include "game/levels/LevelToolDataJson.h"

namespace game {
namespace {

LevelJson Minimal() {
  return LevelJson{{"plateToolDatas", LevelJson::array()},
                   {"nailToolDatas", LevelJson::array()},
                   {"holeToolDatas", LevelJson::array()}};
}

LevelJson PlateWithAddOn(int type, LevelJson jsonData) {
  LevelJson addOn{{"type", type}, {"jsonData", jsonData.is_null() ? jsonData : LevelJson(jsonData.dump())}};
  return LevelJson{{"addOn", LevelJson::array({addOn})}};
}

bool CheckText(const LevelJson& json, std::string& error) {
  LevelToolData data;
  if (!LevelToolDataJson::FromText(json.dump(), data, &error)) return false;
  return LevelDescriptionCheck::Check(data, &error);
}

TEST(LevelDescriptionCheckTest, AcceptsWellFormedDescriptions) {
  std::string error;
  EXPECT_TRUE(LevelDescriptionCheck::Check(LevelToolData{}, &error)) << error;
  EXPECT_TRUE(LevelDescriptionCheck::Check(samples::FullLevel(), &error)) << error;
  EXPECT_TRUE(CheckText(Minimal(), error)) << "the optional lists and records may be absent: " << error;
  LevelJson extras = Minimal();
  // Unknown extras are skipped on building, so their text is not looked at.
  extras["plateToolDatas"].push_back(PlateWithAddOn(0, "garbage"));
  extras["plateToolDatas"].push_back(PlateWithAddOn(9, nullptr));
  extras["plateToolDatas"][0]["transformToolData"] = {{"position", LevelJson::array()}};
  EXPECT_TRUE(CheckText(extras, error)) << error;
}

TEST(LevelDescriptionCheckTest, NamesWhatIsWrongAndWhere) {
  const LevelJson oneNumber = {{"position", {1.5}}};
  const LevelJson sawWithOneEdge = {{"type", 1}, {"edgePoint", LevelJson::array({LevelJson::object()})}};
  const struct {
    const char* name;
    std::function<void(LevelJson&)> change;
    const char* message;
  } cases[] = {
      {"no plates", [](LevelJson& j) { j.erase("plateToolDatas"); },
       "plateToolDatas is missing; every level description needs it"},
      {"no nails", [](LevelJson& j) { j["nailToolDatas"] = nullptr; },
       "nailToolDatas is missing; every level description needs it"},
      {"no holes", [](LevelJson& j) { j.erase("holeToolDatas"); },
       "holeToolDatas is missing; every level description needs it"},
      {"plate position",
       [&](LevelJson& j) {
         for (int i = 0; i < 3; ++i) j["plateToolDatas"].push_back(LevelJson::object());
         j["plateToolDatas"].push_back({{"transformToolData", oneNumber}});
       },
       "plateToolDatas[3].transformToolData.position holds 1 number; a position needs 2"},
      {"nail scale", [](LevelJson& j) { j["nailToolDatas"].push_back({{"transformToolData", {{"scale", {2}}}}}); },
       "nailToolDatas[0].transformToolData.scale holds 1 number; a scale needs 2"},
      {"key position", [&](LevelJson& j) { j["holeToolDatas"].push_back({{"keyTransformData", oneNumber}}); },
       "holeToolDatas[0].keyTransformData.position holds 1 number; a position needs 2"},
      {"through-hole", [&](LevelJson& j) { j["holeThroughtToolDatas"] = {{{"transformToolData", oneNumber}}}; },
       "holeThroughtToolDatas[0].transformToolData.position holds 1 number; a position needs 2"},
      {"table", [&](LevelJson& j) { j["tableToolData"] = {{"transformToolData", oneNumber}}; },
       "tableToolData.transformToolData.position holds 1 number; a position needs 2"},
      {"layer too high", [](LevelJson& j) { j["plateToolDatas"].push_back({{"layerIndex", 10}}); },
       "plateToolDatas[0].layerIndex is 10; it must be 0 to 9"},
      {"layer negative", [](LevelJson& j) { j["plateToolDatas"].push_back({{"layerIndex", -1}}); },
       "plateToolDatas[0].layerIndex is -1; it must be 0 to 9"},
      {"saw with one edge point", [&](LevelJson& j) { j["plateToolDatas"].push_back(PlateWithAddOn(1, sawWithOneEdge)); },
       "plateToolDatas[0].addOn[0].jsonData.edgePoint holds 1 entry; a saw needs 2, the start and the end of its cut"},
      {"saw without edge points",
       [](LevelJson& j) { j["plateToolDatas"].push_back(PlateWithAddOn(1, {{"type", 1}})); },
       "plateToolDatas[0].addOn[0].jsonData.edgePoint is missing; a saw needs 2, the start and the end of its cut"},
      {"saw edge position",
       [&](LevelJson& j) {
         LevelJson saw = {{"edgePoint", {LevelJson::object(), oneNumber}}};
         j["plateToolDatas"].push_back(PlateWithAddOn(1, saw));
       },
       "plateToolDatas[0].addOn[0].jsonData.edgePoint[1].position holds 1 number; a position needs 2"},
      {"saw without text", [](LevelJson& j) { j["plateToolDatas"].push_back(PlateWithAddOn(1, nullptr)); },
       "plateToolDatas[0].addOn[0].jsonData is missing; the extra's record is expected"},
      {"fan position",
       [&](LevelJson& j) { j["plateToolDatas"].push_back(PlateWithAddOn(2, {{"fanTransformTool", oneNumber}})); },
       "plateToolDatas[0].addOn[0].jsonData.fanTransformTool.position holds 1 number; a position needs 2"},
      {"bomb text of the wrong shape",
       [](LevelJson& j) { j["plateToolDatas"].push_back(PlateWithAddOn(3, {{"bombTransformTool", "here"}})); },
       "plateToolDatas[0].addOn[0].jsonData.bombTransformTool is a string; an object is expected"},
  };
  for (const auto& c : cases) {
    LevelJson json = Minimal();
    c.change(json);
    std::string error;
    EXPECT_FALSE(CheckText(json, error)) << c.name;
    EXPECT_EQ(error, c.message) << c.name;
  }
}

}  // namespace
}  // namespace game
