// The track control: lanes of blocks on a time line (report_track.h).
#include "platform/kits/report/report_track.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/ui/dc.h"

// ---- markers ---------------------------------------------------------------------
CXTPTrackMarker* CXTPTrackMarkers::Add(int position, LPCTSTR caption) {
  // The collection owns its markers: what is allocated here is freed by RemoveAt or RemoveAll. The
  // vector holds pointers, so a returned marker stays at its address when the vector grows.
  // Markers keep the order of their adding and are not sorted by position.
  m_arrMarkers.push_back(new CXTPTrackMarker(position, caption));
  return m_arrMarkers.back();
}

// An index outside the collection gives null. The drawing loops in this file stay below GetCount()
// and use the result without a test.
CXTPTrackMarker* CXTPTrackMarkers::GetAt(int index) const {
  return index >= 0 && index < GetCount() ? m_arrMarkers[static_cast<size_t>(index)] : nullptr;
}

// An index out of range is ignored. Later markers move down by one, so a loop that removes several
// has to run from the end or keep its index after a removal.
void CXTPTrackMarkers::RemoveAt(int index) {
  if (index < 0 || index >= GetCount()) return;
  delete m_arrMarkers[static_cast<size_t>(index)];
  m_arrMarkers.erase(m_arrMarkers.begin() + index);
}

// The pointers are cleared together with the objects, so the collection can be filled again
// afterwards.
void CXTPTrackMarkers::RemoveAll() {
  for (CXTPTrackMarker* m : m_arrMarkers) delete m;
  m_arrMarkers.clear();
}

// ---- the lane --------------------------------------------------------------------
CXTPTrackControlItem::CXTPTrackControlItem() { SetEditable(FALSE); }

// The lane owns its blocks, so their pointers end with it.
CXTPTrackControlItem::~CXTPTrackControlItem() { RemoveAll(); }

// Takes over the block: it must come from new, and it must be added once and to one lane, because
// RemoveBlock, RemoveAll and the destructor delete it. The back pointer is set before the block is
// stored. Null is passed back without changing the lane.
CXTPTrackBlock* CXTPTrackControlItem::Add(CXTPTrackBlock* block) {
  if (!block) return nullptr;
  block->m_pItem = this;
  m_arrBlocks.push_back(block);
  return block;
}

CXTPTrackBlock* CXTPTrackControlItem::GetBlock(int index) const {
  return index >= 0 && index < GetBlockCount() ? m_arrBlocks[static_cast<size_t>(index)] : nullptr;
}

// Deletes the block as well as its entry, so pointers the caller still holds to it, for example
// from GetSelectedBlocks, end here.
void CXTPTrackControlItem::RemoveBlock(int index) {
  if (index < 0 || index >= GetBlockCount()) return;
  delete m_arrBlocks[static_cast<size_t>(index)];
  m_arrBlocks.erase(m_arrBlocks.begin() + index);
}

// The pointer is looked up by comparison before anything is deleted. A block that is not in this
// lane, or null, gives FALSE and stays untouched. The loop returns right after the erase, so the
// shifted indexes behind it do not matter.
BOOL CXTPTrackControlItem::RemoveBlock(CXTPTrackBlock* block) {
  for (size_t i = 0; i < m_arrBlocks.size(); ++i) {
    if (m_arrBlocks[i] != block) continue;
    delete block;
    m_arrBlocks.erase(m_arrBlocks.begin() + static_cast<std::ptrdiff_t>(i));
    return TRUE;
  }
  return FALSE;
}

void CXTPTrackControlItem::RemoveAll() {
  for (CXTPTrackBlock* b : m_arrBlocks) delete b;
  m_arrBlocks.clear();
}

// A lane has no text of its own; Draw paints its content. When Draw declines, the report's own
// drawing finds an empty caption here.
CString CXTPTrackControlItem::GetCaption(CXTPReportColumn*) { return CString(); }

