#include "image_colorize_dlg.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cwctype>
#include <filesystem>
#include <iterator>
#include <string>
#include <system_error>

#include "platform/base/systime.h"
#include "platform/sys/profile.h"
#include "platform/sys/resources.h"
#include "platform/ui/colordlg.h"
#include "platform/ui/controls.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/window.h"

using platform::ui::DialogItemTemplate;
using platform::ui::DialogTemplate;

namespace {

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
constexpr DWORD kEdit = kChild | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
constexpr DWORD kSpin = kChild | UDS_ARROWKEYS;
constexpr DWORD kSlider = kChild | WS_TABSTOP | TBS_HORZ;
constexpr DWORD kPush = kChild | WS_TABSTOP | BS_PUSHBUTTON;
constexpr UINT kStatic = 0xFFFF;

// One row a value: hue, saturation, blend, red, green, blue (the order of the
// dialog's spins and sliders).
struct ValueRow {
  UINT edit, spin, slider;
  int min, max;
  int sliderOffset;  // slider position = value + offset
};
constexpr ValueRow kValues[6] = {
    {IDC_COLORIZE_EDIT_HUE, IDC_COLORIZE_SPIN_HUE, IDC_COLORIZE_SLIDER_HUE, 0, 255, 0},
    {IDC_COLORIZE_EDIT_SAT, IDC_COLORIZE_SPIN_SAT, IDC_COLORIZE_SLIDER_SAT, 0, 255, 0},
    {IDC_COLORIZE_EDIT_BLEND, IDC_COLORIZE_SPIN_BLEND, IDC_COLORIZE_SLIDER_BLEND, 0, 100, 0},
    {IDC_COLORIZE_EDIT_RED, IDC_COLORIZE_SPIN_RED, IDC_COLORIZE_SLIDER_RED, -255, 255, 255},
    {IDC_COLORIZE_EDIT_GREEN, IDC_COLORIZE_SPIN_GREEN, IDC_COLORIZE_SLIDER_GREEN, -255, 255, 255},
    {IDC_COLORIZE_EDIT_BLUE, IDC_COLORIZE_SPIN_BLUE, IDC_COLORIZE_SLIDER_BLUE, -255, 255, 255},
};

// The frames 722 and 643 are hidden: they only carry the rectangles the dialog paints into.
const DialogItemTemplate kItems[] = {
    {WC_BUTTON, u"파일", IDC_COLORIZE_CHK_FILE, 7, 7, 28, 12, kChild | WS_TABSTOP | BS_AUTOCHECKBOX, 0},
    {WC_BUTTON, u"열기(Open)", IDC_COLORIZE_BTN_OPEN, 282, 6, 58, 14, kPush, 0},
    {WC_BUTTON, u"Hue+Satulate+Blend", IDC_COLORIZE_RADIO_HSB, 7, 25, 100, 10,
     kChild | WS_TABSTOP | BS_AUTORADIOBUTTON, 0},
    {WC_BUTTON, u"색 선택(Colors...)", IDC_COLORIZE_BTN_COLORS, 110, 23, 70, 14, kPush, 0},
    {WC_STATIC, u"Hue:\n[0 : 255]", kStatic, 7, 38, 48, 18, kChild | SS_LEFT, 0},
    {WC_EDIT, u"", IDC_COLORIZE_EDIT_HUE, 56, 40, 30, 12, kEdit, 0},
    {UPDOWN_CLASS, u"", IDC_COLORIZE_SPIN_HUE, 86, 40, 10, 12, kSpin, 0},
    {TRACKBAR_CLASS, u"", IDC_COLORIZE_SLIDER_HUE, 98, 40, 82, 12, kSlider, 0},
    {WC_STATIC, u"Saturation:\n[0 : 255]", kStatic, 7, 58, 48, 18, kChild | SS_LEFT, 0},
    {WC_EDIT, u"", IDC_COLORIZE_EDIT_SAT, 56, 60, 30, 12, kEdit, 0},
    {UPDOWN_CLASS, u"", IDC_COLORIZE_SPIN_SAT, 86, 60, 10, 12, kSpin, 0},
    {TRACKBAR_CLASS, u"", IDC_COLORIZE_SLIDER_SAT, 98, 60, 82, 12, kSlider, 0},
    {WC_STATIC, u"Blend: [%]", kStatic, 7, 80, 48, 10, kChild | SS_LEFT, 0},
    {WC_EDIT, u"", IDC_COLORIZE_EDIT_BLEND, 56, 78, 30, 12, kEdit, 0},
    {UPDOWN_CLASS, u"", IDC_COLORIZE_SPIN_BLEND, 86, 78, 10, 12, kSpin, 0},
    {TRACKBAR_CLASS, u"", IDC_COLORIZE_SLIDER_BLEND, 98, 78, 82, 12, kSlider, 0},
    {WC_BUTTON, u"Colorize (RGB)  [-255 ~ 255]", IDC_COLORIZE_RADIO_RGB, 7, 97, 140, 10,
     kChild | WS_TABSTOP | BS_AUTORADIOBUTTON, 0},
    {WC_STATIC, u"Red:", kStatic, 7, 114, 48, 10, kChild | SS_LEFT, 0},
    {WC_EDIT, u"", IDC_COLORIZE_EDIT_RED, 56, 112, 30, 12, kEdit, 0},
    {UPDOWN_CLASS, u"", IDC_COLORIZE_SPIN_RED, 86, 112, 10, 12, kSpin, 0},
    {TRACKBAR_CLASS, u"", IDC_COLORIZE_SLIDER_RED, 98, 112, 82, 12, kSlider, 0},
    {WC_STATIC, u"Green:", kStatic, 7, 130, 48, 10, kChild | SS_LEFT, 0},
    {WC_EDIT, u"", IDC_COLORIZE_EDIT_GREEN, 56, 128, 30, 12, kEdit, 0},
    {UPDOWN_CLASS, u"", IDC_COLORIZE_SPIN_GREEN, 86, 128, 10, 12, kSpin, 0},
    {TRACKBAR_CLASS, u"", IDC_COLORIZE_SLIDER_GREEN, 98, 128, 82, 12, kSlider, 0},
    {WC_STATIC, u"Blue:", kStatic, 7, 146, 48, 10, kChild | SS_LEFT, 0},
    {WC_EDIT, u"", IDC_COLORIZE_EDIT_BLUE, 56, 144, 30, 12, kEdit, 0},
    {UPDOWN_CLASS, u"", IDC_COLORIZE_SPIN_BLUE, 86, 144, 10, 12, kSpin, 0},
    {TRACKBAR_CLASS, u"", IDC_COLORIZE_SLIDER_BLUE, 98, 144, 82, 12, kSlider, 0},
    {WC_BUTTON, u"적용(Apply)", IDOK, 7, 168, 50, 14, kChild | WS_TABSTOP | BS_DEFPUSHBUTTON, 0},
    {WC_BUTTON, u"저장(Save)", IDC_COLORIZE_BTN_SAVE, 60, 168, 50, 14, kPush, 0},
    {WC_BUTTON, u"전체 저장(Save All)", IDC_COLORIZE_BTN_SAVE_ALL, 113, 168, 62, 14, kPush, 0},
    {WC_STATIC, u"변환 시간", kStatic, 179, 171, 32, 10, kChild | SS_LEFT, 0},
    {WC_EDIT, u"", IDC_COLORIZE_EDIT_WORK_TIME, 212, 169, 68, 12, kEdit, 0},
    {WC_BUTTON, u"백업복구(Restore)", IDC_COLORIZE_BTN_RESTORE, 283, 168, 57, 14, kPush, 0},
    {WC_BUTTON, u"닫기(Close)", IDCANCEL, 283, 150, 57, 14, kPush, 0},
    {WC_STATIC, u"", IDC_COLORIZE_FRAME_SOURCE, 186, 25, 75, 136, WS_CHILD | SS_LEFT, 0},
    {WC_STATIC, u"", IDC_COLORIZE_FRAME_PREVIEW, 265, 25, 75, 136, WS_CHILD | SS_LEFT, 0},
};
const DialogTemplate kTemplate = {WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_SETFONT | DS_MODALFRAME,
                                  0,
                                  0,
                                  0,
                                  347,
                                  189,
                                  u"Colorize",
                                  u"굴림",
                                  9,
                                  kItems,
                                  static_cast<UINT>(std::size(kItems))};
const platform::ResourceRegistration kTemplateResource(RT_DIALOG, MAKEINTRESOURCE(IDD_IMAGE_COLORIZE_DLG), &kTemplate,
                                                       sizeof kTemplate);

// The path box sits between check box 457 and button 600 (dialog units).
constexpr RECT kPathBoxDlu = {38, 6, 279, 20};

constexpr const char16_t kSection[] = u"Settings";
constexpr const char16_t kFileFilter[] =
    u"이미지 파일(*.png;*.jpg;*.jpeg;*.bmp)|*.png;*.jpg;*.jpeg;*.bmp|모든 파일(*.*)|*.*||";
constexpr const char16_t kNoCallback[] = u"콜백함수가 정의되지 않았습니다.";

const char16_t* ModeText(int type) { return type == IMG_COLORIZE_TYPE_HSB ? u"Hue+Saturation+Blend" : u"Red+Green+Blue"; }

std::u16string Ascii(const char* text) { return std::u16string(text, text + std::char_traits<char>::length(text)); }

std::u16string Number(int value) { return Ascii(std::to_string(value).c_str()); }

// The work-time tag of a time stamp.
std::u16string TimeTag(const SYSTEMTIME& t) {
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%04d%02d%02d_%02d%02d%02d", t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute,
                t.wSecond);
  return Ascii(buffer);
}

