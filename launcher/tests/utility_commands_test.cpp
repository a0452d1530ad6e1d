// The main window's file utility commands and screen covers over real files,
// a real ffmpeg and offscreen windows: chosen through the file dialog hook,
// answered through the message-box recorder.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <cstdlib>
#include <map>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app_run_setting.h"
#include "file_utils.h"
#include "login_info.h"
#include "main_wnd.h"
#include "main_wnd_env.h"
#include "message_boxes.h"
#include "platform/base/codepage.h"
#include "platform/base/tchar.h"
#include "platform/sys/profile.h"
#include "process_helpers.h"
#include "platform/ui/app.h"
#include "platform/ui/messages.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"
#include "run_settings.h"
#include "screen_windows.h"
#include "search_condition.h"
#include "test_helpers.h"

namespace fs = std::filesystem;

namespace {

// The system's form of a native path.
std::u16string Sys(const fs::path& p) { return launcher_test::SystemPath(p); }

std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteAll(const fs::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << bytes;
}

bool AnyTmpLeft(const fs::path& folder) {
  for (const auto& e : fs::directory_iterator(folder))
    if (e.path().extension() == ".tmp") return true;
  return false;
}

class UtilityCommandsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::ui::EnsureApplication();
    dir_ = fs::temp_directory_path() / ("kv_utility_cmds_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    wnd_ = launcher_test::NewMainWnd(&settings_, &user_, &search_, &shared_);
    launcher_test::PlaceMainWnd(wnd_, dir_.string(), &shared_);
  }
  void TearDown() override {
    platform::ui::SetFileDialogTestHook(nullptr);
    delete wnd_;
    GfxClearAppRunSettings(&settings_, 0);
    platform::ui::PumpMessages();
    fs::remove_all(dir_);
  }
  // The next file dialogs choose `paths` and record their requests.
  void Choose(std::vector<fs::path> paths) {
    launcher_test::ChooseFiles(&requests_, std::move(paths));
  }

  fs::path dir_;
  app_run_setting_s settings_{};
  login_info_s user_{};
  search_condition_s search_{};
  SharedWnds_s shared_{};
  CMainWnd* wnd_ = nullptr;
  std::vector<platform::ui::FileDialogRequest> requests_;
};

// ---- zip/text header swap ----------------------------------------------------------------------------------

TEST_F(UtilityCommandsTest, ZipToTextThroughTheMenuWritesANewTextFileAndKeepsTheZip) {
  const std::string zip = "PK\x03\x04 rest of the archive";
  WriteAll(dir_ / "pack.zip", zip);
  Choose({dir_ / "pack.zip"});
  korvath::testing::MessageBoxes boxes;
  wnd_->OnLogoMenuCommand(kvutil::kCmdZipToText);

  ASSERT_EQ(requests_.size(), 1u);
  EXPECT_TRUE(requests_[0].multiSelect);
  EXPECT_EQ(requests_[0].filters.front().first, u"ZIP files (*.zip)");
  ASSERT_EQ(boxes.shown.size(), 2u);
  EXPECT_EQ(boxes.shown[0].caption, u"QUESTION");
  EXPECT_NE(boxes.shown[0].text.find(u"파일변환 : ZIP to TEXT"), std::u16string::npos);
  EXPECT_NE(boxes.shown[0].text.find(u"파일 개수 : 1 (pack.zip 외)\n파일 확장자 : txt"), std::u16string::npos);
  EXPECT_EQ(boxes.Last(), u"1개 파일이 변경되었습니다");
  EXPECT_EQ(boxes.LastCaption(), u"INFORMATION");

  EXPECT_EQ(ReadAll(dir_ / "pack.zip"), zip);
  EXPECT_EQ(ReadAll(dir_ / "pack.txt"), "TX" + zip.substr(2));
  EXPECT_FALSE(AnyTmpLeft(dir_));
}

