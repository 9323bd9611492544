/*
 * Provides small value types for 2D and 3D vectors and RGBA colours, with arithmetic worked out
 * component by component. Operations that go through std::sqrt or std::fabs are ordinary inline
 * functions, while the plain arithmetic is constexpr and can build constants at compile time. A
 * Vec2 turns into a Vec3 implicitly, and xy() drops z again, so 2D code can pass through 3D calls.
 */
#pragma once
#include <cmath>

namespace engine {

struct Vec2 {
  float x = 0, y = 0;

  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  constexpr Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
  constexpr Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
  constexpr Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
  // Compares the floats exactly: results that differ in the last bit are unequal, and a NaN
  // component makes a vector unequal to itself.
  constexpr bool operator==(const Vec2&) const = default;

  float Length() const { return std::sqrt(x * x + y * y); }
  constexpr float SqrLength() const { return x * x + y * y; }
  // A length of 1e-5 or less gives the zero vector instead of a division by almost nothing, so
  // callers can compare with Vec2{} to detect a missing direction. {3, 4} has length 5 and becomes
  // {0.6, 0.8}.
  Vec2 Normalized() const {
    const float l = Length();
    return l > 1e-5f ? Vec2{x / l, y / l} : Vec2{};
  }
  static constexpr float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
  // The z part of the 3D cross product, positive when b lies counter-clockwise from a: {1, 0} with
  // {0, 1} gives 1.
  static constexpr float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
  static float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
  // t is not clamped, so values outside 0 to 1 extrapolate: from 2 to 6 with t = 1.5 gives 8.
  static constexpr Vec2 Lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
  static constexpr Vec2 Scale(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
};

constexpr Vec2 operator*(float s, Vec2 v) { return v * s; }

struct Vec3 {
  float x = 0, y = 0, z = 0;

  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  // Deliberately not explicit, so a Vec2 can be passed where a Vec3 is expected and lands at z =
  // 0.
  constexpr Vec3(Vec2 v, float z_ = 0) : x(v.x), y(v.y), z(z_) {}

  constexpr Vec2 xy() const { return {x, y}; }
  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator-() const { return {-x, -y, -z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
  constexpr Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
  constexpr Vec3& operator-=(Vec3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
  constexpr bool operator==(const Vec3&) const = default;

  float Length() const { return std::sqrt(x * x + y * y + z * z); }
  static float Distance(Vec3 a, Vec3 b) { return (a - b).Length(); }
  static constexpr Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
  static constexpr Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
};

constexpr Vec3 operator*(float s, Vec3 v) { return v * s; }

struct Color {
  float r = 1, g = 1, b = 1, a = 1;

  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
  constexpr bool operator==(const Color&) const = default;
  static constexpr Color Lerp(Color x, Color y, float t) {
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
  }
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

namespace math {
inline constexpr float Pi = 3.14159265358979323846f;
inline constexpr float Deg2Rad = Pi / 180.0f;
inline constexpr float Rad2Deg = 180.0f / Pi;
// The tolerance is absolute, not relative. Near 1000 neighbouring floats are about 6e-5 apart, so
// the default eps accepts only equal values there.
inline bool Approximately(float a, float b, float eps = 1e-5f) { return std::fabs(a - b) <= eps; }
}  // namespace math

}  // namespace engine
