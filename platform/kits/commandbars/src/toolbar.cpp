#include "platform/kits/commandbars/toolbar.h"

#include <algorithm>

#include "platform/sys/resources.h"
#include "platform/ui/bitmap.h"
#include "platform/ui/controls.h"
#include "platform/ui/ctrls.h"
#include "platform/ui/gdi.h"
#include "platform/ui/icon.h"
#include "platform/ui/imagelist.h"
#include "platform/ui/loadimage.h"
#include "platform/ui/messages.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"

namespace {

constexpr UINT_PTR kUpdateTimer = 1;
constexpr UINT kUpdateMs = 200;
constexpr int kPad = 4;           // around an icon, inside a button
constexpr int kGap = 2;           // between controls
constexpr int kSeparator = 8;     // room of a group separator
constexpr int kFieldHeight = 22;  // combo and edit windows
constexpr int kDefaultField = 100;
constexpr COLORREF kBack = RGB(240, 240, 240);
constexpr COLORREF kHot = RGB(200, 222, 245);
constexpr COLORREF kPressed = RGB(160, 196, 235);
constexpr COLORREF kFrame = RGB(90, 130, 190);
constexpr COLORREF kText = RGB(0, 0, 0);
constexpr COLORREF kGreyText = RGB(150, 150, 150);
constexpr COLORREF kProgress = RGB(40, 160, 60);

bool IsField(const CXTPControl* c) { return c->GetType() == xtpControlComboBox || c->GetType() == xtpControlEdit; }

int TextWidth(HWND hwnd, HFONT font, const CString& text) {
  if (text.IsEmpty()) return 0;
  HDC dc = ::GetDC(hwnd);
  if (!dc) return 8 * text.GetLength();
  HGDIOBJ old = ::SelectObject(dc, font);
  SIZE size{};
  ::GetTextExtentPoint32(dc, text.GetString(), text.GetLength(), &size);
  ::SelectObject(dc, old);
  ::ReleaseDC(hwnd, dc);
  return size.cx;
}

}  // namespace

// ---- update handlers --------------------------------------------------------------
void CCmdUI::Enable(BOOL on) {
  if (control_) control_->SetEnabled(on ? TRUE : FALSE);
}

void CCmdUI::SetCheck(int check) {
  if (!control_) return;
  if (control_->GetType() == xtpControlButton)
    static_cast<CXTPControlButton*>(control_)->SetChecked(check != 0);
  else if (control_->GetType() == xtpControlCheckBox)
    static_cast<CXTPControlCheckBox*>(control_)->SetChecked(check != 0);
}

void CCmdUI::SetText(LPCTSTR text) {
  if (control_) control_->SetCaption(text);
}

// ---- strip images -----------------------------------------------------------------
int XTPImageListAddStrip(CImageList& list, HBITMAP strip, int cx, COLORREF mask) {
  SIZE size{};
  if (!strip || cx < 1 || !platform::ui::GetBitmapSize(strip, &size) || size.cx < cx || size.cy < 1) return 0;
  if (!list.IsCreated() && !list.Create(cx, size.cy, ILC_COLOR32 | ILC_MASK, 0, 4)) return 0;
  int added = 0;
  for (int left = 0; left + cx <= size.cx; left += cx) {
    HBITMAP image = platform::ui::CreateBitmap32(cx, size.cy, RGB(0, 0, 0), 0);
    if (!image) break;
    for (int y = 0; y < size.cy; ++y)
      for (int x = 0; x < cx; ++x) {
        COLORREF colour = 0;
        BYTE alpha = 0;
        if (!platform::ui::GetBitmapPixel(strip, left + x, y, &colour, &alpha)) continue;
        if (colour == mask) continue;
        platform::ui::SetBitmapPixel(image, x, y, colour, 255);
      }
    HICON icon = CreateIconFromBitmap(image);
    ::DeleteObject(image);
    if (!icon) break;
    if (list.Add(icon) >= 0) ++added;
    ::DestroyIcon(icon);
  }
  return added;
}

// ---- the window ---------------------------------------------------------------------
CXTPToolBar::CXTPToolBar() = default;