TEST_F(UtilityCommandsTest, HeaderSwapCases) {
  struct Case {
    const char* name;
    std::string content;
    bool zipToText;
    const char16_t* ext;
    int changed;
    const char* target;          // the file that must then hold `expected`
    std::string expected;
    const char* kept;            // ".bak" expected with the old content, or null
  };
  const std::vector<Case> cases = {
      // A text file that really is a zip keeps its name; its old content is kept.
      {"inplace.txt", "PKzipdata", true, u"txt", 1, "inplace.txt", "TXzipdata", "inplace.txt.bak"},
      // Back again: a marked text file under a zip name.
      {"back.txt", "TXzipdata", false, u"zip", 1, "back.zip", "PKzipdata", nullptr},
      // Not a marked text file: left alone, nothing beside it.
      {"plain.txt", "hello world", false, u"zip", 0, "plain.txt", "hello world", nullptr},
      // Too short to be an archive.
      {"short.zip", "PKx", true, u"txt", 0, "short.zip", "PKx", nullptr},
      // The extension compares without case.
      {"upper.TXT", "PKabcd", true, u"txt", 1, "upper.TXT", "TXabcd", "upper.TXT.bak"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path sub = dir_ / (std::string("case_") + c.name);
    fs::create_directories(sub);
    WriteAll(sub / c.name, c.content);
    EXPECT_EQ(kvutil::SwapZipTextHeaderFiles({Sys(sub / c.name)}, c.zipToText, c.ext), c.changed);
    EXPECT_EQ(ReadAll(sub / c.target), c.expected);
    if (c.kept) {
      EXPECT_EQ(ReadAll(sub / c.kept), c.content);
    }
    EXPECT_FALSE(AnyTmpLeft(sub));
    size_t files = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(sub)) ++files;
    EXPECT_EQ(files, c.changed == 0 ? 1u : (c.kept || c.target != std::string(c.name) ? 2u : 1u));
  }
}

TEST_F(UtilityCommandsTest, HeaderSwapReplacesAnOlderTargetAndReportsNothingChanged) {
  WriteAll(dir_ / "a.zip", "PKnew");
  WriteAll(dir_ / "a.txt", "old text");
  EXPECT_EQ(kvutil::SwapZipTextHeaderFiles({Sys(dir_ / "a.zip"), Sys(dir_ / "missing.zip")}, true, u"txt"), 1);
  EXPECT_EQ(ReadAll(dir_ / "a.txt"), "TXnew");

  WriteAll(dir_ / "b.txt", "no marker here");
  Choose({dir_ / "b.txt"});
  korvath::testing::MessageBoxes boxes;
  wnd_->OnLogoMenuCommand(kvutil::kCmdTextToZip);
  EXPECT_EQ(boxes.Last(), u"변경된 파일이 없습니다");
  EXPECT_EQ(boxes.LastCaption(), u"ERROR");
  EXPECT_EQ(ReadAll(dir_ / "b.txt"), "no marker here");
  EXPECT_FALSE(AnyTmpLeft(dir_));

  // "No" changes nothing.
  WriteAll(dir_ / "c.zip", "PKdata");
  Choose({dir_ / "c.zip"});
  boxes.answer = IDNO;
  wnd_->OnLogoMenuCommand(kvutil::kCmdZipToText);
  EXPECT_FALSE(fs::exists(dir_ / "c.txt"));
}

// ---- media -------------------------------------------------------------------------------------------------

TEST_F(UtilityCommandsTest, MediaTargets) {
  const std::vector<std::pair<std::u16string, std::u16string>> cases = {
      {u"C:\\m\\song.mp3", u"C:\\m\\song_n.mp3"}, {u"C:\\m\\song.WAV", u"C:\\m\\song.mp3"},
      {u"C:\\m\\voice.m4a", u"C:\\m\\voice.mp3"}, {u"C:\\m\\film.avi", u"C:\\m\\film.mp4"},
      {u"C:\\m\\film.mp4", u"C:\\m\\film_n.mp4"}, {u"C:\\m.d\\noext", u"C:\\m.d\\noext.mp4"},
  };
  for (const auto& [source, target] : cases) EXPECT_EQ(kvutil::MediaTargetPath(source), target) << korvath::testing::U(source);
}

