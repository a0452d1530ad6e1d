// Editing events of the column-definition dialog's grids: right-click menus,
// what an edited cell derives for its neighbours, the menu tree's cell
// buttons (child rows, module DLL, image upload, image file), records dropped
// on the menu tree, the module chosen by a menu-tree row and the hexadecimal
// flag of the error-code list.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/codepage.h"
#include "platform/base/tchar.h"
#include "platform/fs/copy.h"
#include "platform/fs/path.h"
#include "plugin_coldef_dlg.h"
#include "str_convert.h"
#include "str_copy.h"
#include "str_version.h"

namespace {

// The derived names and keys are kept to this many characters.
constexpr int kDerivedTextLimit = 99;

CString CutDerived(CString text) {
  if (text.GetLength() > kDerivedTextLimit) text = text.Left(kDerivedTextLimit);
  return text;
}

bool IsOneOf(TCHAR c, const char16_t* set) {
  for (; *set; ++set)
    if (c == *set) return true;
  return false;
}

CString ReplaceEach(LPCTSTR text, const char16_t* set, TCHAR with) {
  CString out(text ? text : u"");
  const int n = out.GetLength();
  for (int i = 0; i < n; ++i)
    if (IsOneOf(out[i], set)) out.SetAt(i, with);
  return out;
}

}  // namespace

// ---- window-free rules of the edits ----------------------------------------------------------

CString CPlugInColDefDlg::CleanCellText(LPCTSTR text) {
  CString out(text ? text : u"");
  out.Trim();
  out.Remove(u';');
  return out;
}

CString CPlugInColDefDlg::MakeFieldName(LPCTSTR caption) {
  return CutDerived(ReplaceEach(caption, u" ,.\t\r\n;:@", u'_'));
}

CString CPlugInColDefDlg::MakeConstraintKey(LPCTSTR name) {
  CString key;
  key.Format(u"@%s.list=", ReplaceEach(name, u"_-; \t\r\n", u'.').GetString());
  return CutDerived(key);
}

CString CPlugInColDefDlg::MakeIdentifier(LPCTSTR text) {
  const size_t length = tcslen(text ? text : u"");
  // An identifier never grows past one separator per source character.
  std::vector<TCHAR> out(2 * length + 8, 0);
  Str2VarName(text ? text : u"", out.data(), FALSE, nullptr, u'.');
  Str2Lower(out.data(), 0, 0);
  return CutDerived(CString(out.data()));
}

int CPlugInColDefDlg::WidthFromText(LPCTSTR text) {
  CString v(text ? text : u"");
  int width = (v.GetLength() >= 2 && v[0] == u'?') ? ttoi(v.GetString() + 1) : ttoi(v.GetString());
  return width < 20 ? 20 : width;
}

CString CPlugInColDefDlg::WidthCellText(int width) {
  CString out;
  if (width >= 20)
    out.Format(u"%d", width);
  else
    out = u"0";
  return out;
}

CString CPlugInColDefDlg::FourPartVersion(LPCTSTR text) {
  return StrNumber2VersionText2(StrText2VersionNumber(text ? text : u""), 4, u'.', u'0');
}

CString CPlugInColDefDlg::HexFlagValueText(LPCTSTR value, BOOL hex, int type, double* number) {
  CString t(value ? value : u"");
  t.Trim();
  const bool real = type == 14 || type == 15;
  double v = 0;
  if (t.GetLength() >= 2 && t[0] == u'0' && t[1] == u'x')
    v = static_cast<double>(tcstoul(t.GetString() + 2, nullptr, 16));
  else if (!hex)
    v = static_cast<double>(tcstoul(t.GetString(), nullptr, 16));
  else if (type == 3 || type == 7)
    v = ttoi(t.GetString());
  else if (real)
    v = ttof(t.GetString());
  else
    v = static_cast<double>(ttoi64(t.GetString()));
  CString out;
  if (hex)
    out.Format(u"0x%X", static_cast<unsigned>(static_cast<INT64>(v)));
  else if (real)
    out.Format(u"%f", v);
  else
    out.Format(u"%.0lf", v);
  if (number) *number = v;
  return out;
}

int CPlugInColDefDlg::ImageKindOfBytes(const char* bytes, size_t length) {
  static const unsigned char kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  static const unsigned char kJpeg[3] = {0xFF, 0xD8, 0xFF};
  if (!bytes) return 0;
  if (length >= sizeof kPng && memcmp(bytes, kPng, sizeof kPng) == 0) return 1;
  if (length >= sizeof kJpeg && memcmp(bytes, kJpeg, sizeof kJpeg) == 0) return 2;
  return 0;
}

int CPlugInColDefDlg::ImageKindOfFile(LPCTSTR path) {
  if (!path || !*path) return 0;
  const std::string native = platform::NativePath(path);
  const int fd = ::open(native.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return 0;
  struct stat st {};
  char head[8] = {};
  ssize_t got = 0;
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
    while (got < static_cast<ssize_t>(sizeof head)) {
      ssize_t n = ::read(fd, head + got, sizeof head - got);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      got += n;
    }
  }
  ::close(fd);
  return ImageKindOfBytes(head, static_cast<size_t>(got));
}

BOOL CPlugInColDefDlg::IsWebImageAddress(LPCTSTR text) {
  if (!text) return FALSE;
  return tcsnicmp(text, u"http://", 7) == 0 || tcsnicmp(text, u"https://", 8) == 0;
}

CString CPlugInColDefDlg::TempImagePath(int group, int menuIndex, int kind) {
  TCHAR folder[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, folder);
  CString base(folder);
  if (!base.IsEmpty() && base[base.GetLength() - 1] != u'\\' && base[base.GetLength() - 1] != u'/') base += u'\\';
  CString path;
  path.Format(u"%starvel_banner_img_%d_%d.%s", base.GetString(), group, menuIndex, kind == 1 ? u"png" : u"jpg");
  return path;
}
