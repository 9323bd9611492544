/*
 * Draws a small board with the real renderer on a headless display, saves the frame as a PNG and
 * reads single pixels back to judge layering, holes, grain, cached pictures and particles. SetUp
 * builds the camera, table, plates and screws; the tests then change objects or renderer fields
 * and draw again through the fixture's one WorldRenderer. World points become pixels through a
 * fixed mapping, which holds only while the camera is centred on the origin with orthographicSize
 * 8. Colours are judged by ranges around the plate tints, while draw order and picture counters
 * are compared exactly.
 */
#include "engine/render/WorldRenderer.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "content/BoardTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer2D.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "game/board/Nail.h"
#include "game/board/Plate.h"
#include "game/board/PlateHoleMask.h"
#include "game/common/BoardLayers.h"
#include "support/EngineTest.h"
#include "support/PngImage.h"

namespace engine {
namespace {

using support::Rgb;

constexpr Color Orange{0.98f, 0.62f, 0.34f};
constexpr Color Blue{0.5f, 0.72f, 0.98f};
constexpr Color Green{0.55f, 0.86f, 0.45f};
constexpr Color Pink{0.98f, 0.58f, 0.7f};

// A hand-made board at 540 x 960 (60 pixels per unit, the world origin at the screen centre): a table,
// an orange plate on layer 1 with a blue plate on layer 2 across it, holes and screws, in the board's
// layers.
class WorldRendererTest : public testing_support::EngineTest {
 protected:
  // A failed ASSERT here ends SetUp and gtest then skips the test body, so the tests use these
  // objects without checking them again. TearDown still runs.
  void SetUp() override {
    EngineTest::SetUp();
    game::BoardLayers::InstallPhysicsLayers();
    world.SetSortingLayers(game::BoardLayers::SortingLayers());
    std::string error;
    display = Display::CreateHeadless({"Plank Drop", 540, 960, false}, &error);
    ASSERT_NE(display, nullptr) << error;
    // Built on the display, so the display must exist first and outlive it.
    renderer = std::make_unique<Renderer2D>(*display);

    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->transform()->SetPosition({0, 0, -10});
    cameraObject->AddComponent<Camera>()->orthographicSize = 8;

    // Spans x -4 to 4 and y -5.5 to 5.5 on a screen of 9 x 16 units, which leaves the corners to
    // the background.
    table = Sprite(GameObject::Create("Table"), "Rect_1x1", SpriteMaterial::Table, "Table", {8, 11});
    for (Vec2 at : {Vec2{-2.2f, 2.5f}, Vec2{2.2f, 2.5f}, Vec2{1.6f, 0.4f}, Vec2{-2, -2.5f}, Vec2{2.5f, -3.2f}}) {
      GameObject* hole = GameObject::Create("Hole");
      hole->transform()->SetPosition({at.x, at.y, 0});
      hole->transform()->SetLocalScale({0.5f, 0.5f, 1});
      // The holes share the table's sorting layer, so it takes a higher order to put them over the
      // table.
      Sprite(hole, "Circle", SpriteMaterial::Hole, "Table", {1, 1})->sortingOrder = 1;
    }

    // Covers x -2.5 to 2.5 and y 1.8 to 3.2. Its outer holes lie over holes in the table, while
    // the middle one at x -0.6 has plain table behind it, which is why the board test samples that
    // one.
    lower = Plate("Rect_4x1", {5, 1.4f}, Orange, 1, {0, 2.5f}, 0);
    Mask(lower, {-2.2f, 0});
    Mask(lower, {2.2f, 0});
    Mask(lower, {-0.6f, 0});
    // Turned 35 degrees across the orange plate, so its first hole opens onto orange wood. That
    // mask is kept in a member because two tests move it.
    upper = Plate("Rect_3x1", {3.6f, 1}, Blue, 2, {1.0f, 2.5f}, 35);
    upperHole = Mask(upper, {-0.5f, 0});
    Mask(upper, {0.9f, 0});
    Plate("Hexagon", {1.6f, 1.6f}, Green, 3, {-2, -2.5f}, 10);
    Plate("L_Shape", {2, 2}, Pink, 4, {1.8f, -2.8f}, 0);

    for (Vec2 at : {Vec2{-2.2f, 2.5f}, Vec2{-2, -2.5f}}) {
      GameObject* nail = content::BuildNail(nullptr);
      nail->transform()->SetPosition({at.x, at.y, 0});
      const auto* screwed = nail->GetComponent<game::Nail>();
      ASSERT_NE(screwed, nullptr);
      // The sprite goes on the nail's screw object, not on its root, which carries the position.
      Sprite(screwed->screw.Get(), "MetalGray", SpriteMaterial::Metal, "Nail", {1, 1});
    }
    // Lifted, as when the player picks it: larger, raised, with a longer shadow.
    GameObject* lifted = content::BuildNail(nullptr);
    lifted->transform()->SetPosition({2.5f, -2.9f, 0});
    lifted->transform()->SetLocalScale({0.6f, 0.6f, 1});
    const auto* liftedNail = lifted->GetComponent<game::Nail>();
    ASSERT_NE(liftedNail, nullptr);
    Sprite(liftedNail->screw.Get(), "MetalGray", SpriteMaterial::Metal, "Nail", {1, 1})
        ->elevation = 0.2f;
  }

