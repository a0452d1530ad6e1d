// Screenshots of the court-document view as a new user sees it: a court
// folder and a lawsuit workbook in place, the hub opened on a real X server
// when DISPLAY is set (xvfb-run), the view at 1,280 x 800, PNG files in the
// folder KORVATH_SHOTS names (skipped when it is not set).
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "message_boxes.h"
#include "platform/base/codepage.h"
#include "platform/sys/profile.h"
#include "report_excel.h"
#include "shared_records.h"
#include "siltra_test_hub.h"
#include "test_helpers.h"
#include "window_shot.h"

namespace {

namespace fs = std::filesystem;
using siltra_test::TestHub;

constexpr int kViewWidth = 1280;
constexpr int kViewHeight = 800;

const char* ShotsFolder() {
  const char* folder = std::getenv("KORVATH_SHOTS");
  return folder && *folder ? folder : nullptr;
}

using TextMap = std::map<TCHAR*, TCHAR*, cmp_str>;
void Put(TextMap& map, const std::u16string& key, const std::u16string& value) {
  map[korvath::testing::HeapText(key)] = korvath::testing::HeapText(value);
}

class CourtViewShots : public siltra_test::HubFixture {
 protected:
  CourtViewShots() {
    // A real X server when there is one; the fixture makes the application.
    if (ShotsFolder() && std::getenv("DISPLAY")) setenv("QT_QPA_PLATFORM", "xcb", 1);
    openInSetUp_ = false;
  }

  // Court documents as the filing service names them, and a workbook with
  // two lawsuits (one completed), their parties and the keyword sheet.
  void Fill() {
    const fs::path in = fs::path(programFolder_) / "court_in";
    fs::create_directories(in);
    const char* names[] = {
        "23가단12345_홍길동(230501)서증.갑1_계약서_원고.pdf",
        "23가단12345_홍길동(230512)서증.갑2_영수증_원고.pdf",
        "23가단12345_김철수(230603)준비서면_피고.pdf",
        "23가단12345_법원(230620)변론기일통지서_법원.pdf",
        "23가단12345_김철수(230701)서증.을1_내용증명_피고.pdf",
        "23가단12345_홍길동(230715)준비서면(1)_원고.pdf",
        "메모.txt",
    };
    for (const char* name : names) std::ofstream(in / fs::u8path(name)) << "%PDF-1.4\n";
    sourceFolder_ = programFolderW_ + u"court_in";

    TextMap lawsuits, keywords, plaintiffs, defendants;
    Put(lawsuits, u"2023가단12345", u"대여금 : 홍길동; 김철수 @ 2023.05.01~2023.12.31 | 23가단12345");
    Put(lawsuits, u"2022가합777", u"*손해배상 : 이영희; 주식회사 한빛 @ 2022.03.02~2022.11.30 | 22가합777");
    Put(plaintiffs, u"2023가단12345",
        u"홍길동:800101-1234567/서울특별시 종로구 세종대로 1; 법무법인 정의:110111-0000000/서울특별시 서초구 "
        u"법원로 10");
    Put(defendants, u"2023가단12345", u"김철수:750505-1111111/부산광역시 해운대구 센텀로 5");
    Put(plaintiffs, u"2022가합777", u"이영희:850303-2222222/대전광역시 서구 둔산로 3");
    Put(defendants, u"2022가합777", u"주식회사 한빛:110111-1234567/서울특별시 강남구 테헤란로 7");
    Put(keywords, u"준비서면", u"준비서면;답변서");
    Put(keywords, u"서증", u"서증;갑;을");
    Put(keywords, u"법원통지", u"통지서;기일");
    Put(keywords, u"기타", u"메모");
    const std::u16string book = programFolderW_ + u"law_doc_config.xlsx";
    const int written = GfxExportLawDocDataFromExcel(book.c_str(), &lawsuits, &keywords, &plaintiffs, &defendants,
                                                     u"소송 목록", 1, u"소송서류 분류 키워드", 1);
    StrFreeStrStrMapList(&lawsuits);
    StrFreeStrStrMapList(&keywords);
    StrFreeStrStrMapList(&plaintiffs);
    StrFreeStrStrMapList(&defendants);
    ASSERT_GT(written, 0);
    platform::AppProfile().WriteProfileString(u"Settings", u"SCOURT_DOC_DocSrcDir", sourceFolder_.c_str());
    platform::AppProfile().WriteProfileString(u"Settings", u"SCOURT_DOC_DocOutDir",
                                              (programFolderW_ + u"court_out").c_str());
  }

  // The hub at the view's size plus its panel, shown.
  void ShowCourtView() {
    main_.MoveWindow(0, 0, kViewWidth + TestHub::kPanelWidth, kViewHeight, TRUE);
    hub().MoveWindow(0, 0, kViewWidth + TestHub::kPanelWidth, kViewHeight, TRUE);
    main_.ShowWindow(SW_SHOW);
    hub().ShowWindow(SW_SHOW);
    hub().Show(TestHub::kCourtDoc);
    for (int i = 0; i < 20; ++i) QApplication::processEvents();
  }

  void Save(const char* name) {
    for (int i = 0; i < 20; ++i) QApplication::processEvents();
    const QImage shot = korvath::testing::GrabImage(hub().court.GetSafeHwnd());
    ASSERT_FALSE(shot.isNull());
    EXPECT_EQ(shot.width(), kViewWidth);
    EXPECT_EQ(shot.height(), kViewHeight);
    const fs::path file = fs::path(ShotsFolder()) / name;
    EXPECT_TRUE(shot.save(QString::fromStdString(file.string()), "PNG")) << file;
  }

  std::u16string sourceFolder_;
};

TEST_F(CourtViewShots, AsANewUserSeesIt) {
  if (!ShotsFolder()) GTEST_SKIP() << "KORVATH_SHOTS is not set";
  fs::create_directories(ShotsFolder());
  korvath::testing::MessageBoxes boxes;
  Fill();
  OpenHub();
  ShowCourtView();
  siltra::CSCourtDocWnd& v = hub().court;
  ASSERT_TRUE(v.IsWindowVisible());
  // The first lawsuit chosen, as a user would.
  if (v.m_cmbLawsuits.GetCount() > 0) {
    v.m_cmbLawsuits.SetCurSel(0);
    v.SendMessage(WM_COMMAND, MAKEWPARAM(siltra::kLawsuitComboId, CBN_SELCHANGE),
                  reinterpret_cast<LPARAM>(v.m_cmbLawsuits.GetSafeHwnd()));
  }
  Save("court_view.png");
  // The log window switched off.
  v.m_chkLogFull.Click();
  Save("court_view_no_log.png");
  v.m_chkLogFull.Click();
}

}  // namespace
