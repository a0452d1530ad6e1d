// Dialogs from templates: creation, the default dialog procedure, the
// keyboard interface, modal loops, CDialog and data exchange.
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QFontMetrics>
#include <QScreen>
#include <map>

#include "platform/base/lasterror.h"
#include "platform/ui/app.h"
#include "platform/ui/ctrls.h"
#include "platform/ui/dialog.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/win_qt.h"
#include "wnd_impl.h"

using namespace platform::ui;
using namespace platform::ui::detail;

// ---- template registry ------------------------------------------------------------
namespace {
std::map<UINT, const DialogTemplate*>& Templates() {
  static std::map<UINT, const DialogTemplate*> t;
  return t;
}
}  // namespace

const DialogTemplate* platform::ui::FindDialogTemplate(UINT id) {
  auto it = Templates().find(id);
  if (it != Templates().end()) return it->second;
  HMODULE module = nullptr;
  HRSRC res = platform::FindResourceInChain(MAKEINTRESOURCE(id), RT_DIALOG, &module);
  if (!res || SizeofResource(module, res) != sizeof(DialogTemplate)) return nullptr;
  return static_cast<const DialogTemplate*>(LockResource(LoadResource(module, res)));
}
void platform::ui::RegisterDialogTemplate(UINT id, const DialogTemplate* tmpl) { Templates()[id] = tmpl; }
void platform::ui::UnregisterDialogTemplate(UINT id) { Templates().erase(id); }

// ---- creation ------------------------------------------------------------------------
namespace platform::ui::detail {

bool IsDialogWindow(Wnd* w) { return w && w->dialog; }

namespace {
ClassEntry* DialogClass() {
  static ClassEntry* cls = [] {
    auto e = std::make_unique<ClassEntry>();
    e->name = WC_DIALOG;
    e->proc = &DefDlgProcImpl;
    e->background = reinterpret_cast<HBRUSH>(static_cast<uintptr_t>(15 + 1));  // COLOR_3DFACE + 1
    e->style = CS_DBLCLKS;
    e->builtin = true;
    return AddClass(std::move(e));
  }();
  return cls;
}

int MulDivRound(int a, int b, int c) { return static_cast<int>((static_cast<long long>(a) * b + c / 2) / c); }

QFont DialogFont(const DialogTemplate* t) {
  QFont f = QApplication::font();
  if (t && t->fontName && t->fontName[0]) {
    const QString name = ToQ(t->fontName);
    // The desktop's dialog font names stand for the default font here.
    if (name.compare(u"MS Shell Dlg", Qt::CaseInsensitive) != 0 &&
        name.compare(u"MS Shell Dlg 2", Qt::CaseInsensitive) != 0 && name.compare(u"MS Sans Serif", Qt::CaseInsensitive) != 0)
      f.setFamily(name);
  }
  f.setPointSize(t && t->pointSize ? t->pointSize : 9);
  return f;
}

void BaseUnits(const QFont& f, int& bx, int& by) {
  QFontMetrics fm(f);
  bx = (fm.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) / 26 + 1) / 2;
  by = fm.height();
  if (bx <= 0) bx = 6;
  if (by <= 0) by = 13;
}

QRect DluRect(int bx, int by, short x, short y, short cx, short cy) {
  return QRect(MulDivRound(x, bx, 4), MulDivRound(y, by, 8), MulDivRound(cx, bx, 4), MulDivRound(cy, by, 8));
}
}  // namespace