// The leading integer of a text (after blanks, an optional sign); 0 when it does not start with one.
int ParseInt(const std::u16string& text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == u' ' || text[i] == u'\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) negative = text[i++] == u'-';
  long value = 0;
  bool any = false;
  for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
    any = true;
    value = std::min(value * 10 + (text[i] - u'0'), 100000000L);
  }
  if (!any) return 0;
  return static_cast<int>(negative ? -value : value);
}

std::u16string FirstChars(const std::u16string& text, size_t n) { return text.substr(0, std::min(text.size(), n)); }

void CopyText(TCHAR* buffer, size_t capacity, const std::u16string& text) {
  const size_t n = std::min(text.size(), capacity - 1);
  std::copy_n(text.data(), n, buffer);
  buffer[n] = 0;
}

std::filesystem::path FsPath(const std::u16string& path) { return std::filesystem::path(path); }

// Removes a temporary file of ours; a folder or anything else of that name is left alone.
void RemoveScratch(const std::filesystem::path& path) {
  std::error_code ec;
  if (std::filesystem::is_regular_file(path, ec)) std::filesystem::remove(path, ec);
}

std::u16string Lower(std::u16string s) {
  for (auto& c : s)
    if (c < 128) c = static_cast<char16_t>(std::towlower(c));
  return s;
}