TEST_F(UtilityCommandsTest, MediaConversionWithRealFfmpeg) {
  // The program folder's "ffmpeg/ffmpeg" is the second place looked at.
  fs::create_directories(dir_ / "ffmpeg");
  fs::create_symlink("/usr/bin/ffmpeg", dir_ / "ffmpeg" / "ffmpeg");
  int rc = 0;
  korvath::testing::Shell("ffmpeg -loglevel error -f lavfi -i sine=frequency=440:duration=1 '" +
                              (dir_ / "tone.mp3").string() + "' '" + (dir_ / "tone.wav").string() + "'",
                          &rc);
  ASSERT_EQ(rc, 0);
  // An avi file becomes an mp4 of the same title with either command.
  korvath::testing::Shell("ffmpeg -loglevel error -f lavfi -i testsrc=size=64x48:rate=5:duration=1 '" +
                              (dir_ / "clip.avi").string() + "'",
                          &rc);
  ASSERT_EQ(rc, 0);

  Choose({dir_ / "tone.mp3", dir_ / "tone.wav", dir_ / "clip.avi"});
  korvath::testing::MessageBoxes boxes;
  wnd_->OnLogoMenuCommand(kvutil::kCmdToMp3);
  ASSERT_EQ(requests_.size(), 1u);
  EXPECT_EQ(requests_[0].filters.front().first, u"Audio files (*.wav;*.mp3;*.m4a;*.wma)");
  EXPECT_EQ(requests_[0].initialName, u".txt");
  ASSERT_GE(boxes.shown.size(), 2u);
  EXPECT_NE(boxes.shown[0].text.find(u"파일포맷 : MP4"), std::u16string::npos);
  EXPECT_NE(boxes.shown[0].text.find(u"파일 개수 : 3 (clip.avi 외)"), std::u16string::npos);
  EXPECT_EQ(boxes.Last(), u"3개 파일이 변경(Skip=0)되었습니다");
  EXPECT_GT(fs::file_size(dir_ / "tone_n.mp3"), 0u);
  EXPECT_GT(fs::file_size(dir_ / "clip.mp4"), 0u);
  EXPECT_GT(fs::file_size(dir_ / "tone.mp3"), 0u);  // from the wav; the old mp3 was deleted first
}

TEST_F(UtilityCommandsTest, MediaRunsThatLeaveNothingAreSkippedAndNoFfmpegIsAnError) {
  korvath::testing::MessageBoxes boxes;
  wnd_->OnLogoMenuCommand(kvutil::kCmdToMp4);
  EXPECT_EQ(boxes.Last(), u"변환 실행 파일이 없습니다.");
  EXPECT_EQ(boxes.LastCaption(), u"ERROR");
  EXPECT_TRUE(requests_.empty());

  // A converter in the program folder that only leaves an empty target.
  WriteAll(dir_ / "ffmpeg", "#!/bin/sh\nfor last; do :; done\n: > \"$last\"\n");
  fs::permissions(dir_ / "ffmpeg", fs::perms::owner_all);
  EXPECT_EQ(kvutil::FindFfmpeg(launcher_test::SystemFolder(dir_.string())), (dir_ / "ffmpeg").string());
  WriteAll(dir_ / "x.mov", "not a film");
  Choose({dir_ / "x.mov"});
  wnd_->OnLogoMenuCommand(kvutil::kCmdToMp4);
  EXPECT_EQ(requests_.at(0).filters.front().first, u"Movie files (*.mp4;*.mov;*.asf;*.wmv;*.dat)");
  EXPECT_EQ(boxes.Last(), u"변경된 파일이 없습니다");
  EXPECT_TRUE(fs::exists(dir_ / "x.mp4"));
  EXPECT_EQ(fs::file_size(dir_ / "x.mp4"), 0u);
}

