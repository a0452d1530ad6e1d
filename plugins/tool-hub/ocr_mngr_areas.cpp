// The screen-area monitor: the area windows. Every window is made, shown,
// moved and destroyed on the UI thread; its row is found again by window id.
#include <algorithm>
#include <cstdlib>

#include "ocr_capture_mngr_wnd.h"
#include "platform/base/format.h"
#include "platform/ui/shell.h"
#include "str_geometry.h"

namespace siltra {

namespace {

// The two limits differ: a row with key 500 passes RowQualifies, yet CreateOrShowAreaWnd makes no
// window for it.
constexpr int kQualifyingMinId = 100;
constexpr int kAreaWndMinId = 1000;

// Showing without activation leaves the keyboard focus where the user is working.
int ShowCommand(BOOL show) { return show ? SW_SHOWNOACTIVATE : SW_HIDE; }

// A rectangle from a row's position text, made a window's: no larger than
// the virtual screen and within its reach (a typed position of millions of
// pixels would otherwise become a window, and a copy, of that size).
CRect WithinVirtualScreen(const CRect& rect) {
  const long vx = GetSystemMetrics(SM_XVIRTUALSCREEN);
  const long vy = GetSystemMetrics(SM_YVIRTUALSCREEN);
  // At least 1, so that the clamps below never get a lower bound above the upper one, which
  // std::clamp does not allow.
  const long vw = std::max(1, GetSystemMetrics(SM_CXVIRTUALSCREEN));
  const long vh = std::max(1, GetSystemMetrics(SM_CYVIRTUALSCREEN));
  // The cast comes before the subtraction, so extreme edges are subtracted in long, 64 bits wide
  // on 64-bit Linux. A reversed width becomes 1, while a reversed height counts by its absolute
  // value.
  const long width = std::clamp<long>(static_cast<long>(rect.right) - rect.left, 1, vw);
  const long height = std::clamp<long>(std::labs(static_cast<long>(rect.bottom) - rect.top), 1, vh);
  // The position may go as far as just beyond an edge. On a 1920 x 1080 screen at 0, 0, a
  // rectangle 5000, 100 to 5100, 150 becomes 1920, 100 to 2020, 150.
  const long left = std::clamp<long>(rect.left, vx - width, vx + vw);
  const long top = std::clamp<long>(rect.top, vy - height, vy + vh);
  return CRect(static_cast<int>(left), static_cast<int>(top), static_cast<int>(left + width),
               static_cast<int>(top + height));
}

}  // namespace

OcrCaptureWnd* OcrCaptureMngrWnd::FindAreaWnd(int id) {
  const auto it = m_areaWnds.find(id);
  return it == m_areaWnds.end() ? nullptr : it->second;
}

OcrCaptureWnd* OcrCaptureMngrWnd::CreateOrShowAreaWnd(int id, const std::u16string& name, CCheckAreaRecord* row,
                                                      const CRect& rect, BYTE alpha, int inUse, int title, BOOL show) {
  // An existing window is just shown or hidden; the name, rectangle, alpha and title passed in are
  // not applied to it.
  if (OcrCaptureWnd* wnd = FindAreaWnd(id)) {
    if (wnd->GetSafeHwnd()) wnd->ShowWindow(ShowCommand(show));
    return wnd;
  }
  if (rect.Width() < 1 || std::abs(rect.Height()) < 1 || id < kAreaWndMinId) return nullptr;
  // Windows belong to the thread that made the view's window.
  if (m_uiThread != std::thread::id() && std::this_thread::get_id() != m_uiThread) return nullptr;
  const CRect placed = WithinVirtualScreen(rect);
  auto* wnd = new OcrCaptureWnd(alpha);
  wnd->SetRow(row);
  wnd->SetAreaRect(placed);
  // The name and the title state are set before creation, so the first mask already includes the
  // strip.
  wnd->SetName(name);
  if (inUse == 1) wnd->m_bInUse = TRUE;
  // A title of -1 keeps the window's own default.
  if (title != -1) wnd->m_bShowTitle = title ? TRUE : FALSE;
  const DWORD style = WS_POPUP | WS_BORDER | (show ? WS_VISIBLE : 0);
  // The row's position is the copied area: the window's frame lies around it.
  const RECT asked = WithinVirtualScreen(OcrCaptureWnd::WindowRectForArea(placed, style));
  if (!wnd->CreateAreaWnd(id, nullptr, &asked, style)) {
    delete wnd;
    return nullptr;
  }
  // Bound after creation, so moves reported while the window is being made do not rewrite the
  // row's position.
  wnd->SetOwnerCallback(id, this, &OcrCaptureMngrWnd::UpdateAreaPos);
  // From here the map owns the window, and DestroyAreaWindows deletes it.
  m_areaWnds[id] = wnd;
  return wnd;
}

bool OcrCaptureMngrWnd::RowQualifies(CCheckAreaRecord* row, CRect* rect) {
  if (!row || row->GetKeyNum() < kQualifyingMinId) return false;
  RECT r{0, 0, 0, 0};
  int sizeForm = 0;
  const CString pos = row->GetPos();
  if (!Str2Rect(pos.GetString(), &r, u',', &sizeForm)) return false;
  // The left edge may be 0 but the top has to be at least 1: 0, 1 to 100, 31 qualifies, 0, 0 to
  // 100, 30 does not.
  if (r.left < 0 || r.left >= r.right || r.top < 1) return false;
  if (rect) *rect = CRect(r);
  return true;
}

int OcrCaptureMngrWnd::ShowAreaWindows(BOOL show, int title) {
  int shown = 0;
  CXTPReportRecords* records = m_wndAreaList.GetRecords();
  for (int i = 0; records && i < records->GetCount(); ++i) {
    auto* row = dynamic_cast<CCheckAreaRecord*>(records->GetAt(i));
    CRect rect;
    // A record of another kind comes out of the cast as null and is skipped here as well.
    if (!RowQualifies(row, &rect)) continue;
    const int inUse = row->IsUse() ? 1 : 0;
    const BOOL visible = inUse && show;
    OcrCaptureWnd* wnd = CreateOrShowAreaWnd(row->GetKeyNum(), std::u16string(row->GetAreaName().GetString()), row,
                                             rect, static_cast<BYTE>(m_nCaptureWndAlpha), inUse, title, visible);
    if (wnd && wnd->GetSafeHwnd()) wnd->ShowWindow(ShowCommand(visible));
    // Counts windows whose row is in use, whether or not show is set, so the result can be above 0
    // while everything is hidden.
    if (wnd && inUse) ++shown;
  }
  return shown;
}

void OcrCaptureMngrWnd::ShowRowAreaWnd(int id, CCheckAreaRecord* row, BOOL show) {
  if (!row) row = RowOfId(id);
  if (!row) return;
  // The box starts as zeros, so text that leaves it unchanged gives an empty rectangle, for which
  // no new window is made. RowQualifies is not asked here.
  Box_s box{0, 0, 0, 0};
  const CString pos = row->GetPos();
  Str2Box(pos.GetString(), &box, u',', nullptr);
  auto edge = [](int from, int size) {
    // Adds in 64 bits and stops at the largest int: 2147483000 + 1000 gives 2147483647 instead of
    // overflowing.
    return static_cast<int>(std::min<long long>(static_cast<long long>(from) + size, 0x7FFFFFFF));
  };
  const CRect rect(box.x, box.y, edge(box.x, box.width), edge(box.y, box.height));
  OcrCaptureWnd* wnd =
      CreateOrShowAreaWnd(id, std::u16string(row->GetAreaName().GetString()), row, rect,
                          static_cast<BYTE>(m_nCaptureWndAlpha), row->IsUse() ? 1 : 0, m_bShowTitle ? 1 : 0, show);
  if (wnd && wnd->GetSafeHwnd()) wnd->ShowWindow(ShowCommand(show));
}

// Reaches existing windows through their rows and leaves m_nCaptureWndAlpha alone, which is the
// value that newly made windows take.
void OcrCaptureMngrWnd::SetAreaWndAlpha(BYTE alpha) {
  CXTPReportRecords* records = m_wndAreaList.GetRecords();
  for (int i = 0; records && i < records->GetCount(); ++i) {
    auto* row = dynamic_cast<CCheckAreaRecord*>(records->GetAt(i));
    if (!RowQualifies(row, nullptr)) continue;
    if (OcrCaptureWnd* wnd = FindAreaWnd(row->GetKeyNum())) wnd->SetAlpha(alpha);
  }
}

void OcrCaptureMngrWnd::SetAreaWndTitle(BOOL show) {
  CXTPReportRecords* records = m_wndAreaList.GetRecords();
  for (int i = 0; records && i < records->GetCount(); ++i) {
    auto* row = dynamic_cast<CCheckAreaRecord*>(records->GetAt(i));
    if (!RowQualifies(row, nullptr)) continue;
    // Windows made later do not learn of this change; they take the title value their creator
    // passes.
    if (OcrCaptureWnd* wnd = FindAreaWnd(row->GetKeyNum())) wnd->ShowTitle(show);
  }
}

// Has the plain function form of AreaOwnerFn; ctx is the view given to SetOwnerCallback, so the
// view has to outlive its windows.
int OcrCaptureMngrWnd::UpdateAreaPos(void* ctx, int id, int left, int top, int right, int bottom) {
  auto* view = static_cast<OcrCaptureMngrWnd*>(ctx);
  return view ? view->OnAreaMoved(id, left, top, right, bottom) : 0;
}

int OcrCaptureMngrWnd::OnAreaMoved(int id, int left, int top, int right, int bottom) {
  auto* row = dynamic_cast<CCheckAreaRecord*>(m_wndAreaList.FindRecordByNum(0, 4, id));
  if (!row) return 0;
  // Stores position and size rather than the edges: 301, 201 to 401, 251 becomes "301, 201, 100 x
  // 50".
  row->SetPos(
      platform::StrFormatT(u"%d, %d, %d x %d", left, top, std::abs(right - left), std::abs(bottom - top)).c_str());
  if (m_wndAreaList.GetSafeHwnd()) m_wndAreaList.RedrawControl();
  return 1;
}

// A linear search that returns the first row with this key, or null if there is none.
CCheckAreaRecord* OcrCaptureMngrWnd::RowOfId(int id) {
  CXTPReportRecords* records = m_wndAreaList.GetRecords();
  for (int i = 0; records && i < records->GetCount(); ++i) {
    auto* row = dynamic_cast<CCheckAreaRecord*>(records->GetAt(i));
    if (row && row->GetKeyNum() == id) return row;
  }
  return nullptr;
}

CCheckAreaRecord* OcrCaptureMngrWnd::AreaRowAt(int index) {
  CXTPReportRecords* records = m_wndAreaList.GetRecords();
  if (!records || index < 0 || index >= records->GetCount()) return nullptr;
  return dynamic_cast<CCheckAreaRecord*>(records->GetAt(index));
}

void OcrCaptureMngrWnd::RebindAreaWindows() {
  // The windows hold plain row pointers, which a reload of the list leaves stale. A window whose
  // row is gone gets null.
  for (auto& [id, wnd] : m_areaWnds)
    if (wnd) wnd->SetRow(RowOfId(id));
}

void OcrCaptureMngrWnd::DestroyAreaWindows() {
  std::map<int, OcrCaptureWnd*> windows;
  // The map is emptied before the first window goes, so a lookup made during the destruction finds
  // nothing instead of a deleted object.
  windows.swap(m_areaWnds);
  for (auto& [id, wnd] : windows) {
    if (!wnd) continue;
    if (wnd->GetSafeHwnd()) wnd->DestroyWindow();
    delete wnd;
  }
}

}  // namespace siltra
