/*
 * Checks the conversion between level records and JSON text in both directions. Some tests pin the
 * written text literally, others write a level, read it back and compare the records, and the rest
 * feed in text with missing keys, nulls, wrong types or too much nesting and check the result or
 * the error message. Plate add-ons get their own tests because each is packed into a text field
 * within the level's text and unpacked in a separate step. Many reads that should succeed go
 * through the local `FromText`.
 */
#include "game/levels/LevelToolDataJson.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "game/levels/LevelSamples.h"

namespace game {
namespace {

using samples::Placement;

// A failed parse is recorded without ending the test, and the record is still returned, so the
// checks that follow then run on the defaults of a fresh level.
LevelToolData FromText(const std::string& text) {
  LevelToolData data;
  std::string error;
  EXPECT_TRUE(LevelToolDataJson::FromText(text, data, &error)) << error;
  return data;
}

TEST(LevelToolDataJsonTest, FreshRecordsHoldEmptyListsAndEmptyPlacements) {
  const LevelToolData level;
  for (bool empty : {level.plateToolDatas->empty(), level.nailToolDatas->empty(), level.holeToolDatas->empty(),
                     level.holeThroughtToolDatas->empty(), level.frozenIceToolDatas->empty()}) {
    EXPECT_TRUE(empty);
  }
  for (const auto* placed : {&level.tableToolData->transformToolData, &level.lockedHoleToolData->transformToolData,
                             &level.cameraToolData->transformToolData}) {
    ASSERT_TRUE(placed->has_value());
    EXPECT_EQ(**placed, TransformToolData{});
  }
  const TransformToolData transform;
  EXPECT_FALSE(transform.position || transform.scale);
  EXPECT_FALSE(transform.IsAvailable());
  // Availability depends on the position having two coordinates: one is too few, while two suffice
  // even with a null scale.
  EXPECT_FALSE((TransformToolData{std::vector<float>{1}, 0, std::nullopt}.IsAvailable()));
  EXPECT_TRUE((TransformToolData{std::vector<float>{1, 2}, 0, std::nullopt}.IsAvailable()));
  const PlateToolData plate;
  EXPECT_TRUE(plate.shapeToolData && plate.addOn && plate.addOn->empty() && plate.transformToolData);
  EXPECT_FALSE(HoleToolData{}.keyTransformData);
}

// The stored form is read by other tools, so key names and layout are pinned down literally.
TEST(LevelToolDataJsonTest, WritesTheExpectedKeysAndNulls) {
  LevelToolData level;
  PlateToolData plate;
  plate.transformToolData = Placement(0.12f, -0.38f, 270);
  plate.shapeToolData = ShapeToolData{2.5f, 0.5f, std::string("plank"), ColorToolData{0.8f, 0.6f, 0.4f}};
  plate.layerIndex = 3;
  AddOnBombData bomb;
  bomb.bombTransformTool = TransformToolData{std::vector<float>{0.5f, 0}, 0, std::nullopt};
  plate.addOn->push_back(LevelToolDataJson::Pack(bomb));
  level.plateToolDatas->push_back(plate);
  NailToolData nail;
  nail.isUnremoveable = true;
  level.nailToolDatas->push_back(nail);
  HoleToolData hole;
  hole.isLocked = true;
  hole.keyTransformData = TransformToolData{};
  level.holeToolDatas->push_back(hole);
  // Reset to null, while `frozenIceToolDatas` is left as the empty list of a fresh level: the text
  // must keep `null` and `[]` apart.
  level.holeThroughtToolDatas.reset();
  level.cameraToolData->cameraSize = 5;

  // The whole text is compared, so key order and spacing count too. The bomb appears twice in its
  // plate element: once as escaped text in `jsonData`, whose own `jsonData` is null, and once as
  // plain fields beside it.
  EXPECT_EQ(LevelToolDataJson::ToText(level),
            R"({"plateToolDatas":[{"transformToolData":{"position":[0.12,-0.38],"rotationZ":270.0,"scale":[1.0,1.0]},)"
            R"("shapeToolData":{"sizeX":2.5,"sizeY":0.5,"textureName":"plank","color":{"r":0.8,"g":0.6,"b":0.4}},)"
            R"("layerIndex":3,"addOn":[{"type":3,)"
            R"("jsonData":"{\"type\":3,\"jsonData\":null,\"bombTransformTool\":{\"position\":[0.5,0.0],\"rotationZ\":0.0,\"scale\":null}}",)"
            R"("bombTransformTool":{"position":[0.5,0.0],"rotationZ":0.0,"scale":null}}]}],)"
            R"("nailToolDatas":[{"transformToolData":{"position":null,"rotationZ":0.0,"scale":null},"isUnremoveable":true}],)"
            R"("holeToolDatas":[{"transformToolData":{"position":null,"rotationZ":0.0,"scale":null},)"
            R"("keyTransformData":{"position":null,"rotationZ":0.0,"scale":null},"isLocked":true}],)"
            R"("holeThroughtToolDatas":null,"frozenIceToolDatas":[],)"
            R"("tableToolData":{"transformToolData":{"position":null,"rotationZ":0.0,"scale":null}},)"
            R"("lockedHoleToolData":{"transformToolData":{"position":null,"rotationZ":0.0,"scale":null},)"
            R"("keyTransformData":null,"isLocked":false},)"
            R"("cameraToolData":{"transformToolData":{"position":null,"rotationZ":0.0,"scale":null},"cameraSize":5.0}})");
}

TEST(LevelToolDataJsonTest, RoundTripsEveryRecordKind) {
  const LevelToolData level = samples::FullLevel();
  EXPECT_EQ(FromText(LevelToolDataJson::ToText(level)), level);
}

// Only a timed level carries the key (an untimed one is written as above, without it); it reads back
// as written, and absent or null it reads as no limit.
TEST(LevelToolDataJsonTest, TheTimeLimitIsWrittenOnlyForATimedLevel) {
  LevelToolData timed = samples::FullLevel();
  timed.timeLimit = 45;
  const std::string text = LevelToolDataJson::ToText(timed);
  // The leading comma and the closing brace in the pattern fix the limit as the last key of the
  // level, written as a whole number.
  EXPECT_NE(text.find(R"(,"timeLimit":45})"), std::string::npos) << text;
  EXPECT_EQ(FromText(text), timed);
  EXPECT_EQ(FromText(R"({"timeLimit":null})").timeLimit, std::nullopt);
  EXPECT_EQ(FromText("{}").timeLimit, std::nullopt);
  EXPECT_EQ(FromText(LevelToolDataJson::ToText(samples::FullLevel())).timeLimit, std::nullopt);
}

// Shortest text that reads back as the same float, including the value that goes one ulp astray when
// the decimal is rounded to double and then to float.
TEST(LevelToolDataJsonTest, FloatsAreWrittenShortAndReadBackExactly) {
  // Whole values keep a `.0`, so 2 is written as `2.0`; a third needs eight digits, 0.33333334, to
  // come back as the same float. `FLT_MAX` and 1e-45, the smallest positive float, cover the ends
  // of the range, where exponent form is used.
  const struct {
    float value;
    const char* text;
  } cases[] = {{0.12f, "0.12"},          {-0.38f, "-0.38"},        {2.0f, "2.0"},
               {1.0f / 3, "0.33333334"}, {16777216.0f, "16777216.0"}, {FLT_MAX, "3.4028235e+38"},
               {-FLT_MAX, "-3.4028235e+38"}, {1e-45f, "1e-45"},    {7.038531e-26f, "7.038531e-26"}};
  for (const auto& c : cases) {
    const std::string text = LevelToolDataJson::Number(c.value).dump();
    EXPECT_EQ(text, c.text);
    const LevelToolData read = FromText(R"({"cameraToolData":{"cameraSize":)" + text + "}}");
    // Bits are compared, since `==` would accept a zero that had lost its sign.
    EXPECT_EQ(std::memcmp(&read.cameraToolData->cameraSize, &c.value, sizeof(float)), 0) << c.text;
  }

  // A fixed start value gives the same sequence of bit patterns in each run, so a failure can be
  // repeated. The unsigned arithmetic wraps by definition, and each state is reinterpreted as a
  // float, which spreads the values over signs and exponents.
  std::uint32_t state = 99;
  for (int i = 0; i < 5000; ++i) {
    state = state * 1664525u + 1013904223u;
    float value;
    std::memcpy(&value, &state, sizeof value);
    if (!std::isfinite(value)) continue;
    LevelJson json{{"cameraToolData", {{"cameraSize", LevelToolDataJson::Number(value)}}}};
    LevelToolData read;
    ASSERT_TRUE(LevelToolDataJson::FromText(json.dump(), read, nullptr));
    ASSERT_EQ(std::memcmp(&read.cameraToolData->cameraSize, &value, sizeof value), 0)
        << json.dump() << " bits " << state;
  }
  EXPECT_TRUE(LevelToolDataJson::Number(NAN).is_null());
}

TEST(LevelToolDataJsonTest, MissingOrNullKeysGiveNullRecordsAndZeroValues) {
  // Absent keys do not fall back to the lists and records of a fresh `LevelToolData`: they read as
  // null. The two plates check that an unknown key is ignored and that an explicit null gives the
  // same result as no key, a null record or 0 for the layer.
  const LevelToolData level = FromText(
      R"({"plateToolDatas":[{"somethingNew":[1,2,3]},{"transformToolData":null,"layerIndex":null}],)"
      R"("holeToolDatas":[{"transformToolData":{}}],"tableToolData":{}})");
  EXPECT_FALSE(level.nailToolDatas || level.holeThroughtToolDatas || level.frozenIceToolDatas ||
               level.lockedHoleToolData || level.cameraToolData);
  ASSERT_EQ(level.plateToolDatas->size(), 2u);
  for (const PlateToolData& plate : *level.plateToolDatas) {
    EXPECT_FALSE(plate.transformToolData || plate.shapeToolData || plate.addOn);
    EXPECT_EQ(plate.layerIndex, 0);
  }
  // An empty object differs from a missing one: `{}` gives a placement that exists with null
  // arrays, just as `tableToolData` exists while its own placement is null.
  const HoleToolData& hole = level.holeToolDatas->front();
  EXPECT_EQ(hole.transformToolData, TransformToolData{});
  EXPECT_FALSE(hole.keyTransformData || hole.isLocked);
  EXPECT_FALSE(level.tableToolData->transformToolData);
}

TEST(LevelToolDataJsonTest, WrongTypesAreReportedWithTheirPath) {
  // Messages name the place by path, with list positions counted from 0, then what was found. Two
  // numbers are chosen for their range: 4294967296 is 2 to the 32nd and does not fit a 32-bit
  // integer, and 1e39 lies above the largest float, about 3.4e38.
  const struct {
    const char* text;
    const char* message;
  } cases[] = {
      {"[]", "the level description is an array; an object is expected"},
      {R"({"plateToolDatas":{}})", "plateToolDatas is an object; an array is expected"},
      {R"({"plateToolDatas":[null]})", "plateToolDatas[0] is null; an object is expected"},
      {R"({"plateToolDatas":[{},{"layerIndex":"3"}]})",
       "plateToolDatas[1].layerIndex is a string; a whole number is expected"},
      {R"({"plateToolDatas":[{"layerIndex":2.5}]})", "plateToolDatas[0].layerIndex is 2.5; a whole number is expected"},
      {R"({"plateToolDatas":[{"layerIndex":4294967296}]})",
       "plateToolDatas[0].layerIndex is 4294967296, out of range for a whole number"},
      {R"({"nailToolDatas":[{"isUnremoveable":1}]})",
       "nailToolDatas[0].isUnremoveable is a number; true or false is expected"},
      {R"({"holeToolDatas":[{"keyTransformData":{"position":[1,"2"]}}]})",
       "holeToolDatas[0].keyTransformData.position[1] is a string; a number is expected"},
      {R"({"plateToolDatas":[{"shapeToolData":{"textureName":7}}]})",
       "plateToolDatas[0].shapeToolData.textureName is a number; a string is expected"},
      {R"({"cameraToolData":{"cameraSize":1e39}})", "cameraToolData.cameraSize is 1e+39, out of range for a float"},
      {R"({"plateToolDatas":[{"addOn":[{"type":"saw"}]}]})",
       "plateToolDatas[0].addOn[0].type is a string; a whole number is expected"},
  };
  for (const auto& c : cases) {
    LevelToolData out;
    // A marker value: a read that reset the record before failing would lose it.
    out.cameraToolData->cameraSize = 42;
    std::string error;
    EXPECT_FALSE(LevelToolDataJson::FromText(c.text, out, &error)) << c.text;
    EXPECT_EQ(error, c.message);
    EXPECT_EQ(out.cameraToolData->cameraSize, 42) << "a failed read leaves the record alone";
  }
  std::string error;
  LevelToolData out;
  EXPECT_FALSE(LevelToolDataJson::FromText("{\"plateToolDatas\":[", out, &error));
  EXPECT_EQ(error.rfind("the level description is not valid JSON: ", 0), 0u) << error;
  // This many brackets can exhaust the stack of a recursive reader that has no limit. The expected
  // message gives the path at which the depth limit stops it, not a complaint about the array at
  // the top.
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  EXPECT_FALSE(LevelToolDataJson::FromText(deep, out, &error)) << "deep nesting, no crash";
  EXPECT_EQ(error, "[0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0] nests deeper than 16 levels");
}

// The plate element repeats the extra's fields beside `jsonData`, but only `type` and `jsonData` are read.
TEST(LevelToolDataJsonTest, AddOnTextIsTheCopyThatCounts) {
  AddOnSawData saw;
  saw.edgePoint = std::vector<TransformToolData>{Placement(-1, 0), Placement(1, 0)};
  saw.saw = Placement(0, 0.5f, 90);
  LevelToolData level;
  PlateToolData plate;
  plate.addOn->push_back(LevelToolDataJson::Pack(saw));
  level.plateToolDatas->push_back(plate);

  LevelJson json = LevelToolDataJson::Write(level);
  // A reference into `json`, so the edits further down change the document that is dumped and read
  // again.
  LevelJson& element = json["plateToolDatas"][0]["addOn"][0];
  EXPECT_EQ(element["type"], 1);
  EXPECT_EQ(element["edgePoint"], LevelJson::parse(element["jsonData"].get<std::string>())["edgePoint"]);
  EXPECT_EQ(element["saw"]["rotationZ"], 90.0);
  EXPECT_TRUE(LevelJson::parse(element["jsonData"].get<std::string>())["jsonData"].is_null());

  // Two of the repeated fields get contents that contradict `jsonData`, `saw` even of the wrong
  // type, and an unknown key is added. A reader that looked at them would fail or produce a
  // different level.
  element["edgePoint"] = LevelJson::array();
  element["saw"] = "garbage";
  element["extra"] = {1, 2};
  const LevelToolData read = FromText(json.dump());
  EXPECT_EQ(read, level);
  AddOnSawData unpacked;
  std::string error;
  ASSERT_TRUE(LevelToolDataJson::Unpack(read.plateToolDatas->front().addOn->front(), unpacked, &error)) << error;
  EXPECT_EQ(unpacked.edgePoint, saw.edgePoint);
  EXPECT_EQ(unpacked.saw, saw.saw);
  EXPECT_EQ(unpacked.type, AddOnPlateType::Saw);
  EXPECT_FALSE(unpacked.jsonData);
}

TEST(LevelToolDataJsonTest, UnknownAddOnTypesSurviveReading) {
  // Reading keeps the number and the text as they are: 4 and -2 pass through the enum unchanged,
  // and `not json` raises no error because the text is not parsed until `Unpack`.
  const LevelToolData level = FromText(
      R"({"plateToolDatas":[{"addOn":[{"type":0},{"type":4,"jsonData":"not json"},{"type":-2}]}]})");
  const auto& addOns = *level.plateToolDatas->front().addOn;
  ASSERT_EQ(addOns.size(), 3u);
  EXPECT_EQ(addOns[0].type, AddOnPlateType::None);
  EXPECT_EQ(static_cast<int>(addOns[1].type), 4);
  EXPECT_EQ(addOns[1].jsonData, "not json");
  EXPECT_EQ(static_cast<int>(addOns[2].type), -2);
}

TEST(LevelToolDataJsonTest, UnpackRefusesMissingOrBrokenText) {
  AddOnFanData fan;
  std::string error;
  // The type matches in both cases, so the refusal comes from the text alone: null in the first, a
  // number where a placement belongs in the second. The error path starts at `jsonData`, since
  // `Unpack` is given one add-on and not its place in the level.
  EXPECT_FALSE(LevelToolDataJson::Unpack(AddOnPlateData{AddOnPlateType::Fan, std::nullopt}, fan, &error));
  EXPECT_EQ(error, "jsonData is missing; the extra's record is expected");
  EXPECT_FALSE(LevelToolDataJson::Unpack(AddOnPlateData{AddOnPlateType::Fan, "{\"fanTransformTool\":3}"}, fan, &error));
  EXPECT_EQ(error, "jsonData.fanTransformTool is a number; an object is expected");
}

}  // namespace
}  // namespace game