CXTPToolBar::~CXTPToolBar() {
  if (m_hWnd) DestroyWindow();
  for (Slot& s : slots_) delete s.window;
  delete tip_;
}

BOOL CXTPToolBar::CreateToolBar(DWORD style, CWnd* parent, UINT id) {
  if (!parent || !parent->m_hWnd) return FALSE;
  style = (style & ~WS_POPUP) | WS_CHILD;
  if (!CWnd::Create(AfxRegisterWndClass(0), u"", style, RECT{0, 0, 100, iconSize_.cy + 2 * kPad + 4}, parent, id))
    return FALSE;
  tip_ = new CToolTipCtrl;
  if (tip_->Create(this)) {
    tip_->Activate(TRUE);
  } else {
    delete tip_;
    tip_ = nullptr;
  }
  ::SetTimer(m_hWnd, kUpdateTimer, kUpdateMs, nullptr);
  return TRUE;
}

void CXTPToolBar::OnDestroy() {
  ::KillTimer(m_hWnd, kUpdateTimer);
  for (Slot& s : slots_) {
    if (s.window && s.window->m_hWnd) s.window->DestroyWindow();
    delete s.window;
    s.window = nullptr;
  }
  if (tip_ && tip_->m_hWnd) tip_->DestroyWindow();
  CWnd::OnDestroy();
}

HWND CXTPToolBar::Owner() const { return m_hWnd ? ::GetParent(m_hWnd) : nullptr; }

HFONT CXTPToolBar::Font() const { return static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT)); }

BOOL CXTPToolBar::LoadToolBar(UINT resourceId, BOOL loadIcons) {
  HMODULE module = nullptr;
  HRSRC res = platform::FindResourceInChain(MAKEINTRESOURCE(resourceId), RT_TOOLBAR, &module);
  if (!res) return FALSE;
  const auto* words = static_cast<const WORD*>(::LockResource(::LoadResource(module, res)));
  const DWORD bytes = ::SizeofResource(module, res);
  if (!LoadToolBarData(words, bytes)) return FALSE;
  if (loadIcons)
    if (HBITMAP strip =
            ::LoadBitmap(AfxFindResourceHandle(MAKEINTRESOURCE(resourceId), RT_BITMAP), MAKEINTRESOURCE(resourceId))) {
      SetIcons(strip);
      ::DeleteObject(strip);
    }
  return TRUE;
}

BOOL CXTPToolBar::LoadToolBarData(const WORD* words, DWORD bytes) {
  if (!words || bytes < 8 || words[0] != 1) return FALSE;
  const WORD width = words[1], height = words[2], count = words[3];
  if (width == 0 || height == 0 || bytes < 8u + 2u * count) return FALSE;

  for (Slot& s : slots_) {
    if (s.window && s.window->m_hWnd) s.window->DestroyWindow();
    delete s.window;
  }
  slots_.clear();
  controls_.RemoveAll();
  resourceIds_.clear();
  iconSize_ = CSize(width, height);

  BOOL group = FALSE;
  for (WORD i = 0; i < count; ++i) {
    const UINT id = words[4 + i];
    if (id == 0) {
      group = TRUE;
      continue;
    }
    resourceIds_.push_back(id);
    XTP_CREATECONTROLSTRUCT cs{nullptr, id, controls_.GetCount(), this, TRUE, xtpButtonAutomatic};
    CXTPControl* control = nullptr;
    if (HWND owner = Owner())
      if (::SendMessage(owner, WM_XTP_CREATECONTROL, 0, reinterpret_cast<LPARAM>(&cs)) && cs.pControl)
        control = cs.pControl;
    if (!control) control = new CXTPControlButton;
    controls_.Add(control, static_cast<int>(id));
    if (group) control->SetBeginGroup(TRUE);
    group = FALSE;
  }
  Rebuild();
  OnUpdateCmdUI();
  return TRUE;
}

void CXTPToolBar::SetIconSize(CSize size) {
  if (size.cx < 1 || size.cy < 1) return;
  iconSize_ = size;
  RecalcLayout();
}

