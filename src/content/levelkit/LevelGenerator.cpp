#include "content/levelkit/LevelGenerator.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <random>

#include "content/levelkit/BoardModel.h"
#include "content/levelkit/LevelSandbox.h"
#include "content/levelkit/LevelSolver.h"
#include "content/levelkit/LevelValidator.h"
#include "content/levelkit/MoveSearch.h"
#include "game/levels/LevelDescriptionIO.h"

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
// Pieces stay this far inside the table's edges.
constexpr float TableHalfWidth = 4 - Clearance, TableHalfHeight = 5.5f - Clearance;

Vec2 PointAt(int p) { return {(p % Cols - 2) * StepX, (p / Cols - 3) * StepY}; }
int Mirror(int p) { return (p / Cols) * Cols + (Cols - 1 - p % Cols); }

// One piece: a plank from nail a to nail b, or a disc on one nail (a == b).
struct Piece {
  int a = 0, b = 0;
  int layer = 0;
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

struct Layout {
  std::vector<Piece> pieces;
  std::vector<int> nails;  // lattice points
  std::vector<int> holes;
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

std::optional<Layout> MakeLayout(const DifficultyTargets& targets, std::mt19937_64& rng) {
  const std::vector<Piece> candidates = Candidates();
  std::vector<Piece> pieces;
  auto chance = [&rng](double p) { return std::uniform_real_distribution<double>(0, 1)(rng) < p; };
  for (int tries = 0; tries < 4000 && static_cast<int>(pieces.size()) < targets.plates; ++tries) {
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
    std::vector<Piece> trial = pieces;
    trial.push_back(piece);
    const Piece mirror = MirrorOf(piece);
    const bool selfMirrored = SamePiece(mirror, piece);
    if (!selfMirrored) {
      if (static_cast<int>(pieces.size()) + 2 > targets.plates) continue;
      trial.push_back(mirror);
    }
    if (!Consistent(trial)) continue;
    pieces = std::move(trial);
  }
  if (static_cast<int>(pieces.size()) < targets.plates) return std::nullopt;

  // Layers: pieces that meet (a shared nail or overlapping wood) lie on different layers; a piece and
  // its mirror share one when they can.
  std::vector<int> layer(pieces.size(), -1);
  for (size_t i = 0; i < pieces.size(); ++i) {
    if (layer[i] >= 0) continue;
    std::vector<size_t> group{i};
    for (size_t j = i + 1; j < pieces.size(); ++j) {
      if (layer[j] < 0 && SamePiece(MirrorOf(pieces[i]), pieces[j]) && !Overlap(pieces[i], pieces[j]) &&
          !SharesNail(pieces[i], pieces[j])) {
        group.push_back(j);
        break;
      }
    }
    std::vector<int> allowed;
    for (int l = 0; l < targets.layers; ++l) {
      bool ok = true;
      for (size_t g : group) {
        for (size_t k = 0; k < pieces.size() && ok; ++k) {
          if (layer[k] == l && (Overlap(pieces[g], pieces[k]) || SharesNail(pieces[g], pieces[k]))) ok = false;
        }
      }
      if (ok) allowed.push_back(l);
    }
    if (allowed.empty()) return std::nullopt;
    const int chosen = allowed[std::uniform_int_distribution<size_t>(0, allowed.size() - 1)(rng)];
    for (size_t g : group) layer[g] = chosen;
  }
  for (size_t i = 0; i < pieces.size(); ++i) pieces[i].layer = layer[i];
  // A piece the player can hardly see reads as clutter, not as part of the picture.
  for (const Piece& piece : pieces) {
    if (HiddenShare(piece, pieces) > MaxHiddenShare) return std::nullopt;
  }

  Layout layout;
  layout.pieces = pieces;
  layout.nails = NailPoints(pieces);
  // Holes on lattice points that are free or lie on a plank's line; mirrored in pairs.
  std::vector<int> freeSpots, coveredSpots;
  for (int p = 0; p < Cols * Rows; ++p) {
    if (p % Cols > 2 || std::find(layout.nails.begin(), layout.nails.end(), p) != layout.nails.end()) continue;
    bool clear = true, valid = true;
    for (const Piece& piece : pieces) {
      for (int q : {p, Mirror(p)}) {
        const int against = piece.Against(PointAt(q));
        if (against < 0) valid = false;
        if (against == 1) clear = false;
      }
    }
    if (!valid) continue;
    (clear ? freeSpots : coveredSpots).push_back(p);
  }
  std::shuffle(freeSpots.begin(), freeSpots.end(), rng);
  std::shuffle(coveredSpots.begin(), coveredSpots.end(), rng);
  auto take = [&layout](std::vector<int>& spots, int count) {
    for (int p : spots) {
      if (count <= 0) break;
      layout.holes.push_back(p);
      --count;
      if (Mirror(p) != p) {
        layout.holes.push_back(Mirror(p));
        --count;
      }
    }
  };
  take(freeSpots, targets.freeHoles);
  take(coveredSpots, targets.coveredHoles);
  return layout;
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
    plate.shapeToolData = game::ShapeToolData{length, Thickness, piece.sprite, Palette[static_cast<size_t>(piece.layer) % Palette.size()]};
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

}  // namespace

DifficultyTargets TargetsFor(int difficulty) {
  const int d = std::clamp(difficulty, 1, 80);
  DifficultyTargets t{};
  t.plates = static_cast<int>(std::lround(2 + (d - 1) * 20.0 / 79));
  t.layers = std::clamp(static_cast<int>(std::lround(1 + (d - 1) * 9.0 / 79)), 1, 10);
  // A plank needs two free holes to come off (its second nail cannot go back where its first was),
  // and a plank pierced in the middle needs three.
  t.freeHoles = d <= 50 ? 2 : 3;
  t.coveredHoles = std::min(6, (d - 1) / 10);
  t.minSolution = std::max(1, t.plates * 2 / 3);
  return t;
}

bool MeasureLevel(const std::string& storedBytes, LevelMetrics& metrics, std::string* error) {
  std::optional<BoardModel> model;
  {
    LevelSandbox sandbox;
    if (!sandbox.Load(storedBytes, error)) return false;
    sandbox.Settle(8);
    model = BoardModel::FromSandbox(sandbox, error);
    if (!model) return false;
  }
  metrics.nails = static_cast<int>(model->nails.size());
  metrics.plates = static_cast<int>(model->plates.size());
  std::vector<int> layers;
  for (const auto& plate : model->plates) {
    if (std::find(layers.begin(), layers.end(), plate.layer) == layers.end()) layers.push_back(plate.layer);
  }
  metrics.layers = static_cast<int>(layers.size());
  metrics.holes = static_cast<int>(model->holes.size()) - metrics.nails;
  metrics.freeHoles = 0;
  for (size_t h = 0; h < model->holes.size(); ++h) metrics.freeHoles += model->HoleIsFree(static_cast<int>(h), model->start);
  MoveSearch search;
  search.maxStates = ExploreStates;
  const MoveSearch::Analysis analysis = search.Explore(*model);
  metrics.statesSearched = analysis.states;
  metrics.exhaustive = analysis.exhaustive;
  metrics.deadEnds = analysis.deadEnds;
  if (analysis.shortest) {
    metrics.solutionLength = static_cast<int>(analysis.shortest->size());
    return true;
  }
  search.greed = 3;
  search.maxStates = 400'000;
  const MoveSearch::Result found = search.Solve(*model);
  metrics.statesSearched += found.statesSearched;
  if (!found.moves) {
    if (error) *error = "no win found";
    return false;
  }
  metrics.solutionLength = static_cast<int>(found.moves->size());
  return true;
}

std::optional<GeneratedLevel> GenerateLevel(const GeneratorOptions& options, std::string* report) {
  std::mt19937_64 rng(options.seed * 0x9E3779B97F4A7C15ull + static_cast<uint64_t>(options.difficulty));
  DifficultyTargets targets = TargetsFor(options.difficulty);
  std::string last;
  for (int attempt = 1; attempt <= options.attempts; ++attempt) {
    const std::optional<Layout> layout = MakeLayout(targets, rng);
    if (!layout) {
      last = "no layout with the asked plates and layers";
      continue;
    }
    const game::LevelToolData level = Describe(*layout);
    auto dump = [&](const std::string& why) {
      if (options.dumpFolder.empty()) return;
      const std::string base = options.dumpFolder + "/attempt " + std::to_string(attempt);
      std::string ignored;
      game::LevelDescriptionIO::WriteFile(base + ".bytes", level, &ignored);
      std::ofstream(base + ".txt") << why << "\n";
    };
    if (const std::vector<std::string> problems = ValidateLevel(level); !problems.empty()) {
      last = "the layout broke a level rule: " + problems.front();
      dump(last);
      continue;
    }
    const std::string bytes = game::LevelDescriptionIO::Encode(level);
    LevelMetrics metrics;
    if (!MeasureLevel(bytes, metrics, &last)) {
      dump(last + " (" + std::to_string(metrics.statesSearched) + " states)");
      continue;
    }
    if (metrics.solutionLength < targets.minSolution) {
      last = "too easy: won in " + std::to_string(metrics.solutionLength) + " moves";
      dump(last);
      continue;
    }
    LevelSolver solver;
    solver.maxStates = 400'000;
    const LevelSolver::Result proof = solver.Solve(bytes);
    if (!proof.solved) {
      last = "not proven in the game: " + proof.message;
      dump(last);
      continue;
    }
    GeneratedLevel out;
    out.level = level;
    out.taps = proof.taps;
    out.metrics = metrics;
    out.metrics.solutionLength = static_cast<int>(proof.moves.size());
    out.attempt = attempt;
    return out;
  }
  if (report) *report = "gave up after " + std::to_string(options.attempts) + " layouts; the last: " + last;
  return std::nullopt;
}

}  // namespace content
