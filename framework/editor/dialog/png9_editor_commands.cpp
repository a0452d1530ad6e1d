// The editor dialog's command table: the routes from command, update and
// notification ids to handlers, toolbar 208 with its controls, popup menu
// 195 and the split buttons' drop-downs.
#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>
#include <cstdio>
#include <iterator>
#include <map>
#include <utility>

#include "platform/base/codepage.h"
#include "platform/base/format.h"
#include "platform/kits/commandbars/toolbar.h"
#include "platform/sys/resources.h"
#include "platform/ui/controls.h"
#include "platform/ui/menu.h"
#include "platform/ui/messages.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/shell.h"
#include "platform/ui/window.h"
#include "png9_editor_dlg.h"
#include "png9_editor_menu.h"
#include "str_webapi.h"

using platform::ui::MenuItemTemplate;
using platform::ui::MenuTemplate;

namespace {

struct Routes {
  struct Command {
    CPng9EditorDlg::command_handler_t plain = nullptr;
    CPng9EditorDlg::range_handler_t range = nullptr;
  };
  std::map<std::pair<UINT, UINT>, Command> commands;  // (id, code)
  std::map<UINT, CPng9EditorDlg::update_handler_t> updates;
  std::map<std::pair<UINT, int>, CPng9EditorDlg::notify_handler_t> notifies;  // (id, code)
};

Routes& TheRoutes() {
  static Routes routes;
  return routes;
}

// Toolbar 208 (| in the comment is a separator, 0 in the table).
const WORD kToolbar[] = {1,    32,  32,  44,  57601, 542, 393, 898,  57603, 1119, 57607, 557, 715, 698, 600,
                         725,  0,   863, 866, 652,   980, 0,   647,  597,   670,  822,   593, 721, 270, 518,
                         0,    377, 378, 1193, 1194, 1118, 457, 458, 460,   0,    687,   232, 231, 348, 0,
                         609,  313, 1033};
static_assert(std::size(kToolbar) == 4 + 44);

struct ToolbarCtrlDef {
  UINT id;
  XTPControlType type;
  int width;
  const char16_t* caption;
  const char16_t* tip;  // tool tip, or the edit's hint
  BOOL readOnly;
};
const ToolbarCtrlDef kToolbarCtrls[] = {
    {377, xtpControlComboBox, 120, u"기준", u"기준 비율", FALSE},
    {378, xtpControlComboBox, 120, u"타겟", u"타겟 비율", FALSE},
    {393, xtpControlComboBox, 90, u"소스", u"출력 형태를 설정합니다", FALSE},
    {557, xtpControlComboBox, 140, u"모듈", u"모듈/Sheet을 설정합니다", FALSE},
    {593, xtpControlComboBox, 60, nullptr, nullptr, FALSE},
    {597, xtpControlEdit, 90, u"클래스명", u"클래스명", FALSE},
    {647, xtpControlComboBox, 100, u"품질", u"품질", FALSE},
    {698, xtpControlComboBox, 120, u"상태", u"버튼의 상태를 설정합니다", FALSE},
    {721, xtpControlComboBox, 60, u"세로", u"세로", FALSE},
    {725, xtpControlComboBox, 70, u"확대", u"확대 배율을 설정합니다", FALSE},
    {863, xtpControlComboBox, 60, u"회전", u"회전 각도를 설정합니다", FALSE},
    {898, xtpControlComboBox, 70, u"컴파일", u"컴파일 모드를 설정합니다", FALSE},
    {980, xtpControlProgress, 70, u"진행률", u"진행률", FALSE},
    {1119, xtpControlComboBox, 120, u"프린터", u"프린터 리스트", FALSE},
    {458, xtpControlEdit, 70, u"암호", u"암호", TRUE},
};

// Prompt and tool tip texts of toolbar buttons (prompt, then the tip after "\n").
const platform::StringResource kToolbarStrings[] = {
    {231, u"Android 소스 생성/컴파일"},
    {232, u"Qt (C++) 소스 생성/컴파일"},
    {348, u"UI 가이드 파일(HTML/PDF) 생성 (유익)\nUI 가이드 파일(HTML/PDF) 생성"},
    {557, u"CATEGORY\nCATEGORY."},
    {597, u"KEYWORD\nKEYWORD."},
    {670, u"SEARCH\nSEARCH."},
    {715, u"TYPE\nTYPE."},
    {57603, u"SAVE\nSAVE."},
};
const platform::StringTableRegistration kStrings(kToolbarStrings, std::size(kToolbarStrings));

const MenuTemplate kMenu = {png9menu::Items(), png9menu::ItemCount()};
const platform::ResourceRegistration kMenuResource(RT_MENU, MAKEINTRESOURCE(IDR_PNG9_EDITOR_POPUP_MENU), &kMenu,
                                                   sizeof kMenu);

// The split buttons and the popup of menu 195 that drops down under each.
constexpr std::pair<UINT, int> kSplitPopups[] = {{57603, 0}, {866, 1}, {542, 2}, {1118, 6}};

using D = CPng9EditorDlg;

// Routes of the frame, the settings and log parts, the view switches and the
// editing commands whose handlers exist; later features add their own.
const D::CommandRoute kFrameRoutes[] = {
    {572, &D::OnCfgSettings},
    {978, &D::OnBnClickedVisitWebSite},
    {600, &D::OnBnClickedFileRefresh},
};

// Entries of menu 195 that carry no action: shown disabled wherever they appear.
constexpr UINT kNoActionIds[] = {276, 461, 476, 491, 529, 530, 531};
const D::UpdateRoute kDisabledRoutes[] = {
    {276, &D::OnUpdateDisabled}, {461, &D::OnUpdateDisabled}, {476, &D::OnUpdateDisabled},
    {491, &D::OnUpdateDisabled}, {529, 531, &D::OnUpdateDisabled},
};

}  // namespace