int CXTPToolBar::SetIcons(HBITMAP strip, const UINT* commands, int count, COLORREF mask) {
  CImageList list;
  if (XTPImageListAddStrip(list, strip, iconSize_.cx, mask) == 0) return 0;
  std::vector<UINT> ids = commands ? std::vector<UINT>(commands, commands + std::max(count, 0)) : resourceIds_;
  int set = 0;
  for (int i = 0; i < list.GetImageCount() && i < static_cast<int>(ids.size()); ++i) {
    if (ids[i] == 0) continue;
    HICON icon = list.ExtractIcon(i);
    if (images_.SetIcon(icon, ids[i], iconSize_)) ++set;
    ::DestroyIcon(icon);
  }
  if (m_hWnd) ::InvalidateRect(m_hWnd, nullptr, FALSE);
  return set;
}

// ---- layout -----------------------------------------------------------------------
void CXTPToolBar::Rebuild() {
  // Keeps the windows of controls that stayed, makes those of new ones.
  std::vector<Slot> next;
  for (int i = 0; i < controls_.GetCount(); ++i) {
    CXTPControl* c = controls_.GetAt(i);
    Slot slot;
    slot.control = c;
    for (Slot& old : slots_)
      if (old.control == c) {
        slot.window = old.window;
        old.window = nullptr;
      }
    if (!slot.window && m_hWnd && IsField(c)) {
      const UINT id = static_cast<UINT>(c->GetID());
      if (c->GetType() == xtpControlComboBox) {
        auto* combo = new CComboBox;
        const DWORD kind =
            static_cast<CXTPControlComboBox*>(c)->GetDropDownListStyle() ? CBS_DROPDOWNLIST : CBS_DROPDOWN;
        if (combo->Create(WS_CHILD | WS_TABSTOP | WS_VSCROLL | kind, RECT{0, 0, kDefaultField, 200}, this, id))
          slot.window = combo;
        else
          delete combo;
      } else {
        auto* edit = new CEdit;
        // The model's edit style decides a masked (password), read-only or multi-line field.
        const DWORD kinds = ES_PASSWORD | ES_READONLY | ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL | ES_NUMBER;
        const DWORD editStyle = static_cast<CXTPControlEdit*>(c)->GetEditStyle() & kinds;
        if (edit->Create(WS_CHILD | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL | editStyle,
                         RECT{0, 0, kDefaultField, kFieldHeight}, this, id))
          slot.window = edit;
        else
          delete edit;
      }
      if (slot.window) slot.window->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(Font()), FALSE);
    }
    if (m_hWnd && c->GetType() == xtpControlCustom)
      if (CWnd* w = static_cast<CXTPControlCustom*>(c)->GetControl();
          w && w->m_hWnd && ::GetParent(w->m_hWnd) != m_hWnd)
        ::SetParent(w->m_hWnd, m_hWnd);
    next.push_back(slot);
  }
  for (Slot& old : slots_)
    if (old.window) {
      if (old.window->m_hWnd) old.window->DestroyWindow();
      delete old.window;
    }
  slots_ = std::move(next);
  for (Slot& s : slots_) SyncWindow(s);
  RecalcLayout();
}

CSize CXTPToolBar::CalcDynamicLayout(int length, DWORD /*mode*/) {
  const int buttonSide = iconSize_.cy + 2 * kPad;
  int x = kGap, height = buttonSide;
  for (Slot& s : slots_) {
    CXTPControl* c = s.control;
    s.rect.SetRectEmpty();
    if (!c->IsVisible()) continue;
    if (c->GetBeginGroup() && x > kGap) x += kSeparator;
    const int captionWidth = TextWidth(m_hWnd, Font(), c->GetCaption());
    int w = 0;
    switch (c->GetType()) {
      case xtpControlComboBox:
      case xtpControlEdit:
        w = (captionWidth ? captionWidth + kPad : 0) + (c->GetWidth() > 0 ? c->GetWidth() : kDefaultField);
        break;
      case xtpControlCheckBox:
        w = 16 + kPad + captionWidth + kPad;
        break;
      case xtpControlProgress:
        w = c->GetWidth() > 0 ? c->GetWidth() : kDefaultField;
        break;
      case xtpControlCustom: {
        CRect r;
        if (CWnd* win = static_cast<CXTPControlCustom*>(c)->GetControl(); win && win->m_hWnd) {
          ::GetWindowRect(win->m_hWnd, &r);
          height = std::max(height, static_cast<int>(r.Height()));
        }
        w = c->GetWidth() > 0 ? c->GetWidth() : r.Width();
        break;
      }
      default: {
        const bool icon = images_.Lookup(static_cast<UINT>(c->GetID())) && c->GetStyle() != xtpButtonCaption;
        const bool text = !icon || c->GetStyle() == xtpButtonCaption || c->GetStyle() == xtpButtonIconAndCaption;
        w = (icon ? iconSize_.cx + 2 * kPad : 2 * kPad) + (text && captionWidth ? captionWidth + kPad : 0);
        if (!icon && !captionWidth) w = buttonSide;
      }
    }
    s.rect = CRect(x, kGap, x + w, kGap + buttonSide);
    x += w + kGap;
  }
  (void)length;
  return CSize(x, height + 2 * kGap);
}