  // The renderer goes first because it was made from the display. Screen size and physics layers
  // are static state that outlasts the fixture, so both are set back for the tests that follow.
  void TearDown() override {
    renderer.reset();
    display.reset();
    Camera::SetScreenSize({1080, 1920});
    PhysicsLayers::Reset();
    EngineTest::TearDown();
  }

  // Dresses an object for drawing and returns its renderer so that the caller can set order,
  // colour or elevation. A SpriteRenderer already on the object is reused instead of adding a
  // second one. A sprite that fails to load is reported by name and the set-up goes on.
  SpriteRenderer* Sprite(GameObject* go, const std::string& name, SpriteMaterial material, const std::string& layer,
                         Vec2 size) {
    auto* r = go->GetComponent<SpriteRenderer>();
    if (!r) r = go->AddComponent<SpriteRenderer>();
    r->sprite = SpriteLibrary::Load("Skins/Skin_1/" + name);
    EXPECT_NE(r->sprite, nullptr) << name;
    r->drawMode = DrawMode::Sliced;
    r->size = size;
    r->material = material;
    r->sortingLayerName = layer;
    return r;
  }

  // Plates made here share the sorting layer "Default", so which one lies on top is left to the
  // number given to SetLayer. That call comes after Sprite has filled in the renderer.
  game::Plate* Plate(const std::string& sprite, Vec2 size, Color color, int layer, Vec2 at, float degrees) {
    GameObject* go = content::BuildPlate(nullptr);
    go->transform()->SetPosition({at.x, at.y, 0});
    go->transform()->SetRotation(degrees);
    auto* plate = go->GetComponent<game::Plate>();
    Sprite(go, sprite, SpriteMaterial::Wood, "Default", size)->color = color;
    plate->SetLayer(layer);
    return plate;
  }

  // The point is in the plate's own coordinates, so the hole travels with the plate when it moves
  // or turns.
  game::PlateHoleMask* Mask(game::Plate* plate, Vec2 local) {
    return plate->CreateMask({local.x, local.y, 0}, 0.25f);
  }

  // The screenshot has to follow the draw, and the pixels come back from the saved file, so the
  // tests judge the finished picture. Failures are recorded without stopping, and the caller gets
  // whatever was loaded.
  support::PngImage Render(const std::string& file) {
    EXPECT_TRUE(world.Draw(*renderer));
    std::string error;
    EXPECT_TRUE(display->SaveScreenshot(file, &error)) << error;
    support::PngImage shot;
    EXPECT_TRUE(shot.Load(file));
    return shot;
  }

