// Click sounds of the skinned buttons and picture controls, through the
// window layer's sound hook.
#include <cstring>
#include <vector>

#include "list_item_button.h"
#include "my_button.h"
#include "picture_ctrl.h"
#include "platform/ui/sound.h"
#include "skin_fixture.h"

namespace {

// A RIFF WAVE of 4 samples, 8 bits mono, 8 kHz.
std::vector<BYTE> TinyWave() {
  // The order and the sizes make up the file: 44 bytes of header, then 4 of sound. The put helper
  // copies numbers as they lie in memory, which is the order RIFF needs on a little-endian
  // machine.
  std::vector<BYTE> w;
  auto put = [&w](const void* p, size_t n) { w.insert(w.end(), static_cast<const BYTE*>(p), static_cast<const BYTE*>(p) + n); };
  auto u32 = [&put](uint32_t v) { put(&v, 4); };
  auto u16 = [&put](uint16_t v) { put(&v, 2); };
  put("RIFF", 4);
  // Counts what follows this field: 36 more header bytes and 4 samples.
  u32(36 + 4);
  put("WAVEfmt ", 8);
  u32(16);
  u16(1);
  u16(1);
  u32(8000);
  u32(8000);
  u16(1);
  u16(8);
  put("data", 4);
  u32(4);
  // 8-bit samples are unsigned, with silence at 128.
  const BYTE samples[4] = {128, 140, 128, 116};
  put(samples, 4);
  return w;
}

// The hook holds this object's address and is removed in TearDown. wave_ lives as long as the
// fixture, so pointers to it stay valid during a test.
class ControlSoundTest : public ctltest::ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    platform::ui::SetPlaySoundTestHook([this](const platform::ui::SoundRequest& r) { requests_.push_back(r); });
  }
  void TearDown() override {
    platform::ui::SetPlaySoundTestHook(nullptr);
    ControlTest::TearDown();
  }
  std::vector<platform::ui::SoundRequest> requests_;
  std::vector<BYTE> wave_ = TinyWave();
};

TEST_F(ControlSoundTest, ButtonPlaysItsWaveOnEveryPress) {
  CMyButton b;
  ASSERT_TRUE(b.Create(0, 0, 30, 20, parentWnd_, 1, 0x20));
  Click(b.m_hWnd);
  EXPECT_TRUE(requests_.empty());  // no wave, no sound
  EXPECT_EQ(b.BtnPlay(), 0);
  b.SetSoundData(wave_.data(), SND_ASYNC);
  Click(b.m_hWnd);
  Click(b.m_hWnd);
  ASSERT_EQ(requests_.size(), 2u);
  EXPECT_EQ(requests_[0].source, platform::ui::SoundSource::Memory);
  // The request carries the caller's own buffer, not a copy, so the wave must outlive the button's
  // use of it.
  EXPECT_EQ(requests_[0].data, wave_.data());
  EXPECT_EQ(requests_[0].flags, static_cast<DWORD>(SND_ASYNC | SND_MEMORY));
  EXPECT_TRUE(requests_[0].found);
  EXPECT_EQ(b.BtnPlay(), 1);
  b.SetCheck(1, TRUE, TRUE);
  // Two clicks, the direct BtnPlay and this SetCheck make four.
  EXPECT_EQ(requests_.size(), 4u);
}

// Without flags a picture plays with SND_ASYNC; given flags are kept and SND_MEMORY is added. The
// list item accepts a wave but plays nothing, so the count stays at 2.
TEST_F(ControlSoundTest, PicturesPlayOnButtonDownListItemsStoreOnly) {
  CPictureCtrl p;
  ASSERT_TRUE(p.Create(0, 0, 30, 20, parentWnd_, 2, 0x20));
  p.SetSoundData(wave_.data());
  Click(p.m_hWnd);
  CPictureCtrl2 p2;
  ASSERT_TRUE(p2.Create(0, 30, 30, 20, parentWnd_, 3, 0x20));
  p2.SetSoundData(wave_.data(), SND_ASYNC | SND_NOSTOP);
  Click(p2.m_hWnd);
  ASSERT_EQ(requests_.size(), 2u);
  EXPECT_EQ(requests_[0].flags, static_cast<DWORD>(SND_ASYNC | SND_MEMORY));
  EXPECT_EQ(requests_[1].flags, static_cast<DWORD>(SND_ASYNC | SND_NOSTOP | SND_MEMORY));

  CListItemButton item;
  ASSERT_TRUE(item.Create(40, 0, 30, 20, parentWnd_, 4, 0x20));
  item.SetSoundData(wave_.data());
  Click(item.m_hWnd);
  EXPECT_EQ(item.PlayClickSound(), 0);
  EXPECT_EQ(requests_.size(), 2u);
}

}  // namespace
