// Timed program: writes a 100,000-row x 10-column sheet of mixed cells to an
// .xlsx file and reads it back, each phase in its own process so that each
// reports its own peak memory.
//   platform_workbook_bench [folder]        both phases (default folder /tmp)
//   platform_workbook_bench write|read FILE one phase
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/kits/workbook.h"

namespace wb = platform::workbook;

// With one argument or none, main builds a file name and runs this same program twice through
// Child, first to write and then to read. Each child arrives with a mode and a path, so main goes
// straight to Write or Read and returns its result as the exit status. The file is the only link
// between the phases, and Read counts on the exact cell pattern that Write lays down, so the two
// must change together.
extern char** environ;

namespace {

constexpr int kRows = 100000;
constexpr int kCols = 10;

// Linux reports ru_maxrss in KiB, hence one division by 1024. The figure is a high-water mark of
// the whole process, so a phase must ask for it after its work is done.
double PeakMiB() {
  rusage ru{};
  getrusage(RUSAGE_SELF, &ru);
  return static_cast<double>(ru.ru_maxrss) / 1024.0;
}

// The time covers building the cells in memory as well as saving them.
int Write(const std::string& path) {
  const auto t0 = std::chrono::steady_clock::now();
  auto book = wb::Book::Create(wb::BookKind::Xml);
  wb::Format* date = book->addFormat();
  date->setNumFormat(book->addCustomNumFormat(u"yyyy-mm-dd"));
  wb::Format* body = book->addFormat();
  body->setBorder(wb::BorderStyle::Thin);
  body->setBorderColor(8);
  body->setWrap(true);
  wb::Sheet* s = book->addSheet(u"Data");
  static const char16_t* const kKinds[] = {u"지각", u"조퇴", u"결근", u"연차", u"반차", u"정상"};
  for (int r = 0; r < kRows; ++r) {
    s->writeNum(r, 0, r + 1, body);
    // A text unique to the row.
    std::u16string item = u"Item ";
    // Decimal digits are ASCII, so widening each char gives correct UTF-16.
    for (char c : std::to_string(r)) item.push_back(static_cast<char16_t>(c));
    s->writeStr(r, 1, item, body);
    s->writeStr(r, 2, kKinds[r % 6], body);
    s->writeNum(r, 3, r * 1.25 + 0.001);
    s->writeBool(r, 4, r % 3 == 0);
    // The day stays within 1..28, which every month has. Row 27 gives 2002-04-28.
    s->writeDate(r, 5, 2000 + r % 25, 1 + r % 12, 1 + r % 28, date);
    std::u16string f = u"A";
    for (char c : std::to_string(r + 1)) f.push_back(static_cast<char16_t>(c));
    f += u"*2";
    // The formula counts rows from 1, so row 0 holds A1*2 with the cached value 2, twice the 1 in
    // its column 0.
    s->writeFormulaNum(r, 6, f, (r + 1) * 2.0);
    s->writeStr(r, 7, u"홍길동 & <co>", body);
    s->writeNum(r, 8, -r);
    if (r % 2) s->writeBlank(r, 9, body);
    else s->writeStr(r, 9, u"note");
  }
  if (!book->saveUtf8(path)) {
    std::fprintf(stderr, "save failed: %s\n", book->errorMessage());
    return 1;
  }
  const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  std::printf("write: %d x %d cells, %.3f s, peak RSS %.1f MiB\n", kRows, kCols, secs, PeakMiB());
  return 0;
}

int Read(const std::string& path) {
  const auto t0 = std::chrono::steady_clock::now();
  auto book = wb::Book::Create(wb::BookKind::Xml);
  if (!book->loadUtf8(path)) {
    std::fprintf(stderr, "load failed: %s\n", book->errorMessage());
    return 1;
  }
  wb::Sheet* s = book->sheet(0);
  double sum = 0;
  long texts = 0;
  for (int r = s->firstRow(); r < s->lastRow(); ++r) {
    for (int c = s->firstCol(); c < s->lastCol(); ++c) {
      if (s->cellType(r, c) == wb::CellType::Number) sum += s->readNum(r, c);
      // readStr gives null for a cell of another type, so this counts text cells only.
      if (s->readStr(r, c)) ++texts;
    }
  }
  const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  // Columns 1, 2 and 7 hold text in every row and column 9 in even rows only: 300,000 + 50,000 =
  // 350,000.
  const bool good = s->lastRow() == kRows && s->lastCol() == kCols && texts == kRows * 3 + kRows / 2;
  std::printf("read:  %d x %d cells, %.3f s, peak RSS %.1f MiB (%s, sum %.0f)\n", s->lastRow(), s->lastCol(), secs,
              PeakMiB(), good ? "content checked" : "CONTENT WRONG", sum);
  return good ? 0 : 1;
}

int Child(const char* self, const char* mode, const std::string& path) {
  pid_t pid;
  char* argv[] = {const_cast<char*>(self), const_cast<char*>(mode), const_cast<char*>(path.c_str()), nullptr};
  // Going through /proc/self/exe finds the running binary even when argv[0] is a bare name or a
  // relative path.
  if (posix_spawn(&pid, "/proc/self/exe", nullptr, nullptr, argv, environ) != 0) return 1;
  int status = 0;
  waitpid(pid, &status, 0);
  // A child ended by a signal has no exit status and counts as failure 1.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "write") == 0) return Write(argv[2]);
  if (argc == 3 && std::strcmp(argv[1], "read") == 0) return Read(argv[2]);
  const std::string dir = argc > 1 ? argv[1] : "/tmp";
  const std::string path = dir + "/workbook_bench_" + std::to_string(getpid()) + ".xlsx";
  int rc = Child(argv[0], "write", path);
  // Reading makes sense only after a successful write; the first failure becomes the exit code.
  if (rc == 0) rc = Child(argv[0], "read", path);
  FILE* f = std::fopen(path.c_str(), "rb");
  if (f) {
    std::fseek(f, 0, SEEK_END);
    std::printf("file:  %.1f MiB\n", static_cast<double>(std::ftell(f)) / (1 << 20));
    std::fclose(f);
  }
  std::remove(path.c_str());
  return rc;
}
