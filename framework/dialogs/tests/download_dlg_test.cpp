// The update dialog against the web-API stand-in under the offscreen
// platform: release lists, downloads into their folders, refused targets,
// failures, the package digest and a cancel in the middle of a transfer.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <QTimer>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app_run_setting.h"
#include "download_dlg.h"
#include "login_info.h"
#include "message_boxes.h"
#include "platform/base/codepage.h"
#include "platform/ui/app.h"
#include "release_replies.h"
#include "run_settings.h"
#include "search_condition.h"
#include "test_helpers.h"
#include "webapi_standin.h"

using namespace korvath::testing;
namespace fs = std::filesystem;

namespace {

struct Installed {
  int service, type, company, branch, user, project, subIndex;
  std::string code, title, versionName;
  int fileIndex, version, unpack;
};

int RecordModule(void* context, int service, int type, int company, int branch, int user, int project, int subIndex,
                 const TCHAR* code, const TCHAR* title, const TCHAR* versionName, int fileIndex, int version,
                 int unpack) {
  static_cast<std::vector<Installed>*>(context)->push_back({service, type, company, branch, user, project, subIndex,
                                                            U(code), U(title), U(versionName), fileIndex, version,
                                                            unpack});
  return 1;
}

std::string Read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Every file below the folder, relative, '/'-separated, sorted.
std::vector<std::string> Files(const fs::path& root) {
  std::vector<std::string> out;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(root, ec); it != fs::recursive_directory_iterator(); ++it)
    if (it->is_regular_file()) out.push_back(fs::relative(it->path(), root).generic_string());
  std::sort(out.begin(), out.end());
  return out;
}

class DownloadDlgTest : public WebApiTest {
 protected:
  void SetUp() override {
    WebApiTest::SetUp();
    platform::ui::EnsureApplication();
    std::string t = (fs::path(::testing::TempDir()) / "kvdl-XXXXXX").string();
    ASSERT_TRUE(::mkdtemp(t.data()));
    root_ = t;
    exe_ = root_ / "app";
    doc_ = root_ / "docs";
    fs::create_directories(exe_);
    fs::create_directories(doc_);
    GfxClearAppRunSettings(&settings_, 0);
    std::memcpy(settings_.http_c_api_key, u"key-1", 12);
    settings_.http_c_api_uidx = 41;
    settings_.http_c_api_token = 42;
    user_.com_idx = 3;
    user_.branch_idx = 4;
    user_.user_idx = 12;
    user_.project_idx = 77;
    const std::u16string d = W(doc_.string());
    std::memcpy(search_.text1, d.c_str(), (d.size() + 1) * 2);
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(root_, ec);
    WebApiTest::TearDown();
  }

  std::string Files_() const { return api_.url("/files"); }

  // Runs the dialog over `reply`; `action` runs once it is up (default: press
  // Download). A dialog still open after 30 s is ended with -2.
  INT_PTR Run(const std::string& reply, const std::function<void(CDownloadDlg&)>& action = {}) {
    const std::u16string exe = W(exe_.string()) + u"/";
    dlg_ = std::make_unique<CDownloadDlg>(nullptr, &settings_, exe.c_str(), &user_, &search_);
    dlg_->SetXMLPtr(reply.c_str());
    dlg_->SetCallbackFx(&installed_, &RecordModule);
    dlg_->SetReportResult(TRUE);
    if (dlg_keyword_) {
      dlg_->SetKeywordCheckCallback(nullptr, &Keyword);
      dlg_->SetButtonText(u"받기", u"닫기");
    }
    CDownloadDlg* d = dlg_.get();
    QTimer::singleShot(0, [d, action] {
      if (!d->m_hWnd) return;
      rows_ = d->List().GetRows()->GetCount();
      if (action)
        action(*d);
      else
        d->OnBnClickedDownload();
    });
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [d] {
      if (d->m_hWnd && !d->IsRunning()) d->EndDialog(-2);
    });
    watchdog.start(30000);
    return dlg_->DoModal();
  }

  // The text of a row's result cell after the run.
  std::string Result(int row) {
    auto* r = dynamic_cast<CDownloadFileRecord*>(dlg_->List().GetRows()->GetAt(row)->GetRecord());
    return U(r->GetTextValue(DL_COL_RESULT).GetString());
  }

  static int Keyword(void*, const TCHAR* key, const TCHAR*, const TCHAR*, const TCHAR*, int, int, TCHAR* out,
                     void*) {
    if (!out || std::u16string(key) != u"upgrade") return 0;
    std::memcpy(out, u"업데이트", 10);
    return 1;
  }
  static int rows_;
  bool dlg_keyword_ = false;
  fs::path root_, exe_, doc_;
  app_run_setting_s settings_{};
  login_info_s user_{};
  search_condition_s search_{};
  std::vector<Installed> installed_;
  std::unique_ptr<CDownloadDlg> dlg_;
  MessageBoxes boxes_;
};
int DownloadDlgTest::rows_ = 0;

