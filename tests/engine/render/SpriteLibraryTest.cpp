/*
 * Checks that sprite shapes read from JSON files are geometrically valid, are cached, and fail
 * with a useful message when malformed. The helpers at the top form a small outline checker:
 * orientation and segment tests feed the crossing search, which together with a point-in-outline
 * test decides whether a set of outlines is valid. The fixture redirects the log into a list, so
 * tests can demand either silence or one particular error. Shipped shapes are read from the
 * default root, while malformed ones are written to a temporary folder that becomes the root for
 * that test.
 */
#include "engine/render/SpriteLibrary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/geometry/PathMath.h"
#include "engine/platform/Resources.h"
#include "engine/util/Log.h"
#include "support/TempFolder.h"

namespace engine {
namespace {

using engine::Sprite;
using engine::Vec2;
using engine::geometry::Path;
using engine::geometry::Paths;

constexpr const char* kSkinFolder = "Skins/Skin_1/";

const Sprite* FindShape(const std::string& name) { return SpriteLibrary::Load(kSkinFolder + name); }

using geometry::SignedArea;

// Cross product of ab and ac, twice the signed area of the triangle: positive when c lies to the
// left of a to b. For (0,0), (1,0), (0,1) it is 1. The coordinates are widened to double before
// subtracting, so that small differences are not rounded to float.
double Orientation(Vec2 a, Vec2 b, Vec2 c) {
  return (static_cast<double>(b.x) - a.x) * (static_cast<double>(c.y) - a.y) -
         (static_cast<double>(b.y) - a.y) * (static_cast<double>(c.x) - a.x);
}

// Compares bounding ranges only, so the answer holds just for a p already known to be on the line
// through a and b. SegmentsMeet checks that first.
bool OnSegment(Vec2 a, Vec2 b, Vec2 p) {
  return std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= p.y &&
         p.y <= std::max(a.y, b.y);
}

// Closed segments, touching counts.
bool SegmentsMeet(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
  constexpr double eps = 1e-9;
  const double o1 = Orientation(a, b, c), o2 = Orientation(a, b, d);
  const double o3 = Orientation(c, d, a), o4 = Orientation(c, d, b);
  // A proper crossing: each segment has its ends strictly on opposite sides of the other. Values
  // within eps of zero count as collinear and are left to the touching test below.
  if (((o1 > eps && o2 < -eps) || (o1 < -eps && o2 > eps)) && ((o3 > eps && o4 < -eps) || (o3 < -eps && o4 > eps))) {
    return true;
  }
  return (std::abs(o1) <= eps && OnSegment(a, b, c)) || (std::abs(o2) <= eps && OnSegment(a, b, d)) ||
         (std::abs(o3) <= eps && OnSegment(c, d, a)) || (std::abs(o4) <= eps && OnSegment(c, d, b));
}

struct Edge {
  size_t path, index;
  Vec2 from, to;
};

// Every edge against every other, except neighbours on the same outline, which share their vertex.
std::string FindCrossing(const Paths& paths) {
  std::vector<Edge> edges;
  for (size_t p = 0; p < paths.size(); ++p) {
    for (size_t i = 0; i < paths[p].size(); ++i) {
      // The modulus adds the implied closing edge from the last point back to the first.
      edges.push_back({p, i, paths[p][i], paths[p][(i + 1) % paths[p].size()]});
    }
  }
  for (size_t e = 0; e < edges.size(); ++e) {
    for (size_t f = e + 1; f < edges.size(); ++f) {
      const Edge& a = edges[e];
      const Edge& b = edges[f];
      if (a.path == b.path) {
        const size_t n = paths[a.path].size();
        // Both directions are needed because the indices wrap: in a square, edge 3 precedes edge 0
        // although it has the higher index. In a triangle all the edges are neighbours, so it is
        // compared only with other outlines.
        if ((a.index + 1) % n == b.index || (b.index + 1) % n == a.index) continue;
      }
      if (SegmentsMeet(a.from, a.to, b.from, b.to)) {
        return "edge " + std::to_string(a.index) + " of outline " + std::to_string(a.path) + " meets edge " +
               std::to_string(b.index) + " of outline " + std::to_string(b.path);
      }
    }
  }
  return "";
}

// Even-odd test: counts the edges that a ray from p towards larger x passes through, flipping the
// answer at each one. For an empty path the loop body never runs, so the wrapped value of j is not
// used.
bool Inside(const Path& path, Vec2 p) {
  bool inside = false;
  for (size_t i = 0, j = path.size() - 1; i < path.size(); j = i++) {
    // Comparing both ends with the same strict test counts a vertex level with p once for a
    // passing outline, and skips horizontal edges, so the division below never has a zero divisor.
    if ((path[i].y > p.y) != (path[j].y > p.y) &&
        p.x < (path[j].x - path[i].x) * (p.y - path[i].y) / (path[j].y - path[i].y) + path[i].x) {
      inside = !inside;
    }
  }
  return inside;
}

// Outlines compose even-odd, so an outline inside an even number of others is solid and must run
// counter-clockwise, one inside an odd number is a hole and must run clockwise. Nothing may cross, and
// no point may repeat (the closing edge is implied).
void ExpectValidOutlines(const Paths& paths) {
  // A failed ASSERT leaves only this function, not the test that called it, so the caller carries
  // on with its next shape or size.
  ASSERT_FALSE(paths.empty());
  for (size_t p = 0; p < paths.size(); ++p) {
    SCOPED_TRACE("outline " + std::to_string(p));
    const Path& path = paths[p];
    ASSERT_GE(path.size(), 3u);
    for (size_t i = 0; i < path.size(); ++i) {
      // The last point is compared with the first as well, so a file that spells out the closing
      // point fails here.
      EXPECT_GT(Vec2::Distance(path[i], path[(i + 1) % path.size()]), 1e-4f) << "repeated point " << i;
    }
    const double area = SignedArea(path);
    EXPECT_GT(std::abs(area), 1e-4);
    int depth = 0;
    for (size_t q = 0; q < paths.size(); ++q) {
      // One point stands for the whole outline, which is enough as long as outlines do not cross;
      // the last check covers that. For a ring the outer outline has depth 0 and the inner one
      // depth 1.
      if (q != p && Inside(paths[q], path[0])) ++depth;
    }
    if (depth % 2 == 0) {
      EXPECT_GT(area, 0) << "a solid outline runs clockwise";
    } else {
      EXPECT_LT(area, 0) << "a hole runs counter-clockwise";
    }
  }
  EXPECT_EQ(FindCrossing(paths), "");
}

const std::vector<std::string> kExpectedShapes = {
    "Circle", "Cross", "Hexagon", "L_Shape", "MetalGray", "Rect_1x1", "Rect_2x1",
    "Rect_3x1", "Rect_3x2", "Rect_4x1", "Ring", "Shape_8_Star", "T_Shape", "Triangle"};

// Reads the shipped catalogue; the cache is emptied on both sides so that no test sees another's.
class SpriteLibraryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Resources::SetRoot("");
    SpriteLibrary::Clear();
    // The sink captures this fixture and writes into its list, so TearDown has to put the previous
    // sink back before the fixture is destroyed. Entries take the form "level:message", which the
    // malformed-file test matches from the start.
    previousSink = engine::Log::SetSink([this](engine::LogLevel level, std::string_view message) {
      logged.push_back(std::string(engine::Log::LevelName(level)) + ":" + std::string(message));
    });
  }
  void TearDown() override {
    engine::Log::SetSink(previousSink);
    engine::Resources::SetRoot("");
    SpriteLibrary::Clear();
  }

