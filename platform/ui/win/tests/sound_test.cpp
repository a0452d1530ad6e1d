// PlaySound: each request through the test hook, and silence without a device.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/base/codepage.h"
#include "platform/sys/resources.h"
#include "platform/ui/sound.h"
#include "ui_fixture.h"

namespace {

using platform::ui::SoundRequest;
using platform::ui::SoundSource;

// A valid 8 kHz mono 8-bit RIFF WAVE of `samples` samples.
std::string Wave(int samples) {
  std::string w = "RIFF";
  // Appends the value least significant byte first, as RIFF requires, whatever the host's byte
  // order. For example 836, which is 0x344, goes out as 44 03 00 00.
  auto u32 = [&w](uint32_t v) {
    for (int i = 0; i < 4; ++i) w += static_cast<char>(v >> (8 * i));
  };
  auto u16 = [&w](uint16_t v) {
    w += static_cast<char>(v & 0xFF);
    w += static_cast<char>(v >> 8);
  };
  // The RIFF size counts what follows this field: 4 bytes of WAVE, 24 of format chunk and 8 of
  // data header make 36, plus the samples. Wave(800) stores 836 and is 844 bytes long in all.
  u32(36 + static_cast<uint32_t>(samples));
  w += "WAVEfmt ";
  // PCM in a 16-byte format chunk: one channel, 8000 samples and so 8000 bytes a second, one byte
  // per frame, 8 bits per sample.
  u32(16), u16(1), u16(1), u32(8000), u32(8000), u16(1), u16(8);
  w += "data";
  u32(static_cast<uint32_t>(samples));
  // 8-bit PCM is unsigned, so 0x80 is the midpoint and the sound is silence.
  w.append(static_cast<size_t>(samples), '\x80');
  return w;
}

class SoundTest : public uitest::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    platform::ui::SetPlaySoundTestHook([this](const SoundRequest& r) { seen.push_back(r); });
  }
  void TearDown() override {
    // The hook's lambda holds a pointer to this fixture, so it has to be removed before the
    // fixture is destroyed.
    platform::ui::SetPlaySoundTestHook(nullptr);
    UiTest::TearDown();
  }
  std::vector<SoundRequest> seen;
};

// Qt builds paths with forward slashes. This gives PlaySound the UTF-16, backslash form that
// Windows callers pass.
std::u16string SystemPath(const QString& native) {
  std::u16string s = platform::Utf8ToWide(native.toStdString());
  for (char16_t& c : s)
    if (c == u'/') c = u'\\';
  return s;
}

