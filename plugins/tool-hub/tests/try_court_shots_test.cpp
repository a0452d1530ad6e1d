// The court-document view tried as a new user would: a court folder and a
// lawsuit workbook in place, the first lawsuit chosen, the documents
// classified with every question answered Yes, on a real X server
// (xvfb-run) at 1,280 x 800; PNG files in the folder KORVATH_SHOTS names
// (skipped when it is not set). What the user was asked is checked for the
// parties' resident registration numbers, which must not show in full.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "message_boxes.h"
#include "platform/sys/profile.h"
#include "platform/ui/shell.h"
#include "report_excel.h"
#include "shared_records.h"
#include "siltra_test_hub.h"
#include "test_env.h"
#include "test_helpers.h"
#include "window_shot.h"

namespace {

namespace fs = std::filesystem;
using korvath::testing::U;
using korvath::testing::WriteFile;
using siltra_test::TestHub;

// Drives the court-document view by window messages and judges the outcome from the message boxes
// collected, the files found below the result folder and the shell requests a hook records.
// Opening the hub is held back, because Fill must first put the workbook, the input files and the
// profile entries in place. The order is then hook and box collector, OpenHub, ShowCourt, choice
// of lawsuit, classification. Save takes a picture after each of the last two steps.
constexpr int kViewWidth = 1280;
constexpr int kViewHeight = 800;

// An empty KORVATH_SHOTS counts as not set, so callers need only test for null.
const char* ShotsFolder() {
  const char* folder = std::getenv("KORVATH_SHOTS");
  return folder && *folder ? folder : nullptr;
}

using TextMap = std::map<TCHAR*, TCHAR*, cmp_str>;
// Both texts are heap copies that StrFreeStrStrMapList releases later. Keys must differ within a
// map: for an equal key, operator[] keeps the old key pointer and replaces the value pointer, so
// two texts would escape that release.
void Put(TextMap& map, const std::u16string& key, const std::u16string& value) {
  map[korvath::testing::HeapText(key)] = korvath::testing::HeapText(value);
}

class TryCourtShots : public siltra_test::HubFixture {
 protected:
  TryCourtShots() {
    // Qt reads this variable when the application object is constructed, so it is set in the
    // constructor, ahead of SetUp. The 1 replaces a platform chosen earlier.
    if (ShotsFolder() && std::getenv("DISPLAY")) setenv("QT_QPA_PLATFORM", "xcb", 1);
    openInSetUp_ = false;
  }
  void TearDown() override {
    // The hook holds a reference to a local of the test body, which is gone by now, so it is
    // removed before the base class tears down.
    platform::ui::SetShellExecuteTestHook(nullptr);
    siltra_test::HubFixture::TearDown();
  }

  // Court documents, one lawsuit with its parties and the keyword sheet.
  void Fill() {
    in_ = fs::path(programFolder_) / "court_in";
    out_ = fs::path(programFolder_) / "court_out";
    fs::create_directories(in_);
    fs::create_directories(out_);  // an existing result folder is used
    // The three PDF names start with the short case number 23가단12345; the text file has neither
    // that nor the extension, so it stays out of the count of 3.
    for (const char* name :
         {"23가단12345_홍길동(230501)서증.갑1_계약서_원고.pdf", "23가단12345_김철수(230603)준비서면_피고.pdf",
          "23가단12345_법원(230620)변론기일통지서_법원.pdf", "메모.txt"})
      std::ofstream(in_ / fs::u8path(name)) << "%PDF-1.4\n";
    TextMap lawsuits, keywords, plaintiffs, defendants;
    // The same full case number keys the lawsuit, plaintiff and defendant maps; the text after the
    // bar is the short form used in the file names.
    Put(lawsuits, u"2023가단12345", u"대여금 : 홍길동; 김철수 @ 2023.05.01~2023.12.31 | 23가단12345");
    Put(plaintiffs, u"2023가단12345", u"홍길동:800101-1234567/서울특별시 종로구 세종대로 1");
    Put(defendants, u"2023가단12345", u"김철수:750505-1111111/부산광역시 해운대구 센텀로 5");
    Put(keywords, u"준비서면", u"준비서면;답변서");
    Put(keywords, u"서증", u"서증;갑;을");
    Put(keywords, u"법원통지", u"통지서;기일");
    const std::u16string book = programFolderW_ + u"law_doc_config.xlsx";
    const int written = GfxExportLawDocDataFromExcel(book.c_str(), &lawsuits, &keywords, &plaintiffs, &defendants,
                                                     u"소송 목록", 1, u"소송서류 분류 키워드", 1);
    StrFreeStrStrMapList(&lawsuits);
    StrFreeStrStrMapList(&keywords);
    StrFreeStrStrMapList(&plaintiffs);
    StrFreeStrStrMapList(&defendants);
    // Checked after the maps are released, since a failure returns at once. It leaves only Fill,
    // so the test body asks HasFatalFailure.
    ASSERT_GT(written, 0);
    platform::AppProfile().WriteProfileString(u"Settings", u"SCOURT_DOC_DocSrcDir",
                                              (programFolderW_ + u"court_in").c_str());
    platform::AppProfile().WriteProfileString(u"Settings", u"SCOURT_DOC_DocOutDir",
                                              (programFolderW_ + u"court_out").c_str());
    UseWebApi("http://127.0.0.1:9");
  }

