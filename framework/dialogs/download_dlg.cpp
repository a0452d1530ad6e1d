// The update dialog: the window, the list of release files and the reading of
// the release reply. The background work is in download_dlg_worker.cpp.
#include "download_dlg.h"

#include <sys/stat.h>
#include <tinyxml.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "../storage/xml_guard.h"
#include "app_run_setting.h"
#include "file_checks.h"
#include "login_info.h"
#include "param_edit_dlg.h"
#include "platform/base/codepage.h"
#include "platform/fs/path.h"
#include "platform/kits/ximage.h"
#include "platform/sys/profile.h"
#include "platform/sys/resources.h"
#include "platform/ui/controls.h"
#include "platform/ui/gdi.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"
#include "report_setup.h"
#include "search_condition.h"
#include "sms_send.h"
#include "str_base64.h"
#include "str_encoding.h"
#include "window_helpers.h"

using platform::ui::DialogItemTemplate;
using platform::ui::DialogTemplate;

namespace {

constexpr DWORD kButton = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
// WS_VISIBLE is left out on purpose of layout: the guide box starts hidden and OnInitDialog shows
// it when the reply brought a guide text, while the status box adds the flag itself.
constexpr DWORD kReadOnlyEdit = WS_CHILD | WS_BORDER | ES_READONLY | ES_AUTOHSCROLL;

// These positions are dialog units and hold until the first ResizeCtrls, which places the same
// controls in pixels. The file list and the wait animation are not in the table; OnCreate or
// OnInitDialog creates them.
const DialogItemTemplate kItems[] = {
    {WC_BUTTON, u"Download", IDOK, 40, 108, 70, 14, kButton | BS_DEFPUSHBUTTON, 0},
    {WC_BUTTON, u"Cancel", IDCANCEL, 140, 108, 70, 14, kButton, 0},
    {WC_EDIT, u"", IDC_DOWNLOAD_GUIDE, 10, 80, 231, 10, kReadOnlyEdit, 0},
    {WC_EDIT, u"", IDC_DOWNLOAD_STATUS, 10, 92, 231, 10, kReadOnlyEdit | WS_VISIBLE, 0},
    {PROGRESS_CLASS, u"", IDC_DOWNLOAD_PROGRESS, 60, 100, 130, 6, WS_CHILD | WS_VISIBLE, 0},
};
// A popup without a caption: OnPaint draws the title line and OnLButtonDown lets the user drag the
// window. The 251 x 130 size gives way to that of the background picture when one loads.
const DialogTemplate kTemplate = {WS_POPUP | WS_CLIPCHILDREN | DS_SETFONT,
                                  0,
                                  0,
                                  0,
                                  251,
                                  130,
                                  u"Upgrade",
                                  u"Arial",
                                  10,
                                  kItems,
                                  static_cast<UINT>(std::size(kItems))};
// A namespace-scope object, so its constructor runs during static initialisation, before a dialog
// can ask for IDD_DOWNLOAD_DLG. The size covers the DialogTemplate structure alone; the items are
// reached through its pointer to kItems.
const platform::ResourceRegistration kTemplateResource(RT_DIALOG, MAKEINTRESOURCE(IDD_DOWNLOAD_DLG), &kTemplate,
                                                       sizeof kTemplate);

// The expected reply is three elements deep (data, items, item). The limit is applied before
// TinyXML sees the text, because that parser descends into nested elements by recursion.
constexpr int kMaxReplyDepth = 16;
// The decoded limit is the tighter one for unbroken base64: 29 bytes encode to 40 characters with
// padding. The 99 bounds the work before anything is decoded.
constexpr size_t kMaxPwdBase64 = 99;
constexpr int kMaxPwdBytes = 29;

constexpr char16_t kAskFullInstall[] =
    u"현재 고객님 앱 버전이 낮아서,\n전체 설치모드로 진행해야 합니다.\n\n설치파일을 다운 받은 후, 자동으로 설치가 "
    u"진행됩니다.\n\n다운로드 할까요?";
constexpr char16_t kAskCancel[] = u"다운로드 진행중입니다.\n취소할까요?";
// The arguments go in the order rows, downloaded, failed. The counters are atomics, so callers
// pass load() to hand a plain int to the %d.
constexpr char16_t kNothing[] = u"변경된 것이 없습니다.\n전체 파일 : %d\n다운로드 : %d";
constexpr char16_t kNothingFailed[] = u"변경된 것이 없습니다.\n전체 파일 : %d\n다운로드 : %d\n실패 : %d";
constexpr char16_t kPackageDone[] =
    u"현재 고객님 앱 버전이 낮아서, 전체 설치모드로 진행됩니다.\n아래의 경로에 성공적으로 다운로드 "
    u"받았습니다.\n\n다운로드된 파일 경로 : %s\n-----------\n\n확인을 누르면 잠시후 설치가 실행됩니다.\n(혹시, "
    u"자동으로 설치되지 않으면, 위 파일로 수동설치 해 주세요)";
constexpr char16_t kModulesDone[] = u"%d개의 파일이 갱신되었습니다.\n자동업데이트 후, 오류 발생시,\n전체설치를 권장합니다.";

// A null element, a missing attribute and an empty one all give an empty string. Where missing and
// empty must differ, the parser asks HasAttr first.
CString AttrW(const TiXmlElement* e, const char* name) {
  const char* v = e ? e->Attribute(name) : nullptr;
  return v ? CString(platform::Utf8ToWide(v).c_str()) : CString();
}
bool HasAttr(const TiXmlElement* e, const char* name) { return e && e->Attribute(name) != nullptr; }
// The default covers a missing or empty attribute, not a malformed one: with def -1, "" gives -1,
// "12b" gives 12 and "abc" gives 0.
int AttrI(const TiXmlElement* e, const char* name, int def) {
  const char* v = e ? e->Attribute(name) : nullptr;
  return v && *v ? std::atoi(v) : def;
}
// Missing or unreadable text becomes 0, which the parser takes as "no size" and uses to skip the
// item.
double AttrD(const TiXmlElement* e, const char* name) {
  const char* v = e ? e->Attribute(name) : nullptr;
  return v && *v ? std::atof(v) : 0.0;
}

// The pieces of a ';'-separated text; an empty text has one empty piece.
std::vector<CString> Split(const CString& text) {
  // Empty pieces are kept so that the parallel lists of a bundle stay aligned by index: "a;;b"
  // gives "a", "" and "b", and "a;" gives "a" and "".
  std::vector<CString> out;
  const std::u16string s = text.GetString();
  size_t start = 0;
  for (;;) {
    const size_t at = s.find(u';', start);
    out.emplace_back(s.substr(start, at == std::u16string::npos ? std::u16string::npos : at - start).c_str());
    if (at == std::u16string::npos) break;
    start = at + 1;
  }
  return out;
}
// Lets a list be shorter than the url list. A missing size then reads as 0 and drops that piece,
// while a missing title or key is just empty.
CString At(const std::vector<CString>& list, size_t i) { return i < list.size() ? list[i] : CString(); }

// The archive password of a single-file item: base64 of at most 99
// characters decoding to at most 29 bytes. False when beyond those limits
// or not base64.
bool DecodeFilePassword(const char* base64, CString* out) {
  *out = CString();
  // No password is a valid case, so it reports success with an empty result; false is kept for
  // text that must make the caller drop the item.
  if (!base64 || !*base64) return true;
  const size_t length = std::strlen(base64);
  // Checked before decoding, which also keeps the narrowing of the length to int below exact.
  if (length > kMaxPwdBase64) return false;
  char* decoded = nullptr;
  int count = 0;
  if (!base64_decode_alloc(base64, static_cast<int>(length), &decoded, &count) || !decoded) return false;
  // The sign test comes first because count is then cast to size_t. An embedded zero byte is
  // refused since the CString is built from a zero-terminated text and would silently hold a
  // shorter password.
  const bool ok = count >= 0 && count <= kMaxPwdBytes && std::memchr(decoded, 0, static_cast<size_t>(count)) == nullptr;
  if (ok) *out = CString(platform::Utf8ToWide(std::string(decoded, static_cast<size_t>(count))).c_str());
  std::free(decoded);
  return ok;
}

// Both results are zeroed first, so a null or unreadable bitmap gives 0 x 0. OnCreate and
// OnInitDialog read that as "keep the current window size".
void BitmapSize(HBITMAP bitmap, int* width, int* height) {
  BITMAP bm{};
  *width = *height = 0;
  if (!bitmap || !GetObject(bitmap, sizeof bm, &bm)) return;
  *width = bm.bmWidth;
  *height = bm.bmHeight < 0 ? -bm.bmHeight : bm.bmHeight;
}

// Returns null for an empty path, a missing file or a failed decode, and writes *alpha only on
// success. The caller owns the bitmap; here it ends in m_hBg, which Clear deletes.
HBITMAP LoadPngFile(const CString& path, BOOL* alpha) {
  CxImage image;
  if (path.IsEmpty() || !FILEEXISTS_W(path.GetString()) || !image.Load(path.GetString(), CXIMAGE_FORMAT_PNG))
    return nullptr;
  const bool valid = image.AlphaIsValid();
  if (alpha) *alpha = valid ? TRUE : FALSE;
  return image.MakeBitmap(nullptr, valid);
}

}  // namespace

