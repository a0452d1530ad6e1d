// The report control window: a generic child window whose Qt widget hosts
// the painted view; notifications go to the parent as WM_NOTIFY.
#include <QApplication>
#include <QClipboard>
#include <QPointer>
#include <QScrollBar>

#include <algorithm>

#include "platform/fs/memfile.h"
#include "platform/kits/report/report_control.h"
#include "platform/sys/archive.h"
#include "platform/ui/dragdrop.h"
#include "platform/ui/gdi_qt.h"
#include "platform/ui/win_qt.h"
#include "platform/ui/shell.h"
#include "platform/ui/window.h"
#include "view.h"

// Drops on the control: the marker while records are dragged over it, the
// insertion on the drop.
class ReportDropTarget : public platform::ui::DropTarget {
 public:
  explicit ReportDropTarget(CXTPReportControl* control) : ctrl_(control) {}
  DWORD DragEnter(const platform::ui::DragData& data, DWORD keys, POINT pt, DWORD allowed) override;
  DWORD DragOver(DWORD keys, POINT pt, DWORD allowed) override;
  void DragLeave() override;
  DWORD Drop(const platform::ui::DragData& data, DWORD keys, POINT pt, DWORD allowed) override;

 private:
  // Where a drop would land. The defaults describe a control without a view or rows: no target
  // record, so Drop appends to the control's own list.
  struct Place {
    int gap = 0;  // the marker: before the row of this index (the row count: after the last)
    CXTPReportRecord* target = nullptr;
    int targetRow = -1;
    int pos = xtpReportDropNone;
  };
  Place PlaceAt(POINT screen) const;
  DWORD EffectOf(DWORD keys, DWORD allowed) const;
  // Sends a drag notification; returns the effect the owner leaves (NONE when it refuses).
  DWORD Notify(UINT code, const Place& place, CXTPReportRecords* records, DWORD effect, POINT client);
  // Not owned: the control creates this target in its constructor and deletes it in its
  // destructor.
  CXTPReportControl* ctrl_;
  // Set by DragEnter from the drag flags and the format, cleared by DragLeave; DragOver and Drop
  // refuse while it is false.
  bool accepting_ = false;
};

// The Qt side of the control. It exists from construction, so an icon strip can be set before
// there is a window.
struct ReportViewImpl {
  // A guarded pointer: it turns null by itself when Qt deletes the widget, which is why callers
  // test it before each use.
  QPointer<ReportView> view;
  QImage icons;  // the strip of SetIconStrip
  // Owned by the control, not by this struct: deleted just before the struct in the control's
  // destructor.
  ReportDropTarget* dropTarget = nullptr;
};

// Null when no strip is set. The pointer leads into the control's own storage, so it must not be
// kept beyond the control.
const QImage* ReportIconStrip(const CXTPReportControl* control) {
  const ReportViewImpl* impl = control->ViewImpl();
  return impl && !impl->icons.isNull() ? &impl->icons : nullptr;
}

CXTPReportControl::CXTPReportControl() : m_pView(new ReportViewImpl) {
  m_pView->dropTarget = new ReportDropTarget(this);
}

// A null or empty format switches dragging off and returns 0. The window's drop target stays
// registered then, but DragEnter turns drags away because the format and flags are zero. Otherwise
// the registered format number is returned.
UINT CXTPReportControl::EnableDragDrop(LPCTSTR clipboardFormat, DWORD flags, DWORD dropMarkerFlags) {
  if (!clipboardFormat || !*clipboardFormat) {
    m_nDragDropFormat = 0;
    m_strDragDropFormat.Empty();
    m_dwDragDropFlags = 0;
    m_dwDropMarkerFlags = 0;
    return 0;
  }
  m_nDragDropFormat = RegisterClipboardFormat(clipboardFormat);
  m_strDragDropFormat = clipboardFormat;
  m_dwDragDropFlags = flags;
  m_dwDropMarkerFlags = dropMarkerFlags;
  // Before Create there is no window to register; Create does it then.
  if (m_hWnd) platform::ui::RegisterDropTarget(m_hWnd, m_pView->dropTarget);
  return m_nDragDropFormat;
}

CXTPReportControl::~CXTPReportControl() {
  // The qualified call runs this class's version. It must come first, since it still uses the view
  // and revokes the drop target that is deleted next.
  CXTPReportControl::DestroyWindow();
  delete m_pView->dropTarget;
  delete m_pView;
  m_pView = nullptr;
  delete m_pPaintManager;
  m_pPaintManager = nullptr;
}

