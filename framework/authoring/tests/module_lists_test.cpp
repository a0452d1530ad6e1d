// The module list download: the post, the rebuilt map, the version question
// to the caller, the password archive of a newer module fetched from the
// list's host and unpacked through a temporary folder, the archives that are
// refused, the failure codes, and the clear functions of the three lists.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "exchange_test_util.h"
#include "platform/base/codepage.h"
#include "test_env.h"
#include "vexa_module_lists.h"

namespace {

namespace fs = std::filesystem;
using korvath::testing::Reply;
using korvath::testing::WebApiTest;

// One recorded call of the download's callback. Texts are kept as UTF-8 copies, so a test can look
// at them after the download has returned.
struct Call {
  int context, kind, phase, company, branch, user, module, floor;
  std::string id, name, description;
  UINT serverVersion;
  int files;
};
// Global because the callback is a plain function that cannot capture the fixture. SetUp clears
// it, and tests that run several cases clear it again for each.
std::vector<Call> g_calls;
// Installed version the callback answers, per module index (0 otherwise).
std::vector<std::pair<int, UINT>> g_installed;

// Records the call and answers with the version named in g_installed for that module. The answer
// decides whether an archive is fetched: 2 against a server version of 3 starts a download, 5
// against 5 does not.
UINT Callback(int context, int kind, int phase, int company, int branch, int userIdx, int moduleIdx, int floorIdx,
              const TCHAR* id, const TCHAR* name, const TCHAR* description, int zero, UINT serverVersion, int files) {
  EXPECT_EQ(zero, 0);
  g_calls.push_back({context, kind, phase, company, branch, userIdx, moduleIdx, floorIdx, platform::WideToUtf8(id),
                     platform::WideToUtf8(name), platform::WideToUtf8(description), serverVersion, files});
  for (const auto& [idx, version] : g_installed)
    if (idx == moduleIdx) return version;
  // A module that is not installed answers 0, which makes each server version used here a newer
  // one.
  return 0;
}

// Binary mode keeps the bytes of an archive unchanged. A missing file reads as an empty string,
// which then fails the comparison with the expected text.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), {});
}

