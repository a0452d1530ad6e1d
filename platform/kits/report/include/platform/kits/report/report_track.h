#pragma once
// The track control: a report control whose rows can carry a track cell
// (CXTPTrackControlItem), a horizontal lane of blocks (CXTPTrackBlock) on a
// time line of whole positions. The control keeps the time-line range, the
// view port (the positions spread over the track column's width), the work
// area (a highlighted span), one marked time-line position and the markers
// (captioned positions drawn in the column header). CXTPTrackPaintManager adds
// the colours of the track column and FormatTime, the label of a time-line
// position in the header. Blocks are drawn by the cells through the paint's
// DC; the header time line by the control (DrawColumnHeader).
#include <vector>

#include "platform/base/api.h"
#include "platform/base/cstring.h"
#include "platform/base/types.h"
#include "platform/kits/report/report_control.h"
#include "platform/kits/report/report_model.h"

class CXTPTrackControl;
class CXTPTrackControlItem;

// One block of a lane: position and length in time-line positions, colour,
// caption, tooltip and description; the smallest and largest length a user
// may give it (1 and 0x7FFFFFFF unless set).
class PLATFORM_API CXTPTrackBlock : public CObject {
 public:
  CXTPTrackBlock() = default;
  ~CXTPTrackBlock() override = default;

  int GetPosition() const { return m_nPosition; }
  void SetPosition(int position) { m_nPosition = position; }
  int GetLength() const { return m_nLength; }
  void SetLength(int length) { m_nLength = length; }
  COLORREF GetColor() const { return m_clrBlock; }
  void SetColor(COLORREF color) { m_clrBlock = color; }
  CString GetCaption() const { return m_strCaption; }
  void SetCaption(LPCTSTR caption) { m_strCaption = caption ? caption : u""; }
  CString GetTooltip() const { return m_strTooltip; }
  void SetTooltip(LPCTSTR tooltip) { m_strTooltip = tooltip ? tooltip : u""; }
  CString GetDescriptionText() const { return m_strDescription; }
  void SetDescriptionText(LPCTSTR text) { m_strDescription = text ? text : u""; }
  int GetMinLength() const { return m_nMinLength; }
  void SetMinLength(int length) { m_nMinLength = length; }
  int GetMaxLength() const { return m_nMaxLength; }
  void SetMaxLength(int length) { m_nMaxLength = length; }
  DWORD_PTR GetItemData() const { return m_dwData; }
  void SetItemData(DWORD_PTR data) { m_dwData = data; }
  BOOL IsLocked() const { return m_bLocked; }
  void SetLocked(BOOL locked) { m_bLocked = locked; }
  // Chosen by the user or the owner (CXTPTrackControl::GetSelectedBlocks).
  BOOL IsSelected() const { return m_bSelected; }
  void SetSelected(BOOL selected) { m_bSelected = selected; }
  // The lane that holds the block (null before Add).
  CXTPTrackControlItem* GetItem() const { return m_pItem; }
  // A marker is a block drawn as a thin mark at its position (no length).
  virtual BOOL IsMarker() const { return FALSE; }

 protected:
  int m_nPosition = 0;
  int m_nLength = 0;
  COLORREF m_clrBlock = RGB(0xFF, 0xFF, 0xFF);
  CString m_strCaption;
  CString m_strTooltip;
  CString m_strDescription;
  int m_nMinLength = 1;
  int m_nMaxLength = 0x7FFFFFFF;
  DWORD_PTR m_dwData = 0;
  BOOL m_bLocked = FALSE;
  BOOL m_bSelected = FALSE;
  CXTPTrackControlItem* m_pItem = nullptr;
  friend class CXTPTrackControlItem;
};

// A block that marks one position of a lane (a key frame).
class PLATFORM_API CXTPTrackKey : public CXTPTrackBlock {
 public:
  BOOL IsMarker() const override { return TRUE; }
};

