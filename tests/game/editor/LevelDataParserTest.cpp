/*
 * Loads level descriptions onto a board in their design form, saves the board again and compares
 * the two descriptions. The fixture builds the board, table and parser by hand and sends the data
 * folder to a temporary one, since saving also writes a working copy there. SaveAndRead is the
 * common way back: it saves whatever the board holds now and decodes the bytes. The tests use it
 * to see what survives a round trip, where a dragged fan is stored, which holes are left out and
 * that a refused description changes nothing.
 */
#include "game/editor/LevelDataParser.h"

#include <filesystem>

#include "content/BoardTemplates.h"
#include "content/BombTemplates.h"
#include "content/KeyTemplates.h"
#include "content/MarkerTemplates.h"
#include "engine/platform/Clipboard.h"
#include "engine/platform/DataFolder.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/board/LockedHole.h"
#include "game/board/Nail.h"
#include "game/board/NailHole.h"
#include "game/levels/LevelDescriptionIO.h"
#include "game/levels/LevelToolDataJson.h"
#include "game/obstacles/BombDesignHelper.h"
#include "game/obstacles/BombObstacle.h"
#include "game/obstacles/FanDesignHelper.h"
#include "game/obstacles/FrozenObstacle.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/obstacles/KeyObstacle.h"
#include "game/obstacles/SliceHelper.h"
#include "support/TempFolder.h"
#include "game/board/BoardTest.h"
#include "game/levels/LevelSamples.h"

namespace game {
namespace {

using engine::GameObject;

using samples::Placement;

// A small level that uses every kind of object the board reads.
LevelToolData SampleLevel() {
  LevelToolData level;
  PlateToolData plank;
  plank.transformToolData = Placement(0.5f, 1.25f, 270);
  plank.shapeToolData = ShapeToolData{3, 1.5f, std::string("MetalGray"), ColorToolData{0.9f, 0.6f, 0.3f}};
  // Layer indexes count from 0 here, while Plate::layer counts from 1: this plank ends up in
  // plateLayers[0] with layer 1.
  plank.layerIndex = 0;
  AddOnSawData saw;
  saw.edgePoint = std::vector<TransformToolData>{Placement(-1.5f, 0), Placement(1.5f, 0.25f)};
  saw.saw = Placement(0, 0.1f, 45, 0.5f, 0.5f);
  AddOnBombData bomb;
  bomb.bombTransformTool = Placement(-0.3f, 1.2f);
  AddOnFanData fan;
  fan.fanTransformTool = Placement(1.3f, 1.3f, 90);
  // The order matters to the fan test, which reads the saved fan back as the third add-on, index
  // 2.
  plank.addOn = std::vector<AddOnPlateData>{LevelToolDataJson::Pack(saw), LevelToolDataJson::Pack(bomb),
                                            LevelToolDataJson::Pack(fan)};
  PlateToolData square;
  square.transformToolData = Placement(-1, -2);
  square.shapeToolData = ShapeToolData{1, 1, std::string("Rect_1x1"), ColorToolData{0.2f, 0.5f, 0.8f}};
  // Index 1 stays unused, so a parser that filled layers in sequence instead of by index would put
  // this plate in the wrong one.
  square.layerIndex = 2;
  level.plateToolDatas = std::vector<PlateToolData>{plank, square};

  NailToolData fixed;
  fixed.transformToolData = Placement(0.5f, 1.25f, 30, 2, 2);  // a nail keeps only its position
  fixed.isUnremoveable = true;
  NailToolData loose;
  loose.transformToolData = Placement(-1, -2);
  level.nailToolDatas = std::vector<NailToolData>{fixed, loose};

  HoleToolData locked;
  locked.transformToolData = Placement(2, 3);
  locked.isLocked = true;
  locked.keyTransformData = Placement(-2, 4);
  HoleToolData open;
  open.transformToolData = Placement(1, -3);
  level.holeToolDatas = std::vector<HoleToolData>{locked, open};
  HoleToolData through;
  through.transformToolData = Placement(-2.5f, 0.75f);
  through.isLocked = true;
  through.keyTransformData = Placement(-3, 1.5f, 15);
  level.holeThroughtToolDatas = std::vector<HoleToolData>{through};

  FrozenIceData ice;
  ice.transformToolData = Placement(0, 5);
  // More digits than the other values have, so that any rounding of ice sizes on the way through
  // would be noticed.
  ice.shapeToolData = ShapeToolData{1.2345678f, 0.75f, std::nullopt, ColorToolData{}};
  level.frozenIceToolDatas = std::vector<FrozenIceData>{ice};
  // A new LevelToolData already holds a table record and an extra hole record, so only their
  // placement has to be filled in.
  level.tableToolData->transformToolData = Placement(0, 0.5f);
  level.lockedHoleToolData->transformToolData = Placement(2.5f, -3.5f);
  return level;
}

class LevelDataParserTest : public testing_support::BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    std::filesystem::create_directories(temp.Path());
    // Has to come before any save: SaveLevel writes its working copy to the data folder, and
    // LoadFromSave without a path reads it from there.
    engine::DataFolder::SetOverride(temp.String());
    GameObject::Instantiate("Board", [this](GameObject& g) {
      board = g.AddComponent<PlateGameController>();
      // Names run from 1 but positions from 0, so a plate with layerIndex 2 goes under "Layer3".
      for (int i = 1; i <= 10; ++i) board->plateLayers.emplace_back(GameObject::Create("Layer" + std::to_string(i), &g));
      board->holeHolder = GameObject::Create("HoleHolder", &g);
      board->holeSetByHandHolder = GameObject::Create("HoleSetByHand", &g);
      board->nailHolder = GameObject::Create("NailHolder", &g);
      board->obstacleHolder = GameObject::Create("ObstacleHolder", &g);
      // The board owns one extra hole from the start. Loading a description moves this hole to the
      // stored place, which the round trip test checks at x 2.5.
      board->lockedHoles.emplace_back(content::BuildLockedHole(&g)->GetComponent<LockedHole>());
    });
    table = GameObject::Create("Table");
    parser = GameObject::Create("Parser")->AddComponent<LevelDataParser>();
    // The prefabs are builder functions from the content templates, and the parser makes each
    // object of a description through them.
    parser->platePrefab = content::BuildPlate;
    parser->nailPrefab = content::BuildNail;
    parser->holePrefab = content::BuildHole;
    parser->holeThroughPrefab = content::BuildHoleThrought;
    parser->frozenIcePrefab = content::BuildFrozenIce;
    parser->sawMarkerPrefab = content::BuildSawMarker;
    parser->bombMarkerPrefab = content::BuildBombMarker;
    parser->fanMarkerPrefab = content::BuildFanMarker;
    parser->keyPrefab = content::BuildKey;
    parser->plateGameController = board;
    parser->table = table;
  }
  void TearDown() override {
    engine::DataFolder::SetOverride("");
    BoardTest::TearDown();
  }