// Creates the folders on the way first, since a stream does not, and replaces a file that is
// already there.
void WriteAll(const std::string& path, const std::string& text) {
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

// Runs a shell line; true when it exits 0.
bool Run(const std::string& line) { return std::system((line + " >/dev/null 2>&1").c_str()) == 0; }

// Debian's 7-Zip: "7zz" of the 7zip package, else "7z" of p7zip.
std::string SevenZipProgram() {
  // Returns the first program that can be run. If there is none, the bare name is left to the
  // shell, the archive step fails and the test reports it.
  for (const char* name : {"/usr/bin/7zz", "/usr/bin/7z"})
    if (::access(name, X_OK) == 0) return name;
  return "7zz";
}

// A zip of the files under `dir` made by 7-Zip, enciphered with `password`
// by the given method ("ZipCrypto" or "AES256").
std::string SevenZip(const std::string& dir, const std::string& password, const std::string& method = "ZipCrypto") {
  // The archive is placed beside the folder and not in it, so it does not pack itself. The method
  // in its name keeps the two kinds apart.
  const std::string zip = dir + "." + method + ".zip";
  // Changing into the folder first makes the entry names relative to it. The values are put
  // between single quotes, so a folder or password must not contain one.
  if (!Run("cd '" + dir + "' && " + SevenZipProgram() + " a -tzip -mem=" + method + " -p'" + password + "' '" + zip +
           "' .")) {
    // Callers tell a failed run by the empty result and stop there.
    return {};
  }
  return ReadAll(zip);
}

// A zip with one entry of the given kind, written by Python's zipfile.
std::string EvilZip(const std::string& dir, const std::string& kind) {
  const std::string zip = dir + "/" + kind + ".zip";
  // The kind selects the second entry; "plain" matches no branch and leaves good.txt alone. For
  // "link" the upper half of the attributes holds the Unix mode of a symbolic link. For "damaged"
  // one letter is changed after writing: zipfile stores entries uncompressed by default, so the
  // text is found as it is, and the equal length keeps all offsets valid while the checksum no
  // longer matches.
  const std::string script =
      "import sys, zipfile\n"
      "z = zipfile.ZipFile(sys.argv[1], 'w')\n"
      "z.writestr('good.txt', 'fine')\n"
      "k = sys.argv[2]\n"
      "if k == 'dotdot': z.writestr('sub/../../escaped.txt', 'out')\n"
      "if k == 'absolute': z.writestr('/tmp/absolute_entry.txt', 'out')\n"
      "if k == 'drive': z.writestr('C:/escaped.txt', 'out')\n"
      "if k == 'link':\n"
      "    i = zipfile.ZipInfo('lnk')\n"
      "    i.create_system = 3\n"
      "    i.external_attr = 0o120777 << 16\n"
      "    z.writestr(i, '/etc')\n"
      "if k == 'damaged': z.writestr('late.txt', 'LATEDATA')\n"
      "z.close()\n"
      "if k == 'damaged':\n"
      "    b = open(sys.argv[1], 'rb').read().replace(b'LATEDATA', b'LATEDATX')\n"
      "    open(sys.argv[1], 'wb').write(b)\n";
  WriteAll(dir + "/make.py", script);
  if (!Run("python3 '" + dir + "/make.py' '" + zip + "' " + kind)) return {};
  return ReadAll(zip);
}

// Runs the download against the local web server of the base class, with a temporary folder as the
// install target.
class ModuleListTest : public WebApiTest {
 protected:
  void SetUp() override {
    WebApiTest::SetUp();
    g_calls.clear();
    g_installed.clear();
    root_ = korvath::testing::MakeTempDir("module_lists");
    // The closing slash matters, since the tests build file names by simply appending to the
    // folder. The folder itself is not created here.
    folder_ = root_ + "/res/";
  }
  void TearDown() override {
    // The map holds plain pointers to allocated records and would not release them when it is
    // destroyed.
    GfxModuleListClear(&modules_);
    WebApiTest::TearDown();
  }
  std::string ListUrl() const { return api_.url("/api/vexa/module_list.php"); }
  int Download(const std::string& url, BOOL deleteArchives = FALSE, int context = 9) {
    const std::u16string folder = platform::Utf8ToWide(folder_);
    // The value 55 does not occur in any expectation, so a checked 0 proves that the download has
    // set the variable.
    cleared_ = deleted_ = replaced_ = error_ = 55;
    return GfxVexaDownloadMoudleList(url.c_str(), 2, 10, 4, &user_, folder.c_str(), &modules_, nullptr, context,
                                     Callback, &cleared_, &deleted_, &replaced_, deleteArchives, &error_);
  }
  // Lists files and folders relative to the target. The result is sorted because directory order
  // is not defined, and the error code turns a missing folder into an empty list instead of an
  // exception.
  std::vector<std::string> Listing() const {
    std::vector<std::string> out;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec))
      out.push_back(fs::path(it->path()).lexically_relative(folder_).string());
    std::sort(out.begin(), out.end());
    return out;
  }

  login_info_s user_ = exchange_test::MakeUser();
  vexa_module_map_t modules_;
  std::string root_, folder_;
  int cleared_ = 0, deleted_ = 0, replaced_ = 0, error_ = 0;
};