// ---- routes

CPng9EditorDlg::CommandRoute::CommandRoute(UINT id, command_handler_t handler, UINT code) {
  TheRoutes().commands[{id, code}].plain = handler;
}
CPng9EditorDlg::CommandRoute::CommandRoute(UINT first, UINT last, range_handler_t handler, UINT code) {
  for (UINT id = first; id <= last; ++id) TheRoutes().commands[{id, code}].range = handler;
}
CPng9EditorDlg::UpdateRoute::UpdateRoute(UINT id, update_handler_t handler) { TheRoutes().updates[id] = handler; }
CPng9EditorDlg::UpdateRoute::UpdateRoute(UINT first, UINT last, update_handler_t handler) {
  for (UINT id = first; id <= last; ++id) TheRoutes().updates[id] = handler;
}
CPng9EditorDlg::NotifyRoute::NotifyRoute(UINT first, UINT last, int code, notify_handler_t handler) {
  for (UINT id = first; id <= last; ++id) TheRoutes().notifies[{id, code}] = handler;
}

BOOL CPng9EditorDlg::HasCommandRoute(UINT id, UINT code) {
  (void)kFrameRoutes;
  const auto it = TheRoutes().commands.find({id, code});
  return it != TheRoutes().commands.end() && (it->second.plain || it->second.range);
}

BOOL CPng9EditorDlg::HasUpdateRoute(UINT id) {
  (void)kDisabledRoutes;
  return TheRoutes().updates.count(id) ? TRUE : FALSE;
}

BOOL CPng9EditorDlg::RouteCommand(UINT id, UINT code) {
  for (UINT n : kNoActionIds)
    if (n == id && code == 0) return FALSE;
  const auto it = TheRoutes().commands.find({id, code});
  if (it == TheRoutes().commands.end()) return FALSE;
  if (it->second.plain) {
    (this->*(it->second.plain))();
    return TRUE;
  }
  if (it->second.range) {
    (this->*(it->second.range))(id);
    return TRUE;
  }
  return FALSE;
}

BOOL CPng9EditorDlg::RouteUpdate(UINT id, CCmdUI* ui) {
  const auto it = TheRoutes().updates.find(id);
  if (it == TheRoutes().updates.end() || !it->second) return FALSE;
  (this->*(it->second))(ui);
  return TRUE;
}

BOOL CPng9EditorDlg::RouteNotify(UINT id, int code, NMHDR* hdr, LRESULT* result) {
  const auto it = TheRoutes().notifies.find({id, code});
  if (it == TheRoutes().notifies.end() || !it->second) return FALSE;
  (this->*(it->second))(hdr, result);
  return TRUE;
}

void CPng9EditorDlg::OnUpdateDisabled(CCmdUI* ui) {
  if (ui) ui->Enable(FALSE);
}

BOOL CPng9EditorDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam), code = HIWORD(wParam);
  if (RouteCommand(id, code)) return TRUE;
  // A split button's click drops its popup down when no route takes it.
  if (code == 0 && SplitButtonPopupIndex(id) >= 0 && !HasCommandRoute(id)) {
    ShowSplitButtonPopup(id);
    return TRUE;
  }
  if (code == 0 && (id == IDOK || id == IDCANCEL)) {
    // Return and Escape never end the editor; Escape closes (hides) it like the caption button.
    if (id == IDCANCEL) OnClose();
    return TRUE;
  }
  return CDialog::OnCommand(wParam, lParam);
}