  // Uses the plate's transform at the moment of the call: call it before a move to remember the
  // old place, after it to find the new one.
  Vec2 OnUpper(Vec2 local) const { return upper->transform()->TransformPoint({local.x, local.y, 0}).xy(); }

  // Image rows run downwards, hence the minus on y: (-3, 0) reads pixel (90, 480) and (0, 2.5)
  // reads (270, 330). After a zoom or a camera move these numbers would point at the wrong pixel.
  static Rgb Pixel(const support::PngImage& shot, Vec2 world) {
    return shot.At(static_cast<int>(270 + world.x * 60), static_cast<int>(480 - world.y * 60));
  }

  std::unique_ptr<Display> display;
  std::unique_ptr<Renderer2D> renderer;
  // gtest makes a new fixture for each test, so the picture counters start afresh with it.
  WorldRenderer world;
  SpriteRenderer* table = nullptr;
  game::Plate* lower = nullptr;
  game::Plate* upper = nullptr;
  game::PlateHoleMask* upperHole = nullptr;
};

// Warm like the tint, and no lighter than the tint itself (the wood only darkens it).
bool LooksLike(Rgb pixel, Color tint) {
  // Each channel may run from 45% of the tint to 3 above it. For Orange, red must be 112 to 252
  // and blue 39 to 89; Blue needs a blue channel of at least 112, so one pixel cannot pass for
  // both.
  auto channel = [](int value, float t) { return value <= static_cast<int>(t * 255) + 3 && value >= static_cast<int>(t * 255 * 0.45f); };
  return channel(pixel.r, tint.r) && channel(pixel.g, tint.g) && channel(pixel.b, tint.b);
}

TEST_F(WorldRendererTest, DrawsTheBoardInLayersWithHolesCutThrough) {
  const support::PngImage shot = Render("world_renderer_board.png");
  ASSERT_EQ(shot.width, 540);
  ASSERT_EQ(shot.height, 960);

  // Outside the table: the camera's background, lightened at the top.
  const Color bg = Camera::main()->backgroundColor;
  EXPECT_TRUE(support::Near(shot.At(4, 4), {static_cast<int>(bg.r * 1.05f * 255), static_cast<int>(bg.g * 1.05f * 255),
                                            static_cast<int>(bg.b * 1.05f * 255)},
                            6))
      << shot.At(4, 4);
  // The sum must exceed 645. The lightest plate tint, Pink, adds up to about 576, so no plate can
  // be mistaken for the table.
  const Rgb tablePixel = Pixel(shot, {-3, 0});
  EXPECT_GT(tablePixel.r + tablePixel.g + tablePixel.b, 3 * 215) << tablePixel;

  // This point is 0.6 from the nearest hole centre and outside the blue plate, so it is plain
  // orange wood.
  const Rgb lowerAlone = Pixel(shot, {-1.2f, 2.5f});
  EXPECT_TRUE(LooksLike(lowerAlone, Orange)) << lowerAlone;
  // Where the blue plate crosses the orange one, the blue one (layer 2) is on top.
  const Rgb overlap = Pixel(shot, OnUpper({-0.1f, 0}));
  EXPECT_TRUE(LooksLike(overlap, Blue)) << overlap;
  // The blue plate's hole at local (-0.5, 0) lies over the orange plate: orange shows through.
  const Rgb seen = Pixel(shot, OnUpper({-0.5f, 0}));
  EXPECT_TRUE(LooksLike(seen, Orange)) << seen;
  // The orange plate's middle hole has only the table beneath it.
  const Rgb throughLower = Pixel(shot, {-0.6f, 2.5f});
  // The table's blue is at least 136, since the sum is over 645 and the other two channels reach
  // 255 at most. Within 16 of that is 120 or more, while orange wood stays at or below 89.
  EXPECT_NEAR(throughLower.r, tablePixel.r, 12) << throughLower;
  EXPECT_NEAR(throughLower.b, tablePixel.b, 16) << throughLower;

  const auto& order = world.LastDrawOrder();
  // front() and back() need a non-empty list. It runs from the bottom of the picture to the top,
  // so the table comes first and a screw last.
  ASSERT_FALSE(order.empty());
  EXPECT_EQ(order.front(), table);
  EXPECT_EQ(order.back()->sortingLayerName, "Nail");

  // A close look at edges, grain and screws for whoever reviews the look.
  Camera::main()->orthographicSize = 3;
  Camera::main()->transform()->SetPosition({-0.8f, 2.4f, -10});
  // No pixel is read from this shot: at size 3 a unit is 160 pixels, not the 60 that Pixel
  // assumes.
  Render("world_renderer_closeup.png");
}

TEST_F(WorldRendererTest, AMovedMaskMovesTheHole) {
  // This draw makes a picture of the plate with the old hole. Without it the next draw would be
  // the plate's first painting and would say nothing about noticing the move.
  Render("world_renderer_before.png");
  const Vec2 oldHole = OnUpper({-0.5f, 0});
  upperHole->transform()->SetLocalPosition({1.4f, 0, 0});
  const support::PngImage shot = Render("world_renderer_after.png");
  // The plate itself stays put, so the old place must now show blue wood instead of the orange
  // beneath.
  const Rgb closed = Pixel(shot, oldHole);
  EXPECT_TRUE(LooksLike(closed, Blue)) << closed;
}

// A sawn plate's pieces each draw their own part of the plate, and with one grain seed the wood
// runs on across the cut as it did through the whole plate.
TEST_F(WorldRendererTest, AGivenOutlineDrawsOnlyItsPartAndASharedGrainSeedKeepsTheGrain) {
  // Lies at x -2 to 2 and y -1.3 to -0.3, clear of the other plates. The first two probes fall
  // left of x 0 and the last two right of it, where the plate is cut below.
  game::Plate* whole = Plate("Rect_4x1", {4, 1}, Orange, 1, {0, -0.8f}, 0);
  whole->mainRenderer->grainSeed = "Plank";
  const std::vector<Vec2> probes{{-1.3f, -0.7f}, {-0.6f, -0.95f}, {0.7f, -0.7f}, {1.4f, -0.9f}};
  const support::PngImage before = Render("world_renderer_whole.png");
  // Adds up the differences of the three channels and allows 6 in all. This is far stricter than
  // LooksLike because the grain itself has to match.
  const auto close = [](Rgb a, Rgb b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) <= 6; };
  EXPECT_TRUE(LooksLike(Pixel(before, probes[2]), Orange));

