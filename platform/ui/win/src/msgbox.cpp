// Message boxes and file/folder dialogs, each with a test hook.
#include <algorithm>
#include <cmath>

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QMessageBox>
#include <QPushButton>

#include "platform/fs/path.h"
#include "platform/ui/app.h"
#include "platform/ui/msgbox.h"
#include "modal_owner.h"
#include "wnd_impl.h"

using namespace platform::ui;
using namespace platform::ui::detail;

namespace {
// A hook that is set stands in for its dialog completely: no Qt widget is built and the owner
// window is not disabled. An empty hook means the real dialog runs.
MessageBoxHook g_boxHook;
FileDialogHook g_fileHook;
FontDialogHook g_fontHook;
}  // namespace

void platform::ui::SetMessageBoxTestHook(MessageBoxHook hook) { g_boxHook = std::move(hook); }
void platform::ui::SetFileDialogTestHook(FileDialogHook hook) { g_fileHook = std::move(hook); }
void platform::ui::SetFontDialogTestHook(FontDialogHook hook) { g_fontHook = std::move(hook); }

// Returns the id of the button chosen. Null text becomes empty and a null caption becomes "Error"
// before the request is made, so a hook sees the same strings the box would show.
int MessageBox(HWND owner, LPCTSTR text, LPCTSTR caption, UINT type) {
  EnsureApplication();
  MessageBoxRequest req{owner, text ? text : u"", caption ? caption : u"Error", type};
  if (g_boxHook) return g_boxHook(req);
  QMessageBox box(OwnerWidget(owner));
  box.setWindowTitle(ToQ(req.caption));
  // As on Windows, the text is shown as it is: markup in it is never rendered.
  box.setTextFormat(Qt::PlainText);
  box.setText(ToQ(req.text));
  switch (type & MB_ICONMASK) {
    case MB_ICONHAND: box.setIcon(QMessageBox::Critical); break;
    case MB_ICONQUESTION: box.setIcon(QMessageBox::Question); break;
    case MB_ICONEXCLAMATION: box.setIcon(QMessageBox::Warning); break;
    case MB_ICONASTERISK: box.setIcon(QMessageBox::Information); break;
    default: break;
  }
  // Pairs each button with the id to return, because the answer is found by comparing
  // clickedButton() and not from the result of exec(). Insertion order matters too: the default
  // button is picked by its index here.
  std::vector<std::pair<QPushButton*, int>> buttons;
  // The role does more than place the button: Qt also uses roles to decide which button the Escape
  // key stands for, so changing one can change the answer Escape gives.
  auto add = [&](const char* label, QMessageBox::ButtonRole role, int id) {
    buttons.emplace_back(box.addButton(QString::fromLatin1(label), role), id);
  };
  switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL: add("OK", QMessageBox::AcceptRole, IDOK), add("Cancel", QMessageBox::RejectRole, IDCANCEL); break;
    case MB_ABORTRETRYIGNORE:
      add("&Abort", QMessageBox::RejectRole, IDABORT), add("&Retry", QMessageBox::AcceptRole, IDRETRY),
          add("&Ignore", QMessageBox::AcceptRole, IDIGNORE);
      break;
    case MB_YESNOCANCEL:
      add("&Yes", QMessageBox::YesRole, IDYES), add("&No", QMessageBox::NoRole, IDNO),
          add("Cancel", QMessageBox::RejectRole, IDCANCEL);
      break;
    case MB_YESNO: add("&Yes", QMessageBox::YesRole, IDYES), add("&No", QMessageBox::NoRole, IDNO); break;
    case MB_RETRYCANCEL: add("&Retry", QMessageBox::AcceptRole, IDRETRY), add("Cancel", QMessageBox::RejectRole, IDCANCEL); break;
    default: add("OK", QMessageBox::AcceptRole, IDOK); break;
  }
  // Turns the flag into an index into buttons. With MB_OKCANCEL and MB_DEFBUTTON3 the index is 2
  // but there are two buttons, so the size check below skips the call and Qt picks the default
  // itself.
  const size_t def = (type & MB_DEFMASK) == MB_DEFBUTTON2 ? 1 : (type & MB_DEFMASK) == MB_DEFBUTTON3 ? 2 : 0;
  if (def < buttons.size()) box.setDefaultButton(buttons[def].first);
  // Has to come before exec(), since changing the flags of a widget already shown hides it.
  if (type & MB_TOPMOST) box.setWindowFlag(Qt::WindowStaysOnTopHint, true);
  return RunDisablingOwner(owner, [&] {
    box.exec();
    for (auto& [b, id] : buttons)
      if (box.clickedButton() == b) return id;
    // Closed without a button: Cancel when there is one, else the only answer.
    for (auto& [b, id] : buttons)
      if (id == IDCANCEL) return IDCANCEL;
    return buttons.size() == 1 ? buttons[0].second : IDCANCEL;
  });
}