HWND CreateFromTemplate(const DialogTemplate* t, HWND parent, DLGPROC proc, LPARAM param, CWnd* cwnd, bool forceVisible) {
  EnsureApplication();
  if (!t) return nullptr;
  DialogClass();
  const QFont font = DialogFont(t);
  int bx = 0, by = 0;
  BaseUnits(font, bx, by);
  const DWORD style = t->style;
  const bool child = style & WS_CHILD;
  QRect r = DluRect(bx, by, t->x, t->y, t->cx, t->cy);
  if (!child) {
    POINT origin{0, 0};
    if (parent && !(style & DS_ABSALIGN)) ClientToScreen(parent, &origin);
    r.translate(origin.x, origin.y);
    if ((style & DS_CENTER) || (t->x == 0 && t->y == 0)) {
      QRect area;
      RECT pr{};
      if (parent && IsWindowVisible(GetAncestor(parent, GA_ROOT)) && GetWindowRect(GetAncestor(parent, GA_ROOT), &pr))
        area = QRect(QPoint(pr.left, pr.top), QPoint(pr.right - 1, pr.bottom - 1));
      else if (QScreen* s = QGuiApplication::primaryScreen())
        area = s->availableGeometry();
      r.moveCenter(area.center());
    }
  }
  if (cwnd) SetPendingCWnd(cwnd);
  HWND h = CreateWindowEx(t->exStyle, WC_DIALOG, t->caption ? t->caption : u"", style & ~static_cast<DWORD>(WS_VISIBLE),
                          r.x(), r.y(), r.width(), r.height(), parent, nullptr, nullptr, reinterpret_cast<LPVOID>(param));
  SetPendingCWnd(nullptr);
  Wnd* w = Lookup(h);
  if (!w) return nullptr;
  w->dialog = true;
  w->dlgProc = reinterpret_cast<void*>(proc);
  w->baseUnitX = bx;
  w->baseUnitY = by;
  w->widget->setFont(font);
  for (UINT i = 0; i < t->itemCount; ++i) {
    const DialogItemTemplate& it = t->items[i];
    QRect cr = DluRect(bx, by, it.x, it.y, it.cx, it.cy);
    if (it.className && ToQ(it.className).compare(u"ComboBox", Qt::CaseInsensitive) == 0 &&
        (it.style & 0x3) != CBS_SIMPLE) {
      // The template's height includes the dropped-down list; the box itself is one line high.
      cr.setHeight(std::min(cr.height(), QFontMetrics(font).height() + 10));
    }
    HWND c = CreateWindowEx(it.exStyle, it.className, it.text, it.style | WS_CHILD, cr.x(), cr.y(), cr.width(),
                            cr.height(), h, reinterpret_cast<HMENU>(static_cast<intptr_t>(it.id)), nullptr, nullptr);
    if (!c) {
      DestroyWindow(h);
      return nullptr;
    }
    if ((it.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON && ToQ(it.className).compare(u"Button", Qt::CaseInsensitive) == 0)
      w->defId = it.id;
  }
  HWND first = GetNextDlgTabItem(h, nullptr, FALSE);
  const LRESULT focus = SendMessage(h, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), param);
  if (!(w = Lookup(h))) return nullptr;
  if ((style & WS_VISIBLE) || forceVisible) ShowWindow(h, SW_SHOW);
  if (focus && first && IsWindow(first)) {
    SetFocus(first);
    if (SendMessage(first, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) SendMessage(first, EM_SETSEL, 0, -1);
  }
  return Lookup(h) ? h : nullptr;
}

LRESULT DefDlgProcImpl(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  Wnd* w = Lookup(hwnd);
  if (!w) return 0;
  if (auto proc = reinterpret_cast<DLGPROC>(w->dlgProc)) {
    w->msgResult = 0;
    const INT_PTR r = proc(hwnd, msg, wParam, lParam);
    if (!(w = Lookup(hwnd))) return r;
    if (r) {
      switch (msg) {
        case WM_INITDIALOG:
        case WM_CTLCOLORBTN:
        case WM_CTLCOLORDLG:
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORLISTBOX:
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLORMSGBOX:
        case WM_CTLCOLORSCROLLBAR: return r;
        default: return w->msgResult;
      }
    }
  }
  switch (msg) {
    case WM_INITDIALOG: return TRUE;
    case WM_CLOSE: {
      HWND cancel = GetDlgItem(hwnd, IDCANCEL);
      if (cancel && !IsWindowEnabled(cancel)) return 0;
      SendMessage(hwnd, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(cancel));
      return 0;
    }
    case DM_GETDEFID: return MAKELONG(w->defId, DC_HASDEFID);
    case DM_SETDEFID: {
      const int old = w->defId;
      w->defId = static_cast<int>(wParam);
      if (HWND b = GetDlgItem(hwnd, old)) SendMessage(b, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
      if (HWND b = GetDlgItem(hwnd, w->defId)) SendMessage(b, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
      return TRUE;
    }
    case WM_COMMAND:
    case WM_NOTIFY: return 0;
    default: return DefWindowProc(hwnd, msg, wParam, lParam);
  }
}

}  // namespace platform::ui::detail

HWND CreateDialogIndirectParam(HINSTANCE, const DialogTemplate* tmpl, HWND parent, DLGPROC proc, LPARAM param) {
  return CreateFromTemplate(tmpl, parent, proc, param, nullptr, false);
}

namespace {
HWND ModalOwner(HWND parent) {
  if (!parent) {
    if (CWnd* main = AfxGetMainWnd()) parent = main->m_hWnd;
  }
  return parent && IsWindow(parent) ? GetAncestor(parent, GA_ROOT) : nullptr;
}

INT_PTR RunModal(HWND dlg, HWND owner) {
  const bool ownerWasEnabled = owner && IsWindowEnabled(owner);
  if (ownerWasEnabled) EnableWindow(owner, FALSE);
  Wnd* ownerWnd = owner ? Lookup(owner) : nullptr;
  const HWND disabledBefore = ownerWnd ? ownerWnd->disabledBy : nullptr;
  if (ownerWasEnabled && ownerWnd) ownerWnd->disabledBy = dlg;
  RunModalLoop([dlg] {
    Wnd* w = Lookup(dlg);
    return !w || w->dlgEnded;
  });
  INT_PTR result = IDCANCEL;
  if (Wnd* w = Lookup(dlg)) {
    if (w->dlgEnded) result = w->dlgResult;
    w->dlgEnded = false;
  }
  // The owner comes back before the dialog goes, so that it takes the activation.
  if (ownerWasEnabled && IsWindow(owner)) {
    if (Wnd* o = Lookup(owner)) o->disabledBy = disabledBefore;
    EnableWindow(owner, TRUE);
  }
  if (IsWindow(dlg)) {
    ShowWindow(dlg, SW_HIDE);
    DestroyWindow(dlg);
  }
  if (owner && IsWindow(owner)) SetActiveWindow(owner);
  return result;
}
}  // namespace

INT_PTR DialogBoxIndirectParam(HINSTANCE, const DialogTemplate* tmpl, HWND parent, DLGPROC proc, LPARAM param) {
  HWND owner = ModalOwner(parent);
  HWND dlg = CreateFromTemplate(tmpl, owner, proc, param, nullptr, true);
  if (!dlg) return -1;
  return RunModal(dlg, owner);
}

BOOL EndDialog(HWND dialog, INT_PTR result) {
  Wnd* w = Lookup(dialog);
  if (!w || !w->dialog) return FALSE;
  w->dlgEnded = true;
  w->dlgResult = result;
  ShowWindow(dialog, SW_HIDE);
  return TRUE;
}

BOOL MapDialogRect(HWND dialog, LPRECT rect) {
  Wnd* w = Lookup(dialog);
  if (!w || !rect || !w->dialog) return FALSE;
  rect->left = MulDivRound(rect->left, w->baseUnitX, 4);
  rect->right = MulDivRound(rect->right, w->baseUnitX, 4);
  rect->top = MulDivRound(rect->top, w->baseUnitY, 8);
  rect->bottom = MulDivRound(rect->bottom, w->baseUnitY, 8);
  return TRUE;
}

LONG GetDialogBaseUnits() {
  EnsureApplication();
  int bx = 0, by = 0;
  BaseUnits(DialogFont(nullptr), bx, by);
  return MAKELONG(bx, by);
}

HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous) {
  Wnd* d = Lookup(dialog);
  if (!d) return nullptr;
  std::vector<HWND> stops;
  for (Wnd* c : d->children)
    if ((c->style & WS_TABSTOP) && IsWindowVisible(c->handle) && IsWindowEnabled(c->handle)) stops.push_back(c->handle);
  if (stops.empty()) return nullptr;
  auto it = std::find(stops.begin(), stops.end(), control);
  if (it == stops.end()) return previous ? stops.back() : stops.front();
  const size_t i = static_cast<size_t>(it - stops.begin());
  return previous ? stops[(i + stops.size() - 1) % stops.size()] : stops[(i + 1) % stops.size()];
}

namespace {
// Whether a painted control (a registered class, not one of the layer's own
// controls) has a cell editor of its own open: a Qt text or choice editor
// inside its window that holds the window's focus. Its keys are the editor's.
bool HasInplaceQtEditor(HWND hwnd) {
  Wnd* w = Lookup(hwnd);
  if (!w || w->remote || !w->widget || !w->cls || w->cls->builtin) return false;
  QWidget* focus = w->widget->window()->focusWidget();
  if (!focus || focus == w->widget || !focus->isVisible() || !w->widget->isAncestorOf(focus)) return false;
  if (platform::ui::WindowOf(focus) != hwnd) return false;  // a child window of its own answers for itself
  return qobject_cast<QComboBox*>(focus) || qobject_cast<QLineEdit*>(focus) || qobject_cast<QAbstractSpinBox*>(focus) || qobject_cast<QTextEdit*>(focus) ||
         qobject_cast<QPlainTextEdit*>(focus);
}
}  // namespace

BOOL IsDialogMessage(HWND dialog, LPMSG msg) {
  if (!msg || !IsWindow(dialog)) return FALSE;
  if (msg->hwnd != dialog && !IsChild(dialog, msg->hwnd)) return FALSE;
  if (msg->message != WM_KEYDOWN && msg->message != WM_CHAR) return FALSE;
  const UINT key = static_cast<UINT>(msg->wParam);
  if (key != VK_RETURN && key != VK_ESCAPE && key != VK_TAB) return FALSE;
  // The control of this dialog that has the message (a child's child counts as the child).
  HWND ctl = msg->hwnd;
  while (ctl && GetParent(ctl) != dialog && ctl != dialog) ctl = GetParent(ctl);
  if (HasInplaceQtEditor(msg->hwnd)) return FALSE;
  const LRESULT code = ctl && ctl != dialog ? SendMessage(msg->hwnd, WM_GETDLGCODE, key, reinterpret_cast<LPARAM>(msg)) : 0;
  if (code & DLGC_WANTALLKEYS) return FALSE;
  // An in-place editor is a child of the control it edits for (a grid, a
  // property list): when that control, or any window between it and the
  // editor, takes all keys (or the tab), the key is the editor's, not the
  // dialog's default or cancel button.
  LRESULT outer = 0;
  for (HWND up = msg->hwnd; up && up != ctl && up != dialog;) {
    up = GetParent(up);
    if (!up || up == dialog) break;
    outer |= SendMessage(up, WM_GETDLGCODE, key, reinterpret_cast<LPARAM>(msg));
    if (!IsWindow(dialog) || !IsWindow(msg->hwnd)) return TRUE;  // a handler destroyed them: nothing to deliver
  }
  if (outer & DLGC_WANTALLKEYS) return FALSE;
  if (key == VK_TAB && (outer & DLGC_WANTTAB)) return FALSE;
  if (msg->message == WM_CHAR) return TRUE;  // the key's WM_KEYDOWN was the dialog's already
  switch (key) {
    case VK_TAB: {
      if (code & DLGC_WANTTAB) return FALSE;
      const bool back = QGuiApplication::keyboardModifiers() & Qt::ShiftModifier;
      if (HWND next = GetNextDlgTabItem(dialog, ctl, back)) {
        SetFocus(next);
        if (SendMessage(next, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) SendMessage(next, EM_SETSEL, 0, -1);
      }
      return TRUE;
    }
    case VK_RETURN: {
      int id;
      if (ctl && (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON))) {
        id = GetDlgCtrlID(ctl);
      } else {
        const LRESULT def = SendMessage(dialog, DM_GETDEFID, 0, 0);
        id = HIWORD(def) == DC_HASDEFID ? LOWORD(def) : IDOK;
      }
      HWND button = GetDlgItem(dialog, id);
      if (button && !IsWindowEnabled(button)) return TRUE;
      SendMessage(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(button));
      return TRUE;
    }
    case VK_ESCAPE: {
      HWND button = GetDlgItem(dialog, IDCANCEL);
      if (button && !IsWindowEnabled(button)) return TRUE;
      SendMessage(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(button));
      return TRUE;
    }
    default: return FALSE;
  }
}

// ---- CDialog ------------------------------------------------------------------------------
CDialog::CDialog() = default;
CDialog::CDialog(UINT templateId, CWnd* parent) : m_nIDTemplate(templateId), m_pParentWnd(parent) {}
CDialog::CDialog(const DialogTemplate* tmpl, CWnd* parent) : m_lpDialogTemplate(tmpl), m_pParentWnd(parent) {}
CDialog::~CDialog() = default;

BOOL CDialog::Create(UINT templateId, CWnd* parent) {
  m_nIDTemplate = templateId;
  const DialogTemplate* t = m_lpDialogTemplate ? m_lpDialogTemplate : FindDialogTemplate(templateId);
  return CreateIndirect(t, parent);
}

BOOL CDialog::CreateIndirect(const DialogTemplate* tmpl, CWnd* parent) {
  if (m_hWnd || !tmpl) return FALSE;
  if (parent) m_pParentWnd = parent;
  m_modal = false;
  return CreateFromTemplate(tmpl, m_pParentWnd ? m_pParentWnd->m_hWnd : nullptr, nullptr, 0, this, false) ? TRUE
                                                                                                          : FALSE;
}

INT_PTR CDialog::DoModal() {
  const DialogTemplate* t = m_lpDialogTemplate ? m_lpDialogTemplate : FindDialogTemplate(m_nIDTemplate);
  if (!t || m_hWnd) return -1;
  HWND owner = ModalOwner(m_pParentWnd ? m_pParentWnd->m_hWnd : nullptr);
  m_modal = true;
  HWND dlg = CreateFromTemplate(t, owner, nullptr, 0, this, true);
  if (!dlg) {
    m_modal = false;
    return -1;
  }
  const INT_PTR r = RunModal(dlg, owner);
  m_modal = false;
  return r;
}

void CDialog::EndDialog(int result) { ::EndDialog(m_hWnd, result); }

BOOL CDialog::OnInitDialog() {
  UpdateData(FALSE);
  return TRUE;
}

void CDialog::OnOK() {
  if (!UpdateData(TRUE)) return;
  EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

void CDialog::DoDataExchange(CDataExchange*) {}

BOOL CDialog::UpdateData(BOOL saveAndValidate) {
  if (!m_hWnd) return FALSE;
  CDataExchange dx(this, saveAndValidate);
  DoDataExchange(&dx);
  return dx.m_bFailed ? FALSE : TRUE;
}

void CDialog::SetDefID(UINT id) { SendMessage(DM_SETDEFID, id); }
DWORD CDialog::GetDefID() const { return static_cast<DWORD>(SendMessage(DM_GETDEFID)); }
void CDialog::GotoDlgCtrl(CWnd* control) {
  if (control && control->m_hWnd) ::SetFocus(control->m_hWnd);
}
void CDialog::NextDlgCtrl() const { ::SetFocus(GetNextDlgTabItem(m_hWnd, ::GetFocus(), FALSE)); }
void CDialog::PrevDlgCtrl() const { ::SetFocus(GetNextDlgTabItem(m_hWnd, ::GetFocus(), TRUE)); }

BOOL CDialog::PreTranslateMessage(MSG* msg) {
  if (msg->message >= WM_KEYFIRST && msg->message <= WM_KEYLAST) return IsDialogMessage(m_hWnd, msg);
  return FALSE;
}

BOOL CDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (CWnd::OnCommand(wParam, lParam)) return TRUE;
  if (HIWORD(wParam) != BN_CLICKED) return FALSE;
  switch (LOWORD(wParam)) {
    case IDOK: OnOK(); return TRUE;
    case IDCANCEL: OnCancel(); return TRUE;
    default: return FALSE;
  }
}

LRESULT CDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) return OnInitDialog();
  return CWnd::WindowProc(message, wParam, lParam);
}