  std::vector<std::string> logged;
  engine::Log::Sink previousSink;
};

TEST_F(SpriteLibraryTest, EveryShippedShapeLoadsAndIsValid) {
  const std::vector<std::string> names = SpriteLibrary::List(kSkinFolder);
  for (const std::string& name : kExpectedShapes) {
    // Only missing names fail; further shapes in the folder are welcome and go through the same
    // checks below.
    EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name << " is not shipped";
  }
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    const Sprite* sprite = FindShape(name);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->name, name);
    EXPECT_EQ(sprite->pixelsPerUnit, 100);
    ExpectValidOutlines(sprite->physicsShapes);
    const Vec2 natural = sprite->NaturalSize();
    // Outline points are relative to the pivot, which is a fraction of the size. A 1 x 1 sprite
    // with pivot (0.5, 0.5) therefore spans -0.5 to 0.5 on both axes.
    const Vec2 low{-sprite->pivot.x * natural.x, -sprite->pivot.y * natural.y};
    const Vec2 high = low + natural;
    for (const Path& path : sprite->physicsShapes) {
      for (Vec2 p : path) {
        EXPECT_TRUE(p.x >= low.x - 1e-4f && p.x <= high.x + 1e-4f && p.y >= low.y - 1e-4f && p.y <= high.y + 1e-4f)
            << "(" << p.x << ", " << p.y << ") lies outside the texture";
      }
    }
    // Drawn at other sizes the collider must stay just as clean. Smaller than its borders a sliced
    // sprite loses its middle band, so shrinking is only checked where the borders still fit.
    const float bordersX = (sprite->border.left + sprite->border.right) / sprite->pixelsPerUnit;
    const float bordersY = (sprite->border.bottom + sprite->border.top) / sprite->pixelsPerUnit;
    for (const Vec2 factor : {Vec2{2, 1}, Vec2{1, 3}, Vec2{4, 4}, Vec2{0.6f, 0.6f}}) {
      const Vec2 drawn = Vec2::Scale(natural, factor);
      // Borders of 30 + 30 pixels at 100 per unit take 0.6 units, so a 1-unit sliced sprite is
      // skipped at factor 0.6. Uniformly scaled shapes have no bands to lose and are checked at
      // every factor.
      if (!sprite->ScalesUniformly() && (drawn.x <= bordersX || drawn.y <= bordersY)) continue;
      SCOPED_TRACE("drawn at " + std::to_string(factor.x) + " x " + std::to_string(factor.y));
      ExpectValidOutlines(engine::DrawnPhysicsShape(*sprite, drawn));
    }
  }
  // The message is built only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(logged.empty()) << logged.front();
}