// ---- CDownloadFileRecord ------------------------------------------------------------------------
CDownloadFileRecord::CDownloadFileRecord(int fileIndex, int subIndex, LPCTSTR folder, LPCTSTR fileName, LPCTSTR url,
                                         double size, LPCTSTR moduleCode, LPCTSTR title, int version,
                                         LPCTSTR versionName, double progress, LPCTSTR regDate, LPCTSTR password,
                                         int unzip) {
  // Each AddItem takes the next column index, so this order must match the DL_COL_ values and the
  // DOWNLOAD_COLUMNS text. Inserting an item in the middle shifts all later columns.
  auto text = [this](LPCTSTR t) { AddItem(new CXTPReportRecordItemText(t ? t : u"")); };
  auto number = [this](double v) { AddItem(new CMyReportRecordItemNumber(v, 0, u"%.0lf", u"", 0, 0)); };
  // A row starts checked when it has a file index above 0 or the sub index 1000. Sub indexes from
  // 1000 up also lock the box, so the user cannot change that choice.
  CXTPReportRecordItem* check = AddItem(new CMyReportRecordItemCheck(fileIndex > 0 || subIndex == 1000 ? 1 : 0));
  check->HasCheckbox(TRUE);
  check->SetChecked(fileIndex > 0 || subIndex == 1000);
  check->SetEditable(subIndex < 1000);
  number(fileIndex);
  number(subIndex);
  text(folder);
  text(fileName);
  text(url);
  text(moduleCode);
  text(title);
  number(version);
  text(versionName);
  AddItem(new CMyReportRecordItemNumber(size, 0, u"%.0lf", u"", 0xE0E0E0, 0));
  number(progress);
  text(u"");
  text(regDate);
  text(password);
  number(unzip);
}