  // Outlines are in the plate's own coordinates: local (-2, -0.5) is world (-2, -1.3). The two
  // halves meet at x 0 without overlapping.
  const engine::geometry::Paths left{{{-2, -0.5f}, {0, -0.5f}, {0, 0.5f}, {-2, 0.5f}}};
  const engine::geometry::Paths right{{{0, -0.5f}, {2, -0.5f}, {2, 0.5f}, {0, 0.5f}}};
  whole->mainRenderer->outline = left;
  const support::PngImage half = Render("world_renderer_half.png");
  EXPECT_FALSE(LooksLike(Pixel(half, probes[2]), Orange)) << "the other part is not drawn";
  EXPECT_TRUE(close(Pixel(half, probes[0]), Pixel(before, probes[0])));

  game::Plate* other = Plate("Rect_4x1", {4, 1}, Orange, 1, {0, -0.8f}, 0);
  // With a different name, matching grain cannot come from the two plates being called the same.
  other->gameObject()->SetName("Another piece");
  other->mainRenderer->grainSeed = "Plank";
  other->mainRenderer->outline = right;
  const support::PngImage cut = Render("world_renderer_cut.png");
  for (Vec2 probe : probes) EXPECT_TRUE(close(Pixel(before, probe), Pixel(cut, probe))) << probe.x;
}

TEST_F(WorldRendererTest, SortingGroupKeepsAPlateAndItsChildrenTogether) {
  // A child of the lower plate sorts on a later layer, yet stays with its plate under the upper plate.
  GameObject* mark = GameObject::Create("Mark", lower->gameObject());
  Sprite(mark, "Rect_1x1", SpriteMaterial::Plain, "UI", {0.5f, 0.5f});
  Render("world_renderer_group.png");
  const auto& order = world.LastDrawOrder();
  // Gives the position in the draw order, where a larger number means nearer the top. A mark that
  // was not drawn would give the list's size and fail the first check.
  const auto at = [&](const SpriteRenderer* r) { return std::find(order.begin(), order.end(), r) - order.begin(); };
  EXPECT_LT(at(mark->GetComponent<SpriteRenderer>()), at(upper->gameObject()->GetComponent<SpriteRenderer>()));
  EXPECT_GT(at(mark->GetComponent<SpriteRenderer>()), at(lower->gameObject()->GetComponent<SpriteRenderer>()));
}

// Each sprite is painted once and drawn from its picture after that. Moving, turning and fading keep
// the picture; a change to what the sprite looks like repaints that sprite alone; a zoom repaints all.
TEST_F(WorldRendererTest, PicturesSurviveMotionAndFollowChangesToTheLook) {
  ASSERT_TRUE(world.Draw(*renderer));
  // Taken from what was drawn rather than written as a number, so objects can be added to SetUp
  // without changing the test.
  const long long sprites = static_cast<long long>(world.LastDrawOrder().size());
  EXPECT_EQ(world.Pictures().painted, sprites);
  EXPECT_EQ(world.Pictures().kept, sprites);

  SpriteRenderer* plate = upper->gameObject()->GetComponent<SpriteRenderer>();
  // Moves the plate off the orange one, so its hole now has the table behind it and must read
  // bright instead of orange.
  upper->transform()->SetPosition({0.5f, -0.5f, 0});
  upper->transform()->SetRotation(80);
  const support::PngImage moved = Render("world_renderer_moved.png");
  EXPECT_EQ(world.Pictures().painted, sprites);
  EXPECT_EQ(world.Pictures().reused, sprites);
  // Drawn where it went, turned, with its hole carried along.
  const Rgb along = Pixel(moved, OnUpper({1.4f, 0}));
  EXPECT_TRUE(LooksLike(along, Blue)) << along;
  const Rgb hole = Pixel(moved, OnUpper({-0.5f, 0}));
  EXPECT_GT(hole.r + hole.g + hole.b, 3 * 215) << hole;

  // The changes pile up in order and are not undone, so each one's cost is measured against the
  // state the one before it left.
  struct Change {
    const char* what;
    std::function<void()> apply;
    long long repainted;
  };
  const Change changes[] = {
      {"turned, moved and faded", [&] {
         upper->transform()->SetRotation(95);
         upper->transform()->SetPosition({0.6f, -0.4f, 0});
         plate->color.a = 0.8f;
       }, 0},
      {"a hole punched", [&] { Mask(upper, {1.2f, 0}); }, 1},
      {"a hole moved on its plate", [&] { upperHole->transform()->SetLocalPosition({-0.8f, 0, 0}); }, 1},
      {"resized", [&] { plate->size = {3.2f, 1}; }, 1},
      {"tinted another colour", [&] { plate->color = Green; }, 1},
      {"on another plate layer", [&] { upper->SetLayer(6); }, 1},
      {"lighter wood", [&] { plate->wood.lightness = 0.95f; }, 1},
      {"zoomed", [&] { Camera::main()->orthographicSize = 7; }, sprites},
  };
  for (const Change& change : changes) {
    // painted runs on from draw to draw, so the repaints of one change are the difference.
    const long long before = world.Pictures().painted;
    change.apply();
    ASSERT_TRUE(world.Draw(*renderer));
    EXPECT_EQ(world.Pictures().painted - before, change.repainted) << change.what;
  }
  // Pixel needs size 8 again after the zoom. The plate is now 3.2 long with holes at -0.8, 0.9 and
  // 1.2, so 0.4 is solid wood and 1.2 is open.
  Camera::main()->orthographicSize = 8;
  const support::PngImage changed = Render("world_renderer_changed.png");
  const Rgb body = Pixel(changed, OnUpper({0.4f, 0}));
  EXPECT_TRUE(LooksLike(body, Green)) << body;
  const Rgb punched = Pixel(changed, OnUpper({1.2f, 0}));
  EXPECT_GT(punched.r + punched.g + punched.b, 3 * 215) << punched;
}

// A playing system's particles show where they are, over the plates on the screws' layer; on a layer
// beneath a plate they hide under it; a cleared system leaves no trace.
TEST_F(WorldRendererTest, DrawsLiveParticlesOnTheirSortingLayer) {
  // One particle with no speed or gravity and with equal start and end values stays in place and
  // keeps its look, so a fixed pixel can be tested. Its lifetime of 10 far outlasts the time that
  // passes here.
  auto sparks = [](Vec2 at, const std::string& layer) {
    GameObject* go = GameObject::Create("Sparks");
    go->transform()->SetPosition({at.x, at.y, 0});
    auto* system = go->AddComponent<ParticleSystem>();
    system->burstCount = 1;
    system->speedMin = system->speedMax = 0;
    system->gravity = {};
    system->lifetime = 10;
    system->startSize = system->endSize = 0.4f;
    system->startColor = system->endColor = {0.1f, 0.9f, 0.2f, 1};
    system->sortingLayerName = layer;
    system->Play();
    return system;
  };
  ParticleSystem* over = sparks({-1.2f, 2.5f}, "Nail");
  sparks({-1.6f, 2.1f}, "Table");
  Advance(0.1);

  const support::PngImage shot = Render("world_renderer_particles.png");
  const Rgb dot = Pixel(shot, {-1.2f, 2.5f});
  // The particle's colour is about (25, 229, 51). Orange wood has at most 161 of green, so the
  // limit of 180 tells them apart.
  EXPECT_TRUE(dot.g > 180 && dot.r < 90 && dot.b < 100) << dot;
  // Lies 0.3 above the centre of a particle 0.4 across, so just outside it and still on the plate.
  const Rgb beside = Pixel(shot, {-1.2f, 2.8f});
  EXPECT_TRUE(LooksLike(beside, Orange)) << beside;
  const Rgb hidden = Pixel(shot, {-1.6f, 2.1f});
  EXPECT_TRUE(LooksLike(hidden, Orange)) << hidden;

  over->Stop(true);
  const Rgb gone = Pixel(Render("world_renderer_particles_gone.png"), {-1.2f, 2.5f});
  EXPECT_TRUE(LooksLike(gone, Orange)) << gone;
}

// Needs no display, since layer names are looked up without drawing. Setting layers replaces the
// list: "Front" gives 0 while unknown and 2 once listed. An unknown name shares index 0 with the
// first layer, so the index alone does not reveal a misspelt name.
TEST(WorldRenderer, SortingLayersAreTheGamesAndUnknownOnesFallBackToTheFirst) {
  WorldRenderer world;
  EXPECT_EQ(world.SortingLayers(), std::vector<std::string>{"Default"});
  EXPECT_EQ(world.SortingLayerIndex("Default"), 0);
  EXPECT_EQ(world.SortingLayerIndex("Front"), 0);
  world.SetSortingLayers({"Back", "Middle", "Front"});
  EXPECT_EQ(world.SortingLayerIndex("Back"), 0);
  EXPECT_EQ(world.SortingLayerIndex("Front"), 2);
  EXPECT_EQ(world.SortingLayerIndex("Nowhere"), 0);
}

}  // namespace
}  // namespace engine