TEST(DownloadFolderTest, ResolvesInsideTheRootItsPlaceholderNames) {
  search_condition_s search{};
  std::memcpy(search.text1, u"/srv/docs", 20);
  std::memcpy(search.text3, u"/srv/vexa/", 22);
  struct Case {
    const char16_t* dir;
    const char* folder;  // empty: refused
  } cases[] = {
      {u"", "/opt/kv/"},
      {u"plug", "/opt/kv/plug\\"},
      {u"plug\\sub\\..\\x", "/opt/kv/plug/x\\"},
      {u"\\plug", "/opt/kv/plug\\"},
      {u"${EXE}", "/opt/kv/"},
      {u"${EXE}plug", "/opt/kv/plug\\"},
      {u"${EXE}\\plug", "/opt/kv/plug\\"},
      {u"${DOC}manuals", "/srv/docs/manuals\\"},
      {u"${VEXA}a/b", "/srv/vexa/a/b\\"},
      {u"${CFG}x", ""},  // not set
      {u"..", ""},
      {u"plug\\..\\..", ""},
      {u"${DOC}..\\docs2", ""},
      {u"/etc", ""},
      {u"C:\\Windows", ""},
      {u"${EXE}${DOC}", ""},
      {u"${HOME}", ""},
      {u"x$y", ""},
  };
  for (const Case& c : cases) {
    TCHAR out[MAX_PATH] = {u'?'};
    const int ok = GfxResolveDownloadFolder(c.dir, u"/opt/kv/", &search, out, MAX_PATH);
    EXPECT_EQ(U(out), c.folder) << U(c.dir);
    EXPECT_EQ(ok, c.folder[0] ? 1 : 0) << U(c.dir);
  }
  TCHAR small[8];
  EXPECT_EQ(GfxResolveDownloadFolder(u"plug", u"/opt/kv/", nullptr, small, 8), 0);
  EXPECT_EQ(GfxResolveDownloadFolder(u"plug", nullptr, nullptr, small, 8), 0);
  EXPECT_EQ(GfxResolveDownloadFolder(u"${DOC}x", u"/opt/kv/", nullptr, small, 8), 0);
}