  // Decodes the bytes SaveLevel returns, not the file on disk. A failed decode is recorded without
  // stopping the test, so the caller may then compare a description that was not fully read.
  LevelToolData SaveAndRead() {
    const std::string bytes = parser->SaveLevel();
    LevelToolData out;
    std::string error;
    EXPECT_TRUE(LevelDescriptionIO::Decode(bytes, out, &error)) << error;
    return out;
  }

  // As a fixture member it exists before SetUp and is destroyed after TearDown, so the folder is
  // there for as long as the override points to it.
  testsupport::TempFolder temp;
  PlateGameController* board = nullptr;
  GameObject* table = nullptr;
  LevelDataParser* parser = nullptr;
};

TEST_F(LevelDataParserTest, ADescriptionSurvivesTheBoardAndBack) {
  const LevelToolData in = SampleLevel();
  std::string error;
  ASSERT_TRUE(parser->ParseFromJson(LevelToolDataJson::ToText(in), &error)) << error;

  // The objects are there in their design form.
  EXPECT_EQ(board->plateLayers[0]->transform()->childCount(), 1);
  EXPECT_EQ(board->plateLayers[2]->transform()->childCount(), 1);
  GameObject* plank = board->plateLayers[0]->children().front().get();
  const Plate* plate = plank->GetComponent<Plate>();
  ASSERT_NE(plate, nullptr);
  EXPECT_EQ(plate->layer, 1);
  ASSERT_NE(plank->GetComponentInChildren<SliceHelper>(true), nullptr);
  const auto* bomb = plank->GetComponentInChildren<BombDesignHelper>(true);
  ASSERT_NE(bomb, nullptr);
  EXPECT_EQ(bomb->parentPlate.Get(), plate);
  EXPECT_TRUE(bomb->isDesign);
  ASSERT_TRUE(bomb->bombReal && bomb->bombDesign);
  EXPECT_FALSE(bomb->bombReal->gameObject()->activeSelf()) << "the playable bomb waits for the generator";
  EXPECT_TRUE(bomb->bombDesign->activeSelf());
  EXPECT_TRUE(bomb->bombReal->IsIgnore(plank)) << "it never goes off on its carrier";
  const auto* fan = plank->GetComponentInChildren<FanDesignHelper>(true);
  ASSERT_NE(fan, nullptr);
  EXPECT_TRUE(fan->isDesign);
  auto* key = board->holeSetByHandHolder->GetComponentInChildren<KeyObstacle>(true);
  ASSERT_NE(key, nullptr);
  // Of the two holes placed by hand only the one at (2, 3) is locked, so x 2 shows that the key
  // was tied to that hole and not to the open one at x 1.
  EXPECT_EQ(key->lockHole->transform()->position().x, 2);
  EXPECT_FLOAT_EQ(board->lockedHoles[0]->transform()->position().x, 2.5f);
  EXPECT_FLOAT_EQ(table->transform()->position().y, 0.5f);
  const auto* ice = board->obstacleHolder->GetComponentInChildren<FrozenObstacle>();
  ASSERT_NE(ice, nullptr);
  EXPECT_TRUE(ice->isDesign());
  EXPECT_EQ(ice->boxCollider->size(), (engine::Vec2{1.2345678f, 0.75f})) << "the block takes its stored size at once";

  const LevelToolData out = SaveAndRead();
  // Compares whole records, so the turn of 270 degrees, shape names, colours, layer indexes and
  // all three add-ons must come back unchanged.
  EXPECT_EQ(out.plateToolDatas, in.plateToolDatas);
  // Nails are compared field by field because the first one went in with a turn of 30 degrees and
  // a scale of 2, which do not come back.
  ASSERT_EQ(out.nailToolDatas->size(), 2u);
  EXPECT_EQ((*out.nailToolDatas)[0].transformToolData, Placement(0.5f, 1.25f)) << "nails keep their position only";
  EXPECT_TRUE((*out.nailToolDatas)[0].isUnremoveable);
  EXPECT_FALSE((*out.nailToolDatas)[1].isUnremoveable);
  EXPECT_EQ(out.holeToolDatas, in.holeToolDatas);
  EXPECT_EQ(out.holeThroughtToolDatas, in.holeThroughtToolDatas);
  ASSERT_EQ(out.frozenIceToolDatas->size(), 1u);
  EXPECT_EQ((*out.frozenIceToolDatas)[0].shapeToolData->sizeX, 1.2345678f) << "ice sizes are not rounded";
  EXPECT_EQ((*out.frozenIceToolDatas)[0].shapeToolData->sizeY, 0.75f);
  EXPECT_EQ((*out.frozenIceToolDatas)[0].transformToolData, (*in.frozenIceToolDatas)[0].transformToolData);
  EXPECT_EQ(out.tableToolData, in.tableToolData);
  EXPECT_EQ(out.lockedHoleToolData->transformToolData, in.lockedHoleToolData->transformToolData);

  // The working copy is on disk and on the clipboard, and reads back into the same board.
  EXPECT_EQ(engine::Clipboard::GetText(), LevelToolDataJson::ToText(out));
  ASSERT_TRUE(parser->LoadFromSave(&error)) << error;
  // The board still held the objects of the first load. An equal second save shows that loading
  // replaces them: if it added to them, there would be four plates instead of two.
  EXPECT_EQ(SaveAndRead(), out);
}