// ---- text re-encoding --------------------------------------------------------------------------------------

TEST_F(UtilityCommandsTest, TextToUtf8WithMarkReplacesTheFileAndKeepsABackup) {
  WriteAll(dir_ / "a.cpp", "int main() { return 0; }\n");
  Choose({dir_ / "a.cpp"});
  korvath::testing::MessageBoxes boxes;
  wnd_->OnLogoMenuCommand(kvutil::kCmdTextToUtf8Bom);
  ASSERT_GE(boxes.shown.size(), 2u);
  EXPECT_NE(boxes.shown[0].text.find(u"파일포맷 : UTF-8"), std::u16string::npos);
  EXPECT_EQ(boxes.Last(), u"1개 파일이 변경(Skip=0)되었습니다");
  EXPECT_EQ(ReadAll(dir_ / "a.cpp"), "\xEF\xBB\xBFint main() { return 0; }\n");
  int backups = 0;
  for (const auto& e : fs::directory_iterator(dir_))
    if (e.path().extension() == ".bak") ++backups;
  EXPECT_EQ(backups, 1);

  // Already UTF-8 with a mark: left alone, counted as skipped.
  Choose({dir_ / "a.cpp"});
  wnd_->OnLogoMenuCommand(kvutil::kCmdTextToUtf8Bom);
  EXPECT_EQ(boxes.Last(), u"변경된 파일이 없습니다");
}

// ---- screen covers and the capture frame --------------------------------------------------------------------

TEST_F(UtilityCommandsTest, ScreenCoverTogglesThroughTheMenu) {
  EXPECT_EQ(wnd_->ScreenCover(1), nullptr);
  wnd_->OnLogoMenuCommand(kvutil::kCmdScreenCover1);  // first use: no saved placement
  LockScreenWnd* cover = wnd_->ScreenCover(1);
  ASSERT_NE(cover, nullptr);
  ASSERT_TRUE(cover->GetSafeHwnd());
  EXPECT_TRUE(cover->IsWindowVisible());
  TCHAR cls[64] = {};
  ::GetClassName(cover->GetSafeHwnd(), cls, 64);
  EXPECT_EQ(std::u16string(cls), u"ScreenBlockWnd");
  EXPECT_TRUE(::GetWindowLong(cover->GetSafeHwnd(), GWL_EXSTYLE) & WS_EX_TOPMOST);
  wnd_->OnLogoMenuCommand(kvutil::kCmdScreenCover1);
  EXPECT_FALSE(cover->IsWindowVisible());
  wnd_->OnLogoMenuCommand(kvutil::kCmdScreenCover1);
  EXPECT_TRUE(cover->IsWindowVisible());
  EXPECT_EQ(wnd_->ScreenCover(2), nullptr);

  // Cover 2 at its stored placement.
  wnd_->SetScreenCoverRect(2, RECT{40, 50, 240, 150});
  wnd_->ToggleScreenCover(2);
  ASSERT_NE(wnd_->ScreenCover(2), nullptr);
  RECT rc{};
  ::GetWindowRect(wnd_->ScreenCover(2)->GetSafeHwnd(), &rc);
  EXPECT_EQ(rc.right - rc.left, 200);
  EXPECT_EQ(rc.bottom - rc.top, 100);
  EXPECT_EQ(wnd_->ScreenCover(2)->Width(), 200);
}

// A cover window that records what its press sends.
class RecordingCover : public LockScreenWnd {
 public:
  std::vector<std::pair<UINT, WPARAM>> seen;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_NCLBUTTONDOWN) seen.emplace_back(message, wParam);
    return LockScreenWnd::WindowProc(message, wParam, lParam);
  }
};