TEST_F(SpriteLibraryTest, DefaultPlateKeepsItsCornersWhenDrawnWider) {
  const Sprite* plate = FindShape("MetalGray");
  ASSERT_NE(plate, nullptr);
  const Path& before = plate->physicsShapes.at(0);
  ASSERT_EQ(before.size(), 32u);
  const Vec2 natural = plate->NaturalSize();
  const Vec2 drawn{natural.x * 2, natural.y};
  const Path after = engine::DrawnPhysicsShape(*plate, drawn).at(0);
  ASSERT_EQ(after.size(), before.size());
  double edgesBefore = 0, edgesAfter = 0;
  for (size_t i = 0; i < before.size(); ++i) {
    // The signs of the coordinates pick the corner of the rectangle a point belongs to. Measured
    // from that corner, slicing must leave the point where it was, however wide the plate is
    // drawn.
    const Vec2 side{before[i].x > 0 ? 1.0f : -1.0f, before[i].y > 0 ? 1.0f : -1.0f};
    const Vec2 offsetBefore = before[i] - Vec2::Scale(side, natural * 0.5f);
    const Vec2 offsetAfter = after[i] - Vec2::Scale(side, drawn * 0.5f);
    EXPECT_NEAR(offsetAfter.x, offsetBefore.x, 1e-5f) << "point " << i;
    EXPECT_NEAR(offsetAfter.y, offsetBefore.y, 1e-5f) << "point " << i;
    const size_t next = (i + 1) % before.size();
    // Within one corner the arc keeps its length; the joins between corners are the straight edges.
    if (i % 8 != 7) {
      EXPECT_NEAR(Vec2::Distance(after[i], after[next]), Vec2::Distance(before[i], before[next]), 1e-5f);
    } else {
      edgesBefore += Vec2::Distance(before[i], before[next]);
      edgesAfter += Vec2::Distance(after[i], after[next]);
    }
  }
  // Drawing at twice the width lengthens the top and bottom edges by natural.x each, while the two
  // upright edges keep their length.
  EXPECT_NEAR(edgesAfter - edgesBefore, 2 * natural.x, 1e-4);
}