// The plank stands upright (3 x 1.5 turned by 270) at (0.5, 1.25): its outline runs from x -0.25 to
// 1.25 and from y -0.25 to 2.75, with rounded corners.
TEST_F(LevelDataParserTest, AFanPlaceholderSnapsOntoItsPlatesOutlineAndIsSavedThere) {
  ASSERT_TRUE(parser->ParseFromJson(LevelToolDataJson::ToText(SampleLevel())));
  GameObject* plank = board->plateLayers[0]->children().front().get();
  auto* fan = plank->GetComponentInChildren<FanDesignHelper>(true);
  ASSERT_NE(fan, nullptr);
  EXPECT_EQ(fan->parentPlate.Get(), plank->GetComponent<Plate>());
  ASSERT_NE(fan->selectBox.Get(), nullptr);
  EXPECT_TRUE(fan->selectBox->enabled()) << "selectable while designing";
  // The editor holds the plate still and gives it its outline, as the generator does.
  plank->GetComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Static);
  plank->GetComponent<Plate>()->DoReset();

  struct Drag {
    engine::Vec2 to, snapped;
  };
  // The nearest edge wins, from either side. (1.3, 1.3) lies 0.05 outside the right edge and moves
  // to x 1.25. (0.7, 1) lies inside, 0.55 from the right edge and 0.95 from the left, so it goes
  // right. (0.5, -2) is below the plate and rises to the bottom edge at y -0.25.
  for (const Drag& drag : {Drag{{1.3f, 1.3f}, {1.25f, 1.3f}}, Drag{{0.7f, 1}, {1.25f, 1}}, Drag{{0.5f, -2}, {0.5f, -0.25f}}}) {
    SCOPED_TRACE(std::to_string(drag.to.x) + " " + std::to_string(drag.to.y));
    fan->transform()->SetPosition({drag.to, 0});
    // The snap happens in the frame after the move, so the position must not be read before it.
    Frame();
    EXPECT_LT(engine::Vec2::Distance(fan->transform()->position().xy(), drag.snapped), 0.03f);
  }
  const LevelToolData out = SaveAndRead();
  const PlateToolData& saved = (*out.plateToolDatas)[0];
  AddOnFanData stored;
  ASSERT_EQ(saved.addOn->size(), 3u);
  ASSERT_TRUE(LevelToolDataJson::Unpack((*saved.addOn)[2], stored, nullptr));
  ASSERT_TRUE(stored.fanTransformTool && stored.fanTransformTool->position);
  // The last drag is what gets saved, in world coordinates. Relative to the turned plate the same
  // point would be about (1.5, 0).
  EXPECT_NEAR((*stored.fanTransformTool->position)[0], 0.5f, 0.03f);
  EXPECT_NEAR((*stored.fanTransformTool->position)[1], -0.25f, 0.03f);
  EXPECT_EQ(stored.fanTransformTool->rotationZ, 90) << "the aim is kept";

  // Leaving design mode must also switch off the box the editor selects the fan by.
  fan->SetIsDesign(false);
  EXPECT_FALSE(fan->selectBox->enabled());
}

