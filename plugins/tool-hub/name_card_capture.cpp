// The name-card view's working part: the capture rectangle of the areas in
// use, the capture taken by the worker (the screen copy made on the UI
// thread), the crop handed to the engine, and the engine's life.
#include <chrono>
#include <memory>
#include <thread>

#include "capture_rect.h"
#include "file_checks.h"
#include "name_card_wnd.h"
#include "ocr_capture_wnd.h"
#include "ocr_engine.h"
#include "platform/base/codepage.h"
#include "platform/fs/path.h"
#include "platform/kits/ximage.h"
#include "platform/ui/app.h"
#include "screen_grab.h"
#include "tool_records.h"

namespace siltra {
namespace {

// How long the worker waits for the UI thread's screen copy.
constexpr int kCopyTimeoutMs = 5000;

// Lets the windows uncovered by hidden capture windows repaint and the
// screen catch up before the copy.
void SettleScreen() {
  for (int i = 0; i < 5; ++i) {
    platform::ui::PumpMessages();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

}  // namespace

int NameCardMngrWnd::CollectCaptureAreas() {
  std::vector<card_area_s> rows;
  CXTPReportRows* shown = m_wndAreaList.GetSafeHwnd() ? m_wndAreaList.GetRows() : nullptr;
  for (int i = 0; shown && i < shown->GetCount(); ++i) {
    CXTPReportRow* row = shown->GetAt(i);
    auto* record = row ? dynamic_cast<CCheckAreaRecord*>(row->GetRecord()) : nullptr;
    if (!record) continue;
    card_area_s area;
    area.inUse = record->IsUse() != 0;
    area.windowId = record->GetKeyNum();
    area.pos = std::u16string(record->GetPos().GetString());
    rows.push_back(std::move(area));
  }
  int inUse = 0;
  const RECT box = CardBoundingRect(rows, &inUse);
  {
    std::lock_guard<std::mutex> lock(m_captureLock);
    m_rcCapture = box;
  }
  m_nPacketIndex = 0;
  return inUse;
}

RECT NameCardMngrWnd::CaptureRect() const {
  std::lock_guard<std::mutex> lock(m_captureLock);
  return m_rcCapture;
}

RECT NameCardMngrWnd::LastCrop() {
  std::lock_guard<std::mutex> lock(m_captureLock);
  return m_rcLastCrop;
}

std::u16string NameCardMngrWnd::RecognisedText() {
  std::lock_guard<std::mutex> lock(m_captureLock);
  return m_szRecognised;
}

bool NameCardMngrWnd::SetupEngine() {
  if (!m_pEngine) return false;
  // Without the English data the engine cannot start: no engine then.
  if (!FILEEXISTS_W((ProgramFolder() + u"tessdata\\eng.traineddata").c_str())) {
    m_pEngine.reset();
    return false;
  }
  const std::string tessdata = platform::NativePath(ProgramFolder() + u"tessdata");
  if (tessdata.empty() || !m_pEngine->Init(tessdata, "eng")) {
    m_pEngine.reset();
    return false;
  }
  return true;
}

void NameCardMngrWnd::ReleaseEngine() { m_pEngine.reset(); }

void NameCardMngrWnd::RunAllJob() {
  TakeOneCapture();
  // The watch stays armed (the armed word keeps 2 while timer 2 runs); the
  // job word lets the next tick start the next capture.
  m_nJobWord.fetch_and(~kJobAutomatic);
}

void NameCardMngrWnd::TakeOneCapture() {
  if (m_bStopJobs.load() || m_nArmedMode.load() != kJobAutomatic) return;
  const RECT r = CaptureRect();
  const int left = r.left;
  const int top = r.top;
  const int width = r.right - r.left;
  const int height = r.bottom >= r.top ? r.bottom - r.top : r.top - r.bottom;
  PostToUi([this] { m_nCaptureCounter = 0; });
  if (width <= 0 || height <= 0) {
    ++m_nCapturesDone;
    return;
  }
  // The copy is the UI thread's: the worker waits for it.
  auto saved = std::make_shared<std::atomic<int>>(0);
  const bool ran = CallOnUi(
      [this, saved, left, top, width, height] { saved->store(CopyScreenToCaptureFile(left, top, width, height)); },
      kCopyTimeoutMs);
  if (!ran || saved->load() != 1) {
    ++m_nCapturesDone;
    return;
  }
  ++m_nCapturesSaved;
  if (m_pEngine && m_pEngine->Ready() && !m_bStopJobs.load()) {
    CxImage picture;
    if (picture.Load(m_szCaptureFile.c_str(), CXIMAGE_FORMAT_BMP)) {
      const RECT crop = CardCropRect(static_cast<int>(picture.GetWidth()), static_cast<int>(picture.GetHeight()));
      CxImage part;
      if (crop.right > crop.left && crop.bottom > crop.top && picture.Crop(crop, &part) &&
          part.Save(m_szCropFile.c_str(), CXIMAGE_FORMAT_BMP)) {
        {
          std::lock_guard<std::mutex> lock(m_captureLock);
          m_rcLastCrop = crop;
        }
        if (auto text = m_pEngine->RecogniseFile(platform::NativePath(m_szCropFile))) {
          const std::u16string wide = platform::Utf8ToWide(*text);
          std::lock_guard<std::mutex> lock(m_captureLock);
          m_szRecognised = wide;
        }
        ++m_nRecognitions;
      }
    }
  }
  ++m_nCapturesDone;
}

int NameCardMngrWnd::CopyScreenToCaptureFile(int left, int top, int width, int height) {
  // A view the hub keeps hidden takes no picture of the screen.
  if (!GetSafeHwnd() || !IsWindowVisible() || m_nArmedMode.load() != kJobAutomatic) return 0;
  // The capture windows mark the areas: they leave the picture for the
  // copy. Handles, not objects: the pumping below may see the view go.
  std::vector<HWND> hidden;
  for (OcrCaptureWnd* wnd : m_areaWnds)
    if (wnd && wnd->GetSafeHwnd() && wnd->IsWindowVisible()) hidden.push_back(wnd->GetSafeHwnd());
  for (HWND wnd : hidden) ::ShowWindow(wnd, SW_HIDE);
  if (!hidden.empty()) SettleScreen();
  const int result = CaptureScreenToBmpFile(m_szCaptureFile, left, top, width, height);
  for (HWND wnd : hidden)
    if (::IsWindow(wnd)) ::ShowWindow(wnd, SW_SHOWNA);
  return result == 1 ? 1 : 0;
}

}  // namespace siltra