TEST_F(ModuleListTest, NewerModuleArchiveIsFetchedFromTheListHostAndUnpackedWithItsPassword) {
  // The archive: three files that are already installed and one new one.
  const std::string src = root_ + "/m10";
  WriteAll(src + "/a.txt", "A new");
  WriteAll(src + "/b.txt", "B new");
  WriteAll(src + "/sub/c.txt", "C new");
  WriteAll(src + "/sub/d.txt", "D new");
  const std::string zip = SevenZip(src, "s3cr-et!x");
  ASSERT_FALSE(zip.empty()) << "7z could not make the archive";
  WriteAll(folder_ + "a.txt", "A old");
  WriteAll(folder_ + "b.txt", "B old");
  WriteAll(folder_ + "sub/c.txt", "C old");

  api_.AddRoute("module_list",
                Reply::Ok("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                          "<data ver=\"1\"><error num=\"0\" del-cnt=\"2\" msg=\"ok\"/><items>\n"
                          "<item com=\"3\" idx=\"10\" floor-idx=\"7\" version=\"3\" name=\"\xEB\xAA\xA8\xEB\x93\x88\" "
                          "id=\"com.tarvel.ten\" description=\"first\" secret-code=\"s3cr-et!x\" "
                          "res-file=\"/files/m10.zip\" map-width=\"4\" map-height=\"5\"/>\n"
                          "<item com=\"3\" idx=\"11\" version=\"5\" id=\"com.tarvel.eleven\" "
                          "res-file=\"/files/m11.zip\"/>\n"
                          "<item com=\"3\" idx=\"10\" version=\"9\" id=\"again\" res-file=\"/files/m10b.zip\"/>\n"
                          "<item com=\"3\" idx=\"12\" version=\"2\" id=\"com.tarvel.twelve\"/>\n"
                          "</items></data>"));
  api_.AddRoute("m10.zip", Reply::Ok(zip, "application/zip"));
  // Module 10 is one version behind, module 11 is up to date, and module 12 is not installed at
  // all.
  g_installed = {{10, 2}, {11, 5}};

  // The result counts the items of the reply, including the second one with index 10. The map
  // below has only three records.
  EXPECT_EQ(Download(ListUrl(), TRUE), 4);
  EXPECT_EQ(error_, 0);
  EXPECT_EQ(deleted_, 2);
  EXPECT_EQ(cleared_, 0);
  // Only files that already existed count as replaced: a.txt, b.txt and sub/c.txt. The new
  // sub/d.txt does not.
  EXPECT_EQ(replaced_, 3);

  // The list post, then only the archive of module 10 (11 is installed at
  // the server's version, 12 has no archive, the second 10 is passed over).
  const auto requests = api_.requests();
  ASSERT_EQ(requests.size(), 2u);
  const auto& post = requests[0];
  EXPECT_EQ(post.method, "POST");
  EXPECT_EQ(post.Header("User-Agent").value_or(""),
            "Mozilla/5.0 (compatible; MSIE 9.0; Windows NT 10.0; WOW64; Trident/7.0; NP02; rv:11.0) like Gecko");
  // Values from the call and the user appear in the post: 2 and 10 as the system and its version,
  // 3 and 77 as the company and the user.
  const std::pair<const char*, const char*> fields[] = {{"rsp", "xml"},  {"it", "0"}, {"nth", "-1"}, {"os", "2"},
                                                        {"osver", "10"}, {"op", "0"}, {"co", "3"},   {"uidx", "77"}};
  for (const auto& [name, value] : fields) EXPECT_EQ(exchange_test::F(post, name), value) << name;
  EXPECT_FALSE(exchange_test::Has(post, "uname"));
  EXPECT_EQ(requests[1].method, "GET");
  EXPECT_EQ(requests[1].path, "/files/m10.zip");

  // Callbacks: the version question for 10, 11 and 12, the unpacking of 10.
  ASSERT_EQ(g_calls.size(), 4u);
  // Modules are handled one after the other: the unpacking of 10 is reported before 11 is asked
  // about. The repeated item with index 10 causes no call.
  const int phases[] = {kVexaModulePhaseVersion, kVexaModulePhaseUnpacked, kVexaModulePhaseVersion,
                        kVexaModulePhaseVersion};
  const int order[] = {10, 10, 11, 12};
  for (size_t i = 0; i < g_calls.size(); ++i) {
    EXPECT_EQ(g_calls[i].phase, phases[i]) << i;
    EXPECT_EQ(g_calls[i].module, order[i]) << i;
    EXPECT_EQ(g_calls[i].context, 9);
    EXPECT_EQ(g_calls[i].kind, 4);
  }
  const Call& asked = g_calls[0];
  EXPECT_EQ(asked.company, 3);
  EXPECT_EQ(asked.branch, 4);
  EXPECT_EQ(asked.user, 77);
  EXPECT_EQ(asked.floor, 7);
  EXPECT_EQ(asked.id, "com.tarvel.ten");
  EXPECT_EQ(asked.name, "\xEB\xAA\xA8\xEB\x93\x88");
  EXPECT_EQ(asked.description, "first");
  EXPECT_EQ(asked.serverVersion, 3u);
  EXPECT_EQ(asked.files, 0);
  // Here the new file counts too, unlike in replaced_, so the number is 4 and not 3.
  EXPECT_EQ(g_calls[1].files, 4);

  // The files moved in; neither the archive (deleted) nor the temporary
  // folder stays.
  const std::vector<std::string> listing{"a.txt", "b.txt", "sub", "sub/c.txt", "sub/d.txt"};
  EXPECT_EQ(Listing(), listing);
  EXPECT_EQ(ReadAll(folder_ + "a.txt"), "A new");
  EXPECT_EQ(ReadAll(folder_ + "sub/c.txt"), "C new");
  EXPECT_EQ(ReadAll(folder_ + "sub/d.txt"), "D new");

  // The map holds the first record of each index.
  ASSERT_EQ(modules_.size(), 3u);
  const vexa_module_info_s* m = modules_.at(10);
  // The unary plus passes a copy of the field, because EXPECT_EQ takes its arguments by reference.
  EXPECT_EQ(+m->index, 10);
  EXPECT_EQ(+m->floor_index, 7);
  // Version 3 is from the first item with this index; the repeated one with version 9 did not
  // overwrite it.
  EXPECT_EQ(+m->version, 3u);
  EXPECT_EQ(platform::WideToUtf8(m->id), "com.tarvel.ten");
  EXPECT_EQ(platform::WideToUtf8(m->secret_code), "s3cr-et!x");
  EXPECT_EQ(platform::WideToUtf8(modules_.at(12)->description), "");
}