// Takes ownership of the paint manager and deletes the one before. The built-in member is stored
// as null, because the pointer kept here is deleted later and a member must not be.
void CXTPReportControl::SetPaintManager(CXTPReportPaintManager* paintManager) {
  if (paintManager == m_pPaintManager) return;
  delete m_pPaintManager;
  m_pPaintManager = paintManager == &m_paintManager ? nullptr : paintManager;
  RedrawControl();
}

// FALSE when the window exists already or cannot be made. The view is a child widget of the
// window's host widget and fills it.
BOOL CXTPReportControl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  platform::ui::EnsureApplication();
  if (m_hWnd) return FALSE;
  if (!CWnd::CreateEx(0, AfxRegisterWndClass(0), u"", style | WS_CHILD, rect, parent, id)) return FALSE;
  QWidget* host = platform::ui::WidgetOf(m_hWnd);
  if (!host) {
    CWnd::DestroyWindow();
    return FALSE;
  }
  auto* view = new ReportView(this, host);
  view->setGeometry(host->rect());
  view->show();
  m_pView->view = view;
  // Model changes reach the view through this handler. It captures the control, so DestroyWindow
  // clears it before anything is torn down.
  SetChangeHandler([this](ReportChange change) {
    if (m_pView && m_pView->view) m_pView->view->ModelChanged(change);
  });
  // Changes made before the handler was set never reached the view, so it is told once to take
  // over the present columns.
  view->ModelChanged(ReportChange::Columns);
  platform::ui::RegisterDropTarget(m_hWnd, m_pView->dropTarget);
  return TRUE;
}

// Takes things down in reverse: model changes and drops are cut off first, then the open edit is
// cancelled and the view deleted, and the window goes last. A repeated call finds nothing left and
// returns FALSE.
BOOL CXTPReportControl::DestroyWindow() {
  SetChangeHandler(nullptr);
  if (m_hWnd) platform::ui::RevokeDropTarget(m_hWnd);
  if (m_pView && m_pView->view) {
    m_pView->view->CancelEdit();
    delete m_pView->view.data();
  }
  if (!m_hWnd) return FALSE;
  return CWnd::DestroyWindow();
}

void CXTPReportControl::OnSize(UINT type, int cx, int cy) {
  CWnd::OnSize(type, cx, cy);
  // A size message can arrive while the window is still being created, before there is a view.
  if (m_pView && m_pView->view) m_pView->view->setGeometry(0, 0, cx, cy);
}

void CXTPReportControl::ShowHeader(BOOL show) {
  m_bHeaderVisible = show;
  Changed(ReportChange::Columns);
}

void CXTPReportControl::Populate() {
  // An open editor belongs to a row that is about to be rebuilt; its input is dropped, not
  // applied.
  if (m_pView && m_pView->view) m_pView->view->CancelEdit();
  CXTPReportModel::Populate();
}

// Fills in the sender fields and sends WM_NOTIFY to the parent. When a handler is set in m_notify
// as well, the model's version runs too and its result is the one returned. Without a parent only
// the model's version runs.
LRESULT CXTPReportControl::SendNotifyMessage(UINT code, NMHDR* nm) {
  if (!nm) return 0;
  nm->code = code;
  HWND parent = m_hWnd ? ::GetParent(m_hWnd) : nullptr;
  if (parent) {
    nm->hwndFrom = m_hWnd;
    nm->idFrom = static_cast<UINT_PTR>(::GetDlgCtrlID(m_hWnd));
    const LRESULT result = ::SendMessage(parent, WM_NOTIFY, static_cast<WPARAM>(nm->idFrom), reinterpret_cast<LPARAM>(nm));
    if (!m_notify) return result;
  }
  return CXTPReportModel::SendNotifyMessage(code, nm);
}

// Scrolls by the least amount that shows the row. With top row 10 and 5 visible rows, rows 10 to
// 14 show: row 8 makes 8 the top row, row 17 makes it 13, and row 12 scrolls nothing. Header and
// footer rows are ignored.
void CXTPReportControl::EnsureVisible(CXTPReportRow* row) {
  ReportView* v = m_pView ? m_pView->view.data() : nullptr;
  if (!v || !row || row->IsHeaderRow() || row->IsFooterRow()) return;
  // Brings the scroll bar's range and the visible row count up to date first; a value set against
  // an old range would be clamped to it.
  v->Relayout();
  QScrollBar* bar = v->verticalScrollBar();
  const int top = bar->value();
  const int visible = v->VisibleRows();
  if (row->GetIndex() < top)
    bar->setValue(row->GetIndex());
  else if (row->GetIndex() >= top + visible)
    bar->setValue(row->GetIndex() - visible + 1);
}