TEST_F(UtilityCommandsTest, APressInsideACoverDragsIt) {
  RecordingCover cover;
  const RECT rc{10, 10, 110, 60};
  ASSERT_TRUE(cover.Create(&rc));
  ::SendMessage(cover.GetSafeHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(30, 20));
  ASSERT_EQ(cover.seen.size(), 1u);
  EXPECT_EQ(cover.seen[0].second, static_cast<WPARAM>(HTCAPTION));
}

TEST_F(UtilityCommandsTest, CaptureFrameIsHalfTransparent) {
  OcrCaptureWnd capture;
  const RECT rc{0, 0, 160, 90};
  ASSERT_TRUE(capture.Create(&rc, 0));
  TCHAR cls[64] = {};
  ::GetClassName(capture.GetSafeHwnd(), cls, 64);
  EXPECT_EQ(std::u16string(cls), u"OcrCaptureWnd");
  const LONG ex = ::GetWindowLong(capture.GetSafeHwnd(), GWL_EXSTYLE);
  EXPECT_TRUE(ex & WS_EX_LAYERED);
  EXPECT_TRUE(ex & WS_EX_TOPMOST);
  BYTE alpha = 0;
  DWORD flags = 0;
  ASSERT_TRUE(::GetLayeredWindowAttributes(capture.GetSafeHwnd(), nullptr, &alpha, &flags));
  EXPECT_EQ(alpha, 127);
  EXPECT_TRUE(flags & LWA_ALPHA);
  EXPECT_TRUE(::GetWindowLong(capture.GetSafeHwnd(), GWL_STYLE) & WS_THICKFRAME);
  EXPECT_TRUE(capture.IsWindowVisible());

  // Command 32799 toggles the application's first capture window.
  OcrCaptureWndList list{&capture};
  wnd_->SetCaptureWndList(&list);
  wnd_->OnLogoMenuCommand(kvutil::kCmdCaptureWnd);
  EXPECT_FALSE(capture.IsWindowVisible());
  wnd_->OnLogoMenuCommand(kvutil::kCmdCaptureWnd);
  EXPECT_TRUE(capture.IsWindowVisible());
  wnd_->SetCaptureWndList(nullptr);
}

TEST_F(UtilityCommandsTest, CaptureToggleWithoutAWindowDoesNothing) {
  OcrCaptureWnd never;  // its creation failed at start-up
  OcrCaptureWndList list{&never};
  EXPECT_FALSE(ToggleFirstCaptureWnd(&list));
  OcrCaptureWndList empty;
  EXPECT_FALSE(ToggleFirstCaptureWnd(&empty));
  wnd_->SetCaptureWndList(&list);
  wnd_->OnLogoMenuCommand(kvutil::kCmdCaptureWnd);
  EXPECT_FALSE(never.GetSafeHwnd());
  wnd_->SetCaptureWndList(nullptr);
}

// Start-up's capture window: hidden at (0, 0, 100, 50), then shown and hidden
// by command 32799 as a user sends it; the list owns and frees it.
TEST_F(UtilityCommandsTest, StartupCaptureWindowIsHiddenUntilTheCommandShowsIt) {
  OcrCaptureWndList list;
  OcrCaptureWnd* capture = CreateStartupCaptureWnd(&list);
  ASSERT_NE(capture, nullptr);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list.front(), capture);
  EXPECT_FALSE(capture->IsWindowVisible());
  RECT rc{};
  ::GetWindowRect(capture->GetSafeHwnd(), &rc);
  EXPECT_EQ(rc.left, 0);
  EXPECT_EQ(rc.top, 0);
  EXPECT_EQ(rc.right, 100);
  EXPECT_EQ(rc.bottom, 50);
  const LONG style = ::GetWindowLong(capture->GetSafeHwnd(), GWL_STYLE);
  EXPECT_TRUE(style & WS_POPUP);
  EXPECT_TRUE(style & WS_THICKFRAME);
  EXPECT_TRUE(::GetWindowLong(capture->GetSafeHwnd(), GWL_EXSTYLE) & WS_EX_LAYERED);

  wnd_->SetCaptureWndList(&list);
  wnd_->OnLogoMenuCommand(kvutil::kCmdCaptureWnd);
  EXPECT_TRUE(capture->IsWindowVisible());
  wnd_->OnLogoMenuCommand(kvutil::kCmdCaptureWnd);
  EXPECT_FALSE(capture->IsWindowVisible());
  wnd_->SetCaptureWndList(nullptr);
  DestroyCaptureWnds(&list);
  EXPECT_TRUE(list.empty());
  EXPECT_EQ(CreateStartupCaptureWnd(nullptr), nullptr);
}