// The colour of hue `h` and saturation `s` (0..255 scales) at lightness `l`.
COLORREF HslColor(int h, int s, int l) {
  const double hh = h / 255.0, ss = s / 255.0, ll = l / 255.0;
  if (ss <= 0.0) return RGB(l, l, l);
  const double q = ll < 0.5 ? ll * (1.0 + ss) : ll + ss - ll * ss;
  const double p = 2.0 * ll - q;
  auto channel = [&](double t) {
    if (t < 0) t += 1;
    if (t > 1) t -= 1;
    double v = p;
    if (t < 1.0 / 6) v = p + (q - p) * 6 * t;
    else if (t < 0.5) v = q;
    else if (t < 2.0 / 3) v = p + (q - p) * (2.0 / 3 - t) * 6;
    return static_cast<int>(std::clamp(std::lround(v * 255.0), 0L, 255L));
  };
  return RGB(channel(hh + 1.0 / 3), channel(hh), channel(hh - 1.0 / 3));
}

// Hue and saturation (0..255 scales) of a colour.
void ColorHueSat(COLORREF c, int& hue, int& sat) {
  const double r = GetRValue(c) / 255.0, g = GetGValue(c) / 255.0, b = GetBValue(c) / 255.0;
  const double mx = std::max({r, g, b}), mn = std::min({r, g, b});
  const double l = (mx + mn) / 2, d = mx - mn;
  double h = 0, s = 0;
  if (d > 0) {
    s = l > 0.5 ? d / (2 - mx - mn) : d / (mx + mn);
    if (mx == r) h = (g - b) / d + (g < b ? 6 : 0);
    else if (mx == g) h = (b - r) / d + 2;
    else h = (r - g) / d + 4;
    h /= 6;
  }
  hue = static_cast<int>(std::clamp(std::lround(h * 255.0), 0L, 255L));
  sat = static_cast<int>(std::clamp(std::lround(s * 255.0), 0L, 255L));
}

}  // namespace

CImageColorizeDlg::CImageColorizeDlg(CWnd* parent, app_run_setting_s* settings)
    : CDialog(IDD_IMAGE_COLORIZE_DLG, parent), m_pRunSettings(settings) {
  LoadSettings();
}

CImageColorizeDlg::~CImageColorizeDlg() {
  if (m_hWnd) CDialog::DestroyWindow();
}

BOOL CImageColorizeDlg::Create(CWnd* parent) { return CDialog::Create(IDD_IMAGE_COLORIZE_DLG, parent); }

BOOL CImageColorizeDlg::DestroyWindow() {
  SaveSettings();
  return CDialog::DestroyWindow();
}

void CImageColorizeDlg::DoDataExchange(CDataExchange* dx) {
  for (int i = 0; i < 6; ++i) {
    DDX_Control(dx, kValues[i].slider, m_sliders[i]);
    DDX_Control(dx, kValues[i].spin, m_spins[i]);
  }
}

void CImageColorizeDlg::SetCallbackPtr(CWnd* owner, image_colorize_callback_fn callback) {
  m_pOwner = owner;
  m_pfnCallback = callback;
}