int CXTPReportControl::GetTopRowIndex() const {
  ReportView* v = m_pView ? m_pView->view.data() : nullptr;
  return v ? v->verticalScrollBar()->value() : 0;
}

void CXTPReportControl::SetTopRowIndex(int index) {
  ReportView* v = m_pView ? m_pView->view.data() : nullptr;
  if (!v) return;
  v->Relayout();
  v->verticalScrollBar()->setValue(index);
}

int CXTPReportControl::GetVisibleRowsCount() const {
  ReportView* v = m_pView ? m_pView->view.data() : nullptr;
  return v ? v->VisibleRows() : 0;
}

int CXTPReportControl::GetRowHeight() const {
  ReportView* v = m_pView ? m_pView->view.data() : nullptr;
  return v ? v->RowHeight() : 20;
}

CRect CXTPReportControl::GetRowRect(CXTPReportRow* row) const {
  ReportView* v = m_pView ? m_pView->view.data() : nullptr;
  if (!v) return CRect();
  const QRect r = v->RowRectOf(row);
  if (r.isNull()) return CRect();
  // QRect's right and bottom are the last pixels inside, while CRect's lie one past them. A QRect
  // at 0,40 of 200 by 20 has right 199 and bottom 59 and becomes 0,40,200,60.
  return CRect(r.left(), r.top(), r.right() + 1, r.bottom() + 1);
}

CRect CXTPReportControl::GetColumnRect(CXTPReportColumn* column) const {
  ReportView* v = m_pView ? m_pView->view.data() : nullptr;
  if (!v) return CRect();
  v->Relayout();
  const QRect r = v->ColumnRectOf(column);
  if (r.isNull()) return CRect();
  return CRect(r.left(), r.top(), r.right() + 1, r.bottom() + 1);
}

int CXTPReportControl::GetScrollOffsetH() const {
  ReportView* v = m_pView ? m_pView->view.data() : nullptr;
  return v ? v->horizontalScrollBar()->value() : 0;
}

void CXTPReportControl::SetScrollOffsetH(int offset) {
  ReportView* v = m_pView ? m_pView->view.data() : nullptr;
  if (!v) return;
  v->Relayout();
  v->horizontalScrollBar()->setValue(offset);
}

BOOL CXTPReportControl::EditItem(CXTPReportRow* row, CXTPReportColumn* column) {
  ReportView* v = m_pView ? m_pView->view.data() : nullptr;
  if (!v || !row) return FALSE;
  // Without a column the focused column stays as it is, and the view is handed the null column.
  if (column) SetFocusedColumn(column);
  SetFocusedRow(row);
  return v->BeginEdit(row, column, nullptr) ? TRUE : FALSE;
}

BOOL CXTPReportControl::IsEditMode() const {
  ReportView* v = m_pView ? m_pView->view.data() : nullptr;
  return v && v->IsEditing();
}

void CXTPReportControl::EndEdit(BOOL apply) {
  ReportView* v = m_pView ? m_pView->view.data() : nullptr;
  if (!v) return;
  if (apply)
    v->CommitOpenEdit();
  else
    v->CancelEdit();
}

// ---- clipboard ---------------------------------------------------------------------
namespace {
// One line of tab-separated captions of the visible columns. A missing record or item gives an
// empty cell, so later cells keep their place.
QString RowText(CXTPReportControl* c, CXTPReportRow* row) {
  QStringList cells;
  CXTPReportColumns* columns = c->GetColumns();
  for (int i = 0; i < columns->GetCount(); ++i) {
    CXTPReportColumn* col = columns->GetAt(i);
    if (!col->IsVisible()) continue;
    CXTPReportRecordItem* item = row->GetRecord() ? row->GetRecord()->GetItem(col) : nullptr;
    const CString caption = item ? item->GetCaption(col) : CString();
    cells << QString::fromUtf16(caption.GetString(), caption.GetLength());
  }
  return cells.join('\t');
}
}  // namespace

void CXTPReportControl::Copy() {
  QStringList lines;
  CXTPReportSelectedRows* sel = GetSelectedRows();
  for (int i = 0; i < sel->GetCount(); ++i)
    if (!sel->GetAt(i)->IsGroupRow()) lines << RowText(this, sel->GetAt(i));
  // With nothing but group rows selected, the clipboard keeps what it held.
  if (!lines.isEmpty()) QApplication::clipboard()->setText(lines.join('\n'));
}