TEST_F(ModuleListTest, ArchiveIsKeptUnderItsNameAndOnlyTheRightPasswordUnpacksIt) {
  const struct {
    const char* method;
    const char* secret;
    bool unpacks;
  } cases[] = {{"ZipCrypto", "right", true},
               {"ZipCrypto", "wrong", false},
               {"AES256", "right", true},
               {"AES256", "wrong", false},
               {"AES256", "", false}};
  const std::string src = root_ + "/m20";
  WriteAll(src + "/x.txt", "X");
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.method) + " with \"" + c.secret + "\"");
    // The archive is made with the password "right" each time. What changes is the password that
    // the list names for it.
    const std::string zip = SevenZip(src, "right", c.method);
    ASSERT_FALSE(zip.empty()) << "7-Zip could not make the archive";
    fs::remove_all(folder_);
    // An old file of the same name shows whether anything was overwritten, in the failing cases
    // too.
    WriteAll(folder_ + "x.txt", "old");
    g_calls.clear();
    api_.ClearRoutes();
    api_.ClearRequests();
    api_.AddRoute("module_list", Reply::Ok(std::string("<data><items><item com=\"3\" idx=\"20\" version=\"4\" "
                                                       "secret-code=\"") +
                                           c.secret + "\" res-file=\"files/m20.zip\"/></items></data>"));
    api_.AddRoute("m20.zip", Reply::Ok(zip, "application/zip"));
    // The result is the number of listed items, so it is 1 even when the archive cannot be
    // unpacked. Success shows in replaced_ and in the second callback.
    EXPECT_EQ(Download(ListUrl(), FALSE), 1);
    EXPECT_EQ(replaced_, c.unpacks ? 1 : 0);
    EXPECT_EQ(ReadAll(folder_ + "x.txt"), c.unpacks ? "X" : "old");
    // The name is made of company, module index and version, here 3, 20 and 4.
    EXPECT_EQ(ReadAll(folder_ + "3_20_4.zip"), zip);  // kept: not asked to delete it
    const std::vector<std::string> listing{"3_20_4.zip", "x.txt"};
    EXPECT_EQ(Listing(), listing);  // no temporary folder stays behind
    ASSERT_EQ(g_calls.size(), c.unpacks ? 2u : 1u);
    if (c.unpacks) {
      EXPECT_EQ(g_calls[1].files, 1);
    }
  }
}