// ---- CDownloadDlg -------------------------------------------------------------------------------
CDownloadDlg::CDownloadDlg(CWnd* parent, app_run_setting_s* settings, LPCTSTR exeFolder, login_info_s* user,
                           search_condition_s* search)
    : CDialog(IDD_DOWNLOAD_DLG, parent), m_pSettings(settings), m_pUser(user), m_pSearch(search) {
  // The folder is stored with a trailing separator because LoadImages and
  // StartBackgroundCmdByThread append names directly: "C:\App" becomes "C:\App\", giving
  // "C:\App\res\download-bg.png". The cut to MAX_PATH - 1 units leaves room for the terminator.
  if (exeFolder) {
    std::u16string f = exeFolder;
    if (!f.empty() && f.back() != u'\\' && f.back() != u'/') f += u'\\';
    f = f.substr(0, MAX_PATH - 1);
    std::memcpy(m_szExeFolder, f.c_str(), f.size() * sizeof(TCHAR));
  }
}

CDownloadDlg::~CDownloadDlg() {
  // Destroying a std::thread that is still joinable ends the program, so the worker is joined
  // here. Bit 4 stops it between rows and m_bCancelled ends a transfer that is under way; both are
  // set before the join.
  if (m_thread.joinable()) {
    m_nRunState |= 4;
    m_bCancelled = true;
    m_thread.join();
  }
  // The window goes after the join because the worker sends its messages to m_hWnd.
  if (m_hWnd) DestroyWindow();
  Clear();
  if (m_hTitleFont) DeleteObject(m_hTitleFont);
}

// Call it before the dialog is shown: OnInitDialog formats these values once into the title line.
// Null counts as empty.
void CDownloadDlg::SetCurAppInfo(LPCTSTR appName, LPCTSTR version, LPCTSTR package) {
  m_strAppName = appName ? appName : u"";
  m_strCurVersion = version ? version : u"";
  m_strCurPackage = package ? package : u"";
}

// These texts are applied at the end of OnInitDialog, and only when a keyword callback is set. An
// empty text leaves the caption from the template.
void CDownloadDlg::SetButtonText(LPCTSTR ok, LPCTSTR cancel) {
  m_strOkText = ok ? ok : u"";
  m_strCancelText = cancel ? cancel : u"";
}

// Can be called repeatedly, since the handles are nulled after deletion. The title font is not
// touched: LoadImages calls this before every load, while the font lives until the destructor.
void CDownloadDlg::Clear() {
  if (m_hBg) DeleteObject(m_hBg);
  if (m_hLoading) DeleteObject(m_hLoading);
  m_hBg = m_hLoading = nullptr;
  m_nBgWidth = m_nBgHeight = 0;
}

// The same PNG resource reader as the parameter editor's skin.
HBITMAP CDownloadDlg::LoadBitmapFromPNG(HMODULE module, UINT id, BOOL* alpha) {
  return CParameterEditDlg::LoadBitmapFromPNG(module, id, alpha);
}

int CDownloadDlg::LoadImages() {
  Clear();
  m_hLoading = GfxLoadDIBitmap(u"res\\loading_images.bmp");
  // The background is looked for in three places: the configured file, then res\download-bg.png in
  // the program folder, then the embedded PNG resource if neither file path gave a bitmap.
  CString file = m_strBgFile;
  if (file.IsEmpty()) file.Format(u"%sres\\download-bg.png", m_szExeFolder);
  BOOL alpha = FALSE;
  m_hBg = LoadPngFile(file, &alpha);
  if (!m_hBg) {
    HINSTANCE module = AfxFindResourceHandle(MAKEINTRESOURCE(IDB_DOWNLOAD_BG), u"PNG");
    m_hBg = LoadBitmapFromPNG(module, IDB_DOWNLOAD_BG, &alpha);
  }
  BitmapSize(m_hBg, &m_nBgWidth, &m_nBgHeight);
  // The result speaks for the background alone; a missing wait picture does not make it 0.
  return m_hBg ? 1 : 0;
}

