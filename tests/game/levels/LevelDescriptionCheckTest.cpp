/*
 * Tests which level descriptions are accepted and the exact message given for each one that is
 * refused. Cases start from a small valid level, or from the full sample, and spoil one thing, so
 * the message can be tied to that change. They enter at three depths: a record handed straight to
 * the check, JSON text read and then checked, and gzip bytes through the complete decoder. The
 * wording of a message shows which stage refused, because the decoder puts "malformed level
 * description:" before what the check reports.
 */
#include "game/levels/LevelDescriptionCheck.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/util/Gzip.h"
#include "game/levels/LevelDescriptionIO.h"
#include "game/levels/LevelLimits.h"
#include "game/levels/LevelSamples.h"
#include "game/levels/LevelToolDataJson.h"

namespace game {
namespace {

// A plate well inside the limits on place, scale and size, so a case that alters one value fails
// on that value alone.
LevelJson SoundPlate() {
  return LevelJson{{"transformToolData", {{"position", {0.5, -1}}, {"rotationZ", 30}, {"scale", {1, 1}}}},
                   {"shapeToolData", {{"sizeX", 3}, {"sizeY", 1.5}}}};
}

// The required lists with one plate, since a level without a plate could never be won.
LevelJson Minimal() {
  return LevelJson{{"plateToolDatas", LevelJson::array({SoundPlate()})},
                   {"nailToolDatas", LevelJson::array()},
                   {"holeToolDatas", LevelJson::array()}};
}

// An extra's record is stored as JSON text inside the JSON, so it is serialized here once on its
// own and again with the level. A null stays null and stands for an absent record. The plate has
// no transform or shape, which the check accepts.
LevelJson PlateWithAddOn(int type, LevelJson jsonData) {
  LevelJson addOn{{"type", type}, {"jsonData", jsonData.is_null() ? jsonData : LevelJson(jsonData.dump())}};
  return LevelJson{{"addOn", LevelJson::array({addOn})}};
}

// Reads the text, then checks the record, and leaves the first failure of either step in the
// error. There is no gzip step, so the messages come without the decoder's prefix.
bool CheckText(const LevelJson& json, std::string& error) {
  LevelToolData data;
  if (!LevelToolDataJson::FromText(json.dump(), data, &error)) return false;
  return LevelDescriptionCheck::Check(data, &error);
}

TEST(LevelDescriptionCheckTest, AcceptsWellFormedDescriptions) {
  std::string error;
  EXPECT_TRUE(LevelDescriptionCheck::Check(samples::FullLevel(), &error)) << error;
  EXPECT_TRUE(CheckText(Minimal(), error)) << "the optional lists and records may be absent: " << error;
  LevelJson extras = Minimal();
  // Unknown extras are skipped on building, so their text is not looked at.
  extras["plateToolDatas"].push_back(PlateWithAddOn(0, "garbage"));
  // Type 9 with no text at all passes, while a saw, type 1, without its text is refused in the
  // next test.
  extras["plateToolDatas"].push_back(PlateWithAddOn(9, nullptr));
  // An empty position list passes although a list with one number does not: no numbers count as
  // not given, one number as half a pair.
  extras["plateToolDatas"][0]["transformToolData"] = {{"position", LevelJson::array()}};
  EXPECT_TRUE(CheckText(extras, error)) << error;
  // Both ends of the range are allowed: 0 means untimed, and the largest limit itself is still
  // accepted.
  for (int limit : {0, 1, 90, LevelLimits::kMaxTimeLimitSeconds}) {
    LevelJson timed = Minimal();
    timed["timeLimit"] = limit;
    EXPECT_TRUE(CheckText(timed, error)) << limit << ": " << error;
  }
}

TEST(LevelDescriptionCheckTest, NamesWhatIsWrongAndWhere) {
  // Half a pair, reused wherever a position can stand, to show that each place is checked and
  // named by its own path.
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
         // Three empty plates after the one from Minimal fill places 1 to 3, so the bad plate sits
         // at 4. This shows that the index in the message is counted from 0 over the whole list.
         for (int i = 0; i < 3; ++i) j["plateToolDatas"].push_back(LevelJson::object());
         j["plateToolDatas"].push_back({{"transformToolData", oneNumber}});
       },
       "plateToolDatas[4].transformToolData.position holds 1 number; a position needs 2"},
      {"nail scale", [](LevelJson& j) { j["nailToolDatas"].push_back({{"transformToolData", {{"scale", {2}}}}}); },
       "nailToolDatas[0].transformToolData.scale holds 1 number; a scale needs 2"},
      {"key position", [&](LevelJson& j) { j["holeToolDatas"].push_back({{"keyTransformData", oneNumber}}); },
       "holeToolDatas[0].keyTransformData.position holds 1 number; a position needs 2"},
      {"through-hole", [&](LevelJson& j) { j["holeThroughtToolDatas"] = {{{"transformToolData", oneNumber}}}; },
       "holeThroughtToolDatas[0].transformToolData.position holds 1 number; a position needs 2"},
      {"table", [&](LevelJson& j) { j["tableToolData"] = {{"transformToolData", oneNumber}}; },
       "tableToolData.transformToolData.position holds 1 number; a position needs 2"},
      {"layer too high", [](LevelJson& j) { j["plateToolDatas"].push_back({{"layerIndex", 10}}); },
       "plateToolDatas[1].layerIndex is 10; it must be 0 to 9"},
      {"layer negative", [](LevelJson& j) { j["plateToolDatas"].push_back({{"layerIndex", -1}}); },
       "plateToolDatas[1].layerIndex is -1; it must be 0 to 9"},
      {"saw with one edge point", [&](LevelJson& j) { j["plateToolDatas"].push_back(PlateWithAddOn(1, sawWithOneEdge)); },
       "plateToolDatas[1].addOn[0].jsonData.edgePoint holds 1 entry; a saw needs 2, the start and the end of its cut"},
      {"saw without edge points",
       [](LevelJson& j) { j["plateToolDatas"].push_back(PlateWithAddOn(1, {{"type", 1}})); },
       "plateToolDatas[1].addOn[0].jsonData.edgePoint is missing; a saw needs 2, the start and the end of its cut"},
      {"saw edge position",
       [&](LevelJson& j) {
         // The first edge point is empty and passes, so the message has to name the second one,
         // index 1.
         LevelJson saw = {{"edgePoint", {LevelJson::object(), oneNumber}}};
         j["plateToolDatas"].push_back(PlateWithAddOn(1, saw));
       },
       "plateToolDatas[1].addOn[0].jsonData.edgePoint[1].position holds 1 number; a position needs 2"},
      {"saw without text", [](LevelJson& j) { j["plateToolDatas"].push_back(PlateWithAddOn(1, nullptr)); },
       "plateToolDatas[1].addOn[0].jsonData is missing; the extra's record is expected"},
      {"fan position",
       [&](LevelJson& j) { j["plateToolDatas"].push_back(PlateWithAddOn(2, {{"fanTransformTool", oneNumber}})); },
       "plateToolDatas[1].addOn[0].jsonData.fanTransformTool.position holds 1 number; a position needs 2"},
      {"bomb text of the wrong shape",
       [](LevelJson& j) { j["plateToolDatas"].push_back(PlateWithAddOn(3, {{"bombTransformTool", "here"}})); },
       "plateToolDatas[1].addOn[0].jsonData.bombTransformTool is a string; an object is expected"},
      {"negative time limit", [](LevelJson& j) { j["timeLimit"] = -5; },
       "timeLimit is -5; a time limit is whole seconds from 0 (untimed) to 3600"},
      {"time limit past an hour", [](LevelJson& j) { j["timeLimit"] = 3601; },
       "timeLimit is 3601; a time limit is whole seconds from 0 (untimed) to 3600"},
      {"time limit in parts of a second", [](LevelJson& j) { j["timeLimit"] = 30.5; },
       "timeLimit is 30.5; a whole number is expected"},
      {"time limit as text", [](LevelJson& j) { j["timeLimit"] = "60"; },
       "timeLimit is a string; a whole number is expected"},
  };
  // Each case changes a new copy of the minimal level, so no change carries over. The whole
  // message is compared, which means that rewording one in the check needs the same edit here.
  for (const auto& c : cases) {
    LevelJson json = Minimal();
    c.change(json);
    std::string error;
    EXPECT_FALSE(CheckText(json, error)) << c.name;
    EXPECT_EQ(error, c.message) << c.name;
  }
}