void CImageColorizeDlg::SetFilePath(LPCTSTR path) {
  CopyText(m_szLastImgPath, std::size(m_szLastImgPath), path ? path : u"");
  if (m_pathEdit.GetSafeHwnd()) m_pathEdit.SetPath(m_szLastImgPath);
}

void CImageColorizeDlg::SetFileMode(BOOL on) {
  m_bFileMode = on ? TRUE : FALSE;
  if (!m_hWnd) return;
  CheckDlgButton(IDC_COLORIZE_CHK_FILE, m_bFileMode ? BST_CHECKED : BST_UNCHECKED);
  if (m_pathEdit.GetSafeHwnd()) m_pathEdit.EnableWindow(m_bFileMode);
}

void CImageColorizeDlg::LoadSettings() {
  auto& profile = platform::AppProfile();
  auto readByte = [&](const char16_t* key, BYTE& value, int max) {
    value = static_cast<BYTE>(std::clamp(static_cast<int>(profile.GetProfileInt(kSection, key, value)), 0, max));
  };
  auto readShift = [&](const char16_t* key, int& value) {
    value = std::clamp(static_cast<int>(profile.GetProfileInt(kSection, key, value)), -255, 255);
  };
  readByte(u"IMG-COLORIZE-m_hue", m_nHue, 255);
  readByte(u"IMG-COLORIZE-m_sat", m_nSat, 255);
  readByte(u"IMG-COLORIZE-m_blend", m_nBlend, 100);
  readShift(u"IMG-COLORIZE-m_red", m_nRed);
  readShift(u"IMG-COLORIZE-m_green", m_nGreen);
  readShift(u"IMG-COLORIZE-m_blue", m_nBlue);
  static const char16_t kMissing[] = u"\x01missing\x01";
  std::u16string text = profile.GetProfileString(kSection, u"IMG-COLORIZE-m_szWorkTime", kMissing);
  if (text != kMissing) CopyText(m_szWorkTime, std::size(m_szWorkTime), text);
  text = profile.GetProfileString(kSection, u"IMG-COLORIZE-m_szLastImgPath", kMissing);
  if (text != kMissing) CopyText(m_szLastImgPath, std::size(m_szLastImgPath), text);
}

void CImageColorizeDlg::SaveSettings() {
  auto& profile = platform::AppProfile();
  profile.WriteProfileInt(kSection, u"IMG-COLORIZE-m_hue", m_nHue);
  profile.WriteProfileInt(kSection, u"IMG-COLORIZE-m_sat", m_nSat);
  profile.WriteProfileInt(kSection, u"IMG-COLORIZE-m_blend", m_nBlend);
  profile.WriteProfileInt(kSection, u"IMG-COLORIZE-m_red", m_nRed);
  profile.WriteProfileInt(kSection, u"IMG-COLORIZE-m_green", m_nGreen);
  profile.WriteProfileInt(kSection, u"IMG-COLORIZE-m_blue", m_nBlue);
  profile.WriteProfileString(kSection, u"IMG-COLORIZE-m_szWorkTime", m_szWorkTime);
  profile.WriteProfileString(kSection, u"IMG-COLORIZE-m_szLastImgPath", m_szLastImgPath);
}

BOOL CImageColorizeDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  ModifyStyleEx(0, WS_EX_APPWINDOW, SWP_FRAMECHANGED);
  if (CWnd* frame = GetDlgItem(IDC_COLORIZE_FRAME_SOURCE)) {
    frame->GetWindowRect(&m_rcSource);
    ScreenToClient(&m_rcSource);
  }
  if (CWnd* frame = GetDlgItem(IDC_COLORIZE_FRAME_PREVIEW)) {
    frame->GetWindowRect(&m_rcPreview);
    ScreenToClient(&m_rcPreview);
  }
  for (int i = 0; i < 6; ++i) {
    const ValueRow& row = kValues[i];
    m_spins[i].SetRange32(row.min, row.max);
    m_sliders[i].SetRange(0, row.max + row.sliderOffset);
  }
  RECT box = kPathBoxDlu;
  MapDialogRect(&box);
  if (m_pathEdit.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, box, this, IDC_COLORIZE_PATH)) {
    m_pathEdit.SetBrowseStyle(BES_XTP_CHOOSEFILE);
    m_pathEdit.SetDlgOpenFile(TRUE);
    m_pathEdit.SetDlgFilter(kFileFilter);
    m_pathEdit.SetPath(m_szLastImgPath);
  }
  if (CWnd* close = GetDlgItem(IDCANCEL)) close->ShowWindow(SW_HIDE);
  CheckRadioButton(IDC_COLORIZE_RADIO_HSB, IDC_COLORIZE_RADIO_RGB,
                   m_nColorizeType == IMG_COLORIZE_TYPE_HSB ? IDC_COLORIZE_RADIO_HSB : IDC_COLORIZE_RADIO_RGB);
  ShowValues();
  DragAcceptFiles(TRUE);
  CheckDlgButton(IDC_COLORIZE_CHK_FILE, m_bFileMode ? BST_CHECKED : BST_UNCHECKED);
  m_pathEdit.EnableWindow(m_bFileMode);
  LoadFile(m_szLastImgPath);
  return TRUE;
}