// The caption is the application name if there is one, else the owner's title, else the fixed
// text. The active window is used as owner only when there is no main window object. The unnamed
// last parameter is ignored.
int AfxMessageBox(LPCTSTR text, UINT type, UINT) {
  CWnd* main = AfxGetMainWnd();
  HWND owner = main ? main->m_hWnd : GetActiveWindow();
  std::u16string caption = u"Korvath";
  if (CWinApp* app = AfxGetApp(); app && app->m_pszAppName) caption = app->m_pszAppName;
  else if (owner) caption = GetWindowTextString(owner);
  return MessageBox(owner, text, caption.c_str(), type);
}

// Splits on bars, then pairs the parts as name and patterns. "Text|*.txt|All|*.*||" gives five
// parts, the last one empty, and so two pairs; the odd part left over is dropped.
std::vector<std::pair<std::u16string, std::u16string>> platform::ui::ParseMfcFilter(const std::u16string& filter) {
  std::vector<std::pair<std::u16string, std::u16string>> out;
  std::vector<std::u16string> parts;
  std::u16string cur;
  for (char16_t c : filter) {
    if (c == u'|') {
      parts.push_back(cur);
      cur.clear();
    } else {
      cur += c;
    }
  }
  // Keeps a last pattern that has no closing bar, so "Text|*.txt" still gives one pair.
  if (!cur.empty()) parts.push_back(cur);
  for (size_t i = 0; i + 1 < parts.size(); i += 2) {
    if (parts[i].empty() && parts[i + 1].empty()) break;  // the "||" that ends the list
    out.emplace_back(parts[i], parts[i + 1]);
  }
  return out;
}