// Sorts lanes by the position of their first block, which is the first one added and not
// necessarily the earliest. A lane without blocks, or a cell that is no lane, counts as INT32_MIN:
// it comes before a lane starting at 40, and two empty lanes are equal. The values are compared
// and not subtracted, since INT32_MIN minus a positive position would overflow.
int CXTPTrackControlItem::Compare(CXTPReportColumn*, CXTPReportRecordItem* item) {
  auto* other = dynamic_cast<CXTPTrackControlItem*>(item);
  const int a = GetBlockCount() ? m_arrBlocks[0]->GetPosition() : INT32_MIN;
  const int b = other && other->GetBlockCount() ? other->m_arrBlocks[0]->GetPosition() : INT32_MIN;
  return a < b ? -1 : a > b ? 1 : 0;
}

namespace {
// Built on first use and shared by the tracks that have no track paint manager of their own, so
// the drawing code can count on a set of colours.
const CXTPTrackPaintManager& DefaultTrackLook() {
  static const CXTPTrackPaintManager look;
  return look;
}

const CXTPTrackPaintManager& LookOf(CXTPTrackControl* track) {
  const CXTPTrackPaintManager* pm = track ? track->GetTrackPaintManager() : nullptr;
  return pm ? *pm : DefaultTrackLook();
}

// A filled rectangle one pixel wide needs no pen, so there is nothing to select and put back. The
// bottom row itself is not painted.
void VerticalLine(CDC* dc, int x, int top, int bottom, COLORREF color) {
  dc->FillSolidRect(x, top, 1, bottom - top, color);
}
}  // namespace