void CImageColorizeDlg::ShowValues(int) {
  if (!m_hWnd) return;
  const int values[6] = {m_nHue, m_nSat, m_nBlend, m_nRed, m_nGreen, m_nBlue};
  for (int i = 0; i < 6; ++i) {
    // Each edit's change handling moves its slider and runs the live preview.
    SetDlgItemText(kValues[i].edit, Number(values[i]).c_str());
    m_sliders[i].SetPos(values[i] + kValues[i].sliderOffset);
  }
  SetDlgItemText(IDC_COLORIZE_EDIT_WORK_TIME, m_szWorkTime);
}

void CImageColorizeDlg::UpdateValues(int) {
  if (!m_hWnd) return;
  int values[6];
  for (int i = 0; i < 6; ++i) {
    const CWnd* edit = GetDlgItem(kValues[i].edit);
    values[i] = edit ? ParseInt(FirstChars(edit->GetWindowText(), 30)) : 0;
  }
  m_nHue = static_cast<BYTE>(values[0]);
  m_nSat = static_cast<BYTE>(values[1]);
  m_nBlend = static_cast<BYTE>(values[2]);
  m_nRed = values[3];
  m_nGreen = values[4];
  m_nBlue = values[5];
  if (const CWnd* edit = GetDlgItem(IDC_COLORIZE_EDIT_WORK_TIME))
    CopyText(m_szWorkTime, std::size(m_szWorkTime), FirstChars(edit->GetWindowText(), 30));
}

void CImageColorizeDlg::Refresh() {
  if (m_hWnd) Invalidate(FALSE);
}

void CImageColorizeDlg::RedrawFrames() {
  if (!m_hWnd) return;
  InvalidateRect(&m_rcSource, FALSE);
  InvalidateRect(&m_rcPreview, FALSE);
}