// ---- data exchange ---------------------------------------------------------------------
HWND CDataExchange::PrepareCtrl(int id) {
  if (m_bFailed) return nullptr;
  HWND h = ::GetDlgItem(m_pDlgWnd->m_hWnd, id);
  m_idLastControl = id;
  if (!h) m_bFailed = TRUE;
  return h;
}

void CDataExchange::Fail() {
  m_bFailed = TRUE;
  if (HWND h = ::GetDlgItem(m_pDlgWnd->m_hWnd, m_idLastControl)) {
    ::SetFocus(h);
    if (::SendMessage(h, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) ::SendMessage(h, EM_SETSEL, 0, -1);
  }
}

void DDX_Text(CDataExchange* dx, int id, std::u16string& value) {
  HWND h = dx->PrepareCtrl(id);
  if (!h) return;
  if (dx->m_bSaveAndValidate)
    value = GetWindowTextString(h);
  else
    SetWindowText(h, value.c_str());
}

namespace {
template <class T>
void TextNumber(CDataExchange* dx, int id, T& value, const char16_t* prompt) {
  HWND h = dx->PrepareCtrl(id);
  if (!h) return;
  if (dx->m_bSaveAndValidate) {
    const QString s = ToQ(GetWindowTextString(h)).trimmed();
    bool ok = false;
    T v{};
    if constexpr (std::is_same_v<T, int>) v = s.toInt(&ok);
    else if constexpr (std::is_same_v<T, UINT>) v = s.toUInt(&ok);
    else v = s.toDouble(&ok);
    if (!ok) {
      MessageBox(dx->m_pDlgWnd->m_hWnd, prompt, nullptr, MB_OK | MB_ICONEXCLAMATION);
      dx->Fail();
      return;
    }
    value = v;
  } else {
    const QString s = std::is_floating_point_v<T> ? QString::number(static_cast<double>(value), 'g', 15)
                                                  : QString::number(value);
    SetWindowText(h, FromQ(s).c_str());
  }
}
}  // namespace

void DDX_Text(CDataExchange* dx, int id, int& value) { TextNumber(dx, id, value, u"Please enter an integer."); }
void DDX_Text(CDataExchange* dx, int id, UINT& value) {
  TextNumber(dx, id, value, u"Please enter a positive integer.");
}
void DDX_Text(CDataExchange* dx, int id, double& value) { TextNumber(dx, id, value, u"Please enter a number."); }

void DDX_Check(CDataExchange* dx, int id, int& value) {
  HWND h = dx->PrepareCtrl(id);
  if (!h) return;
  if (dx->m_bSaveAndValidate)
    value = static_cast<int>(SendMessage(h, BM_GETCHECK, 0, 0));
  else
    SendMessage(h, BM_SETCHECK, static_cast<WPARAM>(value), 0);
}

void DDX_Radio(CDataExchange* dx, int id, int& value) {
  HWND h = dx->PrepareCtrl(id);
  if (!h) return;
  if (dx->m_bSaveAndValidate) value = -1;
  int index = 0;
  for (HWND c = h; c; c = GetWindow(c, GW_HWNDNEXT), ++index) {
    if (c != h && (GetWindowLongPtr(c, GWL_STYLE) & WS_GROUP)) break;
    if (!(SendMessage(c, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON)) continue;
    if (dx->m_bSaveAndValidate) {
      if (SendMessage(c, BM_GETCHECK, 0, 0) == BST_CHECKED) value = index;
    } else {
      SendMessage(c, BM_SETCHECK, index == value ? BST_CHECKED : BST_UNCHECKED, 0);
    }
  }
}

void DDX_CBIndex(CDataExchange* dx, int id, int& index) {
  HWND h = dx->PrepareCtrl(id);
  if (!h) return;
  if (dx->m_bSaveAndValidate)
    index = static_cast<int>(SendMessage(h, CB_GETCURSEL, 0, 0));
  else
    SendMessage(h, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

void DDX_CBString(CDataExchange* dx, int id, std::u16string& value) {
  HWND h = dx->PrepareCtrl(id);
  if (!h) return;
  if (dx->m_bSaveAndValidate) {
    value = GetWindowTextString(h);
  } else if (SendMessage(h, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(value.c_str())) ==
             CB_ERR) {
    SetWindowText(h, value.c_str());
  }
}

void DDX_LBIndex(CDataExchange* dx, int id, int& index) {
  HWND h = dx->PrepareCtrl(id);
  if (!h) return;
  if (dx->m_bSaveAndValidate)
    index = static_cast<int>(SendMessage(h, LB_GETCURSEL, 0, 0));
  else
    SendMessage(h, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

void DDX_LBString(CDataExchange* dx, int id, std::u16string& value) {
  HWND h = dx->PrepareCtrl(id);
  if (!h) return;
  if (dx->m_bSaveAndValidate) {
    const int i = static_cast<int>(SendMessage(h, LB_GETCURSEL, 0, 0));
    value.clear();
    if (i >= 0) {
      value.resize(static_cast<size_t>(SendMessage(h, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0)) + 1);
      value.resize(static_cast<size_t>(SendMessage(h, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(value.data()))));
    }
  } else {
    SendMessage(h, LB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(value.c_str()));
  }
}

void DDX_Slider(CDataExchange* dx, int id, int& value) {
  HWND h = dx->PrepareCtrl(id);
  if (!h) return;
  if (dx->m_bSaveAndValidate)
    value = static_cast<int>(SendMessage(h, TBM_GETPOS, 0, 0));
  else
    SendMessage(h, TBM_SETPOS, TRUE, value);
}

void DDX_DateTimeCtrl(CDataExchange* dx, int id, SYSTEMTIME& value) {
  HWND h = dx->PrepareCtrl(id);
  if (!h) return;
  if (dx->m_bSaveAndValidate)
    SendMessage(h, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&value));
  else
    SendMessage(h, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&value));
}

void DDX_MonthCalCtrl(CDataExchange* dx, int id, SYSTEMTIME& value) {
  HWND h = dx->PrepareCtrl(id);
  if (!h) return;
  if (dx->m_bSaveAndValidate)
    SendMessage(h, MCM_GETCURSEL, 0, reinterpret_cast<LPARAM>(&value));
  else
    SendMessage(h, MCM_SETCURSEL, 0, reinterpret_cast<LPARAM>(&value));
}

void DDX_Control(CDataExchange* dx, int id, CWnd& control) {
  if (control.m_hWnd) return;
  HWND h = dx->PrepareCtrl(id);
  if (h && !control.SubclassWindow(h)) dx->m_bFailed = TRUE;
}

void DDV_MinMaxInt(CDataExchange* dx, int value, int min, int max) {
  if (!dx->m_bSaveAndValidate || dx->m_bFailed) return;
  if (value < min || value > max) {
    const std::u16string text = FromQ(QStringLiteral("Enter an integer between %1 and %2.").arg(min).arg(max));
    MessageBox(dx->m_pDlgWnd->m_hWnd, text.c_str(), nullptr, MB_OK | MB_ICONEXCLAMATION);
    dx->Fail();
  }
}

void DDV_MaxChars(CDataExchange* dx, const std::u16string& value, int max) {
  if (dx->m_bFailed) return;
  if (!dx->m_bSaveAndValidate) {
    if (HWND h = ::GetDlgItem(dx->m_pDlgWnd->m_hWnd, dx->m_idLastControl)) SendMessage(h, EM_LIMITTEXT, static_cast<WPARAM>(max), 0);
    return;
  }
  if (static_cast<int>(value.size()) > max) {
    const std::u16string text = FromQ(QStringLiteral("Enter no more than %1 characters.").arg(max));
    MessageBox(dx->m_pDlgWnd->m_hWnd, text.c_str(), nullptr, MB_OK | MB_ICONEXCLAMATION);
    dx->Fail();
  }
}