BOOL CPng9EditorDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  auto* hdr = reinterpret_cast<NMHDR*>(lParam);
  if (hdr) {
    if (hdr->code == CBN_XTP_EXECUTE) {
      const auto* nm = reinterpret_cast<NMXTPCONTROL*>(lParam);
      const UINT id = nm->pControl ? static_cast<UINT>(nm->pControl->GetID()) : static_cast<UINT>(hdr->idFrom);
      if (RouteNotify(id, static_cast<int>(hdr->code), hdr, result) || RouteCommand(id, 0)) {
        if (result) *result = 1;
        return TRUE;
      }
    } else if (RouteNotify(static_cast<UINT>(hdr->idFrom), static_cast<int>(hdr->code), hdr, result)) {
      return TRUE;
    }
  }
  return CDialog::OnNotify(wParam, lParam, result);
}

LRESULT CPng9EditorDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_XTP_CREATECONTROL:
      return OnCreateControl(reinterpret_cast<XTP_CREATECONTROLSTRUCT*>(lParam));
    case WM_XTP_UPDATECMDUI: {
      auto* ui = reinterpret_cast<CCmdUI*>(lParam);
      return ui ? RouteUpdate(ui->m_nID, ui) : FALSE;
    }
    case WM_KICKIDLE:
      return 0;
    default:
      break;
  }
  return CDialog::WindowProc(message, wParam, lParam);
}

// ---- toolbar

void CPng9EditorDlg::LoadEditorToolbar() {
  if (!m_pToolBar->LoadToolBarData(kToolbar, sizeof kToolbar)) return;
  m_pToolBar->SetIconSize(CSize(32, 32));
}

int CPng9EditorDlg::OnCreateControl(XTP_CREATECONTROLSTRUCT* cs) {
  if (!cs) return FALSE;
  for (const ToolbarCtrlDef& d : kToolbarCtrls) {
    if (d.id != cs->nID) continue;
    CXTPControl* control = nullptr;
    if (d.type == xtpControlComboBox) {
      auto* combo = new CXTPControlComboBox;
      combo->SetDropDownListStyle(TRUE);
      combo->SetStyle(d.id == 898 || d.id == 1119 ? xtpButtonAutomatic : xtpButtonCaption);
      control = combo;
      switch (d.id) {
        case 377: m_pCbBaseRatio = combo; break;
        case 378: m_pCbTargetRatio = combo; break;
        case 393: m_pCbOutputType = combo; break;
        case 557: m_pCbModule = combo; break;
        case 593: m_pCbHAlign = combo; break;
        case 647: m_pCbQuality = combo; break;
        case 698: m_pCbItemState = combo; break;
        case 721: m_pCbVAlign = combo; break;
        case 725: m_pCbZoom = combo, combo->SetDropDownListStyle(FALSE); break;
        case 863: m_pCbRotation = combo, combo->SetDropDownListStyle(FALSE); break;
        case 898: m_pCbCompileMode = combo; break;
        case 1119: m_pCbPrinter = combo; break;
        default: break;
      }
    } else if (d.type == xtpControlEdit) {
      auto* edit = new CXTPControlEdit;
      edit->SetEditHint(d.tip);
      edit->SetReadOnly(d.readOnly);
      control = edit;
      if (d.id == 458) m_pEdZipPwd = edit;
      if (d.id == 597) m_pEdClassSearch = edit;
    } else if (d.type == xtpControlProgress) {
      auto* progress = new CXTPControlProgress;
      m_pProgress = progress;
      control = progress;
    }
    if (!control) return FALSE;
    control->SetWidth(d.width);
    if (d.caption) control->SetCaption(d.caption);
    if (d.type != xtpControlEdit && d.tip) control->SetTooltip(d.tip);
    if (d.id == 980) control->SetCaption(u"----");
    cs->pControl = control;
    return TRUE;
  }
  return FALSE;  // plain buttons, split buttons among them
}

int CPng9EditorDlg::SplitButtonPopupIndex(UINT id) {
  for (const auto& [button, index] : kSplitPopups)
    if (button == id) return index;
  return -1;
}