TEST_F(DownloadDlgTest, ListsMultiFileItemsAndRefusesOverlongPasswords) {
  const std::string reply = ReleaseReply()
                                .Items({{"base_url", Files_()}, {"pkg_url", "p/setup.exe"}, {"pkg_size", "2048"},
                                        {"pkg_version_name", "2.0.1"},
                                        {"guide_msg", "Get {PKG_URL} ({PKG_SIZE})"}})
                                .Item({{"idx", "5"}, {"dll_id", "M5"}, {"version", "3"}, {"version_name", "1.3"},
                                       {"url", "a.dll;b.dll;c.dll;d.dll"}, {"file_names", "a.dll;b.dll;c.dll;d.dll"},
                                       {"file_sizes", "3;0;4;5"}, {"bundle_names", "A;B;C;D"}})
                                .Item({{"idx", "6"}, {"url", "e.dll"}, {"file_names", ""}, {"file_sizes", "1"},
                                       {"bundle_names", "E"}})
                                .Item({{"idx", "7"}, {"url", "f.dll"}, {"file_name", "f.dll"}, {"file_size", "2"},
                                       {"file_pwd", "c2VjcmV0"}})
                                .Item({{"idx", "8"}, {"url", "g.dll"}, {"file_name", "g.dll"}, {"file_size", "2"},
                                       {"file_pwd", "MDEyMzQ1Njc4OTAxMjM0NTY3ODkwMTIzNDU2Nzg5"}})  // 40 bytes
                                .Item({{"idx", "9"}, {"url", "h.dll"}, {"file_name", "h.dll"}, {"file_size", "0"}})
                                .Item({{"idx", "10"}, {"file_name", "i.dll"}, {"file_size", "9"}})
                                .Body();
  std::vector<std::pair<int, std::string>> seen;  // sub index, title
  std::string password, guide, title, ok;
  bool visible = false;
  dlg_keyword_ = true;
  Run(reply, [&](CDownloadDlg& d) {
    visible = ::IsWindowVisible(d.m_hWnd) != FALSE;
    guide = U(d.GetDlgItemText(IDC_DOWNLOAD_GUIDE));
    title = U(d.GetWindowText());
    ok = U(d.GetDlgItemText(IDOK));
    CXTPReportRecords* top = d.List().GetRecords();
    for (int i = 0; i < top->GetCount(); ++i) {
      auto* r = dynamic_cast<CDownloadFileRecord*>(top->GetAt(i));
      seen.push_back({r->GetSubIndex(), U(r->GetFileTitle().GetString())});
      if (r->GetFileIndex() == 7) password = U(r->GetFilePassword().GetString());
      if (r->HasChildren())
        for (int c = 0; c < r->GetChilds()->GetCount(); ++c) {
          auto* k = dynamic_cast<CDownloadFileRecord*>(r->GetChilds()->GetAt(c));
          seen.push_back({k->GetSubIndex(), "child " + U(k->GetFileTitle().GetString())});
        }
    }
    d.EndDialog(IDCANCEL);
  });
  EXPECT_TRUE(visible);
  EXPECT_EQ(dlg_->GetRowCount(), 4);
  const std::vector<std::pair<int, std::string>> expected = {{1, "A"}, {2, "child C"}, {3, "child D"}, {0, ""}};
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(password, "secret");
  EXPECT_EQ(guide, "Get " + Files_() + "/p/setup.exe (2.0 KB)");
  EXPECT_EQ(title, "업데이트");  // the caption lookup's text for "upgrade"
  EXPECT_EQ(ok, "받기");
}

