// Three-dimensional vectors.
#include <gtest/gtest.h>

#include <cmath>

#include "vector3d.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// The loop form makes the three checks one statement. The vector argument is evaluated three
// times, so it must have no side effects.
#define EXPECT_VEC(v, ex, ey, ez)  \
  do {                             \
    EXPECT_DOUBLE_EQ((v)[0], ex);  \
    EXPECT_DOUBLE_EQ((v)[1], ey);  \
    EXPECT_DOUBLE_EQ((v)[2], ez);  \
  } while (0)

TEST(Vector3d, ValueClass) {
  const CVector zero;
  EXPECT_EQ(zero.x, 0);
  EXPECT_EQ(zero.y, 0);
  EXPECT_EQ(zero.z, 0);
  CVector a(1.5, -2, 3);
  CVector b(a);
  EXPECT_EQ(b == a, 1);
  CVector c;
  c = a;
  EXPECT_EQ(c == a, 1);
  CVector& same = c;
  c = same;  // assignment to itself
  EXPECT_EQ(c == a, 1);
  // Equality has no tolerance: a difference of 0.0000001 in one component is enough.
  EXPECT_EQ(CVector(1.5, -2, 3.0000001) == a, 0);
  EXPECT_EQ(CVector(0, 0, 0) == zero, 1);
}

TEST(Vector3d, ArithmeticIntoAnInput) {
  double a[3] = {1, 2, 3};
  const double b[3] = {4, -5, 6};
  double out[3];
  EXPECT_EQ(CVector::Add(a, b, out), out);
  EXPECT_VEC(out, 5, -3, 9);
  EXPECT_EQ(CVector::Subtract(a, b, out), out);
  EXPECT_VEC(out, -3, 7, -3);
  EXPECT_EQ(CVector::Multify(a, -2, out), out);
  EXPECT_VEC(out, -2, -4, -6);
  EXPECT_DOUBLE_EQ(CVector::DotProduct(a, b), 4 - 10 + 18);
  // The differences are −3, 7 and −3, hence the squares 9, 49 and 9.
  EXPECT_DOUBLE_EQ(CVector::GetDistance(a, b), std::sqrt(9.0 + 49 + 9));
  // Output as one of the inputs.
  CVector::Add(a, b, a);
  EXPECT_VEC(a, 5, -3, 9);
  // At this point a is (5, −3, 9), and the result is (27, 6, −13). All three components must be
  // worked out before any is stored: with x already overwritten, y would use 27 in place of 5.
  CVector::CrossProduct(a, b, a);
  EXPECT_VEC(a, -3 * 6 - (-5) * 9, 4 * 9 - 5 * 6, 5 * -5 - 4 * -3);
}

TEST(Vector3d, CrossProductNormalizeAndZero) {
  const double x[3] = {1, 0, 0}, y[3] = {0, 1, 0};
  double out[3] = {9, 9, 9};
  EXPECT_EQ(CVector::CrossProduct(x, y, out), 1);
  EXPECT_VEC(out, 0, 0, 1);
  // Without an output array the result is still computed; swapping the inputs turns 1 into −1.
  EXPECT_EQ(CVector::CrossProduct(y, x, nullptr), -1);
  double v[3] = {3, 0, 4};
  EXPECT_EQ(CVector::Normalize(v), v);
  EXPECT_VEC(v, 0.6, 0, 0.8);
  double z[3] = {0, 0, 0};
  CVector::Normalize(z);
  // A zero vector has no direction: dividing by its length of 0 gives NaN, so callers need
  // IsZeroVector first.
  EXPECT_TRUE(std::isnan(z[0]));

  const double tiny[3] = {0.00001, 0, 0}, small[3] = {0.00002, 0, 0}, neg[3] = {0, -0.00001, 0.000001};
  // Zero has a tolerance: 0.00001 still counts as zero and 0.00002 does not. A null array counts
  // as zero too.
  EXPECT_EQ(CVector::IsZeroVector(tiny), 1);
  EXPECT_EQ(CVector::IsZeroVector(small), 0);
  EXPECT_EQ(CVector::IsZeroVector(neg), 1);
  EXPECT_EQ(CVector::IsZeroVector(nullptr), 1);
}

TEST(Vector3d, SameDirection) {
  const double a[3] = {1, 2, 3}, twice[3] = {2, 4, 6}, back[3] = {-1, -2, -3}, x[3] = {1, 0, 0}, y[3] = {0, 1, 0},
               zero[3] = {0, 0, 0};
  EXPECT_EQ(CVector::IsSameDirection(a, twice), 1);
  EXPECT_EQ(CVector::IsSameDirection(a, back), -1);
  EXPECT_EQ(CVector::IsSameDirection(x, y), 0);
  // A zero vector gives −1, the same answer as opposite directions, while null gives 0, the same
  // as perpendicular ones.
  EXPECT_EQ(CVector::IsSameDirection(zero, a), -1);
}