// A captioned position of the time line (drawn in the track column's header
// and as a thin line over the lanes).
class PLATFORM_API CXTPTrackMarker {
 public:
  CXTPTrackMarker(int position, LPCTSTR caption) : m_nPosition(position), m_strCaption(caption ? caption : u"") {}
  int GetPosition() const { return m_nPosition; }
  void SetPosition(int position) { m_nPosition = position; }
  CString GetCaption() const { return m_strCaption; }
  void SetCaption(LPCTSTR caption) { m_strCaption = caption ? caption : u""; }

 private:
  int m_nPosition;
  CString m_strCaption;
};

// The markers of a control, in the order added.
class PLATFORM_API CXTPTrackMarkers {
 public:
  CXTPTrackMarkers() = default;
  ~CXTPTrackMarkers() { RemoveAll(); }
  CXTPTrackMarkers(const CXTPTrackMarkers&) = delete;
  CXTPTrackMarkers& operator=(const CXTPTrackMarkers&) = delete;
  CXTPTrackMarker* Add(int position, LPCTSTR caption);
  int GetCount() const { return static_cast<int>(m_arrMarkers.size()); }
  // Null out of range.
  CXTPTrackMarker* GetAt(int index) const;
  void RemoveAt(int index);
  void RemoveAll();

 private:
  std::vector<CXTPTrackMarker*> m_arrMarkers;
};

// The track cell: a lane of blocks it owns. Its caption is empty; it sorts by
// its first block's position.
class PLATFORM_API CXTPTrackControlItem : public CXTPReportRecordItem {
 public:
  CXTPTrackControlItem();
  ~CXTPTrackControlItem() override;

  // Takes the block over; returns it (null for null).
  CXTPTrackBlock* Add(CXTPTrackBlock* block);
  int GetBlockCount() const { return static_cast<int>(m_arrBlocks.size()); }
  CXTPTrackBlock* GetBlock(int index) const;
  // Deletes the block at the index (nothing out of range).
  void RemoveBlock(int index);
  // Deletes the block when the lane holds it; FALSE otherwise.
  BOOL RemoveBlock(CXTPTrackBlock* block);
  void RemoveAll();
  // The lane's value (kept for the owner).
  int GetLaneValue() const { return m_nLaneValue; }
  void SetLaneValue(int value) { m_nLaneValue = value; }

  CString GetCaption(CXTPReportColumn* column) override;
  int Compare(CXTPReportColumn* column, CXTPReportRecordItem* item) override;
  // Paints the lane: background, work area, markers, blocks, time-line position.
  int Draw(XTP_REPORTRECORDITEM_DRAWARGS* args) override;

 private:
  std::vector<CXTPTrackBlock*> m_arrBlocks;
  int m_nLaneValue = 0;
};

// The look of a track control: the report look plus the track column's
// colours. SetPaintManager of a CXTPTrackControl installs one.
class PLATFORM_API CXTPTrackPaintManager : public CXTPReportPaintManager {
 public:
  CXTPTrackPaintManager();
  // The label of a time-line position in the header; the empty text draws no
  // label (default: the position, "%d").
  virtual CString FormatTime(int position);
  void RefreshMetrics() override;

  // Track column colours, in the order a look assigns them: grid; header
  // (background, border); selection (selected block frame, selected lane);
  // blocks (text, border); time line (background, ticks, labels, work area).
  // Marker lines take the tick colour unless set apart.
  COLORREF m_clrTrackGrid = RGB(0xD0, 0xD0, 0xD0);
  COLORREF m_clrTrackHeader = RGB(0xF0, 0xF0, 0xF0);
  COLORREF m_clrTrackHeaderBorder = RGB(0xA0, 0xA0, 0xA0);
  COLORREF m_clrSelectedBlock = RGB(0x00, 0x00, 0x80);
  COLORREF m_clrSelectedArea = RGB(0x99, 0xC9, 0xFF);
  COLORREF m_clrBlockText = RGB(0, 0, 0);
  COLORREF m_clrBlockBorder = RGB(0x40, 0x40, 0x40);
  COLORREF m_clrTimeLineBack = RGB(0xFF, 0xFF, 0xFF);
  COLORREF m_clrTimeLineTick = RGB(0x80, 0x80, 0x80);
  COLORREF m_clrTimeLineText = RGB(0, 0, 0);
  COLORREF m_clrWorkArea = RGB(0xE4, 0xEE, 0xFA);
  COLORREF m_clrMarker = RGB(0xFF, 0x80, 0x00);
  COLORREF m_clrTimeLinePosition = RGB(0xFF, 0, 0);
  // Pixels left free above and below the blocks of a lane.
  int m_nBlockMargin = 2;
};

