#include "shared_mem_manager.h"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

std::u16string UniqueName(const char* stem) {
  std::string s = std::string(stem) + std::to_string(getpid());
  return std::u16string(s.begin(), s.end());
}

std::u16string LogText(const CSharedMemManager& m) {
  return std::u16string(reinterpret_cast<const char16_t*>(m.GetMemoryStartPtr()));
}

// Runs `child` in a second process; its exit code.
template <class F>
int InChild(F child) {
  const pid_t pid = fork();
  if (pid == 0) _exit(child());
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
}

TEST(SharedMemManager, SecondProcessSeesAndWritesTheSameBytes) {
  const std::u16string name = UniqueName("LOGMAP");
  CSharedMemManager creator;
  ASSERT_EQ(creator.Create(name.c_str(), 4096, 1, 1), 1);
  EXPECT_EQ(creator.IsCreated(), 1);
  EXPECT_EQ(creator.IsWritalbe(), 1);
  EXPECT_EQ(creator.IsOpened(), 1);
  EXPECT_EQ(creator.GetMemorySize(), 4096u);
  EXPECT_EQ(creator.GetMemoryEndPtr() - creator.GetMemoryStartPtr(), 4096);
  creator.SetBuffer(nullptr, "ping", 5);
  // The object is the user's alone.
  struct stat st {};
  const std::string shm = "/dev/shm/korvath-" + std::to_string(getuid()) + "-" + std::string(name.begin(), name.end());
  ASSERT_EQ(stat(shm.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  const int rc = InChild([&] {
    CSharedMemManager other;
    if (!other.Open(name.c_str(), 4096, 1)) return 1;
    if (other.IsCreated() || !other.IsWritalbe()) return 2;
    if (std::strcmp(reinterpret_cast<char*>(other.GetMemoryStartPtr()), "ping") != 0) return 3;
    other.SetBufferMsg("pong", 5, 1, 100);
    return 0;
  });
  EXPECT_EQ(rc, 0);
  EXPECT_STREQ(reinterpret_cast<char*>(creator.GetBufferMsg(1, 100)), "pong");

  // A read-only opener sees the bytes and cannot write them.
  EXPECT_EQ(InChild([&] {
              CSharedMemManager reader;
              if (!reader.Open(name.c_str(), 4096, 0) || reader.IsWritalbe()) return 1;
              if (reader.SetBuffer(nullptr, "x", 1) != nullptr) return 2;
              return std::strcmp(reinterpret_cast<char*>(reader.GetMemoryStartPtr()), "ping") == 0 ? 0 : 3;
            }),
            0);

  // The creator's Close removes the name.
  creator.Close();
  EXPECT_EQ(InChild([&] {
              CSharedMemManager late;
              return late.Open(name.c_str(), 4096, 1) == 0 ? 0 : 1;
            }),
            0);
}

TEST(SharedMemManager, OpenerCloseKeepsTheName) {
  const std::u16string name = UniqueName("KEEP");
  CSharedMemManager creator, opener, again;
  ASSERT_EQ(creator.Create(name.c_str(), 64, 1, 1), 1);
  ASSERT_EQ(opener.Open(name.c_str(), 64, 1), 1);
  opener.Close();
  EXPECT_EQ(again.Open(name.c_str(), 64, 1), 1);
}

TEST(SharedMemManager, CloseClearsEverythingAndTwiceIsHarmless) {
  CSharedMemManager m;
  const std::u16string name = UniqueName("CLOSE");
  ASSERT_EQ(m.Create(name.c_str(), 128, 1, 1), 1);
  m.Close();
  m.Close();
  EXPECT_EQ(m.GetMemoryStartPtr(), nullptr);
  EXPECT_EQ(m.GetMemoryEndPtr(), nullptr);
  EXPECT_EQ(m.GetBufferMsg(1, 0), nullptr);
  EXPECT_EQ(m.GetMemorySize(), 0u);
  EXPECT_EQ(m.IsOpened(), 0);
  EXPECT_EQ(m.IsCreated(), 0);
  EXPECT_EQ(m.SetBuffer(nullptr, "a", 1), nullptr);
  EXPECT_EQ(m.AddTextMsgToBuffer(u"a"), nullptr);
  EXPECT_EQ(m.WriteMemory(stdout, 0), 0u);
  CSharedMemManager none;
  EXPECT_EQ(none.Open(UniqueName("MISSING").c_str(), 64, 1), 0);
  EXPECT_EQ(none.IsOpened(), 0);
}

TEST(SharedMemManager, NameOf32CharactersIsRefusedAndTheOldMappingKept) {
  CSharedMemManager m;
  const std::u16string name = UniqueName("KEPT");
  ASSERT_EQ(m.Create(name.c_str(), 64, 1, 1), 1);
  BYTE* view = m.GetMemoryStartPtr();
  EXPECT_EQ(m.Create(std::u16string(32, u'N').c_str(), 64, 1, 1), 0);
  EXPECT_EQ(m.GetMemoryStartPtr(), view);
  EXPECT_EQ(m.IsCreated(), 1);
  CSharedMemManager m31;
  EXPECT_EQ(m31.Create((std::u16string(25, u'N') + UniqueName("")).substr(0, 31).c_str(), 64, 1, 1), 1);
}

TEST(SharedMemManager, CopiesPastTheViewAreRefusedAndChangeNothing) {
  CSharedMemManager m;
  const std::u16string name = UniqueName("BOUNDS");
  ASSERT_EQ(m.Create(name.c_str(), 64, 1, 1), 1);
  BYTE* view = m.GetMemoryStartPtr();
  std::memset(view, 0x11, 64);
  const std::vector<BYTE> src(65, 0xEE);
  struct Row {
    const char* what;
    BYTE* result;
    BYTE* expected;
  } rows[] = {
      {"whole view", m.SetBuffer(nullptr, src.data(), 64), view + 64},
      {"one past", m.SetBuffer(nullptr, src.data(), 65), nullptr},
      {"inside view past end", m.SetBuffer(view + 60, src.data(), 5), nullptr},
      {"offset fits", m.SetBufferMsg(src.data(), 4, 1, 60), view + 64},
      {"offset past", m.SetBufferMsg(src.data(), 5, 1, 60), nullptr},
      {"negative offset", m.SetBufferMsg(src.data(), 1, 1, -1), nullptr},
      {"add past", m.AddBufferMsg(src.data(), 1, 64), nullptr},
      {"add fits", m.AddBufferMsg(src.data(), 2, 10), view + 12},
  };
  for (const auto& r : rows) EXPECT_EQ(r.result, r.expected) << r.what;
  // The refused copies left the bytes the fitting ones wrote.
  std::vector<BYTE> after(view, view + 64);
  EXPECT_EQ(after, std::vector<BYTE>(64, 0xEE));
  BYTE own[8] = {};
  EXPECT_EQ(m.SetBuffer(own, "abc", 3), own + 3);
  EXPECT_EQ(std::memcmp(own, "abc", 3), 0);
}

// A name that already exists comes back at its own size: asking for more
// than it holds is refused rather than leaving the pointers past the view.
TEST(SharedMemManager, CreateOnASmallerExistingObjectIsRefused) {
  const std::u16string name = UniqueName("SMALL");
  CSharedMemManager first, second, same;
  ASSERT_EQ(first.Create(name.c_str(), 64, 1, 1), 1);
  EXPECT_EQ(second.Create(name.c_str(), 4096, 1, 1), 0);
  EXPECT_EQ(second.GetMemoryStartPtr(), nullptr);
  EXPECT_EQ(second.SetBuffer(nullptr, "x", 1), nullptr);
  ASSERT_EQ(same.Create(name.c_str(), 64, 1, 0), 1);
  EXPECT_EQ(same.GetMemorySize(), 64u);
}

// The opener maps the whole object; the pointers still cover what it asked for,
// and asking for more than the object holds is refused.
TEST(SharedMemManager, OpenMapsTheWholeObject) {
  const std::u16string name = UniqueName("WHOLE");
  CSharedMemManager creator, opener, greedy;
  ASSERT_EQ(creator.Create(name.c_str(), 8192, 1, 1), 1);
  creator.GetMemoryStartPtr()[8000] = 0x5A;
  ASSERT_EQ(opener.Open(name.c_str(), 64, 0), 1);
  EXPECT_EQ(opener.GetMemorySize(), 64u);
  EXPECT_EQ(opener.GetMemoryStartPtr()[8000], 0x5A);  // beyond 64 bytes, inside the object
  EXPECT_EQ(greedy.Open(name.c_str(), 8193, 1), 0);
  EXPECT_EQ(greedy.IsOpened(), 0);
}

TEST(SharedMemManager, TextLogDropsTheOldestLines) {
  CSharedMemManager m;
  const std::u16string name = UniqueName("LOG64");
  ASSERT_EQ(m.Create(name.c_str(), 64, 1, 1), 1);
  BYTE* view = m.GetMemoryStartPtr();
  EXPECT_EQ(m.AddTextMsgToBuffer(u""), view);
  EXPECT_EQ(m.AddTextMsgToBuffer(u"aaaaaaaaaa\n"), view + 22);
  EXPECT_EQ(m.AddTextMsgToBuffer(u"bbbbbbbbbb\n"), view + 44);
  EXPECT_EQ(LogText(m), u"aaaaaaaaaa\nbbbbbbbbbb\n");
  EXPECT_EQ(m.AddTextMsgToBuffer(u"cccccccccc\n"), view + 22);
  EXPECT_EQ(LogText(m), u"cccccccccc\n");
  EXPECT_EQ(m.GetBufferMsg(0, 0), view + 22);
}

TEST(SharedMemManager, TextLogWithoutLineFeedKeepsTheTail) {
  CSharedMemManager m;
  ASSERT_EQ(m.Create(UniqueName("TAIL").c_str(), 24, 1, 1), 1);  // room for 11 characters
  m.AddTextMsgToBuffer(u"abcdefgh");
  m.AddTextMsgToBuffer(u"XYZW");  // drops the first four characters
  EXPECT_EQ(LogText(m).substr(0, 8), u"efghXYZW");
}

TEST(SharedMemManager, TextLongerThanTheLogIsRefused) {
  CSharedMemManager m;
  ASSERT_EQ(m.Create(UniqueName("LONG").c_str(), 24, 1, 1), 1);
  BYTE* view = m.GetMemoryStartPtr();
  m.AddTextMsgToBuffer(u"keep");
  EXPECT_EQ(m.AddTextMsgToBuffer(u"123456789012"), nullptr);  // 24 bytes: no room for the zero
  EXPECT_EQ(LogText(m), u"keep");
  EXPECT_EQ(m.GetBufferMsg(0, 0), view + 8);
  EXPECT_EQ(m.AddTextMsgToBuffer(u"12345678901"), view + 22);  // exactly the room: the log is replaced
  EXPECT_EQ(std::u16string(reinterpret_cast<char16_t*>(view), 11), u"12345678901");
}

TEST(SharedMemManager, WriteMemoryRawAndHex) {
  CSharedMemManager m;
  ASSERT_EQ(m.Create(UniqueName("DUMP").c_str(), 3, 1, 1), 1);
  m.SetBuffer(nullptr, "\x00\x01\x02", 3);
  struct Row {
    int hex;
    std::string expected;
  } rows[] = {{0, std::string("\x00\x01\x02", 3)}, {1, "00 01 02 "}};
  for (const auto& r : rows) {
    char* buf = nullptr;
    size_t len = 0;
    FILE* f = open_memstream(&buf, &len);
    EXPECT_EQ(m.WriteMemory(f, r.hex), 3u);
    std::fclose(f);
    EXPECT_EQ(std::string(buf, len), r.expected);
    std::free(buf);
  }
  CSharedMemManager big;
  ASSERT_EQ(big.Create(UniqueName("DUMP21").c_str(), 21, 1, 1), 1);
  char* buf = nullptr;
  size_t len = 0;
  FILE* f = open_memstream(&buf, &len);
  big.WriteMemory(f, 1);
  std::fclose(f);
  const std::string nine = "00 00 00 00 00 00 00 00 00 ";
  EXPECT_EQ(std::string(buf, len), nine + "\r\n" + nine + "00 \r\n00 00 ");
  std::free(buf);
}

TEST(SharedMemManager, CopyRefersToTheSameMapping) {
  CSharedMemManager m;
  ASSERT_EQ(m.Create(UniqueName("COPY").c_str(), 64, 1, 1), 1);
  CSharedMemManager copy(m);
  copy.SetFreeOnDestroy(0);
  EXPECT_EQ(copy.GetMemoryStartPtr(), m.GetMemoryStartPtr());
  EXPECT_EQ(copy.IsCreated(), 1);
  EXPECT_EQ(copy.IsFreeOnDestroy(), 0);
}

}  // namespace