TEST_F(SoundTest, EachRequestReachesTheHookWithWhatAndFlags) {
  QTemporaryDir dir;
  const std::string wave = Wave(800);
  const QString path = dir.filePath(u"click.wav"_qs);
  {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(wave.data(), static_cast<qint64>(wave.size()));
  }
  // The name ends in .wav but the contents are plain text, so a lookup that went by the extension
  // would wrongly report it as found.
  const QString text = dir.filePath(u"note.wav"_qs);
  {
    QFile f(text);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a sound");
  }
  HMODULE app = AfxGetInstanceHandle();
  // Static storage keeps the registered bytes at one address beyond the end of the test body.
  static const std::string res = Wave(80);
  ASSERT_TRUE(platform::RegisterResource(app, u"WAVE", MAKEINTRESOURCE(301), res.data(), static_cast<DWORD>(res.size())));

  // The table below stores raw c_str() pointers, so these strings must stay alive and unchanged
  // until the loop has finished.
  const std::u16string file = SystemPath(path), bad = SystemPath(text), missing = SystemPath(dir.filePath(u"x.wav"_qs));
  // One backslash and 259 letters make 260 characters, which leaves no room for the terminator
  // within MAX_PATH.
  const std::u16string tooLong = u"\\" + std::u16string(259, u'a');
  struct Case {
    LPCTSTR sound;
    HMODULE module;
    DWORD flags;
    SoundSource source;
    bool found;
  } cases[] = {
      {file.c_str(), nullptr, SND_FILENAME | SND_ASYNC | SND_NODEFAULT, SoundSource::File, true},
      {file.c_str(), nullptr, SND_ASYNC, SoundSource::File, true},  // a file name by default
      {missing.c_str(), nullptr, SND_FILENAME | SND_ASYNC, SoundSource::File, false},  // never a default sound
      {bad.c_str(), nullptr, SND_FILENAME, SoundSource::File, false},
      {tooLong.c_str(), nullptr, SND_FILENAME | SND_ASYNC, SoundSource::File, false},
      {MAKEINTRESOURCE(301), app, SND_RESOURCE | SND_ASYNC | SND_NOWAIT | SND_NODEFAULT, SoundSource::Resource, true},
      {MAKEINTRESOURCE(302), app, SND_RESOURCE | SND_ASYNC, SoundSource::Resource, false},
      {reinterpret_cast<LPCTSTR>(wave.data()), nullptr, SND_MEMORY | SND_ASYNC, SoundSource::Memory, true},
      {reinterpret_cast<LPCTSTR>("RIFX....WAVE"), nullptr, SND_MEMORY, SoundSource::Memory, false},
      {u"SystemAsterisk", nullptr, SND_ALIAS | SND_ASYNC, SoundSource::Alias, false},
      {nullptr, nullptr, 0, SoundSource::Stop, true},
  };
  for (const Case& c : cases) {
    // Emptying the log for each case lets the size check prove that one call makes exactly one
    // request, found or not.
    seen.clear();
    EXPECT_EQ(PlaySound(c.sound, c.module, c.flags), c.found ? TRUE : FALSE) << static_cast<int>(c.source);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].source, c.source);
    EXPECT_EQ(seen[0].flags, c.flags);
    EXPECT_EQ(seen[0].found, c.found);
  }
  seen.clear();
  PlaySound(MAKEINTRESOURCE(301), app, SND_RESOURCE | SND_ASYNC);
  ASSERT_EQ(seen.size(), 1u);
  // A resource given by number reaches the hook as text, a # followed by the decimal id.
  EXPECT_EQ(seen[0].name, u"#301");
  EXPECT_EQ(seen[0].module, app);
  EXPECT_EQ(seen[0].size, res.size());
  seen.clear();
  PlaySound(reinterpret_cast<LPCTSTR>(wave.data()), nullptr, SND_MEMORY | SND_ASYNC);
  EXPECT_EQ(seen[0].size, wave.size());  // from the RIFF header
  // The pointers are equal, so the hook sees the caller's own buffer and not a copy.
  EXPECT_EQ(seen[0].data, wave.data());
  // Registration outlives the fixture, so the resource is taken out again for the tests that
  // follow.
  platform::UnregisterResource(app, u"WAVE", MAKEINTRESOURCE(301));
}

TEST_F(SoundTest, WithoutTheHookAFoundSoundIsTrueAndSilentOffscreen) {
  // Undoes what SetUp installed, so these calls take the real playing path.
  platform::ui::SetPlaySoundTestHook(nullptr);
  QTemporaryDir dir;
  const std::string wave = Wave(80);
  const QString path = dir.filePath(u"s.wav"_qs);
  {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(wave.data(), static_cast<qint64>(wave.size()));
  }
  const std::u16string file = SystemPath(path);
  EXPECT_TRUE(PlaySound(file.c_str(), nullptr, SND_FILENAME | SND_ASYNC | SND_NODEFAULT));
  // 80 samples at 8000 a second last 10 ms, so even the synchronous call is short.
  EXPECT_TRUE(PlaySound(reinterpret_cast<LPCTSTR>(wave.data()), nullptr, SND_MEMORY | SND_SYNC));  // returns at the end
  EXPECT_FALSE(PlaySound(u"\\no\\such.wav", nullptr, SND_FILENAME | SND_SYNC));
  EXPECT_TRUE(PlaySound(nullptr, nullptr, 0));
  EXPECT_TRUE(sndPlaySound(file.c_str(), SND_ASYNC));
  EXPECT_TRUE(PlaySound(nullptr, nullptr, SND_PURGE));
}

}  // namespace
