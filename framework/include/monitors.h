#pragma once
// The display monitors: CMonitors lists them (with queries about the whole
// desktop), CMonitor is one of them. Rectangles are in virtual-screen
// coordinates; a work-area flag picks the monitor's work area (without task
// bars) instead of its whole rectangle.
//
// A CMonitor holds only the monitor's handle (null when detached); queries on
// a detached monitor or one that went away give FALSE / empty rectangles.
// CMonitors takes its list once, when it is made: monitors that appear later
// are not in it. GetMonitor clamps the index to the list; on an empty list it
// gives a detached monitor.
//
// CreateDCW gives a DC for the monitor's device (screen resolution and depth)
// whose viewport origin is (-left, -top) and extent the monitor's size; the
// caller deletes it with DeleteDC.
#include "brennic_api.h"
#include "platform/base/arrays.h"
#include "platform/base/cstring.h"
#include "platform/base/types.h"
#include "platform/sys/runtime_class.h"
#include "platform/ui/shell.h"

class BRENNIC_API CMonitor : public CObject {
 public:
  CMonitor() = default;
  CMonitor(const CMonitor& other) : CObject(), m_hMonitor(other.m_hMonitor) {}
  CMonitor& operator=(const CMonitor& other) {
    m_hMonitor = other.m_hMonitor;
    return *this;
  }
  ~CMonitor() override;

  bool operator==(const CMonitor& other) const { return m_hMonitor == other.m_hMonitor; }
  bool operator!=(const CMonitor& other) const { return m_hMonitor != other.m_hMonitor; }
  operator HMONITOR() const { return m_hMonitor; }

  void Attach(HMONITOR monitor) { m_hMonitor = monitor; }
  HMONITOR Detach();

  BOOL IsMonitor() const;
  BOOL IsPrimaryMonitor() const;
  void GetMonitorRect(LPRECT rect) const;
  void GetWorkAreaRect(LPRECT rect) const;
  BOOL GetMonitorInfoW(MONITORINFOEXW* info) const;
  void GetName(CString& name) const;
  HDC CreateDCW() const;
  int GetBitsPerPixel() const;

  void CenterRectToMonitor(LPRECT rect, BOOL useWorkArea = FALSE) const;
  void CenterWindowToMonitor(HWND window, BOOL useWorkArea = FALSE) const;
  void ClipRectToMonitor(LPRECT rect, BOOL useWorkArea = FALSE) const;

  BOOL IsOnMonitor(HWND window) const;
  BOOL IsOnMonitor(LPCRECT rect) const;
  BOOL IsOnMonitor(POINT point) const;

 private:
  void AreaRect(LPRECT rect, BOOL useWorkArea) const;
  HMONITOR m_hMonitor = nullptr;
};

class BRENNIC_API CMonitors : public CObject {
 public:
  CMonitors();
  CMonitors(const CMonitors&) = delete;
  CMonitors& operator=(const CMonitors&) = delete;
  ~CMonitors() override;

  int GetCount() const { return static_cast<int>(m_MonitorArray.GetSize()); }
  CMonitor GetMonitor(int index) const;

  static int GetMonitorCount();
  static BOOL AllMonitorsShareDisplayFormat();
  static void GetVirtualDesktopRect(LPRECT rect);
  static CMonitor GetNearestMonitor(HWND window);
  static CMonitor GetNearestMonitor(LPCRECT rect);
  static CMonitor GetNearestMonitor(POINT point);
  static CMonitor GetPrimaryMonitor();
  static BOOL IsMonitor(HMONITOR monitor);
  static BOOL IsOnScreen(HWND window);
  static BOOL IsOnScreen(LPCRECT rect);
  static BOOL IsOnScreen(POINT point);

 private:
  static BOOL AddMonitorsCallBack(HMONITOR monitor, HDC dc, LPRECT rect, LPARAM data);
  static BOOL FindMatchingMonitorHandle(HMONITOR monitor, HDC dc, LPRECT rect, LPARAM data);

  CObArray m_MonitorArray;
};