TEST_F(DownloadDlgTest, PlacesCheckedFilesInTheirFoldersAndRecordsTheModules) {
  api_.AddRoute("/files/a.dll", Reply::Ok("AAA", "application/octet-stream"));
  api_.AddRoute("/files/c.dll", Reply::Ok("CCCC", "application/octet-stream"));
  api_.AddRoute("/files/doc.txt", Reply::Ok("doc", "application/octet-stream"));
  api_.AddRoute("/files/pack.zip", Reply::Ok(StoredZip({{"res/one.png", "1"}, {"two.txt", "22"}}), "application/zip"));
  api_.AddRoute("/files/skip", Reply::Ok("never", "application/octet-stream"));
  const std::string reply =
      ReleaseReply()
          .Items({{"base_url", Files_()}})  // no trailing slash: one is put between
          .Item({{"idx", "5"}, {"dll_id", "M5"}, {"version", "9"}, {"version_name", "1.9"},
                 {"install_dir", "${EXE}plug"}, {"url", "a.dll;c.dll"}, {"file_names", "a.dll;c.dll"},
                 {"file_sizes", "3;4"}, {"bundle_names", "A;C"}})
          .Item({{"idx", "6"}, {"dll_id", "M6"}, {"version", "11"}, {"url", "skip;skip"},
                 {"file_names", "s1;s2"}, {"file_sizes", "5;5"}, {"bundle_names", "S1;S2"}})
          .Item({{"idx", "7"}, {"dll_id", "D7"}, {"title", "Doc"}, {"dll_version_code", "5"}, {"dll_version", "0.5"},
                 {"install_dir", "${DOC}manuals"}, {"url", "doc.txt"}, {"file_name", "doc.txt"}, {"file_size", "3"}})
          .Item({{"idx", "8"}, {"dll_id", "Z8"}, {"title", "Zip"}, {"dll_version_code", "2"}, {"install_dir", "web"},
                 {"url", Files_() + "/pack.zip"}, {"file_name", "pack.zip"}, {"file_size", "10"}, {"unzip", "1"}})
          .Body();
  const INT_PTR result = Run(reply, [](CDownloadDlg& d) {
    // Unchecking the second item's parent skips its checked child too.
    CXTPReportRecords* top = d.List().GetRecords();
    dynamic_cast<CDownloadFileRecord*>(top->GetAt(1))->SetCheckValue(DL_COL_CHECK, 0);
    d.OnBnClickedDownload();
  });
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(Read(exe_ / "plug/a.dll"), "AAA");
  EXPECT_EQ(Read(exe_ / "plug/c.dll"), "CCCC");
  EXPECT_EQ(Read(doc_ / "manuals/doc.txt"), "doc");
  EXPECT_EQ(Files(exe_ / "web"), (std::vector<std::string>{"res/one.png", "two.txt"}));
  EXPECT_TRUE(api_.RequestsTo("/files/skip").empty());
  EXPECT_EQ(api_.RequestsTo("/files/a.dll").at(0).Header("X-TARVEL-API-Key").value_or(""), "key-1");
  EXPECT_EQ(api_.RequestsTo("/files/a.dll").at(0).Header("User-Agent").value_or(""), DOWNLOAD_AGENT);

  ASSERT_EQ(installed_.size(), 4u);
  EXPECT_EQ(installed_[0].code, "M5");
  EXPECT_EQ(installed_[0].subIndex, 1);
  EXPECT_EQ(installed_[1].subIndex, 2);
  EXPECT_EQ(installed_[2].versionName, "0.5");
  EXPECT_EQ(installed_[3].unpack, 2);  // the unpacker's count
  for (const Installed& i : installed_) {
    EXPECT_EQ(i.service, 12);
    EXPECT_EQ(i.type, 5);
    EXPECT_EQ(i.company, 3);
    EXPECT_EQ(i.branch, 4);
    EXPECT_EQ(i.user, 12);
    EXPECT_EQ(i.project, 77);
  }
  // The highest version installed, not the last row's.
  EXPECT_EQ(settings_.last_version, 9);
  EXPECT_EQ(settings_.change_flags, 1);
  EXPECT_EQ(dlg_->GetDownloadedCount(), 4);
  EXPECT_EQ(dlg_->GetFailedCount(), 0);
  EXPECT_EQ(U(boxes_.Last()).find("4개의 파일이 갱신되었습니다"), 0u);
}