// `depth` arrays inside one another.
std::string Nested(int depth) { return std::string(static_cast<size_t>(depth), '[') + std::string(static_cast<size_t>(depth), ']'); }

// Repeats one valid entry, so that only the count can be wrong. Two limits apply to lists: the
// reader stops at more than 256 entries of any array, so 300 nails never reach the check, while
// 101 pass the reader and meet the check's own limit of 100.
LevelJson Many(const LevelJson& entry, std::size_t count) {
  LevelJson list = LevelJson::array();
  for (std::size_t i = 0; i < count; ++i) list.push_back(entry);
  return list;
}

// Each limit through the real reader: gzip bytes decoded, parsed, read and checked. The message names
// the path and the number; nothing crashes, and the caller's record is left as it was.
TEST(LevelDescriptionCheckTest, EveryLimitIsRefusedWithItsNumberAndWhere) {
  using L = LevelLimits;
  // Applies a change to a new minimal level and returns its text, ready to be compressed.
  auto with = [](const std::function<void(LevelJson&)>& change) {
    LevelJson json = Minimal();
    change(json);
    return json.dump();
  };
  // Serves for nails, holes, through-holes and ice alike, as the count is refused whatever else
  // the entries hold.
  const LevelJson nail{{"transformToolData", {{"position", {0, 0}}}}};
  // A valid saw with its two edge points, so nine copies of it are wrong in number only.
  const LevelJson sawText{{"type", 1}, {"edgePoint", {LevelJson::object(), LevelJson::object()}}};
  // Only the x scale varies. A size of 3 is allowed by itself, but with a scale of 8 the plate
  // measures 3 * 8 = 24, past the limit of 20.
  auto sized = [](float x, float y, float scale = 1) {
    LevelJson plate = SoundPlate();
    plate["shapeToolData"] = {{"sizeX", x}, {"sizeY", y}};
    plate["transformToolData"]["scale"] = {scale, 1};
    return plate;
  };
  // The extra's text is parsed on its own, so its depth counts from its own root: the object is
  // level 1, the edgePoint array level 2, and the fifteenth [0] below it is level 17, the first
  // one too deep. In the level text the array under position is already level 5, so there the path
  // stops after twelve.
  std::string deepSaw = R"({"type":1,"edgePoint":)" + Nested(40) + "}";
  // Keys k0 to k99, with a comma before each but the first: 100 keys, more than the 64 an object
  // may have.
  std::string manyKeys = "{";
  for (int i = 0; i < 100; ++i) manyKeys += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":0";
  manyKeys += "}";
  // Messages that start with a bare path come from the reader, which stops before a record exists;
  // those with the "malformed level description:" prefix come from the check. The nesting of
  // 100000 has to be refused at level 17 without following the rest down.
  const struct {
    const char* name;
    std::string text;
    std::string message;
  } cases[] = {
      {"a gzip bomb", std::string(L::kMaxTextBytes + 1, ' ') + "{}",
       "not a level description: the gzip data inflates to more than 2 MiB, the most allowed"},
      {"deep nesting", R"({"plateToolDatas":[{"transformToolData":{"position":)" + Nested(100000) + "}}]}",
       "plateToolDatas[0].transformToolData.position[0][0][0][0][0][0][0][0][0][0][0][0] nests deeper than 16 levels"},
      {"deep nesting at the root", Nested(100000), "[0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0] nests deeper than 16 levels"},
      {"deep nesting in an extra's text",
       with([&](LevelJson& j) { j["plateToolDatas"][0]["addOn"] = {{{"type", 1}, {"jsonData", deepSaw}}}; }),
       "malformed level description: plateToolDatas[0].addOn[0].jsonData.edgePoint[0][0][0][0][0][0][0][0][0][0][0][0][0][0][0]"
       " nests deeper than 16 levels"},
      {"a huge array", with([&](LevelJson& j) { j["nailToolDatas"] = Many(nail, 300); }),
       "nailToolDatas has more than 256 entries"},
      {"a huge object", R"({"plateToolDatas":[)" + manyKeys + "]}", "plateToolDatas[0] has more than 64 keys"},
      {"too many plates", with([&](LevelJson& j) { j["plateToolDatas"] = Many(SoundPlate(), 101); }),
       "malformed level description: plateToolDatas holds 101 plates; at most 100 are allowed"},
      {"too many nails", with([&](LevelJson& j) { j["nailToolDatas"] = Many(nail, 101); }),
       "malformed level description: nailToolDatas holds 101 nails; at most 100 are allowed"},
      {"too many holes", with([&](LevelJson& j) { j["holeToolDatas"] = Many(nail, 101); }),
       "malformed level description: holeToolDatas holds 101 holes; at most 100 are allowed"},
      {"too many through-holes", with([&](LevelJson& j) { j["holeThroughtToolDatas"] = Many(nail, 101); }),
       "malformed level description: holeThroughtToolDatas holds 101 through-holes; at most 100 are allowed"},
      {"too much ice", with([&](LevelJson& j) { j["frozenIceToolDatas"] = Many(nail, 51); }),
       "malformed level description: frozenIceToolDatas holds 51 frozen-ice blocks; at most 50 are allowed"},
      {"too many extras",
       with([&](LevelJson& j) { j["plateToolDatas"][0]["addOn"] = Many({{"type", 1}, {"jsonData", sawText.dump()}}, 9); }),
       "malformed level description: plateToolDatas[0].addOn holds 9 extras; at most 8 are allowed"},
      {"no plate", with([](LevelJson& j) { j["plateToolDatas"] = LevelJson::array(); }),
       "malformed level description: plateToolDatas is empty; a level needs at least 1 plate"},
      {"an eleventh layer", with([](LevelJson& j) { j["plateToolDatas"][0]["layerIndex"] = 10; }),
       "malformed level description: plateToolDatas[0].layerIndex is 10; it must be 0 to 9"},
      {"a negative size", with([&](LevelJson& j) { j["plateToolDatas"][0] = sized(-2, 1.5f); }),
       "malformed level description: plateToolDatas[0].shapeToolData.sizeX is -2; a plate's size must be above 0"},
      {"a zero size", with([&](LevelJson& j) { j["plateToolDatas"][0] = sized(3, 0); }),
       "malformed level description: plateToolDatas[0].shapeToolData.sizeY is 0; a plate's size must be above 0"},
      {"a size the physics cannot take", with([&](LevelJson& j) { j["plateToolDatas"][0] = sized(1e9f, 1.5f); }),
       "malformed level description: plateToolDatas[0].shapeToolData.sizeX is 1e+09; a plate must measure 0.1 to 20"},
      {"a size too small for an outline", with([&](LevelJson& j) { j["plateToolDatas"][0] = sized(0.01f, 1.5f); }),
       "malformed level description: plateToolDatas[0].shapeToolData.sizeX is 0.01; a plate must measure 0.1 to 20"},
      {"a scale that makes a plate too long", with([&](LevelJson& j) { j["plateToolDatas"][0] = sized(3, 1.5f, 8); }),
       "malformed level description: plateToolDatas[0].shapeToolData.sizeX is 3 and its scale 8 makes it 24; a plate "
       "must measure 0.1 to 20"},
      {"a negative scale", with([&](LevelJson& j) { j["plateToolDatas"][0] = sized(3, 1.5f, -1); }),
       "malformed level description: plateToolDatas[0].transformToolData.scale[0] is -1; a scale must be above 0 and at "
       "most 10"},
      {"a zero scale", with([&](LevelJson& j) { j["plateToolDatas"][0] = sized(3, 1.5f, 0); }),
       "malformed level description: plateToolDatas[0].transformToolData.scale[0] is 0; a scale must be above 0 and at "
       "most 10"},
      {"negative ice", with([](LevelJson& j) { j["frozenIceToolDatas"] = {{{"shapeToolData", {{"sizeX", -1}, {"sizeY", 1}}}}}; }),
       "malformed level description: frozenIceToolDatas[0].shapeToolData.sizeX is -1; a frozen-ice block's size must be "
       "above 0"},
      {"a nail far off the table", with([](LevelJson& j) { j["nailToolDatas"] = {{{"transformToolData", {{"position", {30, 0}}}}}}; }),
       "malformed level description: nailToolDatas[0].transformToolData.position (30, 0) is off the table: x must be -5 "
       "to 5 and y -6.5 to 6.5"},
      {"a key off the moved table",
       with([](LevelJson& j) {
         // The allowed area moves with the table: around (10, 20) it spans x 10 - 5 to 10 + 5 and
         // y 20 - 6.5 to 20 + 6.5. The plate and the hole are moved along so that they pass, and
         // only the key at y 27 lies beyond 26.5.
         j["tableToolData"] = {{"transformToolData", {{"position", {10, 20}}}}};
         j["plateToolDatas"][0]["transformToolData"]["position"] = {10, 20};
         j["holeToolDatas"] = {{{"transformToolData", {{"position", {11, 21}}}},
                                {"isLocked", true},
                                {"keyTransformData", {{"position", {10, 27}}}}}};
       }),
       "malformed level description: holeToolDatas[0].keyTransformData.position (10, 27) is off the table: x must be 5 "
       "to 15 and y 13.5 to 26.5"},
      {"a plate left at the origin of a moved table",
       with([](LevelJson& j) {
         // With the table at x 10 the area starts at x 5. A plate without a transform counts as
         // standing at (0, 0), so it is off the table although it would be fine on an unmoved one.
         j["tableToolData"] = {{"transformToolData", {{"position", {10, 0}}}}};
         j["plateToolDatas"][0].erase("transformToolData");
       }),
       "malformed level description: plateToolDatas[0].transformToolData.position (0, 0) is off the table: x must be 5 to "
       "15 and y -6.5 to 6.5"},
      {"a table far away", with([](LevelJson& j) { j["tableToolData"] = {{"transformToolData", {{"position", {1000, 0}}}}}; }),
       "malformed level description: tableToolData.transformToolData.position (1000, 0) is too far out; the table must "
       "sit within 100 of the origin on each axis"},
      {"a number beyond a float", with([](LevelJson& j) { j["plateToolDatas"][0]["transformToolData"]["rotationZ"] = 1e300; }),
       "plateToolDatas[0].transformToolData.rotationZ is 1e+300, out of range for a float"},
  };
  for (const auto& c : cases) {
    std::string bytes;
    // The text is compressed first so that each case takes the same path as a real file. An
    // assertion is used because without the bytes there is nothing to decode.
    ASSERT_TRUE(engine::GzipCompress(c.text, bytes, nullptr));
    // The output starts as the full sample, so a decoder that wrote part of a refused level into
    // it would show in the last comparison.
    LevelToolData out = samples::FullLevel();
    std::string error;
    EXPECT_FALSE(LevelDescriptionIO::Decode(bytes, out, &error)) << c.name;
    EXPECT_EQ(error, c.message) << c.name;
    EXPECT_EQ(out, samples::FullLevel()) << c.name;
  }
}