void CXTPReportControl::Cut() {
  if (!CanCut()) return;
  Copy();
  // Collected before any removal, so that the loop over the selection does not run while removing
  // records changes it.
  std::vector<CXTPReportRecord*> doomed;
  CXTPReportSelectedRows* sel = GetSelectedRows();
  for (int i = 0; i < sel->GetCount(); ++i)
    if (sel->GetAt(i)->GetRecord()) doomed.push_back(sel->GetAt(i)->GetRecord());
  for (auto* r : doomed) RemoveRecordEx(r);
}

// Each non-empty line becomes a new record with one text item per column. With 3 columns, a line
// of two cells gets an empty third item, and cells beyond the third are ignored.
void CXTPReportControl::Paste() {
  if (!CanPaste()) return;
  const QStringList lines = QApplication::clipboard()->text().split('\n', Qt::SkipEmptyParts);
  const int count = GetColumns()->GetCount();
  for (const QString& line : lines) {
    const QStringList cells = line.split('\t');
    auto* record = new CXTPReportRecord;
    for (int i = 0; i < count; ++i) {
      const QString cell = i < cells.size() ? cells[i] : QString();
      const CString text(reinterpret_cast<const char16_t*>(cell.utf16()), static_cast<int>(cell.size()));
      record->AddItem(new CXTPReportRecordItemText(text));
    }
    AddRecord(record);
  }
  Populate();
}

BOOL CXTPReportControl::CanCut() { return IsAllowEdit() && GetSelectedRows()->GetCount() > 0; }
BOOL CXTPReportControl::CanCopy() { return GetSelectedRows()->GetCount() > 0; }
BOOL CXTPReportControl::CanPaste() {
  // The application is tested first because the clipboard cannot be used without one.
  return IsAllowEdit() && QApplication::instance() && !QApplication::clipboard()->text().isEmpty();
}

void CXTPReportControl::ShowScrollBar(UINT bar, BOOL show) {
  ReportView* v = m_pView ? m_pView->view.data() : nullptr;
  if (!v) return;
  // Showing a bar only lets it appear when the content needs it; it does not force it.
  const Qt::ScrollBarPolicy policy = show ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
  if (bar == SB_HORZ || bar == SB_BOTH) v->setHorizontalScrollBarPolicy(policy);
  if (bar == SB_VERT || bar == SB_BOTH) v->setVerticalScrollBarPolicy(policy);
}

void CXTPReportControl::EnableScrollBar(UINT bar, BOOL enable) {
  ReportView* v = m_pView ? m_pView->view.data() : nullptr;
  if (!v) return;
  if (bar == SB_HORZ || bar == SB_BOTH) v->horizontalScrollBar()->setEnabled(enable);
  if (bar == SB_VERT || bar == SB_BOTH) v->verticalScrollBar()->setEnabled(enable);
}

BOOL CXTPReportControl::IsScrollBarVisible(UINT bar) const {
  ReportView* v = m_pView ? m_pView->view.data() : nullptr;
  if (!v) return FALSE;
  const Qt::ScrollBarPolicy policy =
      bar == SB_HORZ ? v->horizontalScrollBarPolicy() : v->verticalScrollBarPolicy();
  // Tells whether the bar is permitted, not whether it is on screen: a bar that appears as needed
  // counts as visible even when everything fits.
  return policy != Qt::ScrollBarAlwaysOff;
}

void CXTPReportControl::SetIconStrip(HBITMAP strip, int size) {
  const QImage* image = platform::ui::ImageOf(strip);
  // A deep copy, so the caller may free the bitmap afterwards. A missing image or a size of 0 or
  // less clears the strip, and the icon size with it.
  m_pView->icons = image && size > 0 ? image->copy() : QImage();
  m_nIconSize = m_pView->icons.isNull() ? 0 : size;
  Changed(ReportChange::Redraw);
}

void CXTPReportControl::UpdateNow() {
  ReportView* v = m_pView ? m_pView->view.data() : nullptr;
  // Paints before returning, where an ordinary update would wait for the event loop.
  if (v) v->viewport()->repaint();
}