TEST_F(LevelDataParserTest, GeneratedAndHiddenHolesAreNeverWritten) {
  ASSERT_TRUE(parser->ParseFromJson(LevelToolDataJson::ToText(SampleLevel())));
  // Both extra holes sit under the same holder as the two from the sample. This one is left out
  // for its generated name, the next for being inactive.
  content::BuildHole(board->holeSetByHandHolder.Get())->SetName("GenHole 1");
  GameObject* hidden = content::BuildHole(board->holeSetByHandHolder.Get());
  hidden->SetActive(false);
  EXPECT_EQ(SaveAndRead().holeToolDatas->size(), 2u);
}

TEST_F(LevelDataParserTest, ABadDescriptionIsRefusedAndTheBoardStaysAsItWas) {
  ASSERT_TRUE(parser->ParseFromJson(LevelToolDataJson::ToText(SampleLevel())));
  // Taken from the board after a good load, so the comparison at the end is between two saves and
  // not with the sample, whose nails lose their turn and scale.
  const LevelToolData before = SaveAndRead();
  struct Case {
    const char* what;
    bool ok;
    std::string message;
  };
  std::string error;
  // Each entry makes its call and then copies the error text. Braced initialisers are evaluated
  // from left to right, so the copy is taken after the call beside it. The third text is valid
  // JSON and is still refused, because it has no nail list.
  const Case cases[] = {
      {"plain text", parser->LoadFromResource("not a level", &error), error},
      {"not JSON", parser->ParseFromJson("{\"plateToolDatas\": [", &error), error},
      {"no nails", parser->ParseFromJson("{\"plateToolDatas\": [], \"holeToolDatas\": []}", &error), error},
      {"missing file", parser->LoadFromSave(temp.Path() / "nowhere.txt", &error), error},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(c.ok) << c.what;
    EXPECT_FALSE(c.message.empty()) << c.what;
  }
  // Would differ if a refused load had cleared or partly filled the board before it found the
  // fault.
  EXPECT_EQ(SaveAndRead(), before);
}

}  // namespace
}  // namespace game