namespace {
// Filters as Qt writes them: "Name (*.a *.b)".
QStringList QtFilters(const std::vector<std::pair<std::u16string, std::u16string>>& filters) {
  // The list keeps the order and length of the input, which lets RunFileDialog use filterIndex on
  // it directly.
  QStringList list;
  for (const auto& [name, patterns] : filters) {
    QString p = ToQ(patterns);
    // Qt separates patterns by spaces, not semicolons: "Text" with "*.txt;*.log" becomes "Text
    // (*.txt *.log)".
    p.replace(u';', u' ');
    // A name that shows its patterns already ("Excel File(*.xlsx)") keeps its
    // own form; Qt reads the patterns from the parenthesis.
    const QString n = ToQ(name);
    list << (n.contains(u'(') && n.endsWith(u')') ? n : n + QStringLiteral(" (") + p + QStringLiteral(")"));
  }
  return list;
}

// The common path of the file and folder dialogs. Paths are appended to chosen, which callers pass
// in empty. On true they read the first element without checking, so a hook that returns true must
// have added at least one path; the Qt branch ensures this with its last line.
bool RunFileDialog(FileDialogRequest& req, std::vector<std::u16string>& chosen) {
  EnsureApplication();
  if (g_fileHook) return g_fileHook(req, chosen);
  // The first folder: a system-form path ("\\tmp\\x\\") names its native folder.
  const QString initialDir =
      req.initialDir.empty() ? QString() : QString::fromStdString(platform::NativePath(req.initialDir));
  QFileDialog dlg(OwnerWidget(req.owner), ToQ(req.title), initialDir);
  // A folder request uses only the owner, title and first folder; filters, default extension and
  // first name apply to file dialogs alone.
  if (req.folder) {
    dlg.setFileMode(QFileDialog::Directory);
    dlg.setOption(QFileDialog::ShowDirsOnly, true);
  } else {
    dlg.setAcceptMode(req.open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dlg.setFileMode(!req.open ? QFileDialog::AnyFile
                    : req.multiSelect ? QFileDialog::ExistingFiles
                                      : QFileDialog::ExistingFile);
    const QStringList filters = QtFilters(req.filters);
    if (!filters.isEmpty()) {
      dlg.setNameFilters(filters);
      // filterIndex counts from zero here. A value outside the list is ignored and Qt's own
      // selection stays.
      if (req.filterIndex >= 0 && req.filterIndex < filters.size()) dlg.selectNameFilter(filters[req.filterIndex]);
    }
    if (!req.defaultExt.empty()) dlg.setDefaultSuffix(ToQ(req.defaultExt));
    if (!req.initialName.empty()) dlg.selectFile(ToQ(req.initialName));
  }
  const bool ok = RunDisablingOwner(req.owner, [&] { return dlg.exec() == QDialog::Accepted; });
  if (!ok) return false;
  for (const QString& f : dlg.selectedFiles()) chosen.push_back(FromQ(f));
  return !chosen.empty();
}

// Works on a copy: "/tmp/a" gives "\tmp\a". Qt reports paths with forward slashes, so the file
// dialogs pass each result through here.
std::u16string Backslashed(const std::u16string& path) {
  std::u16string p = path;
  for (auto& c : p)
    if (c == u'/') c = u'\\';
  return p;
}
}  // namespace

// folder is written only on success, so the caller's value survives a cancel. The path is handed
// over as RunFileDialog delivers it, without Backslashed.
bool platform::ui::BrowseForFolder(HWND owner, const std::u16string& title, const std::u16string& initial,
                                   std::u16string& folder) {
  // The values go by position: the two trues select open and folder, and the false turns multiple
  // choice off.
  FileDialogRequest req{owner, true, true, false, title, initial, {}, {}, {}, 0};
  std::vector<std::u16string> chosen;
  if (!RunFileDialog(req, chosen)) return false;
  folder = chosen.front();
  return true;
}

namespace {
// Fills the OPENFILENAME buffer: one path, or folder\0name\0name\0\0 for a
// multiple choice. FALSE (nothing written) when the buffer is too small.
BOOL FillOfn(OPENFILENAME* ofn, const std::vector<std::u16string>& chosen) {
  // The whole result is built first so that its size, terminators included, can be checked before
  // the caller's buffer is touched. An 8-character path needs nMaxFile of at least 10.
  std::u16string out;
  if (chosen.size() == 1) {
    out = chosen[0];
    out += u'\0';
  } else {
    // chosen must not be empty here. The folder comes from the first path alone, so the paths are
    // taken to share it: "\d\a.txt" and "\d\b.txt" give "\d", "a.txt" and "b.txt", 16 characters
    // with the terminators.
    const size_t cut = chosen[0].find_last_of(u"\\/");
    out = cut == std::u16string::npos ? std::u16string() : chosen[0].substr(0, cut);
    out += u'\0';
    for (const auto& c : chosen) {
      const size_t s = c.find_last_of(u"\\/");
      out += s == std::u16string::npos ? c : c.substr(s + 1);
      out += u'\0';
    }
  }
  out += u'\0';
  if (!ofn->lpstrFile || out.size() > ofn->nMaxFile) return FALSE;
  std::copy(out.begin(), out.end(), ofn->lpstrFile);
  return TRUE;
}

// Null strings become empty ones. nFilterIndex counts from one, so 2 becomes index 1; 0 is treated
// as the first filter.
FileDialogRequest RequestOf(const OPENFILENAME* ofn, bool open) {
  FileDialogRequest req{ofn->hwndOwner, open, false, (ofn->Flags & OFN_ALLOWMULTISELECT) != 0,
                        ofn->lpstrTitle ? ofn->lpstrTitle : u"", ofn->lpstrInitialDir ? ofn->lpstrInitialDir : u"",
                        (ofn->lpstrFile && ofn->lpstrFile[0]) ? ofn->lpstrFile : u"",
                        ofn->lpstrDefExt ? ofn->lpstrDefExt : u"", {}, ofn->nFilterIndex ? static_cast<int>(ofn->nFilterIndex) - 1 : 0};
  // The "\0"-separated form of the filter.
  for (LPCTSTR p = ofn->lpstrFilter; p && *p;) {
    // Each step passes one string and its terminator. For "Text\0*.txt\0\0" p moves by 5, then by
    // 6, and lands on the final null, which ends the loop. The list must therefore end with an
    // empty string, and each name needs a pattern after it.
    std::u16string name = p;
    p += name.size() + 1;
    std::u16string pattern = p;
    p += pattern.size() + 1;
    req.filters.emplace_back(name, pattern);
  }
  return req;
}
}  // namespace

// FALSE covers a null argument, a cancelled dialog and a buffer that is missing or too small.
BOOL GetOpenFileName(OPENFILENAME* ofn) {
  if (!ofn) return FALSE;
  FileDialogRequest req = RequestOf(ofn, true);
  std::vector<std::u16string> chosen;
  if (!RunFileDialog(req, chosen)) return FALSE;
  for (auto& c : chosen) c = Backslashed(c);
  return FillOfn(ofn, chosen);
}

BOOL GetSaveFileName(OPENFILENAME* ofn) {
  if (!ofn) return FALSE;
  FileDialogRequest req = RequestOf(ofn, false);
  std::vector<std::u16string> chosen;
  if (!RunFileDialog(req, chosen)) return FALSE;
  for (auto& c : chosen) c = Backslashed(c);
  return FillOfn(ofn, chosen);
}

// The strings are copied into members because m_ofn keeps pointers into ownBuffer_ and defExt_
// after the arguments may be gone. Changing either member later could leave those pointers
// dangling. The filter stays in its bar-separated form until DoModal parses it.
CFileDialog::CFileDialog(BOOL openDialog, LPCTSTR defaultExt, LPCTSTR fileName, DWORD flags, LPCTSTR filter, CWnd* parent)
    : m_bOpenFileDialog(openDialog) {
  filter_ = filter ? filter : u"";
  defExt_ = defaultExt ? defaultExt : u"";
  fileName_ = fileName ? fileName : u"";
  owner_ = parent ? parent->m_hWnd : nullptr;
  ownBuffer_.assign(MAX_PATH, 0);
  // Copies at most MAX_PATH - 1 characters into the zeroed buffer, so a longer name is cut and the
  // terminator remains.
  std::copy(fileName_.begin(), fileName_.begin() + std::min<size_t>(fileName_.size(), MAX_PATH - 1), ownBuffer_.begin());
  m_ofn.lStructSize = sizeof(OPENFILENAME);
  m_ofn.hwndOwner = owner_;
  m_ofn.Flags = flags;
  m_ofn.lpstrFile = ownBuffer_.data();
  m_ofn.nMaxFile = MAX_PATH;
  m_ofn.nFilterIndex = 1;
  m_ofn.lpstrDefExt = defExt_.empty() ? nullptr : defExt_.c_str();
}

CFileDialog::~CFileDialog() = default;

// Reads m_ofn afresh, so changes made to it after construction take effect. Old paths are cleared
// first; after a cancel the getters return empty strings.
INT_PTR CFileDialog::DoModal() {
  paths_.clear();
  FileDialogRequest req{m_ofn.hwndOwner ? m_ofn.hwndOwner : owner_,
                        m_bOpenFileDialog != FALSE,
                        folder_,
                        (m_ofn.Flags & OFN_ALLOWMULTISELECT) != 0,
                        m_ofn.lpstrTitle ? m_ofn.lpstrTitle : u"",
                        m_ofn.lpstrInitialDir ? m_ofn.lpstrInitialDir : u"",
                        (m_ofn.lpstrFile && m_ofn.lpstrFile[0]) ? m_ofn.lpstrFile : u"",
                        m_ofn.lpstrDefExt ? m_ofn.lpstrDefExt : u"",
                        ParseMfcFilter(filter_),
                        m_ofn.nFilterIndex ? static_cast<int>(m_ofn.nFilterIndex) - 1 : 0};
  std::vector<std::u16string> chosen;
  if (!RunFileDialog(req, chosen)) return IDCANCEL;
  for (auto& c : chosen) paths_.push_back(Backslashed(c));
  // The result is not checked: paths_ already holds the complete choice, and the getters read from
  // there even when the buffer is too small.
  if (m_ofn.lpstrFile && m_ofn.nMaxFile) FillOfn(&m_ofn, paths_);
  return IDOK;
}

std::u16string CFileDialog::GetPathName() const { return paths_.empty() ? std::u16string() : paths_.front(); }
std::u16string CFileDialog::GetFileName() const {
  const std::u16string p = GetPathName();
  const size_t s = p.find_last_of(u"\\/");
  return s == std::u16string::npos ? p : p.substr(s + 1);
}
// Gives the text after the last dot, without the dot: "a.tar.gz" gives "gz", and a name with no
// dot gives an empty string.
std::u16string CFileDialog::GetFileExt() const {
  const std::u16string f = GetFileName();
  const size_t d = f.rfind(u'.');
  return d == std::u16string::npos ? std::u16string() : f.substr(d + 1);
}
// Cuts at the last dot: "a.tar.gz" gives "a.tar", and ".profile" gives an empty title.
std::u16string CFileDialog::GetFileTitle() const {
  const std::u16string f = GetFileName();
  const size_t d = f.rfind(u'.');
  return d == std::u16string::npos ? f : f.substr(0, d);
}
// For a folder picker the chosen path is itself the folder, so nothing is cut off.
std::u16string CFileDialog::GetFolderPath() const {
  const std::u16string p = GetPathName();
  if (folder_) return p;
  const size_t s = p.find_last_of(u"\\/");
  return s == std::u16string::npos ? std::u16string() : p.substr(0, s);
}
// pos is an index counted from one, with 0 as the end. With two paths, 1 returns the first and
// becomes 2; 2 returns the second and becomes 0. A position past the list is reset to 0 and gives
// an empty string.
std::u16string CFileDialog::GetNextPathName(POSITION& pos) const {
  if (pos == 0 || pos > paths_.size()) {
    pos = 0;
    return {};
  }
  std::u16string p = paths_[pos - 1];
  pos = pos < paths_.size() ? pos + 1 : 0;
  return p;
}

// fileName_ serves as storage for the first folder, so m_ofn can point to it after the argument is
// gone. The base constructor gets no file name, which keeps the folder out of the file name
// buffer.
CFolderPickerDialog::CFolderPickerDialog(LPCTSTR folder, DWORD flags, CWnd* parent)
    : CFileDialog(TRUE, nullptr, nullptr, flags, nullptr, parent) {
  folder_ = true;
  if (folder) {
    fileName_ = folder;
    m_ofn.lpstrInitialDir = fileName_.c_str();
  }
}

// ---- font chooser ------------------------------------------------------------------------------------------

namespace {
QFont QFontFromLog(const LOGFONT& lf) {
  QFont f;
  // The count is bounded by LF_FACESIZE, so a face name that fills the array without a terminator
  // is not read past its end.
  int n = 0;
  while (n < LF_FACESIZE && lf.lfFaceName[n]) ++n;
  if (n) f.setFamily(QString::fromUtf16(lf.lfFaceName, n));
  // The sign is dropped, so -16 and 16 both give 12 points. A height of 0 counts as 12 pixels, or
  // 9 points, and heights above 1000 are capped.
  const long h = lf.lfHeight < 0 ? -lf.lfHeight : lf.lfHeight;
  // The chooser speaks points; LOGFONT heights are pixels at 96 pixels an inch.
  f.setPointSizeF((h > 0 ? static_cast<double>(std::min<long>(h, 1000)) : 12.0) * 72.0 / 96.0);
  // Weight 0 leaves the choice open in a LOGFONT and becomes 400, the normal weight. The clamp
  // keeps other values within the range Qt accepts.
  f.setWeight(static_cast<QFont::Weight>(std::clamp<int>(lf.lfWeight ? lf.lfWeight : 400, 1, 1000)));
  f.setItalic(lf.lfItalic != 0);
  f.setUnderline(lf.lfUnderline != 0);
  f.setStrikeOut(lf.lfStrikeOut != 0);
  return f;
}

// Starts from base so that fields with no counterpart set here, such as the character set, carry
// over.
LOGFONT LogFromQFont(const QFont& f, const LOGFONT& base) {
  LOGFONT lf = base;
  const std::u16string face = f.family().toStdU16String();
  // Clearing the array first removes the tail of a longer old name. As the copy leaves out the
  // last element, the name stays terminated.
  std::fill(std::begin(lf.lfFaceName), std::end(lf.lfFaceName), u'\0');
  std::copy_n(face.begin(), std::min<size_t>(face.size(), LF_FACESIZE - 1), lf.lfFaceName);
  // Qt reports a pixel size of -1 for a font set in points, and then the points are converted: 12
  // points give 16 pixels, stored as -16. This reverses the conversion in QFontFromLog.
  const int px = f.pixelSize() > 0 ? f.pixelSize() : static_cast<int>(std::lround(f.pointSizeF() * 96.0 / 72.0));
  // At least one pixel, because a height of 0 would ask for the default size.
  lf.lfHeight = -std::max(1, px);
  lf.lfWidth = 0;
  lf.lfWeight = f.weight();
  lf.lfItalic = f.italic() ? 1 : 0;
  lf.lfUnderline = f.underline() ? 1 : 0;
  lf.lfStrikeOut = f.strikeOut() ? 1 : 0;
  return lf;
}
}  // namespace

// m_cf.lpLogFont points at this object's own m_lf, a copy of the initial font, so the caller's
// structure is not changed through it. The unnamed device context is ignored.
CFontDialog::CFontDialog(const LOGFONT* initial, DWORD flags, CDC*, CWnd* parent) {
  if (initial) m_lf = *initial;
  m_lf.lfFaceName[LF_FACESIZE - 1] = 0;
  m_cf.lStructSize = sizeof(CHOOSEFONT);
  m_cf.lpLogFont = &m_lf;
  m_cf.Flags = flags | (initial ? CF_INITTOLOGFONTSTRUCT : 0);
  owner_ = parent ? parent->GetSafeHwnd() : nullptr;
  m_cf.hwndOwner = owner_;
}

INT_PTR CFontDialog::DoModal() {
  EnsureApplication();
  // A caller may have pointed lpLogFont at its own structure. The choice is then written to both
  // that and m_lf, so the getters agree with it; a cancel returns before either is assigned.
  LOGFONT* target = m_cf.lpLogFont ? m_cf.lpLogFont : &m_lf;
  FontDialogRequest req{m_cf.hwndOwner ? m_cf.hwndOwner : owner_, *target, m_cf.Flags};
  LOGFONT chosen = *target;
  bool ok;
  if (g_fontHook) {
    ok = g_fontHook(req, chosen);
  } else {
    QFontDialog dlg(QFontFromLog(*target), OwnerWidget(req.owner));
    ok = RunDisablingOwner(req.owner, [&] { return dlg.exec() == QDialog::Accepted; });
    if (ok) chosen = LogFromQFont(dlg.selectedFont(), *target);
  }
  if (!ok) return IDCANCEL;
  // Terminates the name whichever branch filled it, since a hook can write the whole array.
  chosen.lfFaceName[LF_FACESIZE - 1] = 0;
  *target = chosen;
  if (target != &m_lf) m_lf = chosen;
  const long h = chosen.lfHeight < 0 ? -chosen.lfHeight : chosen.lfHeight;
  // Adding 48, half the divisor, rounds to the nearest tenth: 13 pixels give 9408 / 96 = 98, or
  // 9.8 points.
  m_cf.iPointSize = static_cast<INT>((h * 720 + 48) / 96);  // tenths of a point at 96 pixels an inch
  return IDOK;
}

// Gives the initial font until DoModal succeeds, then the chosen one. A null pointer is ignored.
void CFontDialog::GetCurrentFont(LOGFONT* font) const {
  if (font) *font = m_lf;
}

std::u16string CFontDialog::GetFaceName() const {
  int n = 0;
  while (n < LF_FACESIZE && m_lf.lfFaceName[n]) ++n;
  return std::u16string(m_lf.lfFaceName, m_lf.lfFaceName + n);
}