void CImageColorizeDlg::CheckColorizeType(int type) {
  m_nColorizeType = static_cast<BYTE>(type);
  if (!m_hWnd) return;
  CheckDlgButton(IDC_COLORIZE_RADIO_HSB, type == IMG_COLORIZE_TYPE_HSB ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(IDC_COLORIZE_RADIO_RGB, type == IMG_COLORIZE_TYPE_HSB ? BST_UNCHECKED : BST_CHECKED);
}

int CImageColorizeDlg::ReadTypeFromRadios() const {
  if (IsDlgButtonChecked(IDC_COLORIZE_RADIO_HSB) == BST_CHECKED) return IMG_COLORIZE_TYPE_HSB;
  if (IsDlgButtonChecked(IDC_COLORIZE_RADIO_RGB) == BST_CHECKED) return IMG_COLORIZE_TYPE_RGB;
  return 0;
}

void CImageColorizeDlg::ApplyEffect(CxImage& image, int operation) const {
  if (operation == IMG_COLORIZE_TYPE_HSB)
    image.Colorize(m_nHue, m_nSat, static_cast<float>(m_nBlend) / 100.0f);
  else
    image.ShiftRGB(m_nRed, m_nGreen, m_nBlue);
}

BOOL CImageColorizeDlg::LoadFile(LPCTSTR path) {
  m_imgSource.Destroy();
  m_imgPreview.Destroy();
  BOOL loaded = FALSE;
  if (path && *path) {
    std::error_code ec;
    if (std::filesystem::is_regular_file(FsPath(path), ec) &&
        m_imgSource.Load(path, CxImage::GetTypeIdFromName(path)) && m_imgSource.IsValid()) {
      m_imgPreview = m_imgSource;
      ApplyEffect(m_imgPreview, m_nColorizeType);
      loaded = TRUE;
    } else {
      m_imgSource.Destroy();
    }
  }
  RedrawFrames();
  return loaded;
}

int CImageColorizeDlg::RunColorizeCallback(int operation, int reload, int scope, SYSTEMTIME* time, LPCTSTR tag,
                                           int* count, int* reserved) {
  int result = 0;
  if (m_pOwner && m_pfnCallback && !m_bFileMode) {
    if (operation == IMG_COLORIZE_TYPE_HSB)
      result = m_pfnCallback(m_pOwner, operation, m_nHue, m_nSat, m_nBlend, reload, scope, time, tag, count, reserved);
    else
      result =
          m_pfnCallback(m_pOwner, operation, m_nRed, m_nGreen, m_nBlue, reload, scope, time, tag, count, reserved);
  }
  if (m_imgSource.IsValid() && m_imgPreview.IsValid()) {
    m_imgPreview = m_imgSource;
    ApplyEffect(m_imgPreview, operation);
    RedrawFrames();
  }
  return result;
}

void CImageColorizeDlg::OnValueEdited(UINT editId) {
  const auto* row = std::find_if(std::begin(kValues), std::end(kValues), [&](const ValueRow& r) { return r.edit == editId; });
  if (row == std::end(kValues)) return;
  const int i = static_cast<int>(row - kValues);
  const CWnd* edit = GetDlgItem(editId);
  const int value = edit ? ParseInt(FirstChars(edit->GetWindowText(), 30)) : 0;
  switch (i) {
    case 0: m_nHue = static_cast<BYTE>(value); break;
    case 1: m_nSat = static_cast<BYTE>(value); break;
    case 2: m_nBlend = static_cast<BYTE>(value); break;
    case 3: m_nRed = value; break;
    case 4: m_nGreen = value; break;
    default: m_nBlue = value; break;
  }
  m_sliders[i].SetPos(value + row->sliderOffset);
  RunColorizeCallback(m_nColorizeType, 1, 0, nullptr, nullptr, nullptr, nullptr);
}

void CImageColorizeDlg::UpdateValueBySliderCtrl(CSliderCtrl* slider) {
  if (!slider) return;
  const int i = static_cast<int>(std::find_if(std::begin(m_sliders), std::end(m_sliders),
                                              [&](const CSliderCtrl& s) { return &s == slider; }) -
                                 m_sliders);
  if (i >= 6) return;
  const int value = slider->GetPos() - kValues[i].sliderOffset;
  switch (i) {
    case 0: m_nHue = static_cast<BYTE>(value); break;
    case 1: m_nSat = static_cast<BYTE>(value); break;
    case 2: m_nBlend = static_cast<BYTE>(value); break;
    case 3: m_nRed = value; break;
    case 4: m_nGreen = value; break;
    default: m_nBlue = value; break;
  }
  CheckColorizeType(i < 3 ? IMG_COLORIZE_TYPE_HSB : IMG_COLORIZE_TYPE_RGB);
  // The edit's change handling runs the live preview.
  SetDlgItemText(kValues[i].edit, Number(value).c_str());
}

void CImageColorizeDlg::OnHScroll(UINT code, UINT pos, CWnd* scrollBar) {
  for (auto& slider : m_sliders) {
    if (scrollBar && scrollBar->GetSafeHwnd() == slider.GetSafeHwnd()) {
      UpdateValueBySliderCtrl(&slider);
      return;
    }
  }
  CDialog::OnHScroll(code, pos, scrollBar);
}

BOOL CImageColorizeDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
  if (hdr && hdr->code == UDN_DELTAPOS) {
    for (const ValueRow& row : kValues) {
      if (hdr->idFrom != row.spin) continue;
      const auto* change = reinterpret_cast<const NMUPDOWN*>(lParam);
      SetDlgItemText(row.edit, Number(change->iPos + change->iDelta).c_str());
      *result = 0;  // the spin's own change is allowed
      return TRUE;
    }
  }
  return CDialog::OnNotify(wParam, lParam, result);
}

BOOL CImageColorizeDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  const UINT code = HIWORD(wParam);
  if (code == EN_CHANGE) {
    OnValueEdited(id);
    return TRUE;
  }
  if (code == BN_CLICKED) {
    switch (id) {
      case IDOK: OnBnClickedApply(); return TRUE;
      case IDC_COLORIZE_BTN_SAVE: OnBnClickedSave(); return TRUE;
      case IDC_COLORIZE_BTN_SAVE_ALL: OnBnClickedSaveAll(); return TRUE;
      case IDC_COLORIZE_BTN_RESTORE: OnBnClickedRestore(); return TRUE;
      case IDC_COLORIZE_BTN_OPEN: OnBnClickedOpen(); return TRUE;
      case IDC_COLORIZE_CHK_FILE: OnBnClickedFileMode(); return TRUE;
      case IDC_COLORIZE_BTN_COLORS: OnBnClickedColors(); return TRUE;
      default: break;
    }
  }
  return CDialog::OnCommand(wParam, lParam);
}

void CImageColorizeDlg::OnOK() {
  // Enter only takes the type from the radio buttons; the window stays open.
  m_nColorizeType = static_cast<BYTE>(ReadTypeFromRadios());
}

// The close box: the settings are saved; the modeless window only hides, the modal one ends.
void CImageColorizeDlg::OnCancel() {
  SaveSettings();
  CDialog::OnCancel();
}

