#include "monitors.h"

#include <algorithm>

#include "platform/ui/gdi.h"
#include "platform/ui/printer.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"

namespace {

// The enumeration's state while the list is filled.
struct MonitorFill {
  CObArray* array;
  INT_PTR next;
};

struct MonitorSearch {
  HMONITOR wanted;
  BOOL found;
};

bool Intersects(const RECT& a, const RECT& b) {
  return std::max(a.left, b.left) < std::min(a.right, b.right) && std::max(a.top, b.top) < std::min(a.bottom, b.bottom);
}

}  // namespace

// ---- CMonitor ------------------------------------------------------------------------

CMonitor::~CMonitor() = default;

HMONITOR CMonitor::Detach() {
  HMONITOR m = m_hMonitor;
  m_hMonitor = nullptr;
  return m;
}

BOOL CMonitor::IsMonitor() const { return CMonitors::IsMonitor(m_hMonitor); }

BOOL CMonitor::IsPrimaryMonitor() const {
  MONITORINFO info{};
  info.cbSize = sizeof info;
  if (!m_hMonitor || !::GetMonitorInfo(m_hMonitor, &info)) return FALSE;
  return info.dwFlags == MONITORINFOF_PRIMARY;
}

void CMonitor::GetMonitorRect(LPRECT rect) const {
  if (!rect) return;
  MONITORINFO info{};
  info.cbSize = sizeof info;
  *rect = RECT{};
  if (m_hMonitor && ::GetMonitorInfo(m_hMonitor, &info)) *rect = info.rcMonitor;
}

void CMonitor::GetWorkAreaRect(LPRECT rect) const {
  if (!rect) return;
  MONITORINFO info{};
  info.cbSize = sizeof info;
  *rect = RECT{};
  if (m_hMonitor && ::GetMonitorInfo(m_hMonitor, &info)) *rect = info.rcWork;
}

BOOL CMonitor::GetMonitorInfoW(MONITORINFOEXW* info) const {
  if (!info) return FALSE;
  info->cbSize = sizeof(MONITORINFOEXW);
  return m_hMonitor && ::GetMonitorInfoW(m_hMonitor, info);
}

void CMonitor::GetName(CString& name) const {
  MONITORINFOEXW info{};
  name = GetMonitorInfoW(&info) ? CString(info.szDevice) : CString();
}

HDC CMonitor::CreateDCW() const {
  MONITORINFOEXW info{};
  if (!GetMonitorInfoW(&info)) return nullptr;
  HDC dc = ::CreateDC(info.szDevice, info.szDevice, nullptr, nullptr);
  if (!dc) return nullptr;
  SetViewportOrgEx(dc, -info.rcMonitor.left, -info.rcMonitor.top, nullptr);
  SetViewportExtEx(dc, info.rcMonitor.right - info.rcMonitor.left, info.rcMonitor.bottom - info.rcMonitor.top, nullptr);
  return dc;
}

int CMonitor::GetBitsPerPixel() const {
  HDC dc = CreateDCW();
  if (!dc) return 0;
  const int bits = GetDeviceCaps(dc, BITSPIXEL) * GetDeviceCaps(dc, PLANES);
  DeleteDC(dc);
  return bits;
}

void CMonitor::AreaRect(LPRECT rect, BOOL useWorkArea) const {
  if (useWorkArea)
    GetWorkAreaRect(rect);
  else
    GetMonitorRect(rect);
}

void CMonitor::CenterRectToMonitor(LPRECT rect, BOOL useWorkArea) const {
  if (!rect) return;
  RECT area;
  AreaRect(&area, useWorkArea);
  const LONG w = rect->right - rect->left, h = rect->bottom - rect->top;
  rect->left = area.left + ((area.right - area.left) - w) / 2;
  rect->top = area.top + ((area.bottom - area.top) - h) / 2;
  rect->right = rect->left + w;
  rect->bottom = rect->top + h;
}