BOOL CDownloadDlg::CreateReportCtrl(const RECT& rc) {
  // OnCreate and OnInitDialog both call this, so an existing list counts as success and keeps its
  // rows.
  if (m_wndList.m_hWnd) return TRUE;
  if (!GfxInitReportCtrl2(&m_wndList, rc, this, IDC_DOWNLOAD_LIST, WS_BORDER, 1, 1, 0, 0, 0, 0, -1, -1, 0,
                          DOWNLOAD_COLUMNS, 80, u';', 0, 0, 1))
    return FALSE;
  if (CXTPReportColumns* columns = m_wndList.GetColumns()) {
    // The tree column makes the later files of a bundle appear beneath its first one. Editing is
    // then limited to the check box column, as the other cells feed the download.
    if (CXTPReportColumn* c = columns->GetAt(DL_COL_TITLE)) c->SetTreeColumn(TRUE);
    for (int i = 0; i < columns->GetCount(); ++i)
      if (CXTPReportColumn* c = columns->GetAt(i)) c->SetEditable(i == DL_COL_CHECK);
  }
  return TRUE;
}

int CDownloadDlg::OnCreate(LPCREATESTRUCT cs) {
  if (CDialog::OnCreate(cs) == -1) return -1;
  // Set ahead of LoadImages, which asks for the wait picture by a path relative to "res".
  GfxSetExeFolder(m_szExeFolder[0] ? m_szExeFolder : nullptr);
  LoadImages();
  if (m_nBgWidth > 0 && m_nBgHeight > 0)
    SetWindowPos(nullptr, 0, 0, m_nBgWidth, m_nBgHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  CRect rc;
  GetClientRect(&rc);
  // The bottom margin of 40 leaves space for the buttons. In a very small window the margins could
  // cross, so the two clamps below turn an inverted rectangle into an empty one.
  rc.left += 10;
  rc.top += 10;
  rc.right -= 10;
  rc.bottom -= 40;
  if (rc.right < rc.left) rc.right = rc.left;
  if (rc.bottom < rc.top) rc.bottom = rc.top;
  CreateReportCtrl(rc);
  return 0;
}

CString CDownloadDlg::Caption(LPCTSTR key, LPCTSTR english, LPCTSTR korean) {
  // An empty result means "no translation", both without a callback and when the lookup fails;
  // OnInitDialog then falls back to the English title.
  if (!m_pfnKeyword) return CString();
  TCHAR text[DOWNLOAD_TEXT_CAPACITY] = {};
  const int language = m_pSettings ? m_pSettings->language_type : 0;
  if (!m_pfnKeyword(m_pKeywordContext, key, english, korean, nullptr, 0, language, text, nullptr)) return CString();
  // Ends the text inside the buffer whatever the callback wrote there.
  text[DOWNLOAD_TEXT_CAPACITY - 1] = 0;
  return CString(text);
}

// The order of the steps matters: the list must exist before the reply is parsed, because
// AddAppReleasedItem adds nothing without it, and the title line needs the version name that the
// parser stores.
BOOL CDownloadDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  if (!m_wndList.m_hWnd) {  // a window made without WM_CREATE reaching us
    CRect rc;
    GetClientRect(&rc);
    const RECT inset{10, 10, 10, 40};
    rc.DeflateRect(&inset);
    CreateReportCtrl(rc);
  }
  // 1-3: title font, window text, style.
  m_hTitleFont = CreateFont(m_nFontSize, 0, 0, 0, 700, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                            CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, m_strFontName.GetString());
  const CString title = Caption(u"upgrade", u"Upgrade", u"업그레이드");
  m_strWndTitle = title.IsEmpty() ? CString(u"Upgrade") : title;
  SetWindowText(m_strWndTitle);
  ModifyStyleEx(0, WS_EX_APPWINDOW, 0);

  // 4: the reply.
  m_nRows = 0;
  if (m_pXml) {
    // The reply arrives as bytes in UTF-8 or the ANSI code page. Both become wide text here, and
    // the parser turns that back into UTF-8, so TinyXML sees one encoding. The buffer is freed
    // below.
    TCHAR* wide = StrIsUTF8TextDetected(m_pXml) ? StrUTF8toWideChar(m_pXml, -1, TRUE, nullptr)
                                                : StrANSItoWideChar(m_pXml, nullptr, -1);
    if (wide) {
      m_nRows = ParseAppReleaseXMLData(wide, 2);
      std::free(wide);
    }
  } else {
    // With no reply, a null call still resets the package fields to their empty state.
    ParseAppReleaseXMLData(nullptr, 0);
  }

  // 5: guide text and title line.
  if (!m_strComment.IsEmpty()) {
    SetDlgItemText(IDC_DOWNLOAD_GUIDE, m_strComment);
    if (m_bShowComment) ::ShowWindow(::GetDlgItem(m_hWnd, IDC_DOWNLOAD_GUIDE), SW_SHOW);
  }
  m_strTitleLine.Format(u"%s %s(%s) (%s -> %s)", m_strWndTitle.GetString(), m_strAppName.GetString(),
                        m_strCurPackage.GetString(), m_strCurVersion.GetString(), m_strPkgVersionName.GetString());

  // 6: list and progress.
  m_wndList.Populate();
  HWND progress = ::GetDlgItem(m_hWnd, IDC_DOWNLOAD_PROGRESS);
  ::SendMessage(progress, PBM_SETRANGE32, 0, 100);
  ::SendMessage(progress, PBM_SETPOS, 0, 0);

  // 7: the wait animation.
  CRect client;
  GetClientRect(&client);
  // Centres the 42-pixel animation: a client width of 400 puts its left edge at (400 - 42) / 2 =
  // 179.
  m_wndWait.Create((client.Width() - 42) / 2, (client.Height() - 42) / 2, 42, 42, this, IDC_DOWNLOAD_WAIT, 0);
  m_wndWait.Initialize(nullptr, m_hLoading, 42, 42, 6, 0, 0, 0, CLR_INVALID);

  // 8: hidden or shown.
  if (m_nBlocked == 1 || m_nRows < 1) {
    // With m_bShow off, OnWindowPosChanging strips the show flag and the window stays hidden.
    // Timer 1 closes it 100 ms later: a blocked reply ends with IDOK, an empty list with IDCANCEL
    // and no message.
    m_bShow = FALSE;
    SetTimer(1, 100);
  } else {
    ::SetWindowPos(m_hWnd, HWND_TOPMOST, 0, 0, m_nBgWidth > 0 ? m_nBgWidth : client.Width(),
                 m_nBgHeight > 0 ? m_nBgHeight : client.Height(), SWP_NOMOVE);
    // Called directly because SetWindowPos sends no WM_SIZE when the size stays the same, which is
    // the case after OnCreate has already fitted the window to the background.
    ResizeCtrls();
    SetForegroundWindow();
    CenterWindow();
  }

  // 9: button texts.
  if (m_pfnKeyword) {
    if (!m_strOkText.IsEmpty()) SetDlgItemText(IDOK, m_strOkText);
    if (!m_strCancelText.IsEmpty()) SetDlgItemText(IDCANCEL, m_strCancelText);
  }
  return TRUE;
}