TEST_F(DownloadDlgTest, RefusesTargetsOutsideTheirRootAndArchivesThatLeaveIt) {
  api_.AddRoute("/files/x.dll", Reply::Ok("XX", "application/octet-stream"));
  api_.AddRoute("/files/slip.zip", Reply::Ok(StoredZip({{"fine.txt", "f"}, {"../slip.txt", "s"}}), "application/zip"));
  std::string cut = StoredZip({{"a.txt", "aaaa"}, {"b.txt", std::string(5000, 'b')}});
  cut.resize(cut.size() - 200);  // the central directory is gone
  api_.AddRoute("/files/cut.zip", Reply::Ok(cut, "application/zip"));
  struct Case {
    const char* dir;
    const char* name;
    const char* url;
    const char* unzip;
    const char* result;
  } cases[] = {
      {"..", "x.dll", "x.dll", "0", "FAIL"},
      {"plug\\..\\..\\out", "x.dll", "x.dll", "0", "FAIL"},
      {"${EXE}..\\out", "x.dll", "x.dll", "0", "FAIL"},
      {"${DOC}..\\out", "x.dll", "x.dll", "0", "FAIL"},
      {"${CFG}cfg", "x.dll", "x.dll", "0", "FAIL"},  // no settings folder in the search record
      {"/tmp", "x.dll", "x.dll", "0", "FAIL"},
      {"C:\\Windows", "x.dll", "x.dll", "0", "FAIL"},
      {"$HOME", "x.dll", "x.dll", "0", "FAIL"},
      {"plug", "..\\x.dll", "x.dll", "0", "FAIL"},
      {"plug", "x.dll", "slip.zip", "1", "ERR"},
      {"plug", "x.dll", "cut.zip", "1", "ERR"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.dir) + " " + c.name);
    installed_.clear();
    const std::string reply =
        ReleaseReply()
            .Items({{"base_url", Files_()}})
            .Item({{"idx", "4"}, {"install_dir", c.dir}, {"url", c.url}, {"file_name", c.name}, {"file_size", "2"},
                   {"unzip", c.unzip}, {"dll_version_code", "3"}})
            .Body();
    EXPECT_EQ(Run(reply), IDCANCEL);
    EXPECT_EQ(Result(0), c.result);
    EXPECT_TRUE(installed_.empty());
    EXPECT_EQ(dlg_->GetFailedCount(), 1);
    EXPECT_EQ(settings_.last_version, 0);
    // Nothing anywhere under the test's root but the folders made for it.
    EXPECT_EQ(Files(root_), std::vector<std::string>{});
  }
}

TEST_F(DownloadDlgTest, AFailedRowFailsTheRunAndIsReported) {
  api_.AddRoute("/files/ok.dll", Reply::Ok("ok", "application/octet-stream"));
  api_.AddRoute("/files/empty.dll", Reply::Ok("", "application/octet-stream"));
  const std::string reply = ReleaseReply()
                                .Items({{"base_url", Files_() + "/"}})
                                .Item({{"idx", "1"}, {"url", "ok.dll"}, {"file_name", "ok.dll"}, {"file_size", "2"},
                                       {"dll_version_code", "4"}})
                                .Item({{"idx", "2"}, {"url", "gone.dll"}, {"file_name", "gone.dll"},
                                       {"file_size", "2"}, {"dll_version_code", "8"}})
                                .Item({{"idx", "3"}, {"url", "empty.dll"}, {"file_name", "empty.dll"},
                                       {"file_size", "2"}, {"dll_version_code", "9"}})
                                .Body();
  EXPECT_EQ(Run(reply), IDCANCEL);
  EXPECT_EQ(Result(0), "OK");
  EXPECT_EQ(Result(1), "FAIL");
  EXPECT_EQ(Result(2), "FAIL");
  EXPECT_EQ(dlg_->GetFailedCount(), 2);
  EXPECT_EQ(Files(exe_), std::vector<std::string>{"ok.dll"});  // no half-written or empty file
  EXPECT_EQ(settings_.last_version, 4);
  EXPECT_EQ(U(boxes_.Last()), "변경된 것이 없습니다.\n전체 파일 : 3\n다운로드 : 1\n실패 : 2");
}

TEST_F(DownloadDlgTest, HiddenRepliesEndAtOnce) {
  struct Case {
    std::string reply;
    INT_PTR result;
    BOOL blocked;
  } cases[] = {
      {ReleaseReply().Items({{"blocked", "1"}}).Item({{"idx", "1"}, {"url", "a"}, {"file_name", "a"},
                                                       {"file_size", "1"}}).Body(),
       IDOK, TRUE},
      {ReleaseReply().Error(3).Item({{"idx", "1"}, {"url", "a"}, {"file_name", "a"}, {"file_size", "1"}}).Body(),
       IDCANCEL, FALSE},
      {"<data><items><item idx=\"1\" url=\"a\"", IDCANCEL, FALSE},
      {"", IDCANCEL, FALSE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reply);
    boxes_.shown.clear();
    bool visible = true;
    EXPECT_EQ(Run(c.reply, [&visible](CDownloadDlg& d) { visible = ::IsWindowVisible(d.m_hWnd) != FALSE; }), c.result);
    EXPECT_FALSE(visible);
    EXPECT_EQ(dlg_->IsBlocked(), c.blocked);
    EXPECT_TRUE(boxes_.shown.empty());
    EXPECT_EQ(api_.request_count(), 0u);
  }
}

