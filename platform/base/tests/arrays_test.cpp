/*
 * Checks the typed arrays through their public calls, one test for strings and one for numbers.
 * The steps within a test build on each other, so changing one call shifts the sizes and contents
 * expected after it.
 */
#include "platform/base/arrays.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Copies the elements out so that a whole array can be compared in one expectation.
std::vector<std::u16string> Texts(const CStringArray& a) {
  std::vector<std::u16string> out;
  for (INT_PTR i = 0; i < a.GetSize(); ++i) out.push_back(a.GetAt(i).ToStdString());
  return out;
}
using V = std::vector<std::u16string>;

TEST(TypedArrays, StringArrayMembers) {
  CStringArray a;
  EXPECT_TRUE(a.IsEmpty());
  EXPECT_EQ(a.GetData(), nullptr);
  EXPECT_EQ(a.Add(u"하나"), 0);
  EXPECT_EQ(a.Add(CString(u"two")), 1);
  EXPECT_EQ(a.Add(static_cast<const TCHAR*>(nullptr)), 2);
  EXPECT_EQ(a.GetSize(), 3);
  EXPECT_EQ(a.GetCount(), 3);
  EXPECT_EQ(Texts(a), (V{u"하나", u"two", u""}));

  a.SetAt(2, u"three");
  a.SetAt(7, u"ignored");  // out of range: nothing
  a[1] = u"둘";
  EXPECT_EQ(Texts(a), (V{u"하나", u"둘", u"three"}));
  EXPECT_TRUE(a.GetAt(-1).IsEmpty());
  EXPECT_TRUE(a.GetAt(3).IsEmpty());
  EXPECT_EQ(a.GetData()[2], u"three");

  a.InsertAt(0, u"zero");
  // The source is a reference into the storage that the insertion shifts or reallocates, so its
  // text has to survive that.
  a.InsertAt(2, a[0], 2);  // an element of the array itself
  EXPECT_EQ(Texts(a), (V{u"zero", u"하나", u"zero", u"zero", u"둘", u"three"}));
  a.RemoveAt(2, 2);
  a.RemoveAt(10);
  // The count is cut to the elements present: only "three" at index 3 goes.
  a.RemoveAt(3, 100);
  EXPECT_EQ(Texts(a), (V{u"zero", u"하나", u"둘"}));

  CStringArray b;
  b.Copy(a);
  EXPECT_EQ(b.Append(a), 3);
  // Append returns the old size, the index of the first added element. Appending to itself must
  // double 6 to 12, not chase its growing end.
  EXPECT_EQ(b.Append(b), 6);
  EXPECT_EQ(b.GetSize(), 12);
  b[0] = u"changed";  // deep copy: a stays
  EXPECT_EQ(a[0], u"zero");

  a.InsertAt(5, u"end");  // past the end: grown with empty texts
  EXPECT_EQ(Texts(a), (V{u"zero", u"하나", u"둘", u"", u"", u"end"}));
  a.InsertAt(1, &b);
  // 6 elements plus the 12 of b.
  EXPECT_EQ(a.GetSize(), 18);
  a.RemoveAll();
  EXPECT_TRUE(a.IsEmpty());
}

TEST(TypedArrays, NumberArraysAndSizes) {
  CDWordArray d;
  d.Add(7);
  d.Add(0xFFFFFFFFu);
  EXPECT_EQ(d.GetAt(1), 0xFFFFFFFFu);
  EXPECT_EQ(d.GetAt(2), 0u);
  d.SetSize(4);
  EXPECT_EQ(d.GetSize(), 4);
  EXPECT_EQ(d[3], 0u);
  d.SetSize(1);
  EXPECT_EQ(d.GetSize(), 1);
  // A negative size empties the array.
  d.SetSize(-3);
  EXPECT_TRUE(d.IsEmpty());
  d[2] = 9;  // operator[] grows the array
  EXPECT_EQ(d.GetSize(), 3);
  EXPECT_EQ(d.GetData()[2], 9u);

  CUIntArray u;
  for (UINT i = 1; i <= 5; ++i) u.Add(i * 10);
  u.RemoveAt(0);
  // Index 4 equals the size after the removal, so this appends.
  u.InsertAt(4, 99u);
  std::vector<UINT> got(u.begin(), u.end());
  EXPECT_EQ(got, (std::vector<UINT>{20, 30, 40, 50, 99}));
  const CUIntArray& cu = u;
  EXPECT_EQ(cu[10], 0u);  // const access never grows
  EXPECT_EQ(cu.GetSize(), 5);
}

}  // namespace