TEST_F(SpriteLibraryTest, StarScalesAndRingKeepsItsHole) {
  const Sprite* star = FindShape("Shape_8_Star");
  ASSERT_NE(star, nullptr);
  EXPECT_TRUE(star->ScalesUniformly());
  const Vec2 natural = star->NaturalSize();
  const Paths doubled = engine::DrawnPhysicsShape(*star, {natural.x * 2, natural.y});
  ASSERT_EQ(doubled.size(), 1u);
  ASSERT_EQ(doubled[0].size(), 16u);
  for (size_t i = 0; i < doubled[0].size(); ++i) {
    // Only the width was doubled, so x doubles and y stays: the two axes scale independently.
    EXPECT_FLOAT_EQ(doubled[0][i].x, 2 * star->physicsShapes[0][i].x);
    EXPECT_FLOAT_EQ(doubled[0][i].y, star->physicsShapes[0][i].y);
  }

  const Sprite* ring = FindShape("Ring");
  ASSERT_NE(ring, nullptr);
  ASSERT_EQ(ring->physicsShapes.size(), 2u);
  // Positive area is the counter-clockwise solid, negative the clockwise hole.
  EXPECT_GT(SignedArea(ring->physicsShapes[0]), 0);
  EXPECT_LT(SignedArea(ring->physicsShapes[1]), 0);
  const Paths wide = engine::DrawnPhysicsShape(*ring, {ring->NaturalSize().x * 3, ring->NaturalSize().y});
  EXPECT_EQ(wide.size(), 2u);
}

TEST_F(SpriteLibraryTest, LoadsOnceAndMissingShapesAreQuietlyNull) {
  const Sprite* first = FindShape("Circle");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->physicsShapes.at(0).size(), 48u);
  // Getting the same pointer back shows that the second lookup was answered from the cache.
  EXPECT_EQ(FindShape("Circle"), first);

  EXPECT_EQ(FindShape("NoSuchShape"), nullptr);
  EXPECT_EQ(FindShape("NoSuchShape"), nullptr);
  EXPECT_EQ(FindShape(""), nullptr);
  // Appended to the skin folder, this path leads back to the existing Circle file, yet the lookup
  // must still give null.
  EXPECT_EQ(FindShape("../../Skins/Skin_1/Circle"), nullptr);
  EXPECT_TRUE(logged.empty()) << logged.front();
}

// One broken file: its name without extension, its contents, and a piece of text the logged error
// has to contain.
struct Malformed {
  const char* name;
  std::string text;
  const char* reason;
};

// The fields are pasted in unescaped, so they must already be valid JSON members. The name must
// equal the file name for a shape that is meant to load.
std::string Shape(const std::string& name, const std::string& fields) {
  return "{\"name\": \"" + name + "\", " + fields + "}";
}

const std::string kSizes = "\"textureWidth\": 100, \"textureHeight\": 100, \"pixelsPerUnit\": 100";
const std::string kTriangle = "\"physicsShape\": [[[-0.5, -0.5], [0.5, -0.5], [0, 0.5]]]";

