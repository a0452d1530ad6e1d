/*
 * Checks that a FolderListing yields the entries of a folder with the right kind flags, and that
 * it fails cleanly when there is no folder to read. The local List helper drains a listing into a
 * map, so results compare without regard to the order on disk.
 */
#include "platform/fs/listing.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>

#include "platform/base/codepage.h"
#include "test_env.h"
#include "test_helpers.h"

namespace {

namespace fs = std::filesystem;
using korvath::testing::Win;

// The defaulted comparison lets whole maps of names and flags be compared at once.
struct Kind {
  bool folder, hidden, link;
  bool operator==(const Kind&) const = default;
};

// A folder that cannot be opened gives an empty map, since Next then returns false at once. Names
// are built from pointer and length, so no terminator is needed.
std::map<std::u16string, Kind> List(const std::u16string& folder) {
  std::map<std::u16string, Kind> out;
  platform::FolderListing listing(folder);
  platform::FolderEntry e;
  while (listing.Next(e)) out[std::u16string(e.name, e.length)] = Kind{e.folder, e.hidden, e.link};
  return out;
}

TEST(FolderListing, NamesKindsLinksAndFailures) {
  const std::string dir = korvath::testing::MakeTempDir("listing");
  korvath::testing::WriteFile(dir + "/a.txt", "x");
  korvath::testing::WriteFile(dir + "/.hidden", "x");
  korvath::testing::WriteFile(dir + "/Sub/b.txt", "x");
  korvath::testing::WriteFile(dir + "/한글.txt", "x");
  fs::create_directory_symlink(dir + "/Sub", dir + "/tosub");
  fs::create_symlink(dir + "/a.txt", dir + "/toa");
  fs::create_symlink(dir + "/missing", dir + "/dangling");
  // The folder flag follows a link to its target, so "tosub" is both a folder and a link. A
  // dangling link is still listed, as a link that is not a folder. The dot entries are absent.
  const std::map<std::u16string, Kind> expected = {
      {u"a.txt", {false, false, false}},  {u".hidden", {false, true, false}}, {u"Sub", {true, false, false}},
      {u"한글.txt", {false, false, false}}, {u"tosub", {true, false, true}},    {u"toa", {false, false, true}},
      {u"dangling", {false, false, true}},
  };
  EXPECT_EQ(List(Win(dir)), expected);
  EXPECT_EQ(List(Win(dir) + u"\\"), expected);
  EXPECT_EQ(List(Win(dir) + u"\\sub").size(), 1u);  // the folder falls back to another case
  platform::FolderListing missing(Win(dir) + u"\\none");
  EXPECT_FALSE(missing.ok());
  platform::FolderEntry e;
  EXPECT_FALSE(missing.Next(e));
  // An existing path is not enough: a plain file cannot be listed.
  platform::FolderListing file(Win(dir) + u"\\a.txt");
  EXPECT_FALSE(file.ok());
}

}  // namespace