// The cover placements come from the profile when the window is made and go
// back for each cover that exists when it closes.
TEST_F(UtilityCommandsTest, CoverPlacementsComeFromAndGoToTheProfile) {
  platform::ApplicationProfile& profile = platform::AppProfile();
  profile.WriteProfileString(u"Settings", u"BlockWnd-Position-1", u"10, 20, 210, 120");
  profile.WriteProfileString(u"Settings", u"BlockWnd-Position-2", u"");
  const RECT main{0, 0, 820, 720};
  ASSERT_TRUE(wnd_->Create(&main, FALSE));
  wnd_->OnLogoMenuCommand(kvutil::kCmdScreenCover1);
  ASSERT_NE(wnd_->ScreenCover(1), nullptr);
  RECT rc{};
  ::GetWindowRect(wnd_->ScreenCover(1)->GetSafeHwnd(), &rc);
  EXPECT_EQ(rc.left, 10);
  EXPECT_EQ(rc.top, 20);
  EXPECT_EQ(rc.right, 210);
  EXPECT_EQ(rc.bottom, 120);
  // Moved by the user, then the window closes; cover 2 was never made.
  ::SetWindowPos(wnd_->ScreenCover(1)->GetSafeHwnd(), nullptr, 30, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  wnd_->SendMessage(WM_CLOSE);
  platform::ui::PumpMessages();
  platform::ui::RunMessageLoop();  // takes the quit the closed window posted
  EXPECT_EQ(profile.GetProfileString(u"Settings", u"BlockWnd-Position-1", u""), u"30, 40, 230, 140");
  EXPECT_EQ(profile.GetProfileString(u"Settings", u"BlockWnd-Position-2", u"none"), u"");
}

// Court documents sorted into the party and court folders: 32775 hands eleven
// category texts and numbers nothing, 32782 all twelve and numbers at the
// front, so that the "other papers" file lands in another folder.
TEST_F(UtilityCommandsTest, CourtDocumentsAreSortedIntoPartyFolders) {
  tcscpy(settings_.our_members, u"원고");
  tcscpy(settings_.opposite_members, u"피고");
  struct Case {
    UINT command;
    const char* brief;
    const char* other;
    const char* order;
  } cases[] = {
      {kvutil::kCmdCourtRename, "을_소장.준비서면/20230505_답변서_피고.pdf", "갑_기타/20230506_메모_원고.pdf",
       "법원측_석명준비+보정명령/20230507_보정명령_법원.pdf"},
      {kvutil::kCmdCourtRenameNumbered, "을_소장.준비서면/001_20230505_답변서_피고.pdf",
       "그외_서면/002_20230506_메모_원고.pdf", "법원측_석명준비+보정명령/003_20230507_보정명령_법원.pdf"},
  };
  for (const Case& c : cases) {
    const fs::path folder = dir_ / std::to_string(c.command);
    fs::create_directories(folder);
    const std::vector<fs::path> files = {folder / "23가합1234_가(230505)준비서면.답변서_피고.pdf",
                                         folder / "23가합1234_가(230506)기타서면.메모_원고.pdf",
                                         folder / "23가합1234_가(230507)보정명령.보정명령_법원.pdf"};
    for (const fs::path& f : files) WriteAll(f, f.filename().string());
    requests_.clear();
    Choose(files);
    korvath::testing::MessageBoxes boxes;
    wnd_->OnLogoMenuCommand(c.command);
    ASSERT_EQ(requests_.size(), 1u) << c.command;
    ASSERT_EQ(boxes.shown.size(), 2u) << c.command;
    EXPECT_EQ(boxes.shown[0].caption, u"QUESTION");
    EXPECT_EQ(boxes.Last(), u"3개 파일이 분류/변경되었습니다");
    EXPECT_EQ(boxes.LastCaption(), u"INFORMATION");
    EXPECT_EQ(ReadAll(folder / c.brief), files[0].filename().string()) << c.brief;
    EXPECT_EQ(ReadAll(folder / c.other), files[1].filename().string()) << c.other;
    EXPECT_EQ(ReadAll(folder / c.order), files[2].filename().string()) << c.order;
    for (const fs::path& f : files) EXPECT_FALSE(fs::exists(f)) << "moved: " << f;
  }
  // Nothing chosen: the error.
  platform::ui::SetFileDialogTestHook(
      [](const platform::ui::FileDialogRequest&, std::vector<std::u16string>&) { return false; });
  korvath::testing::MessageBoxes boxes;
  wnd_->OnLogoMenuCommand(kvutil::kCmdCourtRename);
  EXPECT_EQ(boxes.Last(), u"분류/변경된 파일이 없습니다");
  EXPECT_EQ(boxes.LastCaption(), u"ERROR");
}

// On a real X server (Xvfb): the cover hides the backdrop with its class
// colour, the capture frame draws a dotted focus rectangle at its client edge
// over a plain inside, and asks the compositor for opacity 127 of 255.
TEST_F(UtilityCommandsTest, CoverAndCaptureFrameOnAnXScreen) {
  if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
  const std::string out = dir_.string() + "/";
  DWORD code = 0;
  ASSERT_EQ(GfxRunProgram({"xvfb-run", "-a", "-s", "-screen 0 640x480x24", KV_SCREEN_PEER, out}, 60000, &code), 1);
  ASSERT_EQ(code, 0u);
  QImage shot(QString::fromStdString(out + "screen.png"));
  ASSERT_FALSE(shot.isNull());
  std::ifstream places(out + "places.txt");
  std::map<std::string, RECT> at;
  std::string name;
  RECT r{};
  while (places >> name >> r.left >> r.top >> r.right >> r.bottom) at[name] = r;
  ASSERT_EQ(at.size(), 3u);
  const QColor green(0, 255, 0);
  const RECT cover = at["cover"], capture = at["capture"], client = at["client"];
  EXPECT_EQ(cover.left, 40);
  EXPECT_EQ(cover.bottom, 140);
  EXPECT_EQ(shot.pixelColor(cover.left - 10, cover.top - 10), green);
  const QColor inside = shot.pixelColor((cover.left + cover.right) / 2, (cover.top + cover.bottom) / 2);
  EXPECT_NE(inside, green);
  EXPECT_EQ(shot.pixelColor((capture.left + capture.right) / 2, (capture.top + capture.bottom) / 2), inside);
  int dotted = 0;
  for (LONG x = client.left; x < client.right; ++x) {
    const QColor c = shot.pixelColor(x, client.top);
    if (c != inside && c != green) ++dotted;
  }
  EXPECT_GT(dotted, (client.right - client.left) / 4) << "no focus rectangle along the top edge";
  EXPECT_LT(dotted, client.right - client.left) << "a dotted line, not a solid one";
  std::ifstream opacity(out + "opacity.txt");
  const std::string property((std::istreambuf_iterator<char>(opacity)), std::istreambuf_iterator<char>());
  EXPECT_NE(property.find("= 2139062143"), std::string::npos) << property;  // 127 * 0x01010101
}

}  // namespace