  void ShowCourt() {
    // The panel's width is added so that the view itself gets 1280 pixels, which Save checks
    // exactly.
    main_.MoveWindow(0, 0, kViewWidth + TestHub::kPanelWidth, kViewHeight, TRUE);
    hub().MoveWindow(0, 0, kViewWidth + TestHub::kPanelWidth, kViewHeight, TRUE);
    main_.ShowWindow(SW_SHOW);
    hub().ShowWindow(SW_SHOW);
    hub().Show(TestHub::kCourtDoc);
    Pump();
  }
  static void Pump() {
    // Handling one event may post others, hence several passes. None of them waits for work that
    // is still to come.
    for (int i = 0; i < 20; ++i) QApplication::processEvents();
  }
  void Save(const char* name) {
    Pump();
    const QImage shot = korvath::testing::GrabImage(hub().court.GetSafeHwnd());
    ASSERT_FALSE(shot.isNull());
    EXPECT_EQ(shot.width(), kViewWidth);
    EXPECT_EQ(shot.height(), kViewHeight);
    EXPECT_TRUE(shot.save(QString::fromStdString((fs::path(ShotsFolder()) / name).string()), "PNG"));
  }

  fs::path in_, out_;
};

TEST_F(TryCourtShots, ClassifiesTheDocumentsOfTheFirstLawsuit) {
  if (!ShotsFolder()) GTEST_SKIP() << "KORVATH_SHOTS is not set";
  fs::create_directories(ShotsFolder());
  Fill();
  if (HasFatalFailure()) return;
  std::vector<platform::ui::ShellExecuteRequest> opened;
  platform::ui::SetShellExecuteTestHook([&opened](const platform::ui::ShellExecuteRequest& r) {
    opened.push_back(r);
    return true;
  });
  // Declared before OpenHub so that boxes shown while opening are collected too.
  korvath::testing::MessageBoxes boxes;
  OpenHub();
  ShowCourt();
  siltra::CSCourtDocWnd& v = hub().court;
  ASSERT_TRUE(v.IsWindowVisible());
  ASSERT_GT(v.m_cmbLawsuits.GetCount(), 0);
  v.m_cmbLawsuits.SetCurSel(0);
  // SetCurSel sends no CBN_SELCHANGE itself, so the view would not learn of the choice without
  // this message.
  v.SendMessage(WM_COMMAND, MAKEWPARAM(siltra::kLawsuitComboId, CBN_SELCHANGE),
                reinterpret_cast<LPARAM>(v.m_cmbLawsuits.GetSafeHwnd()));
  Pump();
  Save("try_court_1_lawsuit_chosen.png");

  v.SendMessage(WM_COMMAND, MAKEWPARAM(siltra::kClassifyId, BN_CLICKED), 0);
  Pump();
  ASSERT_FALSE(boxes.shown.empty());
  std::string asked;
  for (const auto& box : boxes.shown) asked += "[" + U(box.caption) + "]\n" + U(box.text) + "\n\n";
  // Written before the checks below, so the texts can be read even when one fails.
  WriteFile((fs::path(ShotsFolder()) / "try_court_boxes.txt").string(), asked);
  // Looks for the whole number with its hyphen; a masked form such as 800101-1****** passes.
  EXPECT_EQ(asked.find("800101-1234567"), std::string::npos) << asked;
  EXPECT_EQ(asked.find("750505-1111111"), std::string::npos) << asked;
  // The three court documents went somewhere below the result folder.
  int placed = 0;
  // Iterating a missing folder would throw; with this guard the count stays 0 and the check below
  // reports it.
  if (fs::exists(out_))
    for (const auto& e : fs::recursive_directory_iterator(out_))
      if (e.is_regular_file() && e.path().extension() == ".pdf") ++placed;
  EXPECT_EQ(placed, 3) << asked;
  // The last question's Yes opens the result folder.
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].operation, u"open");
  Save("try_court_2_classified.png");
}

}  // namespace