TEST(Vector3d, AngleTable) {
  // The result is the angle between a and b, from 0 to π, plus π unless the offsets c and d bring
  // the ends closer. Without offsets nothing comes closer, so perpendicular vectors give π/2 + π =
  // 4.712 and parallel ones 0 + π.
  struct Case {
    const char* name;
    double a[3], b[3], c[3], d[3];
    double angle;
  };
  const Case cases[] = {
      {"perpendicular, no offsets", {1, 0, 0}, {0, 1, 0}, {0, 0, 0}, {0, 0, 0}, 4.71238898038469},
      {"perpendicular, offsets bring the ends closer", {1, 0, 0}, {0, 1, 0}, {0, 1, 0}, {1, 0, 0}, 1.5707963267948966},
      {"45 degrees, ends closer", {1, 0, 0}, {1, 1, 0}, {0, 0.5, 0}, {0, 0, 0}, kPi / 4},
      {"45 degrees, ends apart", {1, 0, 0}, {1, 1, 0}, {0, -1, 0}, {0, 0, 0}, kPi / 4 + kPi},
      // Parallel directions: the cosine may round past 1 and still gives 0.
      {"parallel", {0.1, 0.2, 0.3}, {0.3, 0.6, 0.9}, {0, 0, 0}, {0, 0, 0}, kPi},
      {"opposite, ends closer", {1, 0, 0}, {-1, 0, 0}, {-1, 0, 0}, {1, 0, 0}, kPi},
  };
  // Near a cosine of 1 the arc cosine magnifies rounding: an error of 1e-16 there already shifts
  // the angle by about 1e-8, so the tolerance is wider than usual.
  for (const Case& c : cases) EXPECT_NEAR(CVector::GetAngle(c.a, c.b, c.c, c.d), c.angle, 1e-7) << c.name;
  EXPECT_EQ(CVector::GetAngle(cases[0].a, cases[0].b, cases[0].c, cases[0].d), 4.71238898038469);
}

TEST(Vector3d, NormalOfSegmentsSharingAnEnd) {
  const double o[3] = {1, 1, 1}, px[3] = {2, 1, 1}, py[3] = {1, 2, 1}, far1[3] = {5, 5, 5}, far2[3] = {6, 5, 5};
  struct Case {
    const char* name;
    const double *a, *b, *c, *d;
    double nz;
  };
  // Edges: a−b and d−c (a = c), a−b and c−d (a = d), b−a and d−c (b = c), b−a and c−d (b = d).
  const Case cases[] = {
      {"a = c", o, px, o, py, (-1) * 1 - 0 * 0},
      {"a = d", o, px, py, o, (-1) * 1},
      {"b = c", px, o, o, py, (-1) * 1},
      {"b = d", px, o, py, o, (-1) * 1},
      {"a = c, swapped edges", o, py, o, px, 1},
      {"no shared end", o, px, far1, far2, 0},
  };
  for (const Case& c : cases) {
    // The nines show that the output is written even when no end is shared, where the normal is
    // all zeros. For a = c the edges are (−1, 0, 0) and (0, 1, 0), whose cross product has z = −1;
    // swapping them gives 1.
    double out[3] = {9, 9, 9};
    EXPECT_DOUBLE_EQ(CVector::GetNormal(c.a, c.b, c.c, c.d, out), c.nz) << c.name;
    EXPECT_VEC(out, 0, 0, c.nz);
    EXPECT_DOUBLE_EQ(CVector::GetNormal(c.a, c.b, c.c, c.d, nullptr), c.nz) << c.name;
  }
}

TEST(Vector3d, RefDirectionIsAcrossTheVector) {
  const double v[3] = {1, 2, 3};
  double out[3];
  EXPECT_EQ(CVector::GetRefDirection(v, out), out);
  // (2·4 − 3·3, 3·2 − 1·4, 1·3 − 2·2) = (−1, 2, −1), normalized.
  const double n = std::sqrt(6.0);
  // The products are those of (1, 2, 3) × (2, 3, 4), and the length is √(1 + 4 + 1) = √6.
  EXPECT_VEC(out, -1 / n, 2 / n, -1 / n);
  EXPECT_NEAR(CVector::DotProduct(out, v), 0, 1e-12);
}

TEST(Vector3d, NullArrays) {
  double out[3] = {7, 7, 7};
  // With a null input, functions that return an array give null and those that return a number
  // give 0; the sevens checked below show that the output stays untouched.
  EXPECT_EQ(CVector::Add(nullptr, out, out), nullptr);
  EXPECT_EQ(CVector::Subtract(out, nullptr, out), nullptr);
  EXPECT_EQ(CVector::Multify(nullptr, 2, out), nullptr);
  EXPECT_EQ(CVector::Normalize(nullptr), nullptr);
  EXPECT_EQ(CVector::GetRefDirection(nullptr, out), nullptr);
  EXPECT_EQ(CVector::DotProduct(nullptr, out), 0);
  EXPECT_EQ(CVector::GetDistance(out, nullptr), 0);
  EXPECT_EQ(CVector::GetAngle(out, out, nullptr, out), 0);
  EXPECT_EQ(CVector::IsSameDirection(nullptr, out), 0);
  EXPECT_VEC(out, 7, 7, 7);
  // GetNormal is the exception: it clears the output even when a point is null.
  EXPECT_EQ(CVector::GetNormal(nullptr, out, out, out, out), 0);
  EXPECT_VEC(out, 0, 0, 0);
}

}  // namespace