// For a 500 x 400 client area the list covers y 30 to 315, the guide starts at 315, the status at
// 335, the progress bar at 353 and the buttons at 364. The buttons span x 110 to 230 and 270 to
// 390, even around the middle.
void CDownloadDlg::ResizeCtrls() {
  if (!m_hWnd) return;
  CRect rc;
  GetClientRect(&rc);
  const int w = rc.Width(), h = rc.Height();
  if (m_wndList.m_hWnd) m_wndList.MoveWindow(20, 30, w - 40, h - 85 - 30);
  auto move = [this](int id, int x, int y, int cx, int cy) {
    // WM_SIZE can arrive while the window is still being built, so a control that does not exist
    // yet is passed over.
    if (HWND c = ::GetDlgItem(m_hWnd, id)) ::MoveWindow(c, x, y, cx, cy, TRUE);
  };
  move(IDC_DOWNLOAD_GUIDE, 20, h - 85, w - 40, 20);
  move(IDC_DOWNLOAD_STATUS, 20, h - 65, w - 40, 18);
  move(IDC_DOWNLOAD_PROGRESS, (w - 280) / 2, h - 47, 280, 10);
  move(IDOK, w / 2 - 140, h - 36, 120, 27);
  move(IDCANCEL, w / 2 + 20, h - 36, 120, 27);
}

void CDownloadDlg::OnSize(UINT type, int cx, int cy) {
  CDialog::OnSize(type, cx, cy);
  ResizeCtrls();
}

void CDownloadDlg::OnPaint() {
  PAINTSTRUCT ps{};
  HDC dc = ::BeginPaint(m_hWnd, &ps);
  if (m_hBg) {
    HDC mem = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(mem, m_hBg);
    BitBlt(dc, 0, 0, m_nBgWidth, m_nBgHeight, mem, 0, 0, SRCCOPY);
    // The old bitmap is put back before the DC is deleted; a bitmap still selected into a DC
    // cannot be deleted later by Clear.
    SelectObject(mem, old);
    DeleteDC(mem);
  }
  if (!m_strTitleLine.IsEmpty()) {
    HGDIOBJ oldFont = m_hTitleFont ? SelectObject(dc, m_hTitleFont) : nullptr;
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(255, 0, 0));
    // DrawText takes a writable rectangle, so it gets a copy and m_rcTitle stays as set.
    RECT box = m_rcTitle;
    DrawText(dc, m_strTitleLine.GetString(), m_strTitleLine.GetLength(), &box, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    if (oldFont) SelectObject(dc, oldFont);
  }
  ::EndPaint(m_hWnd, &ps);
}

// Reporting the click as one on the caption makes the system start its move loop, so the
// captionless window can be dragged by its client area.
void CDownloadDlg::OnLButtonDown(UINT flags, CPoint point) {
  CDialog::OnLButtonDown(flags, point);
  ::PostMessage(m_hWnd, WM_NCLBUTTONDOWN, HTCAPTION, 0);
}

