// Raw documents to device addresses (the socket printer stand-in, files and a
// character device) and the printer list of a CUPS server that is not there.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "free_port.h"
#include "platform/kits/print.h"
#include "socket_printer.h"
#include "cups_fixture.h"
#include "test_env.h"

namespace {

using platform::print::RawPrinter;

// libcups reads CUPS_SERVER once: a port where no server listens, set before
// anything asks.
::testing::Environment* const kNoCups = ::testing::AddGlobalTestEnvironment(new korvath::testing::NoCupsEnvironment);

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

bool PrintDocument(const std::string& printer, const std::string& bytes) {
  RawPrinter p;
  return p.Open(printer) && p.StartDocument("Label-Print") && p.Write(bytes.data(), bytes.size()) && p.EndDocument();
}

TEST(DeviceUriTest, WhichNamesAreDevices) {
  const struct {
    const char* name;
    bool device;
  } cases[] = {
      {"socket://127.0.0.1:9100", true}, {"SOCKET://printer.local", true}, {"socket://[::1]:9100", true},
      {"socket://10.0.0.5:9100/?waiteof=false", true}, {"file:/dev/usb/lp0", true}, {"file:///tmp/out.prn", true},
      {"file://localhost/tmp/out.prn", true}, {"socket://", false}, {"socket://host:0", false},
      {"socket://host:65536", false}, {"socket://host:", false}, {"socket://::1:9100", false},
      {"file:relative.prn", false}, {"file://elsewhere/tmp/x", false}, {"file:/tmp/", false},
      {"Xprinter XP-370B", false}, {"ipp://127.0.0.1/printers/x", false}, {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(platform::print::IsDeviceUri(c.name), c.device) << c.name;
  RawPrinter p;
  EXPECT_FALSE(p.Open("socket://host:99999"));  // malformed: no device, and no queue of that name either
}

TEST(SocketPrinterTest, OneConnectionPerDocumentBytesUnchanged) {
  korvath::testing::SocketPrinter printer;
  ASSERT_TRUE(printer.Start());
  const std::string first("SIZE 60 mm, 40 mm\r\nCLS\r\nPRINT 1\r\n\0", 35);
  const std::string second(200000, '\xA5');  // more than one socket buffer
  EXPECT_TRUE(PrintDocument(printer.Uri(), first));
  EXPECT_TRUE(PrintDocument(printer.Uri(), second));
  ASSERT_TRUE(printer.WaitForJobs(2));
  const auto jobs = printer.Jobs();
  ASSERT_EQ(jobs.size(), 2u);
  EXPECT_EQ(jobs[0], first);
  EXPECT_EQ(jobs[1], second);
}

TEST(SocketPrinterTest, AbandonedDocumentNeverReachesThePrinter) {
  korvath::testing::SocketPrinter printer;
  ASSERT_TRUE(printer.Start());
  {
    RawPrinter p;
    ASSERT_TRUE(p.Open(printer.Uri()));
    ASSERT_TRUE(p.StartDocument("half"));
    EXPECT_FALSE(p.StartDocument("twice"));
    EXPECT_TRUE(p.Write("half a label", 12));
  }
  EXPECT_TRUE(PrintDocument(printer.Uri(), "whole"));
  ASSERT_TRUE(printer.WaitForJobs(1));
  EXPECT_EQ(printer.Jobs(), std::vector<std::string>{"whole"});
}

TEST(SocketPrinterTest, NoListenerFailsTheDocument) {
  const std::string uri = "socket://127.0.0.1:" + std::to_string(korvath::testing::FreeLoopbackPort());
  RawPrinter p;
  ASSERT_TRUE(p.Open(uri));
  ASSERT_TRUE(p.StartDocument("x"));
  EXPECT_TRUE(p.Write("x", 1));
  EXPECT_FALSE(p.EndDocument());
}

// A file: address writes a new file or a character device; an existing file
// or a link (names can come from a label workbook) is left alone.
TEST(FileDeviceTest, NewFilesAndDevicesOnly) {
  const std::string dir = korvath::testing::MakeTempDir("printfile");
  const std::string path = dir + "/job.prn";
  const std::string bytes("^XA\r\n^FDA1^FS\r\n^XZ\r\n\0", 21);
  EXPECT_TRUE(PrintDocument("file:" + path, bytes));
  EXPECT_EQ(ReadAll(path), bytes);
  EXPECT_FALSE(PrintDocument("file://" + path, "again"));
  EXPECT_EQ(ReadAll(path), bytes);

  const std::string target = dir + "/keep.txt";
  std::ofstream(target) << "keep";
  std::filesystem::create_symlink(target, dir + "/link.prn");
  EXPECT_FALSE(PrintDocument("file:" + dir + "/link.prn", "over"));
  EXPECT_FALSE(PrintDocument("file:" + dir + "/missing/job.prn", "x"));
  ASSERT_EQ(::mkfifo((dir + "/fifo").c_str(), 0600), 0);
  EXPECT_FALSE(PrintDocument("file:" + dir + "/fifo", "x"));  // no reader: refused, not hung
  EXPECT_EQ(ReadAll(target), "keep");

  EXPECT_TRUE(PrintDocument("file:/dev/null", bytes));
}

TEST(CupsListTest, NoServerNoPrinters) {
  EXPECT_TRUE(platform::print::ListPrinters().empty());
  RawPrinter p;
  EXPECT_FALSE(p.Open("Xprinter XP-370B"));
  EXPECT_FALSE(p.StartDocument("x"));
}

}  // namespace