void CMonitor::CenterWindowToMonitor(HWND window, BOOL useWorkArea) const {
  RECT r;
  if (!window || !GetWindowRect(window, &r)) return;
  CenterRectToMonitor(&r, useWorkArea);
  SetWindowPos(window, nullptr, r.left, r.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CMonitor::ClipRectToMonitor(LPRECT rect, BOOL useWorkArea) const {
  if (!rect) return;
  RECT area;
  AreaRect(&area, useWorkArea);
  const LONG w = rect->right - rect->left, h = rect->bottom - rect->top;
  rect->left = std::max(area.left, std::min(area.right - w, rect->left));
  rect->top = std::max(area.top, std::min(area.bottom - h, rect->top));
  rect->right = rect->left + w;
  rect->bottom = rect->top + h;
}

BOOL CMonitor::IsOnMonitor(HWND window) const {
  RECT r;
  if (!window || !GetWindowRect(window, &r)) return FALSE;
  return IsOnMonitor(&r);
}

BOOL CMonitor::IsOnMonitor(LPCRECT rect) const {
  if (!rect) return FALSE;
  RECT m;
  GetMonitorRect(&m);
  return Intersects(*rect, m);
}

BOOL CMonitor::IsOnMonitor(POINT point) const {
  RECT m;
  GetMonitorRect(&m);
  return point.x >= m.left && point.x < m.right && point.y >= m.top && point.y < m.bottom;
}

// ---- CMonitors -----------------------------------------------------------------------

CMonitors::CMonitors() {
  m_MonitorArray.SetSize(GetMonitorCount());
  MonitorFill fill{&m_MonitorArray, 0};
  EnumDisplayMonitors(nullptr, nullptr, AddMonitorsCallBack, reinterpret_cast<LPARAM>(&fill));
  // Fewer monitors than counted a moment earlier: no empty slots at the end.
  m_MonitorArray.SetSize(fill.next);
}

CMonitors::~CMonitors() {
  for (CObject* m : m_MonitorArray) delete m;
  m_MonitorArray.RemoveAll();
}

BOOL CMonitors::AddMonitorsCallBack(HMONITOR monitor, HDC, LPRECT, LPARAM data) {
  auto* fill = reinterpret_cast<MonitorFill*>(data);
  auto* m = new CMonitor;
  m->Attach(monitor);
  fill->array->SetAtGrow(fill->next++, m);  // more monitors than counted: the list grows
  return TRUE;
}

BOOL CMonitors::FindMatchingMonitorHandle(HMONITOR monitor, HDC, LPRECT, LPARAM data) {
  auto* search = reinterpret_cast<MonitorSearch*>(data);
  if (monitor != search->wanted) return TRUE;
  search->found = TRUE;
  return FALSE;
}

CMonitor CMonitors::GetMonitor(int index) const {
  const int count = GetCount();
  if (count == 0) return CMonitor();
  index = std::clamp(index, 0, count - 1);
  return *static_cast<CMonitor*>(m_MonitorArray.GetAt(index));
}

int CMonitors::GetMonitorCount() { return GetSystemMetrics(SM_CMONITORS); }
BOOL CMonitors::AllMonitorsShareDisplayFormat() { return GetSystemMetrics(SM_SAMEDISPLAYFORMAT); }

void CMonitors::GetVirtualDesktopRect(LPRECT rect) {
  if (!rect) return;
  rect->left = GetSystemMetrics(SM_XVIRTUALSCREEN);
  rect->top = GetSystemMetrics(SM_YVIRTUALSCREEN);
  rect->right = rect->left + GetSystemMetrics(SM_CXVIRTUALSCREEN);
  rect->bottom = rect->top + GetSystemMetrics(SM_CYVIRTUALSCREEN);
}

CMonitor CMonitors::GetNearestMonitor(HWND window) {
  CMonitor m;
  m.Attach(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST));
  return m;
}
CMonitor CMonitors::GetNearestMonitor(LPCRECT rect) {
  CMonitor m;
  m.Attach(MonitorFromRect(rect, MONITOR_DEFAULTTONEAREST));
  return m;
}
CMonitor CMonitors::GetNearestMonitor(POINT point) {
  CMonitor m;
  m.Attach(MonitorFromPoint(point, MONITOR_DEFAULTTONEAREST));
  return m;
}
CMonitor CMonitors::GetPrimaryMonitor() {
  CMonitor m;
  m.Attach(MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY));
  return m;
}

BOOL CMonitors::IsMonitor(HMONITOR monitor) {
  if (!monitor) return FALSE;
  MonitorSearch search{monitor, FALSE};
  EnumDisplayMonitors(nullptr, nullptr, FindMatchingMonitorHandle, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

BOOL CMonitors::IsOnScreen(HWND window) { return MonitorFromWindow(window, MONITOR_DEFAULTTONULL) != nullptr; }
BOOL CMonitors::IsOnScreen(LPCRECT rect) { return MonitorFromRect(rect, MONITOR_DEFAULTTONULL) != nullptr; }
BOOL CMonitors::IsOnScreen(POINT point) { return MonitorFromPoint(point, MONITOR_DEFAULTTONULL) != nullptr; }