void CDownloadDlg::OnWindowPosChanging(WINDOWPOS* pos) {
  // The modal start would otherwise make a hidden dialog flash up. The flag has to be cleared
  // before the base class handles the change.
  if (pos && !m_bShow) pos->flags &= ~SWP_SHOWWINDOW;
  CDialog::OnWindowPosChanging(pos);
}

void CDownloadDlg::OnWindowPosChanged(WINDOWPOS* pos) { CDialog::OnWindowPosChanged(pos); }

BOOL CDownloadDlg::PreTranslateMessage(MSG* msg) {
  // Swallowing both keys keeps the dialog manager from turning them into IDOK and IDCANCEL, so a
  // stray Enter cannot start a download and Escape cannot close the window.
  if (msg && msg->message == WM_KEYDOWN && (msg->wParam == VK_RETURN || msg->wParam == VK_ESCAPE)) return TRUE;
  return CDialog::PreTranslateMessage(msg);
}

BOOL CDownloadDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  // Both ids return without reaching CDialog, whose own handling of IDOK and IDCANCEL would end
  // the dialog at once.
  switch (LOWORD(wParam)) {
    case IDOK:
      OnBnClickedDownload();
      return TRUE;
    case IDCANCEL:
      OnBnClickedCancel();
      return TRUE;
    default:
      return CDialog::OnCommand(wParam, lParam);
  }
}

void CDownloadDlg::OnClose() { OnBnClickedCancel(); }

void CDownloadDlg::OnBnClickedDownload() {
  // The second test covers the gap after the worker has ended but before timer 1 closes the
  // dialog, when IsRunning is already false.
  if (IsRunning() || m_bDownloadStarted) return;
  if (m_nFullInstall == 1 && ::MessageBox(m_hWnd, kAskFullInstall, MSGBOX_CAPTION_QUESTION, MB_YESNO) != IDYES)
    return;
  m_wndWait.StartTimer(TRUE, 1000, 1);
  SetDlgItemText(IDC_DOWNLOAD_STATUS, u"Starting...");
  ::SendMessage(::GetDlgItem(m_hWnd, IDC_DOWNLOAD_PROGRESS), PBM_SETPOS, 0, 0);
  // Timer 3 polls the size of the partial package twice a second. For module rows its tick does
  // nothing, as their progress comes with the worker's messages.
  if (!m_bTimer3) {
    SetTimer(3, 500);
    m_bTimer3 = TRUE;
  }
  ::EnableWindow(::GetDlgItem(m_hWnd, IDOK), FALSE);
  m_bDownloadStarted = TRUE;
  StartBackgroundCmdByThread();
}

void CDownloadDlg::OnBnClickedCancel() {
  // With no run the dialog closes at once. During a run the user is asked first, and a yes merely
  // requests the stop: the dialog is not ended here, since the worker still has to finish and
  // report through OnThreadFinished.
  if (!IsRunning()) {
    EndDialog(IDCANCEL);
    return;
  }
  if (::MessageBox(m_hWnd, kAskCancel, MSGBOX_CAPTION_QUESTION, MB_YESNO) == IDYES) {
    StopBackgroundCmd();
    // This flag makes the write callback return 0, so the current transfer breaks off instead of
    // running to its end.
    m_bCancelled = true;
  }
}