void CPng9EditorDlg::ShowSplitButtonPopup(UINT id) {
  const int index = SplitButtonPopupIndex(id);
  if (index < 0 || !m_menuPopup.m_hMenu) return;
  HMENU popup = ::GetSubMenu(m_menuPopup.m_hMenu, index);
  if (!popup) return;
  CRect rc;
  if (m_pToolBar && m_pToolBar->m_hWnd) {
    for (int i = 0; i < m_pToolBar->GetControls()->GetCount(); ++i)
      if (m_pToolBar->GetControls()->GetAt(i)->GetID() == static_cast<int>(id)) rc = m_pToolBar->GetControlRect(i);
    ::ClientToScreen(m_pToolBar->m_hWnd, reinterpret_cast<POINT*>(&rc.left));
  }
  const UINT chosen = static_cast<UINT>(
      ::TrackPopupMenu(popup, TPM_LEFTALIGN | TPM_RETURNCMD | TPM_RIGHTBUTTON, rc.left, rc.top + 42, 0, m_hWnd, nullptr));
  if (chosen) RouteCommand(chosen, 0);
}

void CPng9EditorDlg::FillToolbarCombos() {
  auto fill = [](CXTPControlComboBox* combo, std::initializer_list<std::pair<const char16_t*, int>> items, int sel) {
    if (!combo) return;
    combo->ResetContent();
    for (const auto& [text, value] : items) {
      const int i = combo->AddString(text);
      combo->SetItemData(i, static_cast<DWORD_PTR>(value));
      if (value == sel) combo->SetCurSel(i);
    }
  };
  fill(m_pCbHAlign, {{u"Left", 1}, {u"Right", 2}, {u"Center", 3}}, 1);
  fill(m_pCbVAlign, {{u"Top", 16}, {u"Bottom", 32}, {u"Middle", 48}}, 16);
  fill(m_pCbItemState,
       {{u"OFF-일반 *N", 110}, {u"OFF-눌림 *P", 112}, {u"체크-일반 *C", 99}, {u"체크-눌림 *Q", 113}, {u"사용불가 *D", 100}},
       m_nItemState);
  if (m_pCbRotation) {
    m_pCbRotation->ResetContent();
    for (const char16_t* t : {u"- Split -", u"1 x 5", u"5 x 1", u"- Angle -", u"0.0", u"90"}) m_pCbRotation->AddString(t);
    m_pCbRotation->SetEditText(m_szLastAngle);
  }
  if (m_pCbZoom) {
    TCHAR text[16];
    FormatT(text, 16, u"%d", m_nZoomFactor);
    m_pCbZoom->SetEditText(text);
  }
  if (HWND sub = ::GetDlgItem(m_hWnd, 585)) {
    ::SendMessage(sub, CB_RESETCONTENT, 0, 0);
    for (int i = 1; i <= 5; ++i) {
      TCHAR text[16];
      FormatT(text, 16, u"%d 번째", i);
      ::SendMessage(sub, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    }
    ::SendMessage(sub, CB_SETCURSEL, static_cast<WPARAM>(std::max(m_nSubScreen - 1, 0)), 0);
  }
}

// ---- frame commands

void CPng9EditorDlg::OnCfgSettings() { BroadcastSettingsMsg(); }

void CPng9EditorDlg::OnBnClickedVisitWebSite() {
  if (!m_pRunSetting) {
    ::MessageBox(m_hWnd, u"환경설정 데이터가 없습니다", u"ERROR", MB_OK | MB_ICONERROR);
    return;
  }
  char query[400] = {};
  if (m_pLoginInfo && m_pLoginInfo->user_idx) {
    // The token goes into the address percent-encoded, so no character of it can start another parameter.
    std::string tk;
    for (size_t i = 0; i < sizeof m_pLoginInfo->token && m_pLoginInfo->token[i]; ++i) {
      const unsigned char c = static_cast<unsigned char>(m_pLoginInfo->token[i]);
      if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
        tk += static_cast<char>(c);
      } else {
        char hex[4];
        std::snprintf(hex, sizeof hex, "%%%02X", c);
        tk += hex;
      }
    }
    std::snprintf(query, sizeof query, "?co=%u&agc=%d&uidx=%u&pr=%d&tk=%s", m_pLoginInfo->com_idx,
                  static_cast<int>(m_pLoginInfo->agency_idx), m_pLoginInfo->user_idx, 20, tk.c_str());
  }
  char url[2048] = {};
  StrMakeScriptApiUrl(url, m_pRunSetting->web_api_url ? m_pRunSetting->web_api_url : u"", u"stock/user_eq_pr",
                      m_pRunSetting->server_script_type, query, nullptr, nullptr);
  const std::u16string wide = platform::Utf8ToWide(url);
  ::ShellExecute(m_hWnd, u"open", wide.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