// ---- drag and drop ------------------------------------------------------------------
namespace {
constexpr DWORD kDragMagic = 0x5252564B;  // "KVRR"
// ReadDragRecords refuses any other number, so a changed layout needs a new one.
constexpr int kDragVersion = 1;
// The highest record count the reader accepts, 1,048,576; it bounds the loop when the count in the
// data is nonsense.
constexpr int kMaxDragRecords = 1 << 20;

// The records of the rows, once each, in the rows' order.
void RecordsOfRows(CXTPReportSelectedRows* selected, CXTPReportRecords* out) {
  std::vector<CXTPReportRow*> rows;
  for (int i = 0; i < selected->GetCount(); ++i) {
    CXTPReportRow* row = selected->GetAt(i);
    if (row && row->GetRecord() && !row->IsGroupRow() && !row->IsHeaderRow() && !row->IsFooterRow())
      rows.push_back(row);
  }
  // The selection holds rows in its own order; sorting by index makes the records travel in the
  // order they are seen.
  std::sort(rows.begin(), rows.end(), [](CXTPReportRow* a, CXTPReportRow* b) { return a->GetIndex() < b->GetIndex(); });
  for (CXTPReportRow* row : rows)
    if (out->IndexOf(row->GetRecord()) < 0) out->Add(row->GetRecord());
}

// Whether the record is (still) one of the model's, at any tree depth.
bool HoldsRecord(CXTPReportRecords* records, const CXTPReportRecord* record, int depth = 0) {
  // The depth limit ends the recursion even if a record were its own descendant; levels 0 to 64
  // are searched.
  if (!records || depth > 64) return false;
  for (int i = 0; i < records->GetCount(); ++i) {
    CXTPReportRecord* r = records->GetAt(i);
    // Compares addresses only and never reads through the pointer searched for, so a record that
    // has been deleted meanwhile can be asked about.
    if (r == record) return true;
    if (r->HasChildren() && HoldsRecord(r->GetChilds(), record, depth + 1)) return true;
  }
  return false;
}
}  // namespace

// Layout: magic, version, record count, then for each record a kind byte and its data. An empty
// string stands for nothing to write or a failure, and DragSelectedRecords gives up on it.
std::string platform::report::WriteDragRecords(CXTPReportRecords* records) {
  if (!records || records->GetCount() == 0) return {};
  try {
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    ar << kDragMagic << kDragVersion << records->GetCount();
    for (int i = 0; i < records->GetCount(); ++i) {
      CXTPReportRecord* record = records->GetAt(i);
      if (record->IsSerializable()) {
        ar << static_cast<BYTE>(1);
        ar.WriteObject(record);
      } else {
        // A record class of its own without a serial class: its items as a plain record.
        ar << static_cast<BYTE>(2);
        // The qualified call skips the override of the derived class, so the data is what the
        // plain record created by the reader expects.
        record->CXTPReportRecord::Serialize(ar);
      }
    }
    // Flushes the archive's buffer into the file; the length taken next would otherwise miss the
    // tail.
    ar.Close();
    const auto size = static_cast<size_t>(file.GetLength());
    return std::string(reinterpret_cast<const char*>(file.GetBuffer()), size);
  } catch (CException* e) {
    e->Delete();
    return {};
  }
}

// All or nothing: the records are added to the caller's list, and become the caller's to delete,
// only after the whole data has been read. On failure the list is untouched.
BOOL platform::report::ReadDragRecords(const std::string& bytes, std::vector<CXTPReportRecord*>* out) {
  if (!out || bytes.empty() || bytes.size() > 0x7FFFFFFFu) return FALSE;
  std::vector<CXTPReportRecord*> read;
  // Reads straight from the string's bytes without copying them. Declared outside the try block so
  // that the archive is gone before the file is detached on either path.
  CMemFile file(reinterpret_cast<BYTE*>(const_cast<char*>(bytes.data())), static_cast<UINT>(bytes.size()));
  try {
    CArchive ar(&file, CArchive::load);
    DWORD magic = 0;
    int version = 0, count = 0;
    ar >> magic >> version >> count;
    if (magic != kDragMagic || version != kDragVersion || count <= 0 || count > kMaxDragRecords)
      AfxThrowArchiveException(CArchiveException::badIndex);
    for (int i = 0; i < count; ++i) {
      BYTE kind = 0;
      ar >> kind;
      if (kind == 1) {
        CObject* object = ar.ReadObject(RUNTIME_CLASS(CXTPReportRecord));
        // A stored null object is as unusable here as a wrong class, so it ends the read as well.
        if (!object) AfxThrowArchiveException(CArchiveException::badClass);
        read.push_back(static_cast<CXTPReportRecord*>(object));
      } else if (kind == 2) {
        auto* record = new CXTPReportRecord;
        // Listed before its data is read, so that the handler below deletes it if Serialize
        // throws.
        read.push_back(record);
        record->Serialize(ar);
      } else {
        AfxThrowArchiveException(CArchiveException::badClass);
      }
    }
    ar.Close();
  } catch (CException* e) {
    e->Delete();
    for (auto* r : read) delete r;
    file.Detach();
    return FALSE;
  }
  // Lets go of the bytes, which still belong to the caller's string.
  file.Detach();
  out->insert(out->end(), read.begin(), read.end());
  return TRUE;
}