// The return value tells the report's PaintRow who draws the cell: a negative one leaves it to the
// report, 0 or more means it is done. Layers go from back to front: background, work area, marker
// lines, blocks, position line, bottom grid line. Changing that order changes what covers what.
int CXTPTrackControlItem::Draw(XTP_REPORTRECORDITEM_DRAWARGS* args) {
  auto* track = args ? dynamic_cast<CXTPTrackControl*>(args->pControl) : nullptr;
  CDC* dc = args ? args->pDC : nullptr;
  if (!track || !dc) return -1;  // a plain report draws the (empty) caption
  const CXTPTrackPaintManager& pm = LookOf(track);
  const RECT lane = args->rcItem;
  const int width = lane.right - lane.left;
  // A cell without area has nothing to show but still counts as drawn, so the report does not draw
  // it instead.
  if (width <= 0 || lane.bottom <= lane.top) return 0;
  // The clip, text colour and background mode set below are undone by RestoreDC at the end. A
  // return added in between has to restore too.
  const int saved = dc->SaveDC();
  dc->IntersectClipRect(&lane);
  const bool selected = args->pRow && args->pRow->IsSelected();
  dc->FillSolidRect(&lane, selected ? pm.m_clrSelectedArea : pm.m_clrControlBack);
  // Work area.
  if (track->m_bShowWorkArea && track->GetWorkAreaMax() > track->GetWorkAreaMin()) {
    const int x0 = track->PositionToX(track->GetWorkAreaMin(), lane);
    const int x1 = track->PositionToX(track->GetWorkAreaMax(), lane);
    // On a selected row the work area stays unpainted, so the selection colour runs through the
    // whole lane.
    if (!selected) dc->FillSolidRect(x0, lane.top, x1 - x0, lane.bottom - lane.top, pm.m_clrWorkArea);
  }
  // Markers as thin lines.
  CXTPTrackMarkers* markers = track->GetMarkers();
  for (int i = 0; i < markers->GetCount(); ++i) {
    const int x = track->PositionToX(markers->GetAt(i)->GetPosition(), lane);
    if (x >= lane.left && x < lane.right) VerticalLine(dc, x, lane.top, lane.bottom, pm.m_clrMarker);
  }
  // Blocks.
  const int margin = std::clamp(pm.m_nBlockMargin, 0, (lane.bottom - lane.top) / 3);
  // The margin is at most a third of the lane, so blocks keep some height however large the
  // setting is: a lane 20 high caps it at 6, which leaves 8 for the block.
  const int top = lane.top + margin, bottom = lane.bottom - margin;
  dc->SetBkMode(TRANSPARENT);
  dc->SetTextColor(pm.m_clrBlockText);
  for (CXTPTrackBlock* b : m_arrBlocks) {
    int x0 = track->PositionToX(b->GetPosition(), lane);
    if (b->IsMarker()) {
      // A marker block is a key 7 pixels wide, from x0 - 3 up to x0 + 4 exclusive, and its length
      // plays no part. It is skipped once its centre lies more than 3 pixels outside the lane, so
      // a key cut by the edge still shows.
      if (x0 < lane.left - 3 || x0 > lane.right + 3) continue;
      RECT key{x0 - 3, top, x0 + 4, bottom};
      dc->FillSolidRect(&key, b->GetColor());
      dc->Draw3dRect(&key, pm.m_clrBlockBorder, pm.m_clrBlockBorder);
      continue;
    }
    // A negative length counts as 0.
    int x1 = track->PositionToX(b->GetPosition() + std::max(0, b->GetLength()), lane);
    if (x1 < lane.left || x0 >= lane.right) continue;  // off the view port
    // The ends are cut to one pixel outside the lane. The frame's side then falls outside the
    // clip, so a block that goes on beyond the view port shows no closing edge there.
    x0 = std::max<int>(x0, lane.left - 1);
    x1 = std::min<int>(x1, lane.right + 1);
    // A block too short for the scale still gets one pixel, so it does not vanish when the view
    // port is wide.
    if (x1 <= x0) x1 = x0 + 1;
    RECT r{x0, top, x1, bottom};
    dc->FillSolidRect(&r, b->GetColor());
    const COLORREF frame = selected ? pm.m_clrSelectedBlock : pm.m_clrBlockBorder;
    dc->Draw3dRect(&r, frame, frame);
    // Up to 8 pixels of width the caption is left out, as the insets of 3 and 2 would leave hardly
    // a letter.
    if (x1 - x0 > 8) {
      RECT text{x0 + 3, top, x1 - 2, bottom};
      const CString caption = b->GetCaption();
      if (!caption.IsEmpty()) dc->DrawText(caption, &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
    }
  }
  // The time-line position.
  const int px = track->PositionToX(track->GetTimeLinePosition(), lane);
  // Drawn after the blocks, so the position stays visible across them.
  if (px >= lane.left && px < lane.right) VerticalLine(dc, px, lane.top, lane.bottom, pm.m_clrTimeLinePosition);
  dc->FillSolidRect(lane.left, lane.bottom - 1, width, 1, pm.m_clrTrackGrid);
  dc->RestoreDC(saved);
  return 0;
}

// ---- the look --------------------------------------------------------------------
CXTPTrackPaintManager::CXTPTrackPaintManager() { CXTPTrackPaintManager::RefreshMetrics(); }

// DrawColumnHeader asks for this text at each position it ticks. An empty string would give a
// short tick without a label; the plain number returned here labels them all, as far as there is
// room.
CString CXTPTrackPaintManager::FormatTime(int position) {
  CString s;
  s.Format(u"%d", position);
  return s;
}

// The base metrics come first, so the solid vertical grid set after them stands whatever the base
// call chose.
void CXTPTrackPaintManager::RefreshMetrics() {
  CXTPReportPaintManager::RefreshMetrics();
  m_nVerticalGridStyle = xtpReportGridSolid;
}

// ---- the control -----------------------------------------------------------------
CXTPTrackControl::CXTPTrackControl() { SetPaintManager(new CXTPTrackPaintManager); }

CXTPTrackControl::~CXTPTrackControl() = default;

namespace {
// Every lane of the rows, in row order, then cell order.
template <typename Fn>
void ForEachLane(CXTPTrackControl* control, Fn fn) {
  // The walk goes over the rows and not the records, so a lane whose record has no row at the
  // moment is not reached. Rows without a record are passed over.
  CXTPReportRows* rows = control->GetRows();
  for (int r = 0; r < rows->GetCount(); ++r) {
    CXTPReportRecord* record = rows->GetAt(r) ? rows->GetAt(r)->GetRecord() : nullptr;
    if (!record) continue;
    for (int c = 0; c < record->GetItemCount(); ++c)
      if (auto* lane = dynamic_cast<CXTPTrackControlItem*>(record->GetItem(c))) fn(lane);
  }
}
}  // namespace

// The pointers still belong to their lanes and hold until the block or its lane is removed.
std::vector<CXTPTrackBlock*> CXTPTrackControl::GetSelectedBlocks() {
  std::vector<CXTPTrackBlock*> out;
  ForEachLane(this, [&](CXTPTrackControlItem* lane) {
    for (int i = 0; i < lane->GetBlockCount(); ++i)
      if (lane->GetBlock(i)->IsSelected()) out.push_back(lane->GetBlock(i));
  });
  return out;
}

// Changes the flags and asks for no redraw itself.
void CXTPTrackControl::ClearBlockSelection() {
  ForEachLane(this, [](CXTPTrackControlItem* lane) {
    for (int i = 0; i < lane->GetBlockCount(); ++i) lane->GetBlock(i)->SetSelected(FALSE);
  });
}

// Gives null when the control has been given a paint manager of another kind; LookOf and
// DrawColumnHeader then fall back to the default look.
CXTPTrackPaintManager* CXTPTrackControl::GetTrackPaintManager() {
  return dynamic_cast<CXTPTrackPaintManager*>(GetPaintManager());
}

// With clamp, both ends are brought into the time line and the port is kept at least one unit
// wide: on a time line of 0 to 100, a request for 150 to 200 becomes 100 to 100 and then 100 to
// 101. Without clamp the values are stored as given, and PositionToX and XToPosition guard against
// an empty span themselves.
void CXTPTrackControl::SetViewPort(int start, int end, BOOL clamp, BOOL redraw) {
  if (clamp) {
    start = std::clamp(start, m_nTimeLineMin, std::max(m_nTimeLineMin, m_nTimeLineMax));
    end = std::clamp(end, m_nTimeLineMin, std::max(m_nTimeLineMin, m_nTimeLineMax));
    if (end <= start) end = start + 1;
  }
  m_nViewPortMin = start;
  m_nViewPortMax = end;
  if (redraw) RedrawControl();
}

// Scales linearly in 64 bits: with a view port of 0 to 100 and a lane from 50 to 250, position 25
// gives 50 + 25 * 200 / 100 = 100. Positions outside the port give an x outside the lane, which
// callers test for. The result is held to half the int range, so that the difference of two
// results, or a few pixels added, still fits an int.
int CXTPTrackControl::PositionToX(int position, const RECT& lane) const {
  const int64_t span = std::max<int64_t>(1, static_cast<int64_t>(m_nViewPortMax) - m_nViewPortMin);
  const int64_t x = (static_cast<int64_t>(position) - m_nViewPortMin) * (lane.right - lane.left) / span;
  return static_cast<int>(std::clamp<int64_t>(lane.left + x, INT32_MIN / 2, INT32_MAX / 2));
}

// The inverse of PositionToX, rounded down and not toward zero. With 200 pixels for 100 units, one
// pixel left of the lane gives d = -100 and q = -((100 + 199) / 200) = -1; plain division would
// give 0 and place that pixel at the port's start.
int CXTPTrackControl::XToPosition(int x, const RECT& lane) const {
  const int width = std::max<int>(1, lane.right - lane.left);
  const int64_t span = std::max<int64_t>(1, static_cast<int64_t>(m_nViewPortMax) - m_nViewPortMin);
  const int64_t d = static_cast<int64_t>(x - lane.left) * span;
  const int64_t q = d >= 0 ? d / width : -((-d + width - 1) / width);
  return static_cast<int>(m_nViewPortMin + q);
}

// The first record decides for the whole column. Without records the answer is FALSE, and the
// column gets an ordinary header.
BOOL CXTPTrackControl::IsTrackColumn(CXTPReportColumn* column) {
  if (!column) return FALSE;
  CXTPReportRecords* records = GetRecords();
  if (!records || records->GetCount() == 0) return FALSE;
  CXTPReportRecord* first = records->GetAt(0);
  return first && dynamic_cast<CXTPTrackControlItem*>(first->GetItem(column->GetItemIndex())) != nullptr;
}

// FALSE tells the view's PaintHeader to draw the sort mark and caption itself; TRUE means the
// header is complete.
BOOL CXTPTrackControl::DrawColumnHeader(CDC* dc, CXTPReportColumn* column, const RECT& rect) {
  if (!dc || !IsTrackColumn(column)) return FALSE;
  CXTPTrackPaintManager* tpm = GetTrackPaintManager();
  const CXTPTrackPaintManager& pm = tpm ? *tpm : DefaultTrackLook();
  const int saved = dc->SaveDC();
  dc->IntersectClipRect(&rect);
  const int height = rect.bottom - rect.top;
  // A strip of the header colour at the top, the time line under it.
  const int strip = std::min(3, height / 4);
  dc->FillSolidRect(rect.left, rect.top, rect.right - rect.left, strip, pm.m_clrTrackHeader);
  dc->FillSolidRect(rect.left, rect.top + strip, rect.right - rect.left, height - strip, pm.m_clrTimeLineBack);
  dc->FillSolidRect(rect.left, rect.bottom - 1, rect.right - rect.left, 1, pm.m_clrTrackHeaderBorder);
  dc->SetBkMode(TRANSPARENT);
  dc->SetTextColor(pm.m_clrTimeLineText);
  // Markers first: a line and the caption right of it; labels then go only
  // where they meet neither a caption nor the previous label.
  std::vector<std::pair<int, int>> taken;
  for (int i = 0; i < m_markers.GetCount(); ++i) {
    CXTPTrackMarker* m = m_markers.GetAt(i);
    const int x = PositionToX(m->GetPosition(), rect);
    // A marker outside the visible part reserves no room for its caption either.
    if (x < rect.left || x >= rect.right) continue;
    VerticalLine(dc, x, rect.top + strip, rect.bottom - 1, pm.m_clrMarker);
    const CString caption = m->GetCaption();
    if (caption.IsEmpty()) continue;
    const CSize ext = dc->GetTextExtent(caption.GetString(), caption.GetLength());
    RECT text{x + 2, rect.top + strip, x + 3 + ext.cx, rect.bottom - 1};
    dc->DrawText(caption, &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    // Keeps the span from the line to 2 pixels past the caption, against which the labels are
    // tested below.
    taken.emplace_back(x, text.right + 2);
  }
  // The lowest int lets the first label pass the distance test.
  int lastRight = INT32_MIN;
  // One tick for each whole position that lies both in the view port and on the time line, so the
  // work grows with the width of the port.
  for (int p = std::max(m_nViewPortMin, m_nTimeLineMin); p <= std::min(m_nViewPortMax, m_nTimeLineMax); ++p) {
    const int x = PositionToX(p, rect);
    const CString label = tpm ? tpm->FormatTime(p) : CString();
    const int tick = label.IsEmpty() ? height / 5 : height / 3;
    VerticalLine(dc, x, rect.bottom - tick, rect.bottom - 1, pm.m_clrTimeLineTick);
    // The tick is already drawn; only the label is dropped. A label at x = 10 with text 14 wide
    // ends at 27 and sets lastRight to 31, so the next one needs an x of at least 30.
    if (label.IsEmpty() || x + 2 <= lastRight) continue;
    const CSize ext = dc->GetTextExtent(label.GetString(), label.GetLength());
    const int l = x + 2, r = x + 3 + ext.cx;
    // Two spans overlap when each starts before the other ends. A label that gives way to a marker
    // caption leaves lastRight as it was.
    if (std::any_of(taken.begin(), taken.end(), [&](const auto& t) { return l < t.second && r > t.first; })) continue;
    RECT text{l, rect.top + strip, r, rect.bottom - tick};
    dc->DrawText(label, &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    lastRight = r + 4;
  }
  dc->RestoreDC(saved);
  return TRUE;
}
