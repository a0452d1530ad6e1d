// Three-dimensional vectors.
#include "vector3d.h"

#include <cmath>

namespace {

constexpr double kZero = 1e-5;

bool SamePoint(const double* p, const double* q) { return p[0] == q[0] && p[1] == q[1] && p[2] == q[2]; }

double Length(const double* v) { return std::sqrt(CVector::DotProduct(v, v)); }

}  // namespace

CVector::CVector() : x(0), y(0), z(0) {}
CVector::CVector(const double& x_, const double& y_, const double& z_) : x(x_), y(y_), z(z_) {}
CVector::CVector(const CVector& other) : x(other.x), y(other.y), z(other.z) {}
CVector& CVector::operator=(const CVector& other) {
  if (this != &other) {
    x = other.x;
    y = other.y;
    z = other.z;
  }
  return *this;
}
CVector::~CVector() = default;

int CVector::operator==(const CVector& other) const {
  return x == other.x && y == other.y && z == other.z ? 1 : 0;
}

double* CVector::Add(const double* a, const double* b, double* out) {
  if (!a || !b || !out) return nullptr;
  const double r[3] = {a[0] + b[0], a[1] + b[1], a[2] + b[2]};
  out[0] = r[0], out[1] = r[1], out[2] = r[2];
  return out;
}

double* CVector::Subtract(const double* a, const double* b, double* out) {
  if (!a || !b || !out) return nullptr;
  const double r[3] = {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
  out[0] = r[0], out[1] = r[1], out[2] = r[2];
  return out;
}

double* CVector::Multify(const double* v, double factor, double* out) {
  if (!v || !out) return nullptr;
  const double r[3] = {factor * v[0], factor * v[1], factor * v[2]};
  out[0] = r[0], out[1] = r[1], out[2] = r[2];
  return out;
}

double CVector::DotProduct(const double* a, const double* b) {
  if (!a || !b) return 0;
  return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

double CVector::CrossProduct(const double* a, const double* b, double* out) {
  if (!a || !b) {
    if (out) out[0] = out[1] = out[2] = 0;
    return 0;
  }
  const double r[3] = {a[1] * b[2] - b[1] * a[2], b[0] * a[2] - a[0] * b[2], a[0] * b[1] - b[0] * a[1]};
  if (out) out[0] = r[0], out[1] = r[1], out[2] = r[2];
  return r[2];
}

double* CVector::Normalize(double* v) {
  if (!v) return nullptr;
  return Multify(v, 1.0 / Length(v), v);
}

double CVector::GetDistance(const double* a, const double* b) {
  if (!a || !b) return 0;
  const double d[3] = {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
  return Length(d);
}

double CVector::GetAngle(const double* a, const double* b, const double* c, const double* d) {
  if (!a || !b || !c || !d) return 0;
  const double dot = DotProduct(a, b);
  double ac[3], bd[3];
  Add(a, c, ac);
  Add(b, d, bd);
  const bool nearSide = GetDistance(a, b) > GetDistance(ac, bd);
  if (std::fabs(dot) <= kZero) return nearSide ? 1.5707963267948966 : 4.71238898038469;
  // Rounding may put the cosine of (anti)parallel directions just beyond ±1.
  double cosine = dot / (Length(b) * Length(a));
  if (cosine > 1) cosine = 1;
  if (cosine < -1) cosine = -1;
  const double angle = std::acos(cosine);
  return nearSide ? angle : angle + 3.14159265358979323846;
}

double CVector::GetNormal(const double* a, const double* b, const double* c, const double* d, double* out) {
  double first[3], second[3];
  if (!a || !b || !c || !d) return CrossProduct(nullptr, nullptr, out);
  if (SamePoint(a, c)) {
    Subtract(a, b, first);
    Subtract(d, c, second);
  } else if (SamePoint(a, d)) {
    Subtract(a, b, first);
    Subtract(c, d, second);
  } else if (SamePoint(b, c)) {
    Subtract(b, a, first);
    Subtract(d, c, second);
  } else if (SamePoint(b, d)) {
    Subtract(b, a, first);
    Subtract(c, d, second);
  } else {
    return CrossProduct(nullptr, nullptr, out);  // no shared end point: a zero vector
  }
  return CrossProduct(first, second, out);
}

double* CVector::GetRefDirection(const double* v, double* out) {
  if (!v || !out) return nullptr;
  const double x = v[0], y = v[1], z = v[2];
  out[0] = y * (z + 1) - z * (y + 1);
  out[1] = z * (x + 1) - x * (z + 1);
  out[2] = x * (y + 1) - y * (x + 1);
  return Normalize(out);
}

int CVector::IsSameDirection(const double* a, const double* b) {
  if (!a || !b) return 0;
  double cross[3];
  CrossProduct(a, b, cross);
  if (cross[0] != 0 || cross[1] != 0 || cross[2] != 0) return 0;
  return DotProduct(a, b) > 0 ? 1 : -1;
}

int CVector::IsZeroVector(const double* v) {
  if (!v) return 1;
  return std::fabs(v[0]) <= kZero && std::fabs(v[1]) <= kZero && std::fabs(v[2]) <= kZero ? 1 : 0;
}
