#include "reserve_time.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

namespace {
TCHAR* Dup(const char16_t* s) {
  const size_t n = std::char_traits<char16_t>::length(s) + 1;
  auto* p = static_cast<TCHAR*>(malloc(n * sizeof(TCHAR)));
  std::memcpy(p, s, n * sizeof(TCHAR));
  return p;
}
}  // namespace

// Entries with all, some and none of their texts are released (the sanitizer
// build reports any text or entry left behind) and the list is emptied.
TEST(ReserveTimeList, ClearFreesEntriesAndTexts) {
  std::vector<reserve_time_s*> list;
  auto* full = new reserve_time_s{};
  full->owner = Dup(u"Lee");
  full->title = Dup(u"Room 4");
  full->text = Dup(u"t");
  full->member_ids = Dup(u"1;2");
  full->member_names = Dup(u"A;B");
  full->cc_ids = Dup(u"3");
  full->cc_names = Dup(u"C");
  auto* some = new reserve_time_s{};
  some->title = Dup(u"Desk");
  list = {full, some, new reserve_time_s{}, nullptr};
  EXPECT_EQ(GfxReserveTimeListClear(&list), &list);
  EXPECT_TRUE(list.empty());
  EXPECT_EQ(GfxReserveTimeListClear(&list), &list);  // an empty list stays empty
  EXPECT_EQ(GfxReserveTimeListClear(nullptr), nullptr);
}