void CDownloadDlg::OnTimer(UINT_PTR id) {
  if (id == 3) {
    if (m_nFullInstall == 1 && IsRunning() && !m_strPkgPartPath.IsEmpty()) {
      struct stat st {};
      // A partial file that does not exist yet counts as 0 bytes.
      const long long size =
          ::stat(platform::NativePath(m_strPkgPartPath.GetString()).c_str(), &st) == 0 ? st.st_size : 0;
      CString name = m_strPkgPartPath;
      CString text;
      const int slash = std::max(name.ReverseFind(u'\\'), name.ReverseFind(u'/'));
      CString shown = name.Mid(slash + 1);
      // ".~part" is 6 units long, so "setup.exe.~part" is shown as "setup.exe".
      if (shown.GetLength() > 6 && shown.Right(6) == u".~part") shown = shown.Left(shown.GetLength() - 6);
      text.Format(u"PKG(%s) Download -> (%lld/%d Bytes)", shown.GetString(), size < 0 ? 0LL : size, m_nPkgSize);
      SetDlgItemText(IDC_DOWNLOAD_STATUS, text);
      // 3,000,000 of 12,000,000 bytes give 25. An unknown package size leaves the bar at 0, and a
      // file larger than announced is capped at 100 below.
      const int pos = m_nPkgSize > 0 && size > 0 ? static_cast<int>(size * 100 / m_nPkgSize) : 0;
      ::SendMessage(::GetDlgItem(m_hWnd, IDC_DOWNLOAD_PROGRESS), PBM_SETPOS, pos > 100 ? 100 : pos, 0);
    }
    return;
  }
  if (id != 1) {
    CDialog::OnTimer(id);
    return;
  }
  // The end of a run (or of a hidden dialog).
  KillTimer(1);
  // After a requested stop the dialog stays open and no result is reported or saved.
  if (m_bStopped) return;
  // OnRowEnd has raised last_version to the highest installed version; it is stored before the
  // result is judged, so a run that also had failures keeps it.
  if (m_pSettings && m_pSettings->last_version != 0)
    platform::AppProfile().WriteProfileInt(u"Settings", u"LastVersion", m_pSettings->last_version);
  m_wndWait.StartTimer(FALSE, 1000, 0);
  if (m_bTimer3) {
    KillTimer(3);
    m_bTimer3 = FALSE;
  }
  SetDlgItemText(IDC_DOWNLOAD_STATUS, u"Finished");
  if (m_nBlocked != 1) {
    // One failure decides the result: with five rows, four installed and one failed, the dialog
    // still ends with IDCANCEL. The message is skipped when there were no rows or reporting is
    // off.
    if (m_nDownloaded < 1 || m_nFailed > 0) {
      if (m_nRows > 0 && m_bReportResult) {
        CString text;
        if (m_nFailed > 0)
          text.Format(kNothingFailed, m_nRows, m_nDownloaded.load(), m_nFailed.load());
        else
          text.Format(kNothing, m_nRows, m_nDownloaded.load());
        ::MessageBox(m_hWnd, text, MSGBOX_CAPTION_ERROR, MB_OK | MB_ICONERROR);
      }
      EndDialog(IDCANCEL);
      return;
    }
    // The package message is shown even with m_bReportResult off, because it carries the path
    // needed for installing by hand.
    if (m_nFullInstall == 1) {
      CString text;
      text.Format(kPackageDone, m_strPkgFilePath.GetString());
      ::MessageBox(m_hWnd, text, MSGBOX_CAPTION_NOTIFICATION, MB_OK | MB_ICONWARNING);
    } else if (m_bReportResult) {
      CString text;
      text.Format(kModulesDone, m_nInstalled);
      ::MessageBox(m_hWnd, text, MSGBOX_CAPTION_INFORMATION, MB_OK | MB_ICONINFORMATION);
    }
  }
  EndDialog(IDOK);
}

// ---- the reply ------------------------------------------------------------------------------------
CDownloadFileRecord* CDownloadDlg::AddAppReleasedItem(int fileIndex, int subIndex, LPCTSTR code, LPCTSTR title,
                                                      int version, LPCTSTR versionName, LPCTSTR folder,
                                                      LPCTSTR fileName, LPCTSTR url, double size, LPCTSTR regDate,
                                                      LPCTSTR password, int unzip, CXTPReportRecord* parent,
                                                      BOOL populate) {
  // Without a list window there is nowhere to keep the record, so null is returned and the parser
  // does not count it. Otherwise the list or the parent record takes over the new object.
  if (!m_wndList.m_hWnd) return nullptr;
  auto* record = new CDownloadFileRecord(fileIndex, subIndex, folder, fileName, url, size, code, title, version,
                                         versionName, 0, regDate, password, unzip);
  if (parent)
    parent->GetChilds()->Add(record);
  else
    m_wndList.AddRecord(record);
  // The parser passes FALSE, and OnInitDialog populates once after all rows are in.
  if (populate) m_wndList.Populate();
  return record;
}