// Runs a whole drag: collects the selected records, lets the owner veto or narrow it, sends a
// serialized copy, and afterwards removes the originals if they were moved elsewhere. Returns the
// effect that took place, NONE when no drag started.
DWORD CXTPReportControl::DragSelectedRecords() {
  // A set m_pDragRecords means a drag of this control is still running; a second one would
  // overwrite it.
  if (!m_hWnd || !m_nDragDropFormat || !(m_dwDragDropFlags & xtpReportAllowDrag) || m_pDragRecords ||
      platform::ui::IsDragging())
    return DROPEFFECT_NONE;
  DWORD allowed = 0;
  if (m_dwDragDropFlags & xtpReportAllowDragCopy) allowed |= DROPEFFECT_COPY;
  if (m_dwDragDropFlags & xtpReportAllowDragMove) allowed |= DROPEFFECT_MOVE;
  CXTPReportRecords records(TRUE);
  RecordsOfRows(GetSelectedRows(), &records);
  if (records.GetCount() == 0) return DROPEFFECT_NONE;

  XTP_NM_REPORTDRAGDROP nm{};
  nm.pRecords = &records;
  nm.nTargetRow = -1;
  nm.dropEffect = allowed;
  if (SendNotifyMessage(XTP_NM_REPORT_BEGINDRAG, &nm.hdr) == -1) return DROPEFFECT_NONE;
  // The owner can take effects away but not add any: with only copy allowed, an answer of copy and
  // move stays copy.
  allowed &= nm.dropEffect;
  // The owner may also have emptied the list in its handler.
  if (!allowed || records.GetCount() == 0) return DROPEFFECT_NONE;
  const std::string bytes = platform::report::WriteDragRecords(&records);
  if (bytes.empty()) return DROPEFFECT_NONE;
  platform::ui::DragData data;
  data.SetData(m_nDragDropFormat, bytes.data(), bytes.size());

  // Lets Drop recognise a drag from this same control and move the records themselves. It points
  // to a local list, so it is only valid while the drag runs.
  m_pDragRecords = &records;
  m_bDragMovedHere = FALSE;
  const HWND self = m_hWnd;
  DWORD effect = platform::ui::DoDragDrop(self, data, allowed);
  m_pDragRecords = nullptr;
  if (!::IsWindow(self)) return effect;  // the owner destroyed the control meanwhile

  // Records the owner removed while the drag ran are no longer ours to touch.
  CXTPReportRecords still(TRUE);
  for (int i = 0; i < records.GetCount(); ++i)
    if (HoldsRecord(GetRecords(), records.GetAt(i))) still.Add(records.GetAt(i));
  XTP_NM_REPORTDRAGDROP done{};
  done.pRecords = &still;
  done.nTargetRow = -1;
  done.dropEffect = effect;
  SendNotifyMessage(XTP_NM_REPORT_DRAGDROP_COMPLETED, &done.hdr);
  // The originals go only after a move that the owner has left as a move in its handler, and not
  // when Drop has already moved them within this control.
  if (effect == DROPEFFECT_MOVE && done.dropEffect == DROPEFFECT_MOVE && !m_bDragMovedHere &&
      ::IsWindow(self) && still.GetCount() > 0) {
    // Each record is looked up again, since the handler just called or the removal of a parent may
    // have taken it out of the model.
    for (int i = 0; i < still.GetCount(); ++i)
      if (HoldsRecord(GetRecords(), still.GetAt(i))) RemoveRecordEx(still.GetAt(i));
    Populate();
  }
  m_bDragMovedHere = FALSE;
  return effect;
}