void CXTPToolBar::RecalcLayout() {
  if (!m_hWnd) return;
  CRect client;
  GetClientRect(&client);
  CalcDynamicLayout(client.Width(), 0);
  if (tip_ && tip_->m_hWnd)
    for (int id = 1; id <= tools_; ++id) tip_->DelTool(this, id);
  tools_ = 0;
  for (size_t i = 0; i < slots_.size(); ++i) {
    Slot& s = slots_[i];
    CXTPControl* c = s.control;
    s.laid = c->GetRevision();
    const int captionWidth = IsField(c) ? TextWidth(m_hWnd, Font(), c->GetCaption()) : 0;
    HWND child = s.window ? s.window->m_hWnd : nullptr;
    if (c->GetType() == xtpControlCustom)
      if (CWnd* w = static_cast<CXTPControlCustom*>(c)->GetControl()) child = w->m_hWnd;
    if (child) {
      if (s.rect.IsRectEmpty()) {
        ::ShowWindow(child, SW_HIDE);
      } else {
        const int left = s.rect.left + (captionWidth ? captionWidth + kPad : 0);
        int h = kFieldHeight;
        if (c->GetType() == xtpControlCustom) {
          CRect r;
          ::GetWindowRect(child, &r);
          h = r.Height() > 0 ? r.Height() : kFieldHeight;
        }
        const int top = s.rect.top + (s.rect.Height() - h) / 2;
        ::MoveWindow(child, left, top, s.rect.right - left, h, TRUE);
        ::EnableWindow(child, c->GetEnabled());
        ::ShowWindow(child, SW_SHOWNA);
      }
    }
    if (tip_ && tip_->m_hWnd && !s.rect.IsRectEmpty() && !c->GetTooltip().IsEmpty()) {
      tip_->AddTool(this, c->GetTooltip().GetString(), &s.rect, i + 1);
      tools_ = static_cast<int>(i) + 1;
    }
  }
  ::InvalidateRect(m_hWnd, nullptr, FALSE);
}

void CXTPToolBar::OnSize(UINT type, int cx, int cy) {
  CWnd::OnSize(type, cx, cy);
  RecalcLayout();
}

CRect CXTPToolBar::GetControlRect(int index) const {
  return index >= 0 && index < static_cast<int>(slots_.size()) ? slots_[index].rect : CRect();
}

CWnd* CXTPToolBar::GetControlWindow(const CXTPControl* control) const {
  for (const Slot& s : slots_)
    if (s.control == control) return s.window;
  return nullptr;
}

