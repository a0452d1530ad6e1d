#pragma once
// A point or direction in space, and vector operations on plain arrays of
// three doubles (x, y, z). An output array may be one of the inputs. A null
// array gives a null result (or 0).
#include "brennic_api.h"

class BRENNIC_API CVector {
 public:
  CVector();  // (0, 0, 0)
  CVector(const double& x, const double& y, const double& z);
  CVector(const CVector& other);
  CVector& operator=(const CVector& other);
  virtual ~CVector();

  // 1 when all three values are exactly equal, else 0.
  int operator==(const CVector& other) const;

  // out = a + b, a − b, factor × v; each returns out.
  static double* Add(const double* a, const double* b, double* out);
  static double* Subtract(const double* a, const double* b, double* out);
  static double* Multify(const double* v, double factor, double* out);
  static double DotProduct(const double* a, const double* b);
  // Returns the z component of a × b; `out` (may be null) receives the whole
  // product.
  static double CrossProduct(const double* a, const double* b, double* out);
  // Scales v in place to length 1 and returns it (a zero vector becomes NaN).
  static double* Normalize(double* v);
  static double GetDistance(const double* a, const double* b);
  // The angle between the directions a and b in radians, 0 to 2π: the offsets
  // c and d decide the side (the short one when a + c and b + d lie closer
  // together than a and b). Perpendicular directions give π/2 or 3π/2.
  static double GetAngle(const double* a, const double* b, const double* c, const double* d);
  // The normal of the segments a–b and c–d that share an end point: the cross
  // product of their edges leaving the shared point (a = c, a = d, b = c, b = d
  // tried in that order; points are equal when all coordinates are). Returns
  // the product's z as CrossProduct does. Segments sharing no end point give a
  // zero vector (and 0).
  static double GetNormal(const double* a, const double* b, const double* c, const double* d, double* out);
  // A direction across v: (y(z+1) − z(y+1), z(x+1) − x(z+1), x(y+1) − y(x+1))
  // normalized; returns out.
  static double* GetRefDirection(const double* v, double* out);
  // 0 when a × b has a component other than exactly 0; otherwise 1 when
  // a · b > 0, else −1.
  static int IsSameDirection(const double* a, const double* b);
  // 1 for a null array or when every component is within 1e-5 of 0, else 0.
  static int IsZeroVector(const double* v);

  double x;
  double y;
  double z;
};