ReportDropTarget::Place ReportDropTarget::PlaceAt(POINT screen) const {
  Place place;
  CXTPReportRows* rows = ctrl_->GetRows();
  const int count = rows->GetCount();
  const ReportViewImpl* impl = ctrl_->ViewImpl();
  ReportView* view = impl ? impl->view.data() : nullptr;
  if (!view || count == 0) return place;
  // The drag reports screen coordinates, while the view works in those of its viewport.
  const int gap = view->DropGapAt(view->viewport()->mapFromGlobal(QPoint(screen.x, screen.y)));
  place.gap = gap;
  // The data row at the gap takes the records before it; at the end (or
  // before group rows only) they go after the last data row.
  for (int i = gap; i < count; ++i) {
    // Rows without a record are passed over, but the marker stays at the gap. With a group row 0
    // and data rows 1 and 2, gap 0 targets row 1 with "before", and gap 3 targets row 2 with
    // "after".
    if (CXTPReportRecord* r = rows->GetAt(i)->GetRecord()) {
      place.target = r, place.targetRow = i, place.pos = xtpReportDropBefore;
      return place;
    }
  }
  for (int i = std::min(gap, count) - 1; i >= 0; --i) {
    if (CXTPReportRecord* r = rows->GetAt(i)->GetRecord()) {
      place.target = r, place.targetRow = i, place.pos = xtpReportDropAfter;
      return place;
    }
  }
  return place;
}

// Ctrl asks for a copy, otherwise a move is preferred, and each gives way to what the source
// allows: Ctrl with only move allowed still moves, no key with only copy allowed copies. 0 when
// neither is allowed.
DWORD ReportDropTarget::EffectOf(DWORD keys, DWORD allowed) const {
  if ((keys & MK_CONTROL) && (allowed & DROPEFFECT_COPY)) return DROPEFFECT_COPY;
  if (allowed & DROPEFFECT_MOVE) return DROPEFFECT_MOVE;
  return allowed & DROPEFFECT_COPY;
}

DWORD ReportDropTarget::Notify(UINT code, const Place& place, CXTPReportRecords* records, DWORD effect,
                               POINT client) {
  XTP_NM_REPORTDRAGDROP nm{};
  nm.pRecords = records;
  nm.pTargetRecord = place.target;
  nm.nTargetRow = place.targetRow;
  nm.nDropPos = place.pos;
  nm.dropEffect = effect;
  nm.pt = client;
  // An answer of -1 refuses, whatever effect the owner left in the structure.
  if (ctrl_->SendNotifyMessage(code, &nm.hdr) == -1) return DROPEFFECT_NONE;
  // Only effects that were offered count: a move offered and changed to a copy by the owner ends
  // as NONE.
  return nm.dropEffect & effect ? (nm.dropEffect & effect) : DROPEFFECT_NONE;
}

DWORD ReportDropTarget::DragEnter(const platform::ui::DragData& data, DWORD keys, POINT pt, DWORD allowed) {
  // Decided once for each entry, since the format of the data does not change while it is dragged
  // over the control.
  accepting_ = (ctrl_->GetDragDropFlags() & xtpReportAllowDrop) && ctrl_->GetDragDropFormat() &&
               data.HasFormat(ctrl_->GetDragDropFormat());
  return DragOver(keys, pt, allowed);
}

DWORD ReportDropTarget::DragOver(DWORD keys, POINT pt, DWORD allowed) {
  ReportView* view = ctrl_->ViewImpl() ? ctrl_->ViewImpl()->view.data() : nullptr;
  if (!accepting_ || !view) return DROPEFFECT_NONE;
  POINT client = pt;
  ::ScreenToClient(ctrl_->GetSafeHwnd(), &client);
  // Scrolls first, so that the place worked out next matches the rows now under the cursor.
  view->ScrollForDrag(view->viewport()->mapFromGlobal(QPoint(pt.x, pt.y)));
  const Place place = PlaceAt(pt);
  const DWORD effect = Notify(XTP_NM_REPORT_DRAGOVER, place, nullptr, EffectOf(keys, allowed), client);
  // -1 hides the marker, so a refused place shows none.
  if (view) view->SetDropMarker(effect != DROPEFFECT_NONE ? place.gap : -1);
  return effect;
}

void ReportDropTarget::DragLeave() {
  accepting_ = false;
  if (ReportView* view = ctrl_->ViewImpl() ? ctrl_->ViewImpl()->view.data() : nullptr) view->SetDropMarker(-1);
}