// ---- model and windows --------------------------------------------------------------
void CXTPToolBar::SyncWindow(Slot& slot) {
  if (!slot.window || !slot.window->m_hWnd || slot.shown == slot.control->GetRevision()) return;
  syncing_ = true;
  if (slot.control->GetType() == xtpControlComboBox) {
    auto* model = static_cast<CXTPControlComboBox*>(slot.control);
    auto* combo = static_cast<CComboBox*>(slot.window);
    combo->ResetContent();
    for (int i = 0; i < model->GetCount(); ++i) combo->AddString(model->GetLBText(i).GetString());
    combo->SetCurSel(model->GetCurSel());
    if (!model->GetDropDownListStyle() && model->GetCurSel() < 0)
      ::SetWindowText(combo->m_hWnd, model->GetEditText().GetString());
  } else {
    auto* model = static_cast<CXTPControlEdit*>(slot.control);
    TCHAR shown[1024] = {};
    ::GetWindowText(slot.window->m_hWnd, shown, 1024);
    if (model->GetEditText() != CString(shown)) ::SetWindowText(slot.window->m_hWnd, model->GetEditText().GetString());
    auto* edit = static_cast<CEdit*>(slot.window);
    edit->SetReadOnly(model->GetReadOnly() || (model->GetEditStyle() & ES_READONLY));
    edit->SetCueBanner(model->GetEditHint().GetString(), TRUE);
  }
  syncing_ = false;
  slot.shown = slot.control->GetRevision();
}

void CXTPToolBar::OnUpdateCmdUI() {
  if (!m_hWnd) return;
  if (HWND owner = Owner())
    for (Slot& s : slots_) {
      CXTPControl* c = s.control;
      if (c->GetID() == 0 || (c->GetFlags() & xtpFlagManualUpdate)) continue;
      CCmdUI ui(static_cast<UINT>(c->GetID()), c);
      ::SendMessage(owner, WM_XTP_UPDATECMDUI, static_cast<WPARAM>(c->GetID()), reinterpret_cast<LPARAM>(&ui));
    }
  bool changed = controls_.GetCount() != static_cast<int>(slots_.size());
  for (int i = 0; !changed && i < controls_.GetCount(); ++i) changed = controls_.GetAt(i) != slots_[i].control;
  if (changed) {
    Rebuild();
    return;
  }
  bool stale = false;
  for (Slot& s : slots_) {
    SyncWindow(s);
    stale |= s.laid != s.control->GetRevision();
  }
  if (stale) RecalcLayout();
}

void CXTPToolBar::OnTimer(UINT_PTR id) {
  if (id == kUpdateTimer)
    OnUpdateCmdUI();
  else
    CWnd::OnTimer(id);
}

void CXTPToolBar::Notify(CXTPControl* control) {
  HWND owner = Owner();
  if (!owner) return;
  NMXTPCONTROL nm{};
  nm.hdr.hwndFrom = m_hWnd;
  nm.hdr.idFrom = static_cast<UINT_PTR>(control->GetID());
  nm.hdr.code = CBN_XTP_EXECUTE;
  nm.pControl = control;
  ::SendMessage(owner, WM_NOTIFY, static_cast<WPARAM>(control->GetID()), reinterpret_cast<LPARAM>(&nm));
}

void CXTPToolBar::Execute(CXTPControl* control) {
  if (HWND owner = Owner())
    ::SendMessage(owner, WM_COMMAND, MAKEWPARAM(control->GetID(), BN_CLICKED), reinterpret_cast<LPARAM>(m_hWnd));
}

BOOL CXTPToolBar::OnCommand(WPARAM wParam, LPARAM lParam) {
  const HWND from = reinterpret_cast<HWND>(lParam);
  for (Slot& s : slots_) {
    if (!s.window || s.window->m_hWnd != from) continue;
    if (syncing_) return TRUE;
    const UINT code = HIWORD(wParam);
    if (s.control->GetType() == xtpControlComboBox) {
      auto* model = static_cast<CXTPControlComboBox*>(s.control);
      auto* combo = static_cast<CComboBox*>(s.window);
      if (code == CBN_SELCHANGE) {
        model->SetCurSel(combo->GetCurSel());
        s.shown = model->GetRevision();
        Notify(model);
      } else if (code == CBN_EDITCHANGE) {
        TCHAR text[1024] = {};
        ::GetWindowText(combo->m_hWnd, text, 1024);
        model->SetEditText(text);
        s.shown = model->GetRevision();
      }
    } else if (code == EN_CHANGE) {
      TCHAR text[1024] = {};
      ::GetWindowText(s.window->m_hWnd, text, 1024);
      static_cast<CXTPControlEdit*>(s.control)->SetEditText(text);
      s.shown = s.control->GetRevision();
    }
    return TRUE;
  }
  // Commands of custom controls belong to the owner.
  HWND owner = Owner();
  if (!owner) return FALSE;
  ::SendMessage(owner, WM_COMMAND, wParam, lParam);
  return TRUE;
}