int CDownloadDlg::ParseAppReleaseXMLData(LPCTSTR xml, int encoding) {
  (void)encoding;
  // Every early return below leaves these defaults, so a failed reply cannot leave the URL or
  // checksum of an earlier one behind. A version of -1 means that none was given.
  m_nPkgVersion = -1;
  m_nPkgSize = m_nBlocked = m_nAutoLogin = m_nMinVersion = m_nFullInstall = 0;
  m_strBaseUrl = m_strPkgUrl = m_strPkgVersionName = m_strPkgRegDate = m_strChecksum = m_strGuide = CString();
  m_strToken.clear();
  if (!xml) return 0;
  std::string utf8 = platform::WideToUtf8(xml);
  // Drops a byte order mark, which would otherwise stand before the first element.
  if (utf8.size() >= 3 && std::memcmp(utf8.data(), "\xEF\xBB\xBF", 3) == 0) utf8.erase(0, 3);
  if (utf8.empty() || !kv_xml::IsBoundedXml(utf8, kMaxReplyDepth)) return 0;
  TiXmlDocument doc;
  doc.Parse(utf8.c_str(), nullptr, TIXML_ENCODING_UTF8);
  if (doc.Error()) return 0;
  const TiXmlElement* data = doc.RootElement();
  // Accepts a document whose root is something else as long as a "data" element stands beside it
  // at the top level.
  if (!data || std::strcmp(data->Value(), "data") != 0) data = doc.FirstChildElement("data");
  if (!data) return 0;
  // Read before the error test, so the token is kept even when the reply reports an error and
  // yields no rows.
  if (const char* token = data->Attribute("token")) m_strToken = token;
  // A missing "error" element reads as 0 through the null check in AttrI and lets the parse go on.
  if (AttrI(data->FirstChildElement("error"), "num", 0) != 0) return 0;
  const TiXmlElement* items = data->FirstChildElement("items");
  if (!items) return 0;

  m_strBaseUrl = AttrW(items, "base_url");
  // The trailing slash lets relative URLs be appended directly, for the package here and for the
  // items through fullUrl.
  if (!m_strBaseUrl.IsEmpty() && m_strBaseUrl.Right(1) != u"/") m_strBaseUrl += u"/";
  m_strPkgUrl = AttrW(items, "pkg_url");
  if (!m_strPkgUrl.IsEmpty() && m_strPkgUrl.Find(u"://") < 0) m_strPkgUrl = m_strBaseUrl + m_strPkgUrl;
  m_nPkgSize = AttrI(items, "pkg_size", 0);
  m_nPkgVersion = AttrI(items, "pkg_version", -1);
  m_nBlocked = AttrI(items, "blocked", 0);
  m_nAutoLogin = AttrI(items, "auto_login_flag", 0);
  m_strPkgVersionName = AttrW(items, "pkg_version_name");
  m_strPkgRegDate = AttrW(items, "pkg_reg_date");
  m_strChecksum = AttrW(items, "checksum");
  m_nMinVersion = AttrI(items, "min_version", 0);
  m_nFullInstall = AttrI(items, "full_install", 0);
  m_strGuide = AttrW(items, "guide_msg");
  if (!m_strGuide.IsEmpty()) {
    CString size;
    // The size is shown in units of 1024 bytes: 1536 becomes "1.5 KB". The finished text is copied
    // to m_strComment, from which OnInitDialog fills the guide box.
    size.Format(u"%.1f KB", m_nPkgSize / 1024.0);
    m_strGuide.Replace(u"{PKG_URL}", m_strPkgUrl);
    m_strGuide.Replace(u"{PKG_SIZE}", size);
    m_strComment = m_strGuide;
    m_bShowComment = TRUE;
  }

  auto fullUrl = [this](const CString& url) { return url.Find(u"://") < 0 ? m_strBaseUrl + url : url; };
  int added = 0;
  for (const TiXmlElement* item = items->FirstChildElement("item"); item; item = item->NextSiblingElement("item")) {
    if (!HasAttr(item, "url")) continue;
    const int fileIndex = AttrI(item, "idx", 0);
    const CString code = AttrW(item, "dll_id"), regDate = AttrW(item, "reg_date"), dir = AttrW(item, "install_dir");
    const int unzip = AttrI(item, "unzip", 0);
    // An item with all three list attributes is a bundle of several files; lacking one of them, it
    // is read as a single file with its own attribute names.
    if (HasAttr(item, "file_names") && HasAttr(item, "file_sizes") && HasAttr(item, "bundle_names")) {
      const CString urls = AttrW(item, "url"), names = AttrW(item, "file_names"), sizes = AttrW(item, "file_sizes"),
                    titles = AttrW(item, "bundle_names");
      if (urls.IsEmpty() || names.IsEmpty() || sizes.IsEmpty() || titles.IsEmpty()) continue;
      const std::vector<CString> u = Split(urls), n = Split(names), s = Split(sizes), t = Split(titles),
                                 k = HasAttr(item, "lock_keys") ? Split(AttrW(item, "lock_keys"))
                                                                : std::vector<CString>();
      const int version = AttrI(item, "version", 0);
      const CString versionName = AttrW(item, "version_name");
      CDownloadFileRecord* parent = nullptr;
      int sub = 0;
      for (size_t i = 0; i < u.size(); ++i) {
        const double size = std::atof(platform::WideToUtf8(At(s, i).GetString()).c_str());
        // A piece without a size is skipped before the sub index advances. Three urls with sizes
        // "100;0;50" give sub indexes 1 and 2, the second one for the third url.
        if (size <= 0) continue;
        CDownloadFileRecord* r =
            AddAppReleasedItem(fileIndex, ++sub, code, At(t, i), version, versionName, dir, At(n, i),
                               fullUrl(u[i]), size, regDate, At(k, i), unzip, parent, FALSE);
        // Null means that the list window is missing, so the remaining pieces would fail as well.
        if (!r) break;
        ++added;
        // The first file added becomes the parent of the rest. OnRowBegin relies on this: clearing
        // the parent's check also leaves out its children.
        if (!parent) parent = r;
      }
      if (parent) parent->SetExpanded(TRUE);
    } else {
      const double size = AttrD(item, "file_size");
      if (size <= 0 || !HasAttr(item, "file_name")) continue;
      CString password;
      if (!DecodeFilePassword(item->Attribute("file_pwd"), &password)) continue;  // refused
      // Sub index 0 marks a file of its own, as bundle pieces count from 1.
      if (AddAppReleasedItem(fileIndex, 0, code, AttrW(item, "title"), AttrI(item, "dll_version_code", 0),
                             AttrW(item, "dll_version"), dir, AttrW(item, "file_name"), fullUrl(AttrW(item, "url")),
                             size, regDate, password, unzip, nullptr, FALSE))
        ++added;
    }
  }
  // Counts parents and children alike. OnInitDialog keeps it in m_nRows, where 0 leads to the
  // hidden dialog.
  return added;
}