void CImageColorizeDlg::OnClose() {
  SaveSettings();
  CDialog::OnClose();
}

void CImageColorizeDlg::OnBnClickedApply() {
  m_nColorizeType = static_cast<BYTE>(ReadTypeFromRadios());
  UpdateValues();
  RunColorizeCallback(m_nColorizeType, 1, 0, nullptr, nullptr, nullptr, nullptr);
}

void CImageColorizeDlg::OnBnClickedColors() {
  UpdateValues();
  const COLORREF start = IsDlgButtonChecked(IDC_COLORIZE_RADIO_HSB) == BST_CHECKED
                             ? HslColor(m_nHue, m_nSat, 128)
                             : RGB(m_nRed & 0xFF, m_nGreen & 0xFF, m_nBlue & 0xFF);
  CColorDialog dlg(start, CC_FULLOPEN | CC_ANYCOLOR, this);
  if (dlg.DoModal() != IDOK) return;
  const COLORREF chosen = dlg.GetColor();
  int hue = 0, sat = 0;
  ColorHueSat(chosen, hue, sat);
  m_nHue = static_cast<BYTE>(hue);
  m_nSat = static_cast<BYTE>(sat);
  m_nRed = GetRValue(chosen);
  m_nGreen = GetGValue(chosen);
  m_nBlue = GetBValue(chosen);
  // The edits' change handling runs the live preview.
  ShowValues();
}

void CImageColorizeDlg::OnBnClickedOpen() {
  if (m_pathEdit.GetSafeHwnd())
    CopyText(m_szLastImgPath, std::size(m_szLastImgPath), FirstChars(std::u16string(static_cast<LPCTSTR>(m_pathEdit.GetPath())), 259));
  LoadFile(m_szLastImgPath);
}

void CImageColorizeDlg::OnBnClickedFileMode() {
  m_bFileMode = IsDlgButtonChecked(IDC_COLORIZE_CHK_FILE) == BST_CHECKED;
  if (m_pathEdit.GetSafeHwnd()) m_pathEdit.EnableWindow(m_bFileMode);
}

int CImageColorizeDlg::AskMode(LPCTSTR format) {
  std::u16string text = format;
  for (size_t at; (at = text.find(u"%s")) != std::u16string::npos;) text.replace(at, 2, ModeText(m_nColorizeType));
  return ::MessageBox(m_hWnd, text.c_str(), MSGBOX_CAPTION_QUESTION, MB_YESNO | MB_ICONQUESTION);
}

void CImageColorizeDlg::ReportSaveResult(int result, int count, const SYSTEMTIME& time) {
  if (result > 0) {
    CopyText(m_szWorkTime, std::size(m_szWorkTime), TimeTag(time));
    SetDlgItemText(IDC_COLORIZE_EDIT_WORK_TIME, m_szWorkTime);
    const std::u16string text = Number(count) + u"개가 저장되었습니다.";
    ::MessageBox(m_hWnd, text.c_str(), MSGBOX_CAPTION_INFORMATION, MB_OK | MB_ICONINFORMATION);
  } else {
    ::MessageBox(m_hWnd, u"저장하지 못했습니다.", MSGBOX_CAPTION_ERROR, MB_OK | MB_ICONSTOP);
  }
}

// The preview goes to a temporary file beside the image first; only a good
// save replaces the image, after the old one was copied to its ".bak" name.
BOOL CImageColorizeDlg::SaveFileMode() {
  const std::u16string path = m_szLastImgPath;
  const std::filesystem::path file = FsPath(path);
  const DWORD type = CxImage::GetTypeIdFromName(path.c_str());
  std::error_code ec;
  if (type == CXIMAGE_FORMAT_UNKNOWN || !std::filesystem::is_regular_file(file, ec)) return FALSE;
  std::filesystem::path temp = file;
  temp += ".saving";
  const std::u16string temp16 = temp.u16string();
  RemoveScratch(temp);  // left by an earlier run
  if (std::filesystem::exists(temp, ec) || !m_imgPreview.Save(temp16.c_str(), type)) {
    RemoveScratch(temp);
    return FALSE;
  }
  std::u16string ext = file.extension().u16string();
  if (!ext.empty() && ext[0] == u'.') ext.erase(0, 1);
  const std::filesystem::path backup = file.parent_path() / (file.stem().u16string() + u".bak." + ext);
  std::filesystem::remove(backup, ec);
  if (!std::filesystem::copy_file(file, backup, ec)) {
    RemoveScratch(temp);
    return FALSE;
  }
  std::filesystem::rename(temp, file, ec);
  if (ec) {
    RemoveScratch(temp);
    return FALSE;
  }
  return TRUE;
}

