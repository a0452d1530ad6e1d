// Finding layout controls by number and moving one next to another.
#include <gtest/gtest.h>

#include <vector>

#include "ui_image_work.h"
#include "ui_res_records.h"

namespace {

class CtrlOrder : public testing::Test {
 protected:
  void SetUp() override {
    for (int i = 0; i < 7; ++i) {
      ui_res_info_s* c = GfxNewUIResInfo();
      c->ctrl_num = 100 + i;  // c0..c6
      ctrls_.push_back(c);
    }
  }
  void TearDown() override {
    for (ui_res_info_s* c : ctrls_) GfxFreeUIResInfo(c);
  }
  // The order as indexes of c0..c6.
  std::vector<int> Order() const {
    std::vector<int> out;
    for (const ui_res_info_s* c : ctrls_) out.push_back(c->ctrl_num - 100);
    return out;
  }
  std::vector<ui_res_info_s*> ctrls_;
};

TEST_F(CtrlOrder, FindByNumber) {
  EXPECT_EQ(GfxFindUICtrlById(&ctrls_, 103), ctrls_[3]);
  EXPECT_EQ(GfxFindUICtrlById(&ctrls_, 99), nullptr);
  EXPECT_EQ(GfxFindUICtrlById(nullptr, 103), nullptr);
  ctrls_[5]->ctrl_num = 101;  // the first of two with the number
  EXPECT_EQ(GfxFindUICtrlById(&ctrls_, 101), ctrls_[1]);
  ctrls_[5]->ctrl_num = 105;
}

TEST_F(CtrlOrder, SwapTable) {
  struct Case {
    int a, b;
    BOOL front;
    std::vector<int> order;
  };
  const Case cases[] = {
      {102, 105, FALSE, {0, 1, 3, 4, 5, 2, 6}},  // between, higher, lower
      {102, 105, TRUE, {0, 1, 5, 2, 3, 4, 6}},   // higher, lower, between
      {105, 102, FALSE, {0, 1, 3, 4, 5, 2, 6}},  // the order of A and B does not matter
      {103, 104, FALSE, {0, 1, 2, 4, 3, 5, 6}},  // neighbours swap
      {104, 103, TRUE, {0, 1, 2, 4, 3, 5, 6}},
      {100, 106, TRUE, {6, 0, 1, 2, 3, 4, 5}},
      {103, 103, TRUE, {0, 1, 2, 3, 4, 5, 6}},   // the same control
      {103, 999, TRUE, {0, 1, 2, 3, 4, 5, 6}},   // a missing one
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.a << " " << c.b << " " << c.front);
    std::vector<ui_res_info_s*> saved = ctrls_;
    EXPECT_EQ(GfxUICtrlSwap(&ctrls_, c.a, c.b, c.front), nullptr);
    EXPECT_EQ(Order(), c.order);
    ctrls_ = saved;
  }
  EXPECT_EQ(GfxUICtrlSwap(nullptr, 100, 101, TRUE), nullptr);
}

}  // namespace