BOOL CXTPToolBar::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  HWND owner = Owner();
  if (!owner || !lParam) return CWnd::OnNotify(wParam, lParam, result);
  *result = ::SendMessage(owner, WM_NOTIFY, wParam, lParam);
  return TRUE;
}

BOOL CXTPToolBar::PreTranslateMessage(MSG* msg) {
  if (msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN)
    for (Slot& s : slots_)
      if (s.window && s.window->m_hWnd == msg->hwnd && s.control->GetType() == xtpControlEdit) {
        Notify(s.control);
        return TRUE;
      }
  return CWnd::PreTranslateMessage(msg);
}

// ---- input --------------------------------------------------------------------------
int CXTPToolBar::HitTest(CPoint point) const {
  for (size_t i = 0; i < slots_.size(); ++i)
    if (slots_[i].rect.PtInRect(point)) return static_cast<int>(i);
  return -1;
}

void CXTPToolBar::OnLButtonDown(UINT, CPoint point) {
  const int hit = HitTest(point);
  if (hit < 0) return;
  CXTPControl* c = slots_[hit].control;
  if (!c->GetEnabled() || (c->GetType() != xtpControlButton && c->GetType() != xtpControlCheckBox)) return;
  pressed_ = hit;
  ::SetCapture(m_hWnd);
  ::InvalidateRect(m_hWnd, &slots_[hit].rect, FALSE);
}

void CXTPToolBar::OnLButtonUp(UINT, CPoint point) {
  if (pressed_ < 0) return;
  const int was = pressed_;
  pressed_ = -1;
  ::ReleaseCapture();
  if (was < static_cast<int>(slots_.size())) ::InvalidateRect(m_hWnd, &slots_[was].rect, FALSE);
  if (HitTest(point) != was) return;
  CXTPControl* c = slots_[was].control;
  if (!c->GetEnabled()) return;
  if (c->GetType() == xtpControlCheckBox) {
    auto* check = static_cast<CXTPControlCheckBox*>(c);
    check->SetChecked(!check->GetChecked());
  }
  Execute(c);
}

void CXTPToolBar::OnMouseMove(UINT, CPoint point) {
  const int hit = HitTest(point);
  if (hit == hot_) return;
  if (hot_ < 0 && hit >= 0) {  // entering a button: told when the pointer leaves the bar
    TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, m_hWnd, 0};
    ::TrackMouseEvent(&track);
  }
  if (hot_ >= 0 && hot_ < static_cast<int>(slots_.size())) ::InvalidateRect(m_hWnd, &slots_[hot_].rect, FALSE);
  hot_ = hit;
  if (hot_ >= 0) ::InvalidateRect(m_hWnd, &slots_[hot_].rect, FALSE);
}

LRESULT CXTPToolBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_MOUSELEAVE && hot_ >= 0) {
    if (hot_ < static_cast<int>(slots_.size())) ::InvalidateRect(m_hWnd, &slots_[hot_].rect, FALSE);
    hot_ = -1;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}