TEST_F(ModuleListTest, ArchivesWithEscapingEntriesLinksOrDamageAreRefusedWhole) {
  // Every archive holds the harmless "good.txt" first; "damaged" fails its
  // checksum on the second entry, after the first one was unpacked.
  const struct {
    // The value expected from the archive check, where 0 lets the archive through. The damaged
    // archive also gets 0, as its names are in order and the fault only shows while unpacking. The
    // temporary folder is what keeps its first entry out of the target.
    const char* kind;
    int check;
    bool lands;
  } cases[] = {{"dotdot", 3, false}, {"absolute", 2, false}, {"drive", 2, false},
               {"link", 4, false},   {"damaged", 0, false},  {"plain", 0, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    const std::string work = korvath::testing::MakeTempDir(std::string("evil_") + c.kind);
    const std::string zip = EvilZip(work, c.kind);
    ASSERT_FALSE(zip.empty());
    // The check works on the bytes of the archive alone, before anything is written to disk.
    EXPECT_EQ(kv_authoring::CheckModuleArchive(zip), c.check);
    fs::remove_all(folder_);
    g_calls.clear();
    api_.ClearRoutes();
    api_.AddRoute("module_list", Reply::Ok("<data><items><item com=\"3\" idx=\"30\" version=\"1\" "
                                           "res-file=\"/files/evil.zip\"/></items></data>"));
    api_.AddRoute("evil.zip", Reply::Ok(zip, "application/zip"));
    EXPECT_EQ(Download(ListUrl(), TRUE), 1);
    EXPECT_EQ(replaced_, 0);
    // Not even the harmless entry lands from a refused archive; the archive
    // itself is deleted as asked, and no temporary folder stays.
    EXPECT_EQ(Listing(), c.lands ? std::vector<std::string>{"good.txt"} : std::vector<std::string>{});
    // These are the places the entry names point to, seen from the target folder and from the root
    // of the file system.
    EXPECT_FALSE(fs::exists(root_ + "/escaped.txt"));
    EXPECT_FALSE(fs::exists(folder_ + "../escaped.txt"));
    EXPECT_FALSE(fs::exists("/tmp/absolute_entry.txt"));
    EXPECT_EQ(g_calls.size(), c.lands ? 2u : 1u);
  }
  EXPECT_EQ(kv_authoring::CheckModuleArchive("PK not a zip at all"), 1);
}

// The base ends at the first slash after the host and keeps scheme and port. An address with no
// slash after its host has no base. Without a scheme the text up to the first slash is taken,
// which is a lone slash for "/list.php".
TEST_F(ModuleListTest, BaseAddressIsTheSchemeAndHostWithItsSlash) {
  const std::pair<const char*, const char*> cases[] = {
      {"http://example.com/api/vexa/list.php?x=1", "http://example.com/"},
      {"https://h:8443/a", "https://h:8443/"},
      {"http://example.com", ""},
      {"example.com/list.php", "example.com/"},
      {"/list.php", "/"},
  };
  for (const auto& [url, base] : cases) EXPECT_EQ(kv_authoring::ModuleListBaseAddress(url), base) << url;

  // Longer than an archive base may be.
  const std::string longHost = "http://" + std::string(100, 'h') + "/list.php";
  // The scheme, the 100 letters and the slash make 108 characters.
  EXPECT_GT(kv_authoring::ModuleListBaseAddress(longHost).size(), kVexaModulesMaxBase);
}

TEST_F(ModuleListTest, ABaseAddressOverItsLengthFetchesNoArchive) {
  // A user part in the address makes the base longer than 99 characters
  // while the list itself is still posted to the stand-in.
  const std::string base = api_.base_url();
  // The part before the @ sign does not change which host is reached. With the scheme, 95 letters
  // and the sign it already takes 103 characters.
  const std::string url =
      "http://" + std::string(95, 'u') + "@" + base.substr(std::string("http://").size()) + "/api/vexa/module_list.php";
  ASSERT_GT(kv_authoring::ModuleListBaseAddress(url).size(), kVexaModulesMaxBase);
  api_.AddRoute("module_list", Reply::Ok("<data><items><item com=\"3\" idx=\"40\" version=\"2\" "
                                         "res-file=\"/files/m40.zip\"/></items></data>"));
  api_.AddRoute("m40.zip", Reply::Ok("not fetched", "application/zip"));
  EXPECT_EQ(Download(url), 1);
  EXPECT_EQ(error_, 0);
  EXPECT_EQ(api_.request_count(), 1u);  // the post only
  EXPECT_TRUE(Listing().empty());
  // The record still enters the map; only the fetching of its archive is left out.
  EXPECT_EQ(modules_.count(40), 1u);
  ASSERT_EQ(g_calls.size(), 1u);  // asked for its version, nothing unpacked
  EXPECT_EQ(g_calls[0].phase, kVexaModulePhaseVersion);
}

// Three stages are told apart: an address that is not asked at all, a request without a usable
// reply, and a reply that is not well-formed XML. An error number in a well-formed reply is passed
// on as it is, and its items are still counted.
TEST_F(ModuleListTest, FailuresGiveTheirErrorCodesAndKeepNothing) {
  const struct {
    const char* name;
    const char* url;   // "<list>" for the stand-in's script
    const char* body;  // null: 404
    int status;
    int error, count, deleted;
    size_t requests;
  } cases[] = {
      {"empty url", "", "<data/>", 200, kVexaModulesNotAsked, 0, 0, 0},
      {"ftp url", "ftp://127.0.0.1/list", "<data/>", 200, kVexaModulesNotAsked, 0, 0, 0},
      {"404", "<list>", nullptr, 404, kVexaModulesNoReply, 0, 0, 1},
      {"500 with xml", "<list>", "<data/>", 500, kVexaModulesNoReply, 0, 0, 1},
      {"not xml", "<list>", "<data><items>", 200, kVexaModulesNotXml, 0, 0, 1},
      {"no error element", "<list>", "<data><items><item idx=\"1\"/></items></data>", 200, 0, 1, 0, 1},
      {"error reply", "<list>", "<data><error num=\"7\" del-cnt=\"3\"/><items><item idx=\"1\"/></items></data>", 200, 7,
       1, 3, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    api_.ClearRoutes();
    api_.ClearRequests();
    // Without a body no route is added, and the server answers 404 by itself.
    if (c.body) api_.AddRoute("module_list", Reply::Status(c.status, c.body));
    // Record 99 is a marker that no reply contains. If it is gone after a call, the map was
    // rebuilt; it is put back only when the case before has removed it.
    if (!modules_.count(99))
      modules_[99] = static_cast<vexa_module_info_s*>(std::calloc(1, sizeof(vexa_module_info_s)));
    const std::string url = std::string(c.url) == "<list>" ? ListUrl() : c.url;
    EXPECT_EQ(Download(url), c.count);
    EXPECT_EQ(error_, c.error);
    EXPECT_EQ(deleted_, c.deleted);
    EXPECT_EQ(replaced_, 0);
    EXPECT_EQ(cleared_, 0);
    // An empty address or another scheme is refused before anything is sent, hence the 0 in those
    // two cases.
    EXPECT_EQ(api_.request_count(), c.requests);
    // The map is rebuilt only from a well-formed reply.
    EXPECT_EQ(
        modules_.count(99),
        c.error == kVexaModulesNotAsked || c.error == kVexaModulesNoReply || c.error == kVexaModulesNotXml ? 1u : 0u);
  }
  // No user: nothing is asked.
  EXPECT_EQ(GfxVexaDownloadMoudleList(ListUrl().c_str(), 0, 0, 0, nullptr, u"/tmp/", &modules_, nullptr, 0, nullptr,
                                      nullptr, nullptr, nullptr, FALSE, &error_),
            0);
  // The output pointers were null in this call, and the error code is still delivered.
  EXPECT_EQ(error_, kVexaModulesNotAsked);
}

TEST(VexaListsClearTest, ClearFunctionsReleaseEveryRecordAndLeaveTheMapsEmpty) {
  // Builds each text with malloc, including its closing zero, because the clear functions release
  // the texts one by one along with the record.
  auto text = [](const char16_t* s) {
    const size_t n = std::char_traits<char16_t>::length(s) + 1;
    auto* t = static_cast<TCHAR*>(std::malloc(n * sizeof(TCHAR)));
    std::memcpy(t, s, n * sizeof(TCHAR));
    return t;
  };
  vexa_module_map_t modules;
  vexa_site_map_t sites;
  vexa_store_map_t stores;
  for (int i = 1; i <= 3; ++i) {
    // calloc sets all fields to zero, so texts that are not filled in below are null and not
    // random pointers.
    auto* m = static_cast<vexa_module_info_s*>(std::calloc(1, sizeof(vexa_module_info_s)));
    m->id = text(u"id");
    m->name = text(u"name");
    m->secret_code = text(u"code");
    // One record has no description, so the release of a null text is covered as well.
    m->description = i == 2 ? nullptr : text(u"d");
    modules[i] = m;
    auto* s = static_cast<vexa_site_info_s*>(std::calloc(1, sizeof(vexa_site_info_s)));
    s->site_id = text(u"s");
    s->site_name = text(u"n");
    s->secret_code = text(u"c");
    s->floor_list = text(u"1,2");
    sites[i] = s;
    auto* st = static_cast<vexa_store_info_s*>(std::calloc(1, sizeof(vexa_store_info_s)));
    st->title = text(u"store");
    stores[i] = st;
  }
  GfxModuleListClear(&modules);
  GfxSiteListClear(&sites);
  GfxClearStores(&stores);
  EXPECT_TRUE(modules.empty());
  EXPECT_TRUE(sites.empty());
  EXPECT_TRUE(stores.empty());
  // A null map is accepted by all three functions and does nothing.
  GfxModuleListClear(nullptr);
  GfxSiteListClear(nullptr);
  GfxClearStores(nullptr);
}

}  // namespace
