#include "content/levelkit/LevelGenerator.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <random>

#include "content/levelkit/BoardModel.h"
#include "content/levelkit/ExtraHoleSpot.h"
#include "content/levelkit/LevelSandbox.h"
#include "content/levelkit/LevelSolver.h"
#include "content/levelkit/LevelValidator.h"
#include "content/levelkit/MoveSearch.h"
#include "content/levelkit/PlateOrderSearch.h"
#include "game/levels/LevelDescriptionIO.h"
#include "game/levels/LevelToolDataJson.h"

namespace content {
namespace {

using engine::Vec2;

// The lattice the pieces stand on: 5 columns by 7 rows over the 8 x 11 table.
constexpr int Cols = 5, Rows = 7;
constexpr float StepX = 1.6f, StepY = 1.55f;
constexpr float Thickness = 1.4f;  // of a plank; a nail's hole is 1.0 across
constexpr float NailRadius = 0.5f;
constexpr float Clearance = 0.05f;
constexpr size_t ExploreStates = 60'000;
constexpr float MaxHiddenShare = 0.6f;
// How much of the table a picture spans, and how much of it is wood: a share per plate, up to a most.
constexpr float MinSpan = 0.55f;
constexpr float WoodSharePerPlate = 0.05f, MaxWoodShare = 0.22f;
// Plate removals the planner may try on one layout before the layout is given up.
constexpr size_t PlanRemovals = 30'000;
// Pieces stay this far inside the table's edges.
constexpr float TableHalfWidth = 4 - Clearance, TableHalfHeight = 5.5f - Clearance;

Vec2 PointAt(int p) { return {(p % Cols - 2) * StepX, (p / Cols - 3) * StepY}; }
int Mirror(int p) { return (p / Cols) * Cols + (Cols - 1 - p % Cols); }

// One piece: a plank from nail a to nail b, or a disc on one nail (a == b).
struct Piece {
  int a = 0, b = 0;
  int layer = 0;
  int colour = 0;  // a piece and its mirror share one, whatever their layers
  std::string sprite = "Rect_3x1";
  bool Disc() const { return a == b; }
  Vec2 Centre() const { return (PointAt(a) + PointAt(b)) * 0.5f; }
  float Length() const { return Vec2::Distance(PointAt(a), PointAt(b)) + Thickness; }
  float AngleDegrees() const {
    const Vec2 d = PointAt(b) - PointAt(a);
    return Disc() ? 0.0f : static_cast<float>(std::atan2(d.y, d.x) * 180 / 3.14159265358979);
  }
  // Where a point lies against the piece: 1 on the line between its nails (a nail there goes
  // through it), 0 clear of it, -1 partly over it.
  int Against(Vec2 q) const {
    if (Disc()) {
      const float d = Vec2::Distance(q, PointAt(a));
      if (d < 1e-4f) return 1;
      return d >= Thickness / 2 + NailRadius + Clearance ? 0 : -1;
    }
    const Vec2 axis = (PointAt(b) - PointAt(a)) / Vec2::Distance(PointAt(a), PointAt(b));
    const Vec2 rel = q - Centre();
    const float u = rel.x * axis.x + rel.y * axis.y;
    const float v = -rel.x * axis.y + rel.y * axis.x;
    const float half = Length() / 2;
    if (std::abs(v) < 1e-4f && std::abs(u) <= half - Thickness / 2 + 1e-4f) return 1;
    const float du = std::max(0.0f, std::abs(u) - half), dv = std::max(0.0f, std::abs(v) - Thickness / 2);
    return std::sqrt(du * du + dv * dv) >= NailRadius + Clearance ? 0 : -1;
  }
  std::array<Vec2, 4> Corners(float grow) const {
    const float half = (Disc() ? Thickness : Length()) / 2 + grow, t = Thickness / 2 + grow;
    const float r = AngleDegrees() * 3.14159265358979f / 180;
    const Vec2 ax{std::cos(r), std::sin(r)}, ay{-ax.y, ax.x};
    const Vec2 c = Centre();
    return {c - ax * half - ay * t, c + ax * half - ay * t, c + ax * half + ay * t, c - ax * half + ay * t};
  }
};

bool SeparatedOnAxis(const std::array<Vec2, 4>& a, const std::array<Vec2, 4>& b, Vec2 axis) {
  float minA = 1e30f, maxA = -1e30f, minB = 1e30f, maxB = -1e30f;
  for (Vec2 p : a) {
    minA = std::min(minA, p.x * axis.x + p.y * axis.y);
    maxA = std::max(maxA, p.x * axis.x + p.y * axis.y);
  }
  for (Vec2 p : b) {
    minB = std::min(minB, p.x * axis.x + p.y * axis.y);
    maxB = std::max(maxB, p.x * axis.x + p.y * axis.y);
  }
  return maxA <= minB || maxB <= minA;
}

bool Overlap(const Piece& x, const Piece& y) {
  const auto a = x.Corners(Clearance), b = y.Corners(Clearance);
  for (const auto* poly : {&a, &b}) {
    for (size_t i = 0; i < 4; ++i) {
      const Vec2 e = (*poly)[(i + 1) % 4] - (*poly)[i];
      if (SeparatedOnAxis(a, b, {-e.y, e.x})) return false;
    }
  }
  return true;
}

bool Collinear(const Piece& x, const Piece& y) {
  const Vec2 ax = PointAt(x.b) - PointAt(x.a), ay = PointAt(y.b) - PointAt(y.a);
  const float lx = Vec2::Distance(PointAt(x.a), PointAt(x.b)), ly = Vec2::Distance(PointAt(y.a), PointAt(y.b));
  const Vec2 ux = ax / lx, uy = ay / ly;
  if (std::abs(ux.x * uy.y - ux.y * uy.x) > 1e-4f) return false;
  const Vec2 r = PointAt(y.a) - PointAt(x.a);
  if (std::abs(r.x * ux.y - r.y * ux.x) > 1e-3f) return false;
  // Along the shared line, with the plank ends beyond their nails.
  const float ya = r.x * ux.x + r.y * ux.y, yb = ya + (uy.x * ux.x + uy.y * ux.y) * ly;
  const float lowY = std::min(ya, yb) - Thickness / 2, highY = std::max(ya, yb) + Thickness / 2;
  return lowY < lx + Thickness / 2 && highY > -Thickness / 2;
}

bool SharesNail(const Piece& x, const Piece& y) {
  return x.Against(PointAt(y.a)) == 1 || x.Against(PointAt(y.b)) == 1 || y.Against(PointAt(x.a)) == 1 ||
         y.Against(PointAt(x.b)) == 1;
}

bool InsideConvex(const std::array<Vec2, 4>& quad, Vec2 p) {
  for (size_t i = 0; i < 4; ++i) {
    const Vec2 a = quad[i], b = quad[(i + 1) % 4];
    if ((b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x) < 0) return false;
  }
  return true;
}

// The share of a piece's face that pieces on higher layers cover, sampled on a small grid.
float HiddenShare(const Piece& piece, const std::vector<Piece>& all) {
  const auto face = piece.Corners(0);
  int samples = 0, hidden = 0;
  for (int i = 0; i < 9; ++i) {
    for (int j = 0; j < 3; ++j) {
      const float u = (i + 0.5f) / 9, v = (j + 0.5f) / 3;
      const Vec2 p = face[0] + (face[1] - face[0]) * u + (face[3] - face[0]) * v;
      ++samples;
      for (const Piece& other : all) {
        if (other.layer > piece.layer && InsideConvex(other.Corners(0), p)) {
          ++hidden;
          break;
        }
      }
    }
  }
  return static_cast<float>(hidden) / static_cast<float>(samples);
}

const std::array<game::ColorToolData, 10> Palette{{{0.93f, 0.74f, 0.47f},
                                                   {0.80f, 0.55f, 0.33f},
                                                   {0.96f, 0.62f, 0.45f},
                                                   {0.55f, 0.74f, 0.93f},
                                                   {0.62f, 0.82f, 0.55f},
                                                   {0.98f, 0.82f, 0.40f},
                                                   {0.84f, 0.60f, 0.82f},
                                                   {0.95f, 0.50f, 0.50f},
                                                   {0.52f, 0.80f, 0.78f},
                                                   {0.72f, 0.66f, 0.95f}}};

struct Layout {
  std::vector<Piece> pieces;
  std::vector<int> nails;  // lattice points
  std::vector<int> holes;
  std::vector<int> spots;  // where holes may go
};

std::vector<int> NailPoints(const std::vector<Piece>& pieces) {
  std::vector<int> points;
  for (const Piece& p : pieces) {
    for (int q : {p.a, p.b}) {
      if (std::find(points.begin(), points.end(), q) == points.end()) points.push_back(q);
    }
  }
  std::sort(points.begin(), points.end());
  return points;
}

bool Consistent(const std::vector<Piece>& pieces) {
  const std::vector<int> nails = NailPoints(pieces);
  for (const Piece& piece : pieces) {
    for (Vec2 corner : piece.Corners(0)) {
      if (std::abs(corner.x) > TableHalfWidth || std::abs(corner.y) > TableHalfHeight) return false;
    }
    for (int q : nails) {
      if (piece.Against(PointAt(q)) < 0) return false;
    }
  }
  for (size_t i = 0; i < pieces.size(); ++i) {
    for (size_t j = i + 1; j < pieces.size(); ++j) {
      const Piece& x = pieces[i];
      const Piece& y = pieces[j];
      if (x.a == y.a && x.b == y.b) return false;
      // Two planks along one line would read as one, or as a plank sticking out of another.
      if (!x.Disc() && !y.Disc() && Collinear(x, y)) return false;
    }
  }
  return true;
}

std::vector<Piece> Candidates() {
  std::vector<Piece> out;
  const int dirs[4][3] = {{1, 0, 4}, {0, 1, 6}, {1, 1, 2}, {1, -1, 2}};
  for (int p = 0; p < Cols * Rows; ++p) {
    const int c = p % Cols, r = p / Cols;
    for (const auto& d : dirs) {
      for (int k = 1; k <= d[2]; ++k) {
        const int c2 = c + d[0] * k, r2 = r + d[1] * k;
        if (c2 < 0 || c2 >= Cols || r2 < 0 || r2 >= Rows) continue;
        out.push_back({p, r2 * Cols + c2});
      }
    }
  }
  return out;
}

Piece MirrorOf(const Piece& p) {
  Piece m = p;
  m.a = Mirror(p.a);
  m.b = Mirror(p.b);
  if (m.a > m.b) std::swap(m.a, m.b);
  return m;
}

bool SamePiece(const Piece& x, const Piece& y) {
  return (x.a == y.a && x.b == y.b) || (x.a == y.b && x.b == y.a);
}

// Picks a layer for pieces just added to the picture (a piece and its mirror share one): pieces that
// meet (a shared nail or overlapping wood) lie on different layers, and no piece, old or new, may end
// up mostly hidden under higher ones, since a piece the player can hardly see reads as clutter.
bool PlaceOnLayer(std::vector<Piece>& pieces, size_t firstNew, int layerCount, std::mt19937_64& rng) {
  std::vector<int> order(static_cast<size_t>(layerCount));
  for (int l = 0; l < layerCount; ++l) order[static_cast<size_t>(l)] = l;
  std::shuffle(order.begin(), order.end(), rng);
  for (int l : order) {
    bool ok = true;
    for (size_t g = firstNew; g < pieces.size() && ok; ++g) {
      for (size_t k = 0; k < g && ok; ++k) {
        if ((k >= firstNew || pieces[k].layer == l) && (Overlap(pieces[g], pieces[k]) || SharesNail(pieces[g], pieces[k]))) ok = false;
      }
    }
    if (!ok) continue;
    for (size_t g = firstNew; g < pieces.size(); ++g) pieces[g].layer = l;
    for (size_t k = 0; k < pieces.size() && ok; ++k) ok = HiddenShare(pieces[k], pieces) <= MaxHiddenShare;
    if (ok) return true;
  }
  return false;
}

std::optional<Layout> MakeLayout(const DifficultyTargets& targets, std::mt19937_64& rng) {
  const std::vector<Piece> candidates = Candidates();
  std::vector<Piece> pieces;
  auto chance = [&rng](double p) { return std::uniform_real_distribution<double>(0, 1)(rng) < p; };
  for (int tries = 0; tries < 20'000 && static_cast<int>(pieces.size()) < targets.plates; ++tries) {
    Piece piece;
    if (chance(0.12)) {
      const int p = std::uniform_int_distribution<int>(0, Cols * Rows - 1)(rng);
      piece = {p, p};
      piece.sprite = chance(0.5) ? "Circle" : "Hexagon";
    } else {
      piece = candidates[std::uniform_int_distribution<size_t>(0, candidates.size() - 1)(rng)];
      // Planks mostly join the picture at a nail already there.
      if (!pieces.empty() && chance(0.75)) {
        const std::vector<int> nails = NailPoints(pieces);
        if (std::find(nails.begin(), nails.end(), piece.a) == nails.end() &&
            std::find(nails.begin(), nails.end(), piece.b) == nails.end()) {
          continue;
        }
      }
    }
    if (std::max(piece.a, piece.b) / Cols >= Rows - targets.parkingRows) continue;
    piece.colour = std::uniform_int_distribution<int>(0, static_cast<int>(Palette.size()) - 1)(rng);
    std::vector<Piece> trial = pieces;
    trial.push_back(piece);
    const Piece mirror = MirrorOf(piece);
    const bool selfMirrored = SamePiece(mirror, piece);
    if (!selfMirrored) {
      if (static_cast<int>(pieces.size()) + 2 > targets.plates) continue;
      trial.push_back(mirror);
    }
    if (static_cast<int>(NailPoints(trial).size()) > targets.nails || !Consistent(trial)) continue;
    if (!PlaceOnLayer(trial, pieces.size(), targets.layers, rng)) {
      // A piece that meets its own mirror needs a layer of its own.
      if (selfMirrored) continue;
      trial.pop_back();
      if (!PlaceOnLayer(trial, pieces.size(), targets.layers, rng)) continue;
      trial.push_back(mirror);
      if (!PlaceOnLayer(trial, pieces.size() + 1, targets.layers, rng)) continue;
    }
    pieces = std::move(trial);
  }
  if (static_cast<int>(pieces.size()) < targets.plates) return std::nullopt;
  // A picture fills the table: it spans most of the table's width and half its free height or more,
  // with wood enough to read as a shape rather than a few scraps.
  float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f, wood = 0;
  for (const Piece& piece : pieces) {
    for (Vec2 corner : piece.Corners(0)) {
      minX = std::min(minX, corner.x);
      maxX = std::max(maxX, corner.x);
      minY = std::min(minY, corner.y);
      maxY = std::max(maxY, corner.y);
    }
    wood += piece.Disc() ? 3.14159265f * Thickness * Thickness / 4 : piece.Length() * Thickness;
  }
  const float freeHeight = 2 * TableHalfHeight - static_cast<float>(targets.parkingRows) * StepY;
  if (maxX - minX < MinSpan * 2 * TableHalfWidth || maxY - minY < MinSpan * freeHeight) return std::nullopt;
  if (wood < std::min(MaxWoodShare, WoodSharePerPlate * static_cast<float>(pieces.size())) * 2 * TableHalfWidth * freeHeight) {
    return std::nullopt;
  }

  Layout layout;
  layout.pieces = pieces;
  layout.nails = NailPoints(pieces);
  // Every spot a hole may go: lattice points clear of the wood or on a plank's line, on both sides.
  for (int p = 0; p < Cols * Rows; ++p) {
    if (std::find(layout.nails.begin(), layout.nails.end(), p) != layout.nails.end()) continue;
    bool valid = true;
    for (const Piece& piece : pieces) {
      for (int q : {p, Mirror(p)}) valid = valid && piece.Against(PointAt(q)) >= 0;
    }
    if (valid) layout.spots.push_back(p);
  }
  return layout;
}

game::LevelToolData Describe(const Layout& layout) {
  game::LevelToolData level;
  auto at = [](Vec2 p, float rotation) {
    return game::TransformToolData{std::vector<float>{p.x, p.y}, rotation, std::vector<float>{1, 1}};
  };
  level.plateToolDatas = std::vector<game::PlateToolData>{};
  // Lower layers first, so the description reads from the table up.
  std::vector<Piece> pieces = layout.pieces;
  std::stable_sort(pieces.begin(), pieces.end(), [](const Piece& x, const Piece& y) { return x.layer < y.layer; });
  for (const Piece& piece : pieces) {
    game::PlateToolData plate;
    plate.transformToolData = at(piece.Centre(), piece.AngleDegrees());
    const float length = piece.Disc() ? Thickness : piece.Length();
    plate.shapeToolData = game::ShapeToolData{length, Thickness, piece.sprite, Palette[static_cast<size_t>(piece.colour) % Palette.size()]};
    plate.layerIndex = piece.layer;
    level.plateToolDatas->push_back(plate);
  }
  level.nailToolDatas = std::vector<game::NailToolData>{};
  for (int p : layout.nails) {
    game::NailToolData nail;
    nail.transformToolData = at(PointAt(p), 0);
    level.nailToolDatas->push_back(nail);
  }
  level.holeToolDatas = std::vector<game::HoleToolData>{};
  for (int p : layout.holes) {
    game::HoleToolData hole;
    hole.transformToolData = at(PointAt(p), 0);
    level.holeToolDatas->push_back(hole);
  }
  level.holeThroughtToolDatas = std::vector<game::HoleToolData>{};
  level.tableToolData->transformToolData = at({0, 0}, 0);
  return level;
}

// The lattice point at a world point, or -1.
int PointNear(Vec2 at) {
  for (int p = 0; p < Cols * Rows; ++p) {
    if (Vec2::Distance(PointAt(p), at) < 0.05f) return p;
  }
  return -1;
}

// The board model of a description as the game builds it.
std::optional<BoardModel> ModelOf(const std::string& storedBytes, std::string* error) {
  LevelSandbox sandbox;
  if (!sandbox.Load(storedBytes, error)) return std::nullopt;
  sandbox.Settle(8);
  return BoardModel::FromSandbox(sandbox, error);
}

// A win in the model as the game builds the level: the shortest where the board is small enough to
// search, else one taken plate by plate.
std::optional<std::vector<BoardModel::Move>> WinIn(BoardModel model) {
  MoveSearch search;
  search.maxStates = ExploreStates;
  search.riskCost = 4;
  if (const MoveSearch::Result found = search.Solve(model); found.moves) return found.moves;
  model.foreseeCollisions = true;
  PlateOrderSearch byPlates;
  byPlates.maxStates = PlanRemovals;
  if (const PlateOrderSearch::Result found = byPlates.Solve(model); found.moves) return found.moves;
  return std::nullopt;
}

game::TransformToolData Pose(Vec2 p, float rotation = 0) {
  return game::TransformToolData{std::vector<float>{p.x, p.y}, rotation, std::vector<float>{1, 1}};
}

// Where a win goes, move by move: the description's plates that leave with each move.
struct WinOrder {
  std::vector<BoardModel::Move> moves;
  std::vector<std::vector<int>> leaving;  // description plate indices, per move
  std::vector<Vec2> from, to;             // where each move's nail starts and ends
};

std::optional<WinOrder> OrderOf(const std::string& bytes, std::string* error) {
  std::optional<BoardModel> model = ModelOf(bytes, error);
  if (!model) return std::nullopt;
  std::optional<std::vector<BoardModel::Move>> moves = WinIn(*model);
  if (!moves) {
    if (error) *error = "no win in the model";
    return std::nullopt;
  }
  WinOrder order;
  order.moves = *moves;
  BoardModel::State state = model->start;
  for (const BoardModel::Move& move : *moves) {
    BoardModel::State next;
    order.from.push_back(model->holes[static_cast<size_t>(state.nailHole[static_cast<size_t>(move.nail)])].at);
    order.to.push_back(model->holes[static_cast<size_t>(move.hole)].at);
    if (model->Apply(state, move, next) != BoardModel::Outcome::Done) break;
    std::vector<int> left;
    for (size_t p = 0; p < model->plates.size(); ++p) {
      if (state.poses[p].InPlay() && !next.poses[p].InPlay()) {
        const std::string& name = model->plates[p].name;
        left.push_back(std::atoi(name.c_str() + name.rfind(' ') + 1) - 1);
      }
    }
    order.leaving.push_back(left);
    state = next;
  }
  return order;
}

// The pieces as the description lists them: by layer, lowest first.
std::vector<Piece> Described(const Layout& layout) {
  std::vector<Piece> pieces = layout.pieces;
  std::stable_sort(pieces.begin(), pieces.end(), [](const Piece& x, const Piece& y) { return x.layer < y.layer; });
  return pieces;
}

void AddOn(game::LevelToolData& level, size_t plate, const game::AddOnPlateData& addOn) {
  auto& list = (*level.plateToolDatas)[plate].addOn;
  if (!list) list = std::vector<game::AddOnPlateData>{};
  list->push_back(addOn);
}

bool FarFromPoints(Vec2 p, const std::vector<Vec2>& points, float distance) {
  return std::all_of(points.begin(), points.end(), [&](Vec2 q) { return Vec2::Distance(p, q) >= distance; });
}

// Candidate placements of one obstacle kind on a level, most promising first.
std::vector<game::LevelToolData> Candidates(ObstacleKind kind, const game::LevelToolData& level, const Layout& layout,
                                            const WinOrder& order, std::mt19937_64& rng) {
  const std::vector<Piece> pieces = Described(layout);
  std::vector<Vec2> spots;  // every nail and hole
  for (int q : layout.nails) spots.push_back(PointAt(q));
  for (int q : layout.holes) spots.push_back(PointAt(q));
  std::vector<size_t> plates(pieces.size());
  for (size_t i = 0; i < plates.size(); ++i) plates[i] = i;
  std::shuffle(plates.begin(), plates.end(), rng);
  std::vector<game::LevelToolData> out;
  switch (kind) {
    case ObstacleKind::Saw:
      // Across a plank between two of its nails, the saw resting on one of them: moving that nail
      // starts the cut.
      for (size_t i : plates) {
        const Piece& piece = pieces[i];
        if (piece.Disc()) continue;
        const Vec2 a = PointAt(piece.a), u = (PointAt(piece.b) - a) / Vec2::Distance(a, PointAt(piece.b)), v{-u.y, u.x};
        std::vector<float> along;
        for (int q : layout.nails) {
          if (piece.Against(PointAt(q)) == 1) along.push_back((PointAt(q) - a).x * u.x + (PointAt(q) - a).y * u.y);
        }
        std::sort(along.begin(), along.end());
        for (size_t k = 0; k + 1 < along.size(); ++k) {
          if (along[k + 1] - along[k] < 1.5f) continue;
          const Vec2 cut = a + u * ((along[k] + along[k + 1]) / 2);
          for (float t : {along[k], along[k + 1]}) {
            game::AddOnSawData saw;
            // Just outside the rim: the cut is traced from each end to where it meets the plate.
            saw.edgePoint = std::vector<game::TransformToolData>{Pose(cut + v * (Thickness / 2 + 0.1f)),
                                                                 Pose(cut - v * (Thickness / 2 + 0.1f))};
            saw.saw = Pose(a + u * t);
            game::LevelToolData next = level;
            AddOn(next, i, game::LevelToolDataJson::Pack(saw));
            out.push_back(std::move(next));
          }
        }
      }
      break;
    case ObstacleKind::Key: {
      // A hole the win needs late, locked, one in the open first so that its padlock shows; its key
      // under a plate that leaves before then.
      std::vector<size_t> late;
      for (size_t k = order.moves.size(); k-- > 1;) late.push_back(k);
      auto open = [&](size_t k) {
        return std::all_of(pieces.begin(), pieces.end(), [&](const Piece& piece) { return piece.Against(order.to[k]) == 0; });
      };
      std::stable_sort(late.begin(), late.end(), [&](size_t x, size_t y) { return open(x) && !open(y); });
      for (size_t k : late) {
        int hole = -1;
        for (size_t h = 0; h < layout.holes.size(); ++h) {
          if (Vec2::Distance(PointAt(layout.holes[h]), order.to[k]) < 0.05f) hole = static_cast<int>(h);
        }
        if (hole < 0) continue;
        for (size_t j = 0; j < k; ++j) {
          for (int left : order.leaving[j]) {
            const auto corners = pieces[static_cast<size_t>(left)].Corners(0);
            float minX = 1e9f, maxX = -1e9f, minY = 1e9f;
            for (Vec2 c : corners) {
              minX = std::min(minX, c.x);
              maxX = std::max(maxX, c.x);
              minY = std::min(minY, c.y);
            }
            std::optional<Vec2> spot;
            for (float y = minY - 0.6f; y > -TableHalfHeight + 0.6f && !spot; y -= 0.25f) {
              for (float x = (minX + maxX) / 2, step = 0; step < (maxX - minX) / 2 && !spot; step += 0.25f) {
                for (float sx : {x - step, x + step}) {
                  const Vec2 p{sx, y};
                  if (std::abs(sx) > TableHalfWidth - 0.5f || !FarFromPoints(p, spots, 1.0f)) continue;
                  const bool clear = std::none_of(pieces.begin(), pieces.end(), [&](const Piece& other) {
                    Piece grown = other;
                    return InsideConvex(grown.Corners(0.5f), p);
                  });
                  if (clear) {
                    spot = p;
                    break;
                  }
                }
              }
            }
            if (!spot) continue;
            game::LevelToolData next = level;
            game::HoleToolData& locked = (*next.holeToolDatas)[static_cast<size_t>(hole)];
            locked.isLocked = true;
            locked.keyTransformData = Pose(*spot);
            out.push_back(std::move(next));
          }
        }
      }
      break;
    }
    case ObstacleKind::Ice:
      // Over a nail the win moves late, wide enough that the plates falling before then crack it.
      for (size_t k = order.moves.size(); k-- > 0;) {
        for (float width : {2 * TableHalfWidth - 0.4f, 4.8f, 3.2f}) {
          const Vec2 at = order.from[k];
          const float x = std::clamp(at.x, -TableHalfWidth + width / 2, TableHalfWidth - width / 2);
          game::FrozenIceData ice;
          ice.transformToolData = Pose({x, at.y});
          ice.shapeToolData = game::ShapeToolData{width, 1.4f, std::nullopt, game::ColorToolData{}};
          game::LevelToolData next = level;
          if (!next.frozenIceToolDatas) next.frozenIceToolDatas = std::vector<game::FrozenIceData>{};
          next.frozenIceToolDatas->push_back(ice);
          out.push_back(std::move(next));
        }
      }
      break;
    case ObstacleKind::Bomb:
      // On the lower edge of a plate with a plate of its layer below it: as the plate falls the bomb
      // meets that one before the plate does.
      for (size_t i : plates) {
        const Piece& piece = pieces[i];
        const float r = piece.AngleDegrees() * 3.14159265f / 180;
        Vec2 u{std::cos(r), std::sin(r)}, v{-u.y, u.x};
        if (v.y > 0) v = -v;
        if (u.y > 0) u = -u;
        const float half = (piece.Disc() ? Thickness : piece.Length()) / 2;
        const float inset = Thickness / 2 - 0.25f;
        std::vector<Vec2> places;
        if (std::abs(u.y) < 0.8f) {
          for (float t : {-0.3f, 0.0f, 0.3f}) places.push_back(piece.Centre() + u * (t * half * 2) + v * inset);
        }
        // Both ends too: a plank that swings from one end leads with the other.
        if (!piece.Disc()) {
          places.push_back(piece.Centre() + u * (half - 0.3f));
          places.push_back(piece.Centre() - u * (half - 0.3f));
        }
        for (Vec2 at : places) {
          if (!FarFromPoints(at, spots, 0.85f)) continue;
          // A plate of its layer lower down, within a plank's swing.
          const bool below = std::any_of(pieces.begin(), pieces.end(), [&](const Piece& other) {
            if (&other == &piece || other.layer != piece.layer) return false;
            for (Vec2 corner : other.Corners(0)) {
              if (corner.y < at.y && std::abs(corner.x - at.x) < 5) return true;
            }
            return false;
          });
          if (below) {
            game::AddOnBombData bomb;
            bomb.bombTransformTool = Pose(at);
            game::LevelToolData next = level;
            AddOn(next, i, game::LevelToolDataJson::Pack(bomb));
            out.push_back(std::move(next));
          }
          // Or a plate under the bomb's way down, moved (with its mirror) onto the carrier's layer
          // where that layer has room for it.
          for (size_t j = 0; j < pieces.size(); ++j) {
            const Piece& low = pieces[j];
            if (j == i || low.layer == piece.layer) continue;
            float minX = 1e9f, maxX = -1e9f, maxY = -1e9f;
            for (Vec2 c : low.Corners(0)) {
              minX = std::min(minX, c.x);
              maxX = std::max(maxX, c.x);
              maxY = std::max(maxY, c.y);
            }
            if (at.x < minX + 0.3f || at.x > maxX - 0.3f || maxY > at.y - 0.6f) continue;
            std::vector<size_t> moved{j};
            for (size_t m = 0; m < pieces.size(); ++m) {
              if (m != j && pieces[m].layer == low.layer && SamePiece(pieces[m], MirrorOf(low))) moved.push_back(m);
            }
            bool fits = true;
            for (size_t m : moved) {
              for (size_t k = 0; k < pieces.size() && fits; ++k) {
                if (std::find(moved.begin(), moved.end(), k) != moved.end() || pieces[k].layer != piece.layer) continue;
                fits = !Overlap(pieces[m], pieces[k]) && !SharesNail(pieces[m], pieces[k]);
              }
            }
            if (!fits) continue;
            game::AddOnBombData bomb;
            bomb.bombTransformTool = Pose(at);
            game::LevelToolData next = level;
            for (size_t m : moved) (*next.plateToolDatas)[m].layerIndex = piece.layer;
            AddOn(next, i, game::LevelToolDataJson::Pack(bomb));
            out.push_back(std::move(next));
          }
        }
      }
      break;
    case ObstacleKind::Fan:
      // At a plank's end, blowing along it or across the board.
      for (size_t i : plates) {
        const Piece& piece = pieces[i];
        const float r = piece.AngleDegrees() * 3.14159265f / 180;
        const Vec2 u{std::cos(r), std::sin(r)};
        const float half = (piece.Disc() ? Thickness : piece.Length()) / 2;
        for (float side : {-1.0f, 1.0f}) {
          const Vec2 at = piece.Centre() + u * (side * half);
          if (std::abs(at.x) > TableHalfWidth || std::abs(at.y) > TableHalfHeight) continue;
          game::AddOnFanData fan;
          fan.fanTransformTool = Pose(at, side < 0 ? 0.0f : 180.0f);
          game::LevelToolData next = level;
          AddOn(next, i, game::LevelToolDataJson::Pack(fan));
          out.push_back(std::move(next));
        }
      }
      break;
  }
  return out;
}

// Whether the newest obstacle of the kind acts in the win: the saw cuts, the key opens its hole, the
// ice shatters, the bomb goes off. A fan always pushes.
bool TakesPart(ObstacleKind kind, const BoardModel& model, const std::vector<BoardModel::Move>& moves) {
  BoardModel::State state = model.start;
  bool cut = false;
  for (const BoardModel::Move& move : moves) {
    BoardModel::State next;
    if (model.Apply(state, move, next) != BoardModel::Outcome::Done) return false;
    if (!model.saws.empty()) {
      const BoardModel::Saw& saw = model.saws.back();
      const bool left = state.poses[static_cast<size_t>(saw.plate)].InPlay() && !next.poses[static_cast<size_t>(saw.plate)].InPlay();
      cut = cut || (left && std::find(next.nailHole.begin(), next.nailHole.end(), saw.hole) == next.nailHole.end());
    }
    state = next;
  }
  switch (kind) {
    case ObstacleKind::Saw: return cut;
    case ObstacleKind::Key: return !model.keys.empty() && (state.keysUsed >> (model.keys.size() - 1) & 1);
    case ObstacleKind::Ice: return !model.ice.empty() && !model.IceStands(static_cast<int>(model.ice.size()) - 1, state);
    case ObstacleKind::Bomb: return !model.bombs.empty() && (state.bombsUsed >> (model.bombs.size() - 1) & 1);
    case ObstacleKind::Fan: return true;
  }
  return false;
}

// A win need not use the bomb; it acts in the level when the board can be won with a plate of its
// carrier's layer left to the bomb: that plate's nails never move.
bool BombCanAct(const BoardModel& model) {
  if (model.bombs.empty()) return false;
  const int carrier = model.bombs.back().carriers.front();
  for (size_t q = 0; q < model.plates.size(); ++q) {
    if (static_cast<int>(q) == carrier || model.plates[q].layer != model.plates[static_cast<size_t>(carrier)].layer ||
        !model.start.poses[q].InPlay()) {
      continue;
    }
    BoardModel forced = model;
    for (int n : model.NailsHolding(static_cast<int>(q), model.start)) forced.nails[static_cast<size_t>(n)].unremovable = true;
    const std::optional<std::vector<BoardModel::Move>> win = WinIn(forced);
    if (win && TakesPart(ObstacleKind::Bomb, forced, *win)) return true;
  }
  return false;
}

// Places each asked obstacle where the level stays winnable in the model and the obstacle acts in
// the win; false when one finds no such place.
bool PlaceObstacles(game::LevelToolData& level, const Layout& layout, const std::vector<ObstacleKind>& kinds,
                    std::mt19937_64& rng, std::string& why) {
  constexpr size_t TriesPerKind = 16;
  for (ObstacleKind kind : kinds) {
    const std::optional<WinOrder> order = OrderOf(game::LevelDescriptionIO::Encode(level), &why);
    if (!order) return false;
    bool placed = false;
    const std::vector<game::LevelToolData> candidates = Candidates(kind, level, layout, *order, rng);
    for (size_t c = 0; c < candidates.size() && c < TriesPerKind && !placed; ++c) {
      if (!ValidateLevel(candidates[c]).empty()) continue;
      std::string error;
      const std::optional<BoardModel> model = ModelOf(game::LevelDescriptionIO::Encode(candidates[c]), &error);
      if (!model) continue;
      const std::optional<std::vector<BoardModel::Move>> win = WinIn(*model);
      if (!win || (!TakesPart(kind, *model, *win) && !(kind == ObstacleKind::Bomb && BombCanAct(*model)))) continue;
      level = candidates[c];
      placed = true;
    }
    if (!placed) {
      why = "no place for the obstacle where the level stays winnable (" + std::to_string(candidates.size()) + " tried)";
      return false;
    }
  }
  return true;
}

}  // namespace

bool ParseObstacleKinds(const std::string& text, std::vector<ObstacleKind>& out, std::string* error) {
  out.clear();
  size_t start = 0;
  while (start <= text.size()) {
    const size_t end = std::min(text.find(',', start), text.size());
    const std::string name = text.substr(start, end - start);
    static const std::pair<const char*, ObstacleKind> names[] = {
        {"saw", ObstacleKind::Saw}, {"key", ObstacleKind::Key}, {"ice", ObstacleKind::Ice}, {"bomb", ObstacleKind::Bomb}, {"fan", ObstacleKind::Fan}};
    const auto found = std::find_if(std::begin(names), std::end(names), [&](const auto& n) { return name == n.first; });
    if (found == std::end(names)) {
      if (error) *error = "'" + name + "' is no obstacle; the obstacles are saw, key, ice, bomb and fan";
      return false;
    }
    if (std::find(out.begin(), out.end(), found->second) != out.end()) {
      if (error) *error = "'" + name + "' is named twice";
      return false;
    }
    out.push_back(found->second);
    start = end + 1;
  }
  return true;
}

DifficultyTargets TargetsFor(int difficulty) {
  const int d = std::clamp(difficulty, 1, 80);
  DifficultyTargets t{};
  t.plates = static_cast<int>(std::lround(2 + (d - 1) * 19.0 / 79));
  t.layers = std::clamp(static_cast<int>(std::lround(1 + (d - 1) * 9.0 / 79)), 1, 10);
  // Big boards share their nails between plates of different layers: the table has room for few.
  t.nails = static_cast<int>(std::ceil(t.plates * (2.0 - 1.1 * (d - 1) / 79)));
  // A plate falls straight down from the nail it last hung on, and balances on a nail right under it:
  // a big board keeps its top rows for holes, where nails wait above every plate still to fall.
  t.parkingRows = d < 30 ? 0 : d < 60 ? 1 : 2;
  // A plank needs two free holes to come off (its second nail cannot go back where its first was),
  // and a plank pierced in the middle needs three.
  t.freeHoles = d <= 30 ? 2 : d <= 50 ? 3 : d <= 65 ? 4 : 5;
  t.coveredHoles = std::min(6, (d - 1) / 10);
  t.minSolution = std::max(1, t.plates * 2 / 3);
  return t;
}

bool MeasureLevel(const std::string& storedBytes, LevelMetrics& metrics, std::string* error) {
  const std::optional<BoardModel> model = ModelOf(storedBytes, error);
  if (!model) return false;
  metrics.nails = static_cast<int>(model->nails.size());
  // A saw's pieces lie dormant in their plate until the cut; the plate counts once.
  metrics.plates = static_cast<int>(std::count_if(model->start.poses.begin(), model->start.poses.end(),
                                                  [](const BoardModel::Pose& p) { return p.kind != BoardModel::Pose::Dormant; }));
  std::vector<int> layers;
  for (const auto& plate : model->plates) {
    if (std::find(layers.begin(), layers.end(), plate.layer) == layers.end()) layers.push_back(plate.layer);
  }
  metrics.layers = static_cast<int>(layers.size());
  metrics.holes = static_cast<int>(model->holes.size()) - metrics.nails;
  metrics.freeHoles = 0;
  for (size_t h = 0; h < model->holes.size(); ++h) metrics.freeHoles += model->HoleIsFree(static_cast<int>(h), model->start);
  std::vector<int> holding;
  for (size_t p = 0; p < model->plates.size(); ++p) {
    for (int n : model->NailsHolding(static_cast<int>(p), model->start)) {
      if (std::find(holding.begin(), holding.end(), n) == holding.end()) holding.push_back(n);
    }
  }
  metrics.fewestMoves = static_cast<int>(holding.size());
  MoveSearch search;
  search.maxStates = ExploreStates;
  const MoveSearch::Analysis analysis = search.Explore(*model);
  metrics.statesSearched = analysis.states;
  metrics.exhaustive = analysis.exhaustive;
  metrics.deadEnds = analysis.deadEnds;
  if (analysis.shortest) {
    metrics.solutionLength = static_cast<int>(analysis.shortest->size());
    metrics.shortest = true;
    return true;
  }
  // Too big to see whole: a win taken plate by plate gives the length, as an upper bound.
  PlateOrderSearch byPlates;
  const PlateOrderSearch::Result found = byPlates.Solve(*model);
  metrics.statesSearched += found.statesSearched;
  if (!found.moves) {
    if (error) *error = "no win found";
    return false;
  }
  metrics.solutionLength = static_cast<int>(found.moves->size());
  metrics.shortest = metrics.solutionLength <= metrics.fewestMoves;
  return true;
}

std::optional<GeneratedLevel> GenerateLevel(const GeneratorOptions& options, std::string* report) {
  std::mt19937_64 rng(options.seed * 0x9E3779B97F4A7C15ull + static_cast<uint64_t>(options.difficulty));
  DifficultyTargets targets = TargetsFor(options.difficulty);
  std::string last;
  for (int attempt = 1; attempt <= options.attempts; ++attempt) {
    std::optional<Layout> layout = MakeLayout(targets, rng);
    if (!layout) {
      last = "no layout with the asked plates and layers";
      continue;
    }
    game::LevelToolData level;
    auto dump = [&](const std::string& why) {
      if (options.dumpFolder.empty()) return;
      const std::string base = options.dumpFolder + "/attempt " + std::to_string(attempt);
      std::string ignored;
      game::LevelDescriptionIO::WriteFile(base + ".bytes", level, &ignored);
      std::ofstream(base + ".txt") << why << "\n";
    };
    // The holes come from a win: every spot is offered, the win is planned plate by plate in the
    // model that refuses every fall or swing meeting a nail, and only the holes it used are kept.
    layout->holes = layout->spots;
    level = Describe(*layout);
    if (const std::vector<std::string> problems = ValidateLevel(level); !problems.empty()) {
      last = "the layout broke a level rule: " + problems.front();
      dump(last);
      continue;
    }
    std::optional<BoardModel> offered = ModelOf(game::LevelDescriptionIO::Encode(level), &last);
    if (!offered) {
      dump(last);
      continue;
    }
    offered->foreseeCollisions = true;
    PlateOrderSearch planner;
    planner.budget = targets.freeHoles;
    planner.maxStates = PlanRemovals;
    std::vector<int> pointOfHole;
    for (const BoardModel::Hole& hole : offered->holes) pointOfHole.push_back(PointNear(hole.at));
    for (size_t h = 0; h < offered->holes.size(); ++h) {
      const int point = pointOfHole[h];
      const bool spot = std::find(layout->spots.begin(), layout->spots.end(), point) != layout->spots.end();
      planner.costly.push_back(spot && offered->HoleIsFree(static_cast<int>(h), offered->start));
      const auto mirror = std::find(pointOfHole.begin(), pointOfHole.end(), point >= 0 ? Mirror(point) : -2);
      planner.partner.push_back(mirror == pointOfHole.end() ? -1 : static_cast<int>(mirror - pointOfHole.begin()));
    }
    const PlateOrderSearch::Result plan = planner.Solve(*offered);
    if (!plan.moves) {
      last = "no win planned with " + std::to_string(targets.freeHoles) + " free holes (" +
             std::to_string(plan.statesSearched) + " removals tried)";
      dump(last);
      continue;
    }
    std::vector<int> kept;
    for (const BoardModel::Move& move : *plan.moves) {
      const int point = pointOfHole[static_cast<size_t>(move.hole)];
      if (std::find(layout->spots.begin(), layout->spots.end(), point) == layout->spots.end()) continue;
      for (int q : {point, Mirror(point)}) {
        if (std::find(kept.begin(), kept.end(), q) == kept.end()) kept.push_back(q);
      }
    }
    // A few holes the win does not need, under the wood: more ways to go, and more ways to go wrong.
    std::vector<int> decoys;
    for (size_t h = 0; h < offered->holes.size(); ++h) {
      const int point = pointOfHole[h];
      if (point < 0 || point % Cols > 2 || planner.costly[h] || std::find(kept.begin(), kept.end(), point) != kept.end()) continue;
      if (std::find(layout->spots.begin(), layout->spots.end(), point) != layout->spots.end()) decoys.push_back(point);
    }
    std::shuffle(decoys.begin(), decoys.end(), rng);
    int added = 0;
    for (size_t i = 0; i < decoys.size() && added < targets.coveredHoles; ++i) {
      for (int q : {decoys[i], Mirror(decoys[i])}) {
        if (std::find(kept.begin(), kept.end(), q) == kept.end()) {
          kept.push_back(q);
          ++added;
        }
      }
    }
    std::sort(kept.begin(), kept.end());
    layout->holes = kept;
    level = Describe(*layout);
    const std::string bytes = game::LevelDescriptionIO::Encode(level);
    LevelMetrics metrics;
    if (!MeasureLevel(bytes, metrics, &last)) {
      dump(last + " (" + std::to_string(metrics.statesSearched) + " states)");
      continue;
    }
    if (!metrics.shortest) metrics.solutionLength = std::min<int>(metrics.solutionLength, static_cast<int>(plan.moves->size()));
    if (metrics.solutionLength < targets.minSolution) {
      last = "too easy: won in " + std::to_string(metrics.solutionLength) + " moves";
      dump(last);
      continue;
    }
    // A board small enough to search gets its shortest win played; a big one its planned win. Should
    // the game see a win otherwise, the solver looks for another.
    std::vector<Tap> taps;
    std::vector<BoardModel::Move> played;
    std::string why;
    LevelSolver solver;
    if (!options.obstacles.empty()) {
      // Obstacles change the win: the level is measured and searched again with them.
      if (!PlaceObstacles(level, *layout, options.obstacles, rng, last)) {
        dump(last);
        continue;
      }
      const std::string withObstacles = game::LevelDescriptionIO::Encode(level);
      metrics = {};
      if (!MeasureLevel(withObstacles, metrics, &last)) {
        dump(last);
        continue;
      }
      const LevelSolver::Result proof = solver.Solve(withObstacles);
      if (!proof.solved) {
        last = "not proven in the game: " + proof.message;
        dump(last);
        continue;
      }
      if (!solver.PlaysAtHumanPace(withObstacles, proof.taps, &last) || !PlaceExtraHole(level, &last)) {
        dump(last);
        continue;
      }
      GeneratedLevel out;
      out.level = level;
      out.taps = proof.taps;
      out.metrics = metrics;
      out.metrics.solutionLength = metrics.shortest ? metrics.solutionLength
                                                    : std::min(metrics.solutionLength, static_cast<int>(proof.moves.size()));
      out.attempt = attempt;
      return out;
    }
    auto solve = [&] {
      const LevelSolver::Result proof = solver.Solve(bytes);
      if (!proof.solved) {
        why = proof.message;
        return false;
      }
      played = proof.moves;
      taps = proof.taps;
      return true;
    };
    if (!metrics.shortest || !solve()) {
      std::optional<BoardModel> final = ModelOf(bytes, &why);
      if (final) {
        final->foreseeCollisions = true;
        played.clear();
        for (const BoardModel::Move& move : *plan.moves) {
          const engine::Vec2 at = offered->holes[static_cast<size_t>(move.hole)].at;
          for (size_t h = 0; h < final->holes.size(); ++h) {
            if (engine::Vec2::Distance(final->holes[h].at, at) < 0.05f) played.push_back({move.nail, static_cast<int>(h)});
          }
        }
        size_t failedAt = 0;
        if (played.size() != plan.moves->size() || !solver.Play(bytes, *final, played, taps, failedAt, &why)) {
          taps.clear();
          if (!metrics.shortest) solve();
        }
      }
    }
    if (taps.empty()) {
      last = "not proven in the game: " + why;
      dump(last);
      continue;
    }
    // A player taps quicker or slower than the proof, and a little off the centre.
    if (!solver.PlaysAtHumanPace(bytes, taps, &last) || !PlaceExtraHole(level, &last)) {
      dump(last);
      continue;
    }
    GeneratedLevel out;
    out.level = level;
    out.taps = taps;
    out.metrics = metrics;
    if (!metrics.shortest) {
      out.metrics.solutionLength = std::min(metrics.solutionLength, static_cast<int>(played.size()));
      out.metrics.shortest = out.metrics.solutionLength <= metrics.fewestMoves;
    }
    out.attempt = attempt;
    return out;
  }
  if (report) *report = "gave up after " + std::to_string(options.attempts) + " layouts; the last: " + last;
  return std::nullopt;
}

}  // namespace content