// ---- painting -----------------------------------------------------------------------
void CXTPToolBar::OnPaint() {
  PAINTSTRUCT ps{};
  HDC dc = ::BeginPaint(m_hWnd, &ps);
  if (!dc) return;
  CRect client;
  GetClientRect(&client);
  platform::ui::FillSolidRect(dc, &client, kBack);
  const int oldMode = ::SetBkMode(dc, TRANSPARENT);
  HGDIOBJ oldFont = ::SelectObject(dc, Font());
  for (size_t i = 0; i < slots_.size(); ++i) {
    const Slot& s = slots_[i];
    CXTPControl* c = s.control;
    if (s.rect.IsRectEmpty()) continue;
    CRect r = s.rect;
    if (c->GetBeginGroup() && r.left > kGap + kSeparator - 1) {
      CRect line(r.left - kSeparator / 2 - 1, r.top + 2, r.left - kSeparator / 2, r.bottom - 2);
      platform::ui::FillSolidRect(dc, &line, kGreyText);
    }
    ::SetTextColor(dc, c->GetEnabled() ? kText : kGreyText);
    const CString caption = c->GetCaption();
    switch (c->GetType()) {
      case xtpControlButton: {
        const bool checked = static_cast<CXTPControlButton*>(c)->GetChecked();
        if (c->GetEnabled() && (static_cast<int>(i) == pressed_ || checked || static_cast<int>(i) == hot_)) {
          platform::ui::FillSolidRect(dc, &r, static_cast<int>(i) == pressed_ || checked ? kPressed : kHot);
          HBRUSH frame = ::CreateSolidBrush(kFrame);
          ::FrameRect(dc, &r, frame);
          ::DeleteObject(frame);
        }
        int textLeft = r.left + kPad;
        if (CXTPImageManagerIcon* icon = images_.GetImage(static_cast<UINT>(c->GetID()), iconSize_.cx);
            icon && c->GetStyle() != xtpButtonCaption) {
          const CPoint at(r.left + kPad, r.top + (r.Height() - iconSize_.cy) / 2);
          if (c->GetEnabled()) {
            icon->Draw(dc, at, iconSize_);
          } else if (HICON h = icon->GetIcon()) {
            ::DrawState(dc, nullptr, nullptr, reinterpret_cast<LPARAM>(h), 0, at.x, at.y, iconSize_.cx, iconSize_.cy,
                        DST_ICON | DSS_DISABLED);
          }
          textLeft += iconSize_.cx + kPad;
          if (c->GetStyle() != xtpButtonIconAndCaption) break;
        }
        CRect text(textLeft, r.top, r.right - kPad, r.bottom);
        ::DrawText(dc, caption.GetString(), caption.GetLength(), &text,
                   DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
        break;
      }
      case xtpControlCheckBox: {
        CRect box(r.left + 2, r.top + (r.Height() - 14) / 2, r.left + 16, r.top + (r.Height() - 14) / 2 + 14);
        platform::ui::FillSolidRect(dc, &box, RGB(255, 255, 255));
        HBRUSH frame = ::CreateSolidBrush(c->GetEnabled() ? kFrame : kGreyText);
        ::FrameRect(dc, &box, frame);
        ::DeleteObject(frame);
        if (static_cast<CXTPControlCheckBox*>(c)->GetChecked()) {
          CRect mark(box.left + 3, box.top + 3, box.right - 3, box.bottom - 3);
          platform::ui::FillSolidRect(dc, &mark, c->GetEnabled() ? kText : kGreyText);
        }
        CRect text(box.right + kPad, r.top, r.right, r.bottom);
        ::DrawText(dc, caption.GetString(), caption.GetLength(), &text,
                   DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
        break;
      }
      case xtpControlProgress: {
        auto* p = static_cast<CXTPControlProgress*>(c);
        int lower = 0, upper = 0;
        p->GetRange(lower, upper);
        CRect bar(r.left, r.top + r.Height() / 2 - 8, r.right, r.top + r.Height() / 2 + 8);
        platform::ui::FillSolidRect(dc, &bar, RGB(255, 255, 255));
        if (upper > lower) {
          CRect done = bar;
          done.right = bar.left +
                       static_cast<int>(static_cast<long long>(bar.Width()) * (p->GetPos() - lower) / (upper - lower));
          platform::ui::FillSolidRect(dc, &done, kProgress);
        }
        HBRUSH frame = ::CreateSolidBrush(kFrame);
        ::FrameRect(dc, &bar, frame);
        ::DeleteObject(frame);
        break;
      }
      case xtpControlComboBox:
      case xtpControlEdit:
        if (!caption.IsEmpty()) {
          CRect text(r.left, r.top, r.right, r.bottom);
          ::DrawText(dc, caption.GetString(), caption.GetLength(), &text,
                     DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
        }
        break;
      default:
        break;
    }
  }
  ::SelectObject(dc, oldFont);
  ::SetBkMode(dc, oldMode);
  ::EndPaint(m_hWnd, &ps);
}