TEST_F(SpriteLibraryTest, MalformedFilesAreNullWithAnErrorNamingTheFile) {
  // Apart from the first two, each text is complete JSON with one thing wrong, so the reason can
  // be tied to that field. In WideBorder, for instance, 60 + 60 border pixels do not fit into 100.
  const std::vector<Malformed> cases = {
      {"Truncated", "{\"name\": \"Truncated\", \"textureWidth\": 1", "not valid JSON"},
      {"NotAnObject", "[1, 2]", "top level"},
      {"WrongName", Shape("Other", kSizes + ", " + kTriangle), "\"Other\""},
      {"NoWidth", Shape("NoWidth", "\"textureHeight\": 100, \"pixelsPerUnit\": 100, " + kTriangle), "textureWidth"},
      {"ZeroUnits", Shape("ZeroUnits", "\"textureWidth\": 100, \"textureHeight\": 100, \"pixelsPerUnit\": 0, " + kTriangle),
       "pixelsPerUnit"},
      {"ShortPivot", Shape("ShortPivot", kSizes + ", \"pivot\": [0.5], " + kTriangle), "pivot"},
      {"WideBorder", Shape("WideBorder", kSizes + ", \"border\": [60, 0, 60, 0], " + kTriangle), "border"},
      {"NegativeBorder", Shape("NegativeBorder", kSizes + ", \"border\": [-1, 0, 0, 0], " + kTriangle), "border"},
      {"NoOutline", Shape("NoOutline", kSizes + ", \"physicsShape\": []"), "physicsShape"},
      {"TwoPoints", Shape("TwoPoints", kSizes + ", \"physicsShape\": [[[0, 0], [1, 0]]]"), "at least 3 points"},
      {"BadPoint", Shape("BadPoint", kSizes + ", \"physicsShape\": [[[0, 0], [1, \"x\"], [0, 1]]]"), "point 1"},
  };
  testsupport::TempFolder temp;
  std::filesystem::create_directories(temp.Path() / "Skins" / "Skin_1");
  for (const Malformed& c : cases) {
    // The stream is a temporary, so the file is flushed and closed at the end of the statement,
    // before anything tries to load it.
    std::ofstream(temp.Path() / "Skins" / "Skin_1" / (std::string(c.name) + ".json")) << c.text;
  }
  std::ofstream(temp.Path() / "Skins" / "Skin_1" / "Good.json") << Shape("Good", kSizes + ", " + kTriangle);
  engine::Resources::SetRoot(temp.String());

  for (const Malformed& c : cases) {
    SCOPED_TRACE(c.name);
    // Emptied for each case, so that the count of one belongs to this file alone.
    logged.clear();
    EXPECT_EQ(FindShape(c.name), nullptr);
    ASSERT_EQ(logged.size(), 1u);
    const std::string prefix = "error:[SpriteLibrary] Skins/Skin_1/" + std::string(c.name) + ".json: ";
    // Searching backwards from position 0 can only match at the very start, which makes this a
    // "starts with" test.
    EXPECT_EQ(logged[0].rfind(prefix, 0), 0u) << logged[0];
    EXPECT_NE(logged[0].find(c.reason), std::string::npos) << logged[0];
    // Once is enough: the failure is remembered.
    EXPECT_EQ(FindShape(c.name), nullptr);
    EXPECT_EQ(logged.size(), 1u);
  }

  logged.clear();
  const Sprite* good = FindShape("Good");
  ASSERT_NE(good, nullptr);
  // The file gives neither pivot nor border, so these are the defaults: the centre and no border.
  EXPECT_EQ(good->pivot, (Vec2{0.5f, 0.5f}));
  EXPECT_EQ(good->border, engine::SpriteBorder{});
  EXPECT_TRUE(logged.empty());
  // Listing counts files whether or not they load: the 11 malformed ones plus Good make 12.
  EXPECT_EQ(SpriteLibrary::List(kSkinFolder).size(), cases.size() + 1);
}

}  // namespace
}  // namespace engine