DWORD ReportDropTarget::Drop(const platform::ui::DragData& data, DWORD keys, POINT pt, DWORD allowed) {
  // Read before DragLeave, which clears the flag along with the marker.
  const bool accepting = accepting_;
  DragLeave();
  const std::string* bytes = data.GetData(ctrl_->GetDragDropFormat());
  if (!accepting || !bytes) return DROPEFFECT_NONE;
  POINT client = pt;
  ::ScreenToClient(ctrl_->GetSafeHwnd(), &client);
  const Place place = PlaceAt(pt);
  DWORD effect = EffectOf(keys, allowed);
  if (!effect) return DROPEFFECT_NONE;

  std::vector<CXTPReportRecord*> copies;
  if (!platform::report::ReadDragRecords(*bytes, &copies)) return DROPEFFECT_NONE;
  CXTPReportRecords dropped(TRUE);
  for (auto* r : copies) dropped.Add(r);
  // The owner sees the copies before they are inserted and may refuse, narrow the effect or edit
  // the list.
  effect = Notify(XTP_NM_REPORT_DROP, place, &dropped, effect, client);
  // The records in the list are the ones to insert now (the owner may have changed it).
  std::vector<CXTPReportRecord*> inserting;
  for (int i = 0; i < dropped.GetCount(); ++i) inserting.push_back(dropped.GetAt(i));
  // The list above only borrows the records, so unused copies have to be deleted by hand.
  auto dropCopies = [&copies] {
    for (auto* r : copies) delete r;
    copies.clear();
  };
  if (effect == DROPEFFECT_NONE) {
    dropCopies();
    return DROPEFFECT_NONE;
  }

  // Records land beside the target, in the list that holds it, so a drop next to a child record
  // makes them its siblings. A list that does not own its records cannot take them, and the
  // control's own list is used instead.
  CXTPReportRecords* into = place.target ? place.target->GetRecords() : ctrl_->GetRecords();
  if (!into || !into->IsOwner()) into = ctrl_->GetRecords();
  int index = into->GetCount();
  if (place.target && place.target->GetRecords() == into) {
    // With the target at index 2, "before" inserts at 2 and "after" at 3.
    index = into->IndexOf(place.target);
    if (place.pos == xtpReportDropAfter) ++index;
  }
  CXTPReportRecords result(TRUE);
  CXTPReportRecords* own = ctrl_->m_pDragRecords;
  if (own && effect == DROPEFFECT_MOVE) {
    // Moving inside this control: the records themselves go to the marker.
    dropCopies();
    CXTPReportRecords moving(TRUE);
    // Only records already in the destination list are moved; those of another list stay where
    // they are.
    for (int i = 0; i < own->GetCount(); ++i)
      if (into->IndexOf(own->GetAt(i)) >= 0) moving.Add(own->GetAt(i));
    into->Move(index, &moving);
    for (int i = 0; i < moving.GetCount(); ++i) result.Add(moving.GetAt(i));
    // Tells DragSelectedRecords, which is still waiting for the drag to end, not to remove the
    // moved records as if they had gone elsewhere.
    ctrl_->m_bDragMovedHere = TRUE;
  } else {
    // What the list holds now goes in (the owner may have taken records out
    // or put its own in); copies it took out are dropped.
    for (auto* r : inserting) {
      if (!r || r->GetRecords()) continue;  // a record of some list already
      // Counting the index up keeps the order: three records dropped at 2 land at 2, 3 and 4.
      into->InsertAt(index++, r);
      result.Add(r);
    }
    for (auto* r : copies)
      if (std::find(inserting.begin(), inserting.end(), r) == inserting.end()) delete r;
    copies.clear();
  }
  // The rows are rebuilt first, because the search below needs rows for the new records.
  ctrl_->Populate();
  // The dropped rows become the selection.
  CXTPReportSelectedRows* selection = ctrl_->GetSelectedRows();
  bool first = true;
  for (int i = 0; i < result.GetCount(); ++i) {
    CXTPReportRow* row = ctrl_->GetRows()->Find(result.GetAt(i));
    // A record can be in the model without having a row.
    if (!row) continue;
    if (first) {
      ctrl_->SetFocusedRow(row);
      first = false;
    } else {
      selection->Add(row);
    }
  }
  // Sent last, when the records are in place and selected; the answer is ignored because the
  // effect is already settled.
  Notify(XTP_NM_REPORT_RECORDS_DROPPED, place, &result, effect, client);
  return effect;
}

// Replaces the five characters that have a meaning in markup; null gives an empty text. It goes
// through the source once, so an ampersand it writes is not escaped again: the three characters
// A&B become seven.
CString platform::report::EscapeMarkup(LPCTSTR text) {
  CString out;
  if (!text) return out;
  for (const char16_t* p = text; *p; ++p) {
    switch (*p) {
      case u'<': out += u"&lt;"; break;
      case u'>': out += u"&gt;"; break;
      case u'&': out += u"&amp;"; break;
      case u'"': out += u"&quot;"; break;
      case u'\'': out += u"&#39;"; break;
      default: out += *p;
    }
  }
  return out;
}