// Records made in code can hold what JSON cannot: numbers that are not finite.
TEST(LevelDescriptionCheckTest, NumbersThatAreNotFiniteAreRefused) {
  // The changes go through the optional lists and records without testing them, so the full sample
  // must have a first plate with transform and shape, and a first nail with a transform.
  const struct {
    const char* name;
    std::function<void(LevelToolData&)> change;
    const char* message;
  } cases[] = {
      {"position", [](LevelToolData& l) { (*l.plateToolDatas)[0].transformToolData->position = {NAN, 0}; },
       "plateToolDatas[0].transformToolData.position[0] is not a number; a finite number is expected"},
      {"rotation", [](LevelToolData& l) { (*l.plateToolDatas)[0].transformToolData->rotationZ = INFINITY; },
       "plateToolDatas[0].transformToolData.rotationZ is infinite; a finite number is expected"},
      {"size", [](LevelToolData& l) { (*l.plateToolDatas)[0].shapeToolData->sizeY = NAN; },
       "plateToolDatas[0].shapeToolData.sizeY is not a number; a plate's size must be above 0"},
      {"nail", [](LevelToolData& l) { (*l.nailToolDatas)[0].transformToolData->position = {0, -INFINITY}; },
       "nailToolDatas[0].transformToolData.position[1] is -infinite; a finite number is expected"},
  };
  // The record goes straight to the check, since text could not carry these values. A size that is
  // not a number gets the same "above 0" wording as a negative one, while positions and rotations
  // ask for a finite number.
  for (const auto& c : cases) {
    LevelToolData level = samples::FullLevel();
    c.change(level);
    std::string error;
    EXPECT_FALSE(LevelDescriptionCheck::Check(level, &error)) << c.name;
    EXPECT_EQ(error, c.message) << c.name;
  }
}

}  // namespace
}  // namespace game