class DownloadPackageTest : public DownloadDlgTest {
 protected:
  std::string PackageReply(const std::string& checksum, size_t size) {
    XmlAttrs items = {{"base_url", Files_()}, {"pkg_url", "setup/korvath-setup.exe"},
                      {"pkg_size", std::to_string(size)}, {"pkg_version", "302"},
                      {"pkg_version_name", "3.0.2"}, {"full_install", "1"}};
    if (!checksum.empty()) items.push_back({"checksum", checksum});
    return ReleaseReply().Items(items).Item({{"idx", "1"}, {"url", "a"}, {"file_name", "a"}, {"file_size", "1"}}).Body();
  }
};

TEST_F(DownloadPackageTest, KeepsThePackageOnlyWhenItsDigestMatches) {
  const size_t size = 300000;
  api_.AddRoute("/files/setup/korvath-setup.exe", PatternFileReply(size));
  std::string upper = PatternSha256Hex(size);
  for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  struct Case {
    std::string checksum;
    INT_PTR result;
  } cases[] = {
      {PatternSha256Hex(size), IDOK},
      {upper, IDOK},  // compared without regard to case
      {Sha256Hex("something else"), IDCANCEL},
      {"", IDCANCEL},  // no checksum: no package
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.checksum);
    std::error_code ec;
    fs::remove(exe_ / "korvath-setup.exe", ec);
    EXPECT_EQ(Run(PackageReply(c.checksum, size)), c.result);
    EXPECT_TRUE(dlg_->IsFullInstall());
    if (c.result == IDOK) {
      EXPECT_EQ(Files(exe_), std::vector<std::string>{"korvath-setup.exe"});
      EXPECT_EQ(fs::file_size(exe_ / "korvath-setup.exe"), size);
      EXPECT_EQ(U(dlg_->GetPkgFilePath().GetString()), (exe_ / "korvath-setup.exe").string());
      EXPECT_EQ(dlg_->GetPkgVersion(), 302);
      EXPECT_EQ(U(dlg_->GetPkgVersionName().GetString()), "3.0.2");
    } else {
      EXPECT_EQ(Files(exe_), std::vector<std::string>{});
      EXPECT_TRUE(dlg_->GetPkgFilePath().IsEmpty());
    }
  }
}

TEST_F(DownloadPackageTest, CancelInTheMiddleStopsTheTransferAndKeepsTheDialogOpen) {
  const size_t size = 16u << 20;
  api_.AddRoute("/files/setup/korvath-setup.exe", PatternFileReply(size, std::chrono::milliseconds(20)));
  bool openAfterStop = false, partGone = false;
  const INT_PTR result = Run(PackageReply(PatternSha256Hex(size), size), [&](CDownloadDlg& d) {
    d.OnBnClickedDownload();
    QTimer::singleShot(400, [&, p = &d] {
      EXPECT_TRUE(p->IsRunning());
      p->OnBnClickedCancel();  // the question is answered Yes
      auto* poll = new QTimer;
      QObject::connect(poll, &QTimer::timeout, [&, p, poll] {
        if (p->IsRunning()) return;
        poll->stop();
        poll->deleteLater();
        QTimer::singleShot(300, [&, p] {  // past timer 1
          openAfterStop = p->m_hWnd && p->IsStopped();
          partGone = Files(exe_).empty();
          p->OnBnClickedCancel();  // now it closes
        });
      });
      poll->start(20);
    });
  });
  EXPECT_EQ(result, IDCANCEL);
  EXPECT_TRUE(openAfterStop);
  EXPECT_TRUE(partGone);
  ASSERT_FALSE(boxes_.shown.empty());
  EXPECT_EQ(U(boxes_.shown.back().text), "다운로드 진행중입니다.\n취소할까요?");
}

}  // namespace
