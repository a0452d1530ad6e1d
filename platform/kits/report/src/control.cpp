// The report control window: a generic child window whose Qt widget hosts
// the painted view; notifications go to the parent as WM_NOTIFY.
#include <QApplication>
#include <QClipboard>
#include <QPointer>
#include <QScrollBar>

#include "platform/kits/report/report_control.h"
#include "platform/ui/gdi_qt.h"
#include "platform/ui/win_qt.h"
#include "platform/ui/shell.h"
#include "platform/ui/window.h"
#include "view.h"

struct ReportViewImpl {
  QPointer<ReportView> view;
  QImage icons;  // the strip of SetIconStrip
};

const QImage* ReportIconStrip(const CXTPReportControl* control) {
  const ReportViewImpl* impl = control->ViewImpl();
  return impl && !impl->icons.isNull() ? &impl->icons : nullptr;
}

CXTPReportControl::CXTPReportControl() : m_pView(new ReportViewImpl) {}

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
  return m_nDragDropFormat;
}

CXTPReportControl::~CXTPReportControl() {
  CXTPReportControl::DestroyWindow();
  delete m_pView;
  m_pView = nullptr;
  delete m_pPaintManager;
  m_pPaintManager = nullptr;
}

void CXTPReportControl::SetPaintManager(CXTPReportPaintManager* paintManager) {
  if (paintManager == m_pPaintManager) return;
  delete m_pPaintManager;
  m_pPaintManager = paintManager == &m_paintManager ? nullptr : paintManager;
  RedrawControl();
}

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
  SetChangeHandler([this](ReportChange change) {
    if (m_pView && m_pView->view) m_pView->view->ModelChanged(change);
  });
  view->ModelChanged(ReportChange::Columns);
  return TRUE;
}

BOOL CXTPReportControl::DestroyWindow() {
  SetChangeHandler(nullptr);
  if (m_pView && m_pView->view) {
    m_pView->view->CancelEdit();
    delete m_pView->view.data();
  }
  if (!m_hWnd) return FALSE;
  return CWnd::DestroyWindow();
}

void CXTPReportControl::OnSize(UINT type, int cx, int cy) {
  CWnd::OnSize(type, cx, cy);
  if (m_pView && m_pView->view) m_pView->view->setGeometry(0, 0, cx, cy);
}

void CXTPReportControl::ShowHeader(BOOL show) {
  m_bHeaderVisible = show;
  Changed(ReportChange::Columns);
}

void CXTPReportControl::Populate() {
  if (m_pView && m_pView->view) m_pView->view->CancelEdit();
  CXTPReportModel::Populate();
}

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

void CXTPReportControl::EnsureVisible(CXTPReportRow* row) {
  ReportView* v = m_pView ? m_pView->view.data() : nullptr;
  if (!v || !row || row->IsHeaderRow() || row->IsFooterRow()) return;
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
  if (!lines.isEmpty()) QApplication::clipboard()->setText(lines.join('\n'));
}

void CXTPReportControl::Cut() {
  if (!CanCut()) return;
  Copy();
  std::vector<CXTPReportRecord*> doomed;
  CXTPReportSelectedRows* sel = GetSelectedRows();
  for (int i = 0; i < sel->GetCount(); ++i)
    if (sel->GetAt(i)->GetRecord()) doomed.push_back(sel->GetAt(i)->GetRecord());
  for (auto* r : doomed) RemoveRecordEx(r);
}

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
  return IsAllowEdit() && QApplication::instance() && !QApplication::clipboard()->text().isEmpty();
}

void CXTPReportControl::ShowScrollBar(UINT bar, BOOL show) {
  ReportView* v = m_pView ? m_pView->view.data() : nullptr;
  if (!v) return;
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
  return policy != Qt::ScrollBarAlwaysOff;
}

void CXTPReportControl::SetIconStrip(HBITMAP strip, int size) {
  const QImage* image = platform::ui::ImageOf(strip);
  m_pView->icons = image && size > 0 ? image->copy() : QImage();
  m_nIconSize = m_pView->icons.isNull() ? 0 : size;
  Changed(ReportChange::Redraw);
}

void CXTPReportControl::UpdateNow() {
  ReportView* v = m_pView ? m_pView->view.data() : nullptr;
  if (v) v->viewport()->repaint();
}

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