void CImageColorizeDlg::OnBnClickedSave() {
  UpdateValues();
  static const char16_t kAsk[] =
      u"선택된 모듈만 색상화 이미지를 저장할까요?\n-----\n모드 : %s\n\n선택된 모듈만 색상화 이미지를 저장할까요?";
  if (m_bFileMode && m_imgSource.IsValid() && m_imgPreview.IsValid()) {
    if (AskMode(kAsk) != IDYES) return;
    if (SaveFileMode())
      ::MessageBox(m_hWnd, u"성공적으로 저장했습니다", MSGBOX_CAPTION_INFORMATION, MB_OK | MB_ICONINFORMATION);
    else
      ::MessageBox(m_hWnd, u"저장하지 못했습니다", MSGBOX_CAPTION_ERROR, MB_OK | MB_ICONSTOP);
    return;
  }
  if (!m_pfnCallback) {
    ::MessageBox(m_hWnd, kNoCallback, MSGBOX_CAPTION_ERROR, MB_OK | MB_ICONSTOP);
    return;
  }
  SaveThroughOwner(kAsk, 3);
}

void CImageColorizeDlg::SaveThroughOwner(LPCTSTR ask, int scope) {
  if (AskMode(ask) != IDYES) return;
  GetLocalTime(&m_time);
  int count = 0;
  const int result = RunColorizeCallback(m_nColorizeType, 1, scope, &m_time, m_szWorkTime, &count, nullptr);
  ReportSaveResult(result, count, m_time);
}

void CImageColorizeDlg::OnBnClickedSaveAll() {
  if (!m_pfnCallback) {
    ::MessageBox(m_hWnd, kNoCallback, MSGBOX_CAPTION_ERROR, MB_OK | MB_ICONSTOP);
    return;
  }
  UpdateValues();
  static const char16_t kAsk[] =
      u"전체 모듈을 색상화 이미지를 저장할까요?\n-----\n모드 : %s\n\n전체 모듈을 색상화 이미지를 저장할까요?";
  SaveThroughOwner(kAsk, 5);
}

void CImageColorizeDlg::OnBnClickedRestore() {
  if (!m_pfnCallback) {
    ::MessageBox(m_hWnd, kNoCallback, MSGBOX_CAPTION_ERROR, MB_OK | MB_ICONSTOP);
    return;
  }
  UpdateValues();
  const std::u16string tag = m_szWorkTime;
  const std::u16string ask = tag + u" 백업을 되돌릴까요?\n-----\n파일명 변경 : bg." + tag +
                             u".png -> bg.png\n-----\n\n백업을 되돌릴까요?";
  if (::MessageBox(m_hWnd, ask.c_str(), MSGBOX_CAPTION_QUESTION, MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  int count = 0;
  const int result = RunColorizeCallback(9, 0, 5, nullptr, m_szWorkTime, &count, nullptr);
  if (result < 1) {
    ::MessageBox(m_hWnd, u"복원하지 못했습니다.", MSGBOX_CAPTION_ERROR, MB_OK | MB_ICONSTOP);
  } else {
    const std::u16string text = Number(count) + u"개가 복원 되었습니다.";
    ::MessageBox(m_hWnd, text.c_str(), MSGBOX_CAPTION_INFORMATION, MB_OK | MB_ICONINFORMATION);
  }
}

BOOL CImageColorizeDlg::DropFile(const CString* files, int count) {
  for (int i = 0; i < count; ++i) {
    const std::u16string name = static_cast<LPCTSTR>(files[i]);
    const size_t dot = name.rfind(u'.');
    if (dot == std::u16string::npos) continue;
    const std::u16string ext = Lower(name.substr(dot + 1));
    if (ext != u"png" && ext != u"xlsx") continue;
    SetFilePath(name.c_str());
    LoadFile(m_szLastImgPath);
    return TRUE;
  }
  return FALSE;
}

void CImageColorizeDlg::OnDropFiles(HDROP drop) {
  const UINT n = DragQueryFile(drop, 0xFFFFFFFF, nullptr, 0);
  std::vector<CString> files;
  for (UINT i = 0; i < n; ++i) {
    const UINT length = DragQueryFile(drop, i, nullptr, 0);
    std::u16string name(length + 1, u'\0');
    DragQueryFile(drop, i, name.data(), length + 1);
    name.resize(length);
    files.emplace_back(name.c_str());
  }
  DragFinish(drop);
  DropFile(files.data(), static_cast<int>(files.size()));
}

void CImageColorizeDlg::OnPaint() {
  PAINTSTRUCT ps;
  HDC dc = ::BeginPaint(m_hWnd, &ps);
  if (m_imgSource.IsValid()) m_imgSource.Stretch(dc, m_rcSource);
  if (m_imgPreview.IsValid()) m_imgPreview.Stretch(dc, m_rcPreview);
  ::EndPaint(m_hWnd, &ps);
}