class PLATFORM_API CXTPTrackControl : public CXTPReportControl {
 public:
  CXTPTrackControl();
  ~CXTPTrackControl() override;

  // The installed look as a track look; the control starts with a
  // CXTPTrackPaintManager of its own. Null when a plain report look was installed.
  CXTPTrackPaintManager* GetTrackPaintManager();

  // Time-line range: the positions that exist.
  int GetTimeLineMin() const { return m_nTimeLineMin; }
  int GetTimeLineMax() const { return m_nTimeLineMax; }
  void SetTimeLineMin(int position) { m_nTimeLineMin = position; }
  void SetTimeLineMax(int position) { m_nTimeLineMax = position; }
  // View port: the positions spread over the track column. With `clamp` it is
  // held inside the time-line range (an empty one becomes one position);
  // with `redraw` the control repaints.
  void SetViewPort(int start, int end, BOOL clamp = TRUE, BOOL redraw = TRUE);
  int GetViewPortMin() const { return m_nViewPortMin; }
  int GetViewPortMax() const { return m_nViewPortMax; }
  // Work area: the highlighted span of the time line.
  void SetWorkArea(int start, int end) {
    m_nWorkAreaMin = start;
    m_nWorkAreaMax = end;
  }
  int GetWorkAreaMin() const { return m_nWorkAreaMin; }
  int GetWorkAreaMax() const { return m_nWorkAreaMax; }
  // The marked time-line position (a red line over the lanes).
  int GetTimeLinePosition() const { return m_nTimeLinePosition; }
  void SetTimeLinePosition(int position) { m_nTimeLinePosition = position; }
  CXTPTrackMarkers* GetMarkers() { return &m_markers; }

  // The x of a position inside a track cell's rectangle (view port scaling),
  // and back (the position at or left of the x).
  int PositionToX(int position, const RECT& lane) const;
  int XToPosition(int x, const RECT& lane) const;
  // The chosen blocks, lane by lane in the order of the rows, each lane's
  // blocks in their order. The selection lives in the blocks, so a deleted
  // block is never left behind in it.
  std::vector<CXTPTrackBlock*> GetSelectedBlocks();
  // Takes every block of every row out of the selection.
  void ClearBlockSelection();
  // Whether the column shows track cells (the first record's item there is one).
  BOOL IsTrackColumn(CXTPReportColumn* column);

  BOOL DrawColumnHeader(CDC* dc, CXTPReportColumn* column, const RECT& rect) override;

  // Switches of user interaction (kept; the view shows blocks only).
  BOOL m_bShowWorkArea = TRUE;
  BOOL m_bAllowBlockMove = TRUE;
  BOOL m_bAllowBlockScale = TRUE;
  BOOL m_bAllowBlockRemove = FALSE;
  BOOL m_bFlexibleDrag = FALSE;
  BOOL m_bSnapToBlocks = FALSE;
  BOOL m_bSnapToMarkers = FALSE;
  BOOL m_bScaleOnResize = TRUE;

 protected:
  int m_nTimeLineMin = 0;
  int m_nTimeLineMax = 100;
  int m_nViewPortMin = 0;
  int m_nViewPortMax = 100;
  int m_nWorkAreaMin = 0;
  int m_nWorkAreaMax = 0;
  int m_nTimeLinePosition = 0;
  CXTPTrackMarkers m_markers;
};
