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

#include "app_run_setting.h"
#include "coldef_menu_records.h"
#include "coldef_records.h"
#include "coldef_word_records.h"
#include "http_client.h"
#include "http_form.h"
#include "login_info.h"
#include "member_records.h"
#include "platform/base/codepage.h"
#include "platform/base/tchar.h"
#include "platform/fs/copy.h"
#include "platform/fs/path.h"
#include "platform/ui/menu.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/shell.h"
#include "plugin_coldef_dlg.h"
#include "rel_path.h"
#include "report_list_scaffold.h"
#include "report_record_ops.h"
#include "str_convert.h"
#include "str_copy.h"
#include "str_encoding.h"
#include "str_version.h"

namespace {

// The derived names and keys are kept to this many characters.
constexpr int kDerivedTextLimit = 99;

CString CutDerived(CString text) {
  if (text.GetLength() > kDerivedTextLimit) text = text.Left(kDerivedTextLimit);
  return text;
}

// The set is zero-terminated and the scan stops at that zero, so a zero character never counts as
// a member.
bool IsOneOf(TCHAR c, const char16_t* set) {
  for (; *set; ++set)
    if (c == *set) return true;
  return false;
}

// Replaces one for one, so the length stays the same and a run of separators is not collapsed: "a,
// b" with an underscore becomes "a__b". A null text gives an empty result.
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

// Spaces, tabs, line breaks and the listed punctuation each become an underscore before the cut:
// "Unit price, net" gives "Unit_price__net". Letter case is left as typed.
CString CPlugInColDefDlg::MakeFieldName(LPCTSTR caption) {
  return CutDerived(ReplaceEach(caption, u" ,.\t\r\n;:@", u'_'));
}

// Underscore, hyphen, semicolon and white space all become dots, so the caption "Unit price" and
// the field name "Unit_price" lead to the same key, "@Unit.price.list=". The length limit applies
// to the whole key, prefix and ending included.
CString CPlugInColDefDlg::MakeConstraintKey(LPCTSTR name) {
  CString key;
  key.Format(u"@%s.list=", ReplaceEach(name, u"_-; \t\r\n", u'.').GetString());
  return CutDerived(key);
}

// The result can be empty when the text holds nothing usable for an identifier. Callers test for
// that before they overwrite what the user typed.
CString CPlugInColDefDlg::MakeIdentifier(LPCTSTR text) {
  const size_t length = tcslen(text ? text : u"");
  // An identifier never grows past one separator per source character.
  std::vector<TCHAR> out(2 * length + 8, 0);
  // The dot is passed as the separator. The buffer was zero-filled with eight spare elements, so
  // even an empty text leaves a terminated string for the next steps.
  Str2VarName(text ? text : u"", out.data(), FALSE, nullptr, u'.');
  Str2Lower(out.data(), 0, 0);
  return CutDerived(CString(out.data()));
}

// A leading question mark is skipped, so "?150" and "150" both give 150. Text that is no number
// reads as 0 and is raised to the minimum of 20, as is a lone "?".
int CPlugInColDefDlg::WidthFromText(LPCTSTR text) {
  CString v(text ? text : u"");
  int width = (v.GetLength() >= 2 && v[0] == u'?') ? ttoi(v.GetString() + 1) : ttoi(v.GetString());
  return width < 20 ? 20 : width;
}

// Counterpart of WidthFromText for a column that was resized by hand: 150 is stored as "150",
// while 15 is stored as "0", which WidthFromText reads back as the minimum 20.
CString CPlugInColDefDlg::WidthCellText(int width) {
  CString out;
  if (width >= 20)
    out.Format(u"%d", width);
  else
    out = u"0";
  return out;
}

// Parsing to the packed number and printing it again brings differently typed versions to one form
// with four parts.
CString CPlugInColDefDlg::FourPartVersion(LPCTSTR text) {
  return StrNumber2VersionText2(StrText2VersionNumber(text ? text : u""), 4, u'.', u'0');
}

// Rewrites a value after its hexadecimal flag changed; hex is the new state of the flag, so an
// unprefixed text is read in the notation that applied before. With type 3, "255" and hex set
// gives "0xFF"; "0xFF" or "FF" with hex cleared gives "255".
CString CPlugInColDefDlg::HexFlagValueText(LPCTSTR value, BOOL hex, int type, double* number) {
  CString t(value ? value : u"");
  t.Trim();
  // Types 14 and 15 are handled as floating point: they are read with ttof and printed with six
  // decimals, so "0xFF" turns back into "255.000000".
  const bool real = type == 14 || type == 15;
  double v = 0;
  // An explicit 0x prefix wins over the flag and the type, so text that is already hexadecimal is
  // not read as decimal when the flag is set again.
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
  // The cast goes through INT64 first so that a negative number has a defined result: -1 prints as
  // "0xFFFFFFFF". A fraction is dropped, so 2.5 becomes "0x2".
  if (hex)
    out.Format(u"0x%X", static_cast<unsigned>(static_cast<INT64>(v)));
  else if (real)
    out.Format(u"%f", v);
  else
    out.Format(u"%.0lf", v);
  // The caller receives the value as parsed, before formatting dropped a fraction. The pointer may
  // be null when only the text is wanted.
  if (number) *number = v;
  return out;
}

// Tells the kind by the leading signature alone: 1 for PNG, 2 for JPEG, 0 for everything else,
// null included. Each length test comes before its memcmp, so a short buffer is not read past its
// end.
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
  // O_NONBLOCK keeps the open from hanging on a named pipe that has no writer; the test for a
  // regular file can only follow once a descriptor exists.
  const int fd = ::open(native.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return 0;
  struct stat st {};
  char head[8] = {};
  ssize_t got = 0;
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
    // A read may deliver less than asked or be interrupted by a signal, so it repeats until the
    // eight bytes are there or the file ends. A shorter file passes on just the bytes it has.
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
  // The separator is added only where the folder lacks one, and an empty folder is left empty, so
  // the name is not turned into a path at the root.
  if (!base.IsEmpty() && base[base.GetLength() - 1] != u'\\' && base[base.GetLength() - 1] != u'/') base += u'\\';
  CString path;
  // The name depends only on group, menu index and kind: group 2, index 15, kind 2 ends in
  // "tarvel_banner_img_2_15.jpg". Repeating an upload therefore meets the same name again, which
  // WritePrivateFile allows for by unlinking first.
  path.Format(u"%starvel_banner_img_%d_%d.%s", base.GetString(), group, menuIndex, kind == 1 ? u"png" : u"jpg");
  return path;
}

// ---- helpers of the handlers -----------------------------------------------------------------

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
const char* const kAgentTool = "TARVEL-PC-AGENT-TOOL-by HTTP";
const char* const kAgentBrowser =
    "Mozilla/5.0 (compatible; MSIE 9.0; Windows NT 10.0; WOW64; Trident/7.0; NP02; rv:11.0) like Gecko";

// The literal text "(null)", in any letter case, counts as blank, so a derived value may replace
// it.
bool EmptyOrNull(const CString& text) { return text.IsEmpty() || text.CompareNoCase(u"(null)") == 0; }

int Number(CMyReportRecordBase* record, int cell) { return static_cast<int>(record->GetNumberValue(cell)); }

// A blank menu-tree row: every text empty, every number 0 but those given.
CVexaColDefReportRecord* NewMenuRow(int company, int use, int groupIndex, int groupNumber, int depth, int position,
                                    LPCTSTR groupName, LPCTSTR code, int style, int top) {
  // The row comes from new and belongs to no collection yet; the callers add it to the grid's
  // records or to a parent's children.
  return new CVexaColDefReportRecord(0, company, use, groupIndex, groupNumber, depth, position, groupName, code, u"",
                                     u"", u"", u"", u"", u"", u"", u"", u"", u"", u"", u"", u"", u"", 90, 60, style, 0,
                                     kWhite, kBlack, 0, 0, top, 0, u"", u"", u"", 0);
}

// The folder of the settings file, the base of the menu tree's relative paths; empty without one.
std::u16string SettingsFolder(LPCTSTR settingsFile) {
  // Cuts at the last separator of either kind and leaves that separator out: "C:\app\set.ini"
  // gives "C:\app". A bare file name has no folder and gives an empty text.
  std::u16string path(settingsFile ? settingsFile : u"");
  const size_t cut = path.find_last_of(u"\\/");
  return cut == std::u16string::npos ? std::u16string() : path.substr(0, cut);
}

CString RelativeToSettings(LPCTSTR path, LPCTSTR settingsFile) {
  const std::u16string base = SettingsFolder(settingsFile);
  TCHAR out[MAX_PATH] = {};
  // Without a settings folder the base is passed as null rather than as an empty string.
  Abs2Rel(path, out, base.empty() ? nullptr : base.c_str(), nullptr, nullptr);
  return CString(out);
}

// Writes the bytes to a new file of this user only, never through a link.
bool WritePrivateFile(const CString& path, const char* bytes, size_t length) {
  const std::string native = platform::NativePath(path.GetString());
  ::unlink(native.c_str());
  // O_EXCL makes the open succeed only if it creates the file itself, which is why a copy left at
  // this name is unlinked just before. If something else takes the name in between, the open fails
  // and the caller gets false.
  const int fd = ::open(native.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  bool written = true;
  for (size_t done = 0; done < length && written;) {
    const ssize_t n = ::write(fd, bytes + done, length - done);
    if (n < 0 && errno == EINTR) continue;
    // A short write continues with the rest, while a result of zero counts as failure, so the loop
    // cannot spin without progress.
    written = n > 0;
    if (written) done += static_cast<size_t>(n);
  }
  // close stands on the left of the && so that it runs even after a failed write; an error
  // reported only at close also counts as a failure.
  written = ::close(fd) == 0 && written;
  // No partial file stays behind, so a caller that gets false has nothing to remove.
  if (!written) ::unlink(native.c_str());
  return written;
}

// The reply text as UTF-16 (UTF-8 when it reads as such, else ANSI).
std::u16string ReplyText(const char* reply, size_t length) {
  if (!reply || length == 0) return {};
  TCHAR* wide = StrIsUTF8TextDetected(reply) ? StrUTF8toWideChar(reply, static_cast<int>(length), TRUE, nullptr)
                                             : StrANSItoWideChar(reply, nullptr, static_cast<int>(length));
  // A converter that returns null gives an empty text. The wide buffer is copied before it is
  // freed, and free accepts null.
  std::u16string text = wide ? std::u16string(wide) : std::u16string();
  free(wide);
  return text;
}

// Restores the previous cursor when the scope ends, which covers each early return of
// UploadMenuImage. Copying is disabled because a copy would restore the cursor a second time.
class WaitCursor {
 public:
  WaitCursor() : old_(::SetCursor(::LoadCursor(nullptr, IDC_WAIT))) {}
  ~WaitCursor() { ::SetCursor(old_); }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;

 private:
  HCURSOR old_;
};

}  // namespace

// ---- dispatch ----------------------------------------------------------------------------------

BOOL CPlugInColDefDlg::OnGridNotify(UINT id, NMHDR* header, LRESULT* result) {
  // The range test relies on the grid ids being consecutive from the field grid to the code grid.
  // Since an id without a grid is turned away here, the handlers use GridOf(id) without testing it
  // again.
  if (!header || id < IDC_COLDEF_FIELD_GRID || id > IDC_COLDEF_CODE_GRID || !GridOf(id)) return FALSE;
  LRESULT ignored = 0;
  // Gives the handlers somewhere to write when the caller passed no result.
  if (!result) result = &ignored;
  const UINT code = header->code;
  // Grid 817's own entries come before the entries of the whole range.
  if (id == IDC_COLDEF_FIELD_GRID) {
    // Returning here keeps the field grid's button clicks away from _OnReportButtonClick in the
    // common switch below.
    if (code == XTP_NM_REPORT_ITEMBUTTONCLICK) {
      OnFtpDetailReportButtonClick(header, result);
      return TRUE;
    }
    if (code == XTP_NM_REPORT_COLUMNWIDTHCHANGED) {
      OnFtpDetailReportColChanged(header, result);
      return TRUE;
    }
  }
  if (id == IDC_COLDEF_MENU_GRID) {
    if (code == XTP_NM_REPORT_RECORDS_DROPPED) {
      _OnReportRecordDrop(header, result);
      return TRUE;
    }
    if (code == XTP_NM_REPORT_BEGINDRAG) {
      OnReportBeginDrag(header, result);
      return TRUE;
    }
  }
  switch (code) {
    case NM_RCLICK:
      _OnReportItemRClick(id, header, result);
      return TRUE;
    case XTP_NM_REPORT_VALUECHANGED:
      _OnReportValueChanged(id, header, result);
      return TRUE;
    case XTP_NM_REPORT_ITEMBUTTONCLICK:
      _OnReportButtonClick(id, header, result);
      return TRUE;
    case XTP_NM_REPORT_SELCHANGED:
      _OnReportSelChanged(id, header, result);
      return TRUE;
    case XTP_NM_REPORT_CHECKED:
      _OnReportValueChecked(id, header, result);
      return TRUE;
    // FALSE reports the notification as not handled.
    default:
      return FALSE;
  }
}

// ---- right click -------------------------------------------------------------------------------

void CPlugInColDefDlg::_OnReportItemRClick(UINT id, NMHDR* header, LRESULT* result) {
  auto* nm = reinterpret_cast<XTP_NM_REPORTRECORDITEM*>(header);
  POINT cursor{0, 0};
  ::GetCursorPos(&cursor);
  // Stays -1 when the clicked place has no menu; the clicked cell is recorded all the same.
  int subMenu = -1;
  if (nm->pColumn) {
    // Cell and grid are stored before the menu opens, because the chosen command is carried out
    // inside this same call.
    m_nClickedCol = nm->pColumn->GetItemIndex();
    m_nClickedRow = nm->pRow ? nm->pRow->GetIndex() : -1;
    m_nContextGrid = static_cast<int>(id);
    // In the field grid only columns 5 to 124 have a menu; a click on columns 0 to 4 is just
    // remembered.
    if (id == IDC_COLDEF_FIELD_GRID && m_nClickedCol >= 5 && m_nClickedCol <= 124) subMenu = 1;
    if (id == IDC_COLDEF_WORD_GRID) subMenu = 3;
    if (id == IDC_COLDEF_CODE_GRID) subMenu = 2;
  } else {
    m_nClickedRow = -1;
    m_nClickedCol = -1;
    // Outside any column the word and code grids still offer their menu, with row and column at -1
    // to show that no cell was hit. For the other grids the context grid is reset to 0.
    if (id == IDC_COLDEF_WORD_GRID || id == IDC_COLDEF_CODE_GRID) {
      m_nContextGrid = static_cast<int>(id);
      subMenu = id == IDC_COLDEF_WORD_GRID ? 3 : 2;
    } else {
      m_nContextGrid = 0;
    }
  }
  if (result) *result = 0;
  if (subMenu < 0 || !m_menuPopup.GetSafeHmenu()) return;
  HMENU popup = ::GetSubMenu(m_menuPopup.GetSafeHmenu(), subMenu);
  if (!popup) return;
  // TPM_RETURNCMD makes the call return the chosen id instead of posting a command message, so the
  // command is passed to OnCommand by hand. The result is 0 when the menu is dismissed.
  const UINT command = static_cast<UINT>(
      ::TrackPopupMenu(popup, TPM_RIGHTBUTTON | TPM_RETURNCMD, cursor.x, cursor.y, 0, m_hWnd, nullptr));
  if (command) OnCommand(MAKEWPARAM(command, BN_CLICKED), 0);
}

// ---- value changes -----------------------------------------------------------------------------

void CPlugInColDefDlg::_OnReportValueChanged(UINT id, NMHDR* header, LRESULT* result) {
  auto* nm = reinterpret_cast<XTP_NM_REPORTRECORDITEM*>(header);
  if (result) *result = 0;
  if (!nm->pRow || !nm->pColumn) return;
  auto* record = dynamic_cast<CMyReportRecordBase*>(nm->pRow->GetRecord());
  if (!record) return;
  const int c = nm->pColumn->GetItemIndex();
  CMyReportCtrl* grid = GridOf(id);

  if (id == IDC_COLDEF_FIELD_GRID) {
    // The fixed rows are recognised by pointer, not by position in the grid. A record that is none
    // of them is ignored and not marked as modified.
    int kind = -1;
    for (int k = 0; k < COLDEF_ROW_COUNT; ++k)
      if (static_cast<CXTPReportRecord*>(m_pColsRows[k]) == record) kind = k;
    if (kind < 0) return;
    grid->SetRecordModified(0, nm->pRow, record, 1, -1, 0);
    const CString v = CleanCellText(record->GetTextValue(c));
    CVexaColsRecord* types = m_pColsRows[COLDEF_ROW_TYPES];
    CVexaColsRecord* fields = m_pColsRows[COLDEF_ROW_FIELDS];
    CVexaColsRecord* constraints = m_pColsRows[COLDEF_ROW_CONSTRAINTS];
    // Gives a combo column its constraint key, but only while the constraint cell is empty, so a
    // constraint entered earlier is not overwritten.
    auto keyWhenCombo = [&](const CString& name) {
      if (types && constraints && types->GetTextValue(c).CompareNoCase(u"combo") == 0 && !name.IsEmpty() &&
          constraints->GetTextValue(c).IsEmpty())
        constraints->SetTextValue(c, MakeConstraintKey(name));
    };
    if (kind <= COLDEF_ROW_MY) {
      if (v.IsEmpty()) return;
      // A caption edit fills only rows below the edited one. In column 4 it stops at the last
      // caption row, so no type or field name is derived there.
      const int last = c == 4 ? COLDEF_ROW_MY : COLDEF_ROW_FIELDS;
      for (int k = kind + 1; k <= last; ++k) {
        CVexaColsRecord* row = m_pColsRows[k];
        // Only blank cells are filled, so later edits of a caption leave earlier choices alone. In
        // column 6, the caption "Unit price" goes into the blank caption rows below, a blank type
        // becomes "text" and a blank field name becomes "Unit_price".
        if (!row || !EmptyOrNull(row->GetTextValue(c))) continue;
        if (k <= COLDEF_ROW_MY)
          row->SetTextValue(c, v);
        else if (k == COLDEF_ROW_TYPES)
          row->SetTextValue(c, u"text");
        else if (c > 0)
          row->SetTextValue(c, MakeFieldName(v));
      }
      // Runs after the loop, when a blank type cell has already become "text"; only a type that
      // was combo before leads to a key.
      keyWhenCombo(v);
    } else if (kind == COLDEF_ROW_TYPES) {
      int combo = 0;
      types->ResetDataType(c, &combo);
      // The key is built from the field name, as the edited cell holds the type. With an empty
      // field name nothing is made yet; entering the name later takes the branch below and makes
      // it.
      if (combo && fields) keyWhenCombo(fields->GetTextValue(c));
    } else if (kind == COLDEF_ROW_FIELDS) {
      keyWhenCombo(v);
    } else if (kind == COLDEF_ROW_WIDTHS) {
      // The typed width takes effect on the visible column at once, with the minimum of 20
      // applied.
      nm->pColumn->SetWidth(WidthFromText(v));
    } else {
      return;  // flags and constraints derive nothing
    }
    grid->RedrawControl();
    return;
  }

  if (id == IDC_COLDEF_MENU_GRID) {
    if (c == COLDEF_MENU_CELL_VERSION) record->SetTextValue(c, FourPartVersion(record->GetTextValue(c)));
    if (c == COLDEF_MENU_CELL_TITLE_ENG) {
      // The English title serves as default for the languages that are still blank. Titles already
      // entered stay, so correcting the English one later does not change them.
      const CString title = record->GetTextValue(c);
      if (!title.IsEmpty())
        for (int t = COLDEF_MENU_CELL_TITLE_KOR; t <= COLDEF_MENU_CELL_TITLE_THA; ++t)
          if (record->GetTextValue(t).IsEmpty()) record->SetTextValue(t, title);
    }
    // Comes after the derived cells are set, because this call may add a blank row and populate
    // the grid again.
    ApplyReportRecordChanged(nm->pRow, record, nm->pColumn);
    return;
  }

  if (id == IDC_COLDEF_TAB_GRID) {
    // Remains -1 for a record that is none of the seven tab rows; the title loop below tests this
    // so that it does not start at row 0 by mistake.
    int at = -1;
    for (int k = 0; k < 7; ++k)
      if (static_cast<CXTPReportRecord*>(m_pTabRows[k]) == record) at = k;
    grid->SetRecordModified(0, nm->pRow, record, 1, -1, 0);
    // Only the first tab row may keep text in column 3; in the others the entry is cleared again.
    if (c == 3 && at != 0) {
      record->SetTextValue(3, u"");
      grid->RedrawControl();
    } else if (c == 2) {
      const CString v = CleanCellText(record->GetTextValue(2));
      if (v.IsEmpty()) return;
      // A title with no letter or digit of an identifier (a Korean title)
      // stays as typed rather than becoming empty.
      const CString key = MakeIdentifier(v);
      if (!key.IsEmpty()) record->SetTextValue(2, key);
      // Later tabs without a title get the cleaned text as typed, not the identifier made from it.
      for (int k = at + 1; at >= 0 && k < 7; ++k)
        if (m_pTabRows[k] && m_pTabRows[k]->GetTitle().IsEmpty()) m_pTabRows[k]->SetTitle(v);
      grid->RedrawControl();
    }
    return;
  }

  if (id == IDC_COLDEF_WORD_GRID) {
    grid->SetRecordModified(0, nm->pRow, record, 1, -1, 0);
    if (c == WORD_CELL_CODE) {
      const CString typed = CleanCellText(record->GetTextValue(c));
      CString code = MakeIdentifier(typed);
      if (code.IsEmpty()) code = typed;  // nothing of an identifier in it: kept as typed
      record->SetTextValue(c, code);
      // The languages that are still blank take over the final code, after its conversion to an
      // identifier.
      for (int t = WORD_CELL_ENG; t <= WORD_CELL_ESP; ++t)
        if (record->GetTextValue(t).IsEmpty()) record->SetTextValue(t, code);
      grid->RedrawControl();
    }
    const int g = static_cast<int>(record->GetOptionsValue(WORD_CELL_GROUP));
    // Comparing with the remembered pointer makes sure that only filling the blank row adds
    // another one; editing an existing word does not. The group must lie in 0 to 3 before it may
    // index the array.
    if (g >= 0 && g <= 3 && m_pNewWordRows[g] && static_cast<CXTPReportRecord*>(m_pNewWordRows[g]) == record) {
      // The blank row of the group became a word: the group gets a new blank row, made as a load makes them.
      const int company = m_pUser ? static_cast<int>(m_pUser->com_idx) : 0;
      // Counted before the new record is added, so it is the number that record will have: with 12
      // records present the blank one gets 13.
      const int rowNumber = grid->GetRecords()->GetCount() + 1;
      auto* blank = new CLanguageCodeRecord2(0, company, rowNumber, g, 1, 0, 0, 1, 0, u"", u"", u"", u"", u"", u"", u"",
                                             u"", u"", u"", u"", u"", 0);
      m_pNewWordRows[g] = blank;
      grid->AddRecord(blank);
      grid->Populate();
    }
  }
}

// Marks an edited menu row and its ancestors, and keeps a blank row ready below the parent. A
// top-level row has no parent, so for it the work ends after marking the row and checking its use
// flag.
void CPlugInColDefDlg::ApplyReportRecordChanged(CXTPReportRow* row, CXTPReportRecord* record, CXTPReportColumn*) {
  auto* item = dynamic_cast<CMyReportRecordBase*>(record);
  if (!item) return;
  // If the grid does not accept the change, neither the use flag nor the parent is touched.
  if (!m_wndMenuGrid.SetRecordModified(0, row, record, 1, -1, 0)) return;
  item->SetCheckValue(COLDEF_MENU_CELL_USE, 1);
  auto* parent = dynamic_cast<CMyReportRecordBase*>(record->GetParentRecord());
  if (!parent) return;
  // Parent and grandparent are marked as modified too, but only the parent also gets its use flag
  // checked.
  parent->SetModified(1, 0, -1);
  if (auto* grandparent = dynamic_cast<CMyReportRecordBase*>(parent->GetParentRecord()))
    grandparent->SetModified(1, 0, -1);
  parent->SetCheckValue(COLDEF_MENU_CELL_USE, 1);
  // Group numbers count from 1 and slots from 0, so group number 3 uses slot 2. Values outside are
  // clamped to the ten slots: 0 goes to slot 0 and 12 to slot 9.
  int slot = Number(parent, COLDEF_MENU_CELL_GROUP_NUM) - 1;
  if (slot < 0) slot = 0;
  if (slot > 9) slot = 9;
  // As long as another blank row is waiting in this slot, the edit concerned an ordinary row and
  // no new one is needed. An empty slot does get one.
  if (m_pNewMenuRows[slot] && static_cast<CXTPReportRecord*>(m_pNewMenuRows[slot]) != record) return;
  const int company = m_pUser ? static_cast<int>(m_pUser->com_idx) : 0;
  // The new blank continues the edited row: same group and depth, next position, and the parent's
  // Korean title as group name. Its code "com.tarvel.?" is a placeholder that the module button
  // replaces.
  CVexaColDefReportRecord* blank = NewMenuRow(
      company, 1, Number(item, COLDEF_MENU_CELL_GROUP), slot + 1, Number(item, COLDEF_MENU_CELL_DEPTH),
      Number(item, COLDEF_MENU_CELL_POS) + 1, parent->GetTextValue(COLDEF_MENU_CELL_TITLE_KOR), u"com.tarvel.?", 1, 0);
  m_pNewMenuRows[slot] = blank;
  parent->GetChilds()->Add(blank);
  m_wndMenuGrid.Populate();
}

// ---- cell buttons ------------------------------------------------------------------------------

void CPlugInColDefDlg::OnFtpDetailReportButtonClick(NMHDR*, LRESULT* result) {
  if (result) *result = 0;
}

void CPlugInColDefDlg::_OnReportButtonClick(UINT id, NMHDR* header, LRESULT* result) {
  auto* nm = reinterpret_cast<XTP_NM_REPORTITEMCONTROL*>(header);
  if (result) *result = 0;
  if (id != IDC_COLDEF_MENU_GRID || !nm->pRow || !nm->pColumn || !nm->pItemControl) return;
  auto* record = dynamic_cast<CVexaColDefReportRecord*>(nm->pRow->GetRecord());
  if (!record) return;
  const int c = nm->pColumn->GetItemIndex();
  auto* parent = dynamic_cast<CMyReportRecordBase*>(record->GetParentRecord());
  // Called only after a file dialog was confirmed, so a cancelled dialog leaves the parent
  // unmarked.
  auto markParent = [parent] {
    if (!parent) return;
    parent->SetModified(1, 0, -1);
    parent->SetCheckValue(COLDEF_MENU_CELL_USE, 1);
  };
  const int company = m_pUser ? static_cast<int>(m_pUser->com_idx) : 0;

  if (c == COLDEF_MENU_CELL_TITLE_KOR) {
    // The icon shown on the button decides the group number of the new child: 2 for icon 1,
    // otherwise 3.
    const int second = nm->pItemControl->GetIconIndex(1) == 1 ? 2 : 3;
    record->GetChilds()->Add(NewMenuRow(company, 0, 1, second, COLDEF_MENU_DEPTH_SUB, 0, u"", u"", 0, 1));
    // Expands the row so that the child just added is visible after Populate.
    record->SetExpanded(TRUE);
    m_wndMenuGrid.Populate();
    return;
  }
  if (c == COLDEF_MENU_CELL_MODULE) {
    CFileDialog dialog(TRUE, nullptr, nullptr, OFN_FILEMUSTEXIST | OFN_HIDEREADONLY,
                       u"DLL files (*.dll)|*.dll|All Files (*.*)|*.*||", this);
    if (dialog.DoModal() != IDOK) return;
    const CString path(dialog.GetPathName().c_str());
    const CString name(dialog.GetFileTitle().c_str());
    CString relative = RelativeToSettings(path, m_szSettingsFile);
    // The module path is stored with forward slashes, while the absolute path cell keeps the path
    // as the dialog returned it.
    relative.Replace(u'\\', u'/');
    markParent();
    record->SetTextValue(COLDEF_MENU_CELL_ABS_PATH, path);
    record->SetTextValue(COLDEF_MENU_CELL_MODULE, relative);
    if (record->GetTextValue(COLDEF_MENU_CELL_TITLE_KOR).IsEmpty())
      record->SetTextValue(COLDEF_MENU_CELL_TITLE_KOR, name);
    // A code counts as not chosen when it is empty or still the placeholder of a blank row; any
    // other code survives a change of the module file.
    const CString code = record->GetCode();
    if (code.IsEmpty() || code == u"com.tarvel.?") record->SetTextValue(COLDEF_MENU_CELL_CODE, name);
    for (int t : {COLDEF_MENU_CELL_TITLE_ENG, COLDEF_MENU_CELL_TITLE_CHN, COLDEF_MENU_CELL_TITLE_JPN,
                  COLDEF_MENU_CELL_TITLE_VTN, COLDEF_MENU_CELL_TITLE_THA})
      if (record->GetTextValue(t).IsEmpty()) record->SetTextValue(t, name);
    // Must follow the code assignment above, since the default picture is named after the code:
    // "sales" gives "../res/sales.png". An image path already present is kept.
    if (record->GetImagePath().IsEmpty()) {
      CString image;
      image.Format(u"../res/%s.png", record->GetCode().GetString());
      record->SetTextValue(COLDEF_MENU_CELL_IMAGE, image);
    }
    record->SetUse(1);
    m_wndMenuGrid.SetRecordModified(0, nm->pRow, record, 1, -1, 0);
    m_wndMenuGrid.RedrawControl();
    return;
  }
  if (c == COLDEF_MENU_CELL_IMAGE_REF || c == COLDEF_MENU_CELL_BANNER) {
    UploadMenuImage(record, c);
    return;
  }
  if (c == COLDEF_MENU_CELL_IMAGE) {
    CFileDialog dialog(TRUE, nullptr, nullptr, OFN_FILEMUSTEXIST | OFN_HIDEREADONLY,
                       u"PNG/JPG/BMP files (*.png;*.jpg;*.bmp)|*.png;*.jpg;*.bmp|All Files (*.*)|*.*||", this);
    if (dialog.DoModal() != IDOK) return;
    const CString path(dialog.GetPathName().c_str());
    markParent();
    record->SetTextValue(COLDEF_MENU_CELL_ABS_IMAGE, path);
    record->SetTextValue(COLDEF_MENU_CELL_IMAGE, RelativeToSettings(path, m_szSettingsFile));
    record->SetUse(1);
    m_wndMenuGrid.SetRecordModified(0, nm->pRow, record, 1, -1, 0);
    m_wndMenuGrid.RedrawControl();
  }
}

// Sends the picture named in the cell to the server and returns the error number from its reply, 0
// meaning success. It returns -1 without a message when the cell holds no usable picture, the
// download fails or no reply arrives. The cell may hold a web address or a local path.
int CPlugInColDefDlg::UploadMenuImage(CVexaColDefReportRecord* record, int column) {
  if (!record || (column != COLDEF_MENU_CELL_IMAGE_REF && column != COLDEF_MENU_CELL_BANNER)) return -1;
  const CString cell = record->GetTextValue(column);
  const int group = Number(record, COLDEF_MENU_CELL_GROUP);
  const int menuIndex = Number(record, COLDEF_MENU_CELL_INDEX);
  // Texts of five characters or fewer are not tried as an address or path.
  if (cell.GetLength() <= 5) return -1;
  WaitCursor wait;
  CString file;
  bool fetched = false;
  // The "://" separates addresses from local paths. An address with any scheme other than http or
  // https ends here and is not tried as a file name.
  if (cell.Find(u"://") >= 0) {
    // Only the web's own schemes are fetched, and only a picture is kept.
    if (!IsWebImageAddress(cell)) return -1;
    const std::string url = platform::WideToUtf8(cell.GetString());
    char* body = nullptr;
    size_t length = 0;
    int status = 0;
    const app_run_setting_s* s = m_pConfig;
    const int ok = GfxHttpGetDataUsingCurl(url.c_str(), 50000, &body, &length, &status, s ? s->http_c_api_key : nullptr,
                                           s ? s->http_c_api_uid : nullptr, s ? s->http_c_api_uidx : 0,
                                           s ? s->http_c_api_token : 0, nullptr, nullptr, kAgentTool, nullptr, nullptr);
    // Takes over the downloaded buffer before the result is examined, so it is freed on each
    // return below, including a failed request that left data.
    std::unique_ptr<char, decltype(&std::free)> hold(body, &std::free);
    // The received bytes decide, not the address, so an error page served under a ".png" name is
    // rejected. The kind also chooses the extension of the temporary file.
    const int kind = ok == 1 ? ImageKindOfBytes(body, length) : 0;
    if (kind == 0) return -1;
    file = TempImagePath(group, menuIndex, kind);
    if (!WritePrivateFile(file, body, length)) return -1;
    fetched = true;
  } else {
    // Local files pass the same signature test, so a BMP chosen in the image cell's dialog would
    // not be accepted for upload.
    if (ImageKindOfFile(cell) == 0) return -1;
    file = cell;
  }
  // Deletes the downloaded copy on leaving the function, and does nothing for the user's own file.
  // It has to outlive the post, because the form is given the file by path.
  struct Fetched {
    bool remove;
    std::string native;
    ~Fetched() {
      if (remove) ::unlink(native.c_str());
    }
  } cleanup{fetched, platform::NativePath(file.GetString())};

  const bool banner = column == COLDEF_MENU_CELL_BANNER;
  curl_httppost* first = nullptr;
  curl_httppost* last = nullptr;
  GfxHttpFillLoginData(&first, &last, m_pUser, 0, -1, 0, -1, -1, -1, -1, -1);
  // The two columns share the whole request and differ only in the names of the file field and its
  // extension field.
  CURL_FORMADD_FILE(&first, &last, banner ? "banner_img" : "menu_img", file.GetString());
  CURL_FORMADD_TEXTA(&first, &last, banner ? "banner_img_ext" : "menu_img_ext", ".PNG.JPG.", FALSE);
  CURL_FORMADD_TEXTA(&first, &last, "rsp", "xml", FALSE);
  CURL_FORMADD_INT(&first, &last, "grp", group);
  CURL_FORMADD_INT(&first, &last, "mn", menuIndex);
  TCHAR host[512] = {};
  GfxGetReportListScriptHost(host, 512);
  // Trailing slashes of the host are dropped because the path appended below begins with one.
  std::string url = platform::WideToUtf8(host);
  while (!url.empty() && url.back() == '/') url.pop_back();
  url += "/api/app/design-upload-ex.aspx";
  char* reply = nullptr;
  size_t length = 0;
  int status = 0;
  GfxHttpPostDataUsingCurl9(url.c_str(), first, TRUE, &reply, &length, &status, nullptr, nullptr, 0, 0, 10000, nullptr,
                            nullptr, kAgentBrowser);
  std::unique_ptr<char, decltype(&std::free)> hold(reply, &std::free);
  // The outcome is judged by the reply alone; the return value of the post is not used.
  if (!reply || length == 0) return -1;
  const std::u16string text = ReplyText(reply, length);
  // Starts as a failure, so a reply from which no error number is read does not count as success.
  int error = -1;
  TCHAR message[256] = {};
  GfxParseSimpleErrorAndResult(text.c_str(), nullptr, nullptr, nullptr, nullptr, &error, message, 255);
  if (error == 0)
    ShowMessage(u"Success", u"INFORMATION", MB_OK | MB_ICONINFORMATION);
  else
    ShowMessage(u"Failed", u"ERROR", MB_OK | MB_ICONERROR);
  return error;
}

// ---- drops, drags, selection, checks and columns -----------------------------------------------

void CPlugInColDefDlg::OnReportBeginDrag(NMHDR*, LRESULT* result) {
  if (result) *result = 0;
}

// Moves records by building new rows at the drop level, marking them, removing the dropped ones
// and numbering the level afresh. The result is 1 only after a completed move; each early return
// leaves it 0.
void CPlugInColDefDlg::_OnReportRecordDrop(NMHDR* header, LRESULT* result) {
  auto* nm = reinterpret_cast<XTP_NM_REPORTDRAGDROP*>(header);
  if (result) *result = 0;
  if (!nm->pRecords || nm->pRecords->GetCount() == 0 || !nm->pTargetRecord) return;
  // The record pointers are gathered first, since the tree is changed while they are worked
  // through. Records of another type are left out.
  std::vector<CMyReportRecordBase*> dropped;
  for (int i = 0; i < nm->pRecords->GetCount(); ++i)
    if (auto* r = dynamic_cast<CMyReportRecordBase*>(nm->pRecords->GetAt(i))) dropped.push_back(r);
  if (dropped.empty()) return;
  CXTPReportRecord* target = nm->pTargetRecord;
  // Without a parent the target is a top-level row and the move happens among the grid's own
  // records; otherwise among the parent's children.
  CXTPReportRecord* parent = target->GetParentRecord();
  // A drop on one of its own rows (or their children) is left to the grid.
  for (CXTPReportRecord* up = parent; up; up = up->GetParentRecord())
    for (CMyReportRecordBase* d : dropped)
      if (d == up) return;

  auto makeRow = [this](CMyReportRecordBase* from, int position) {
    CVexaColDefReportRecord* row = NewMenuRow(0, 0, 0, 0, 0, position, u"", u"", 0, 0);
    // Cells are exchanged only between records with the same number of cells.
    if (from->GetItemCount() == row->GetItemCount()) GfxReportSwapRecords(&m_wndMenuGrid, row, from, 7, 0);
    return row;
  };
  std::vector<CVexaColDefReportRecord*> made;
  if (!parent) {
    int j = 1;
    for (CMyReportRecordBase* d : dropped) {
      // The position given here and in the branches below is provisional; the loop at the end
      // numbers the whole level.
      CVexaColDefReportRecord* row = makeRow(d, j++);
      m_wndMenuGrid.GetRecords()->Add(row);
      made.push_back(row);
    }
  } else {
    CXTPReportRecords* children = parent->GetChilds();
    const int i = children->IndexOf(target);
    if (i >= 0) {
      for (CMyReportRecordBase* d : dropped) {
        CVexaColDefReportRecord* row = makeRow(d, i + 1);
        // The index of the target puts the new row in front of it.
        children->InsertAt(i, row);
        made.push_back(row);
      }
    } else {
      const int n = children->GetCount();
      int j = 0;
      for (CMyReportRecordBase* d : dropped) {
        CVexaColDefReportRecord* row = makeRow(d, n + j++);
        children->Add(row);
        made.push_back(row);
      }
    }
  }
  for (CVexaColDefReportRecord* row : made) m_wndMenuGrid.SetRecordModified(0, nullptr, row, 1, -1, 0);
  // The dropped records leave the grid; a blank new row among them is forgotten first.
  for (CMyReportRecordBase* d : dropped) {
    // Clearing the slot keeps m_pNewMenuRows from pointing at a removed record.
    // ApplyReportRecordChanged treats the empty slot as a reason to create the next blank row.
    for (CVexaColDefReportRecord*& slot : m_pNewMenuRows)
      if (static_cast<CXTPReportRecord*>(slot) == d) slot = nullptr;
    if (d == target) target = nullptr;
    // A record that is in no collection any more is not removed a second time.
    if (d->GetRecords()) m_wndMenuGrid.RemoveRecordEx(d);
  }
  CXTPReportRecords* level = parent ? parent->GetChilds() : m_wndMenuGrid.GetRecords();
  // Numbers the level from 1 without gaps and marks only the rows whose position changes. When C
  // of A, B, C is dropped on A, the order is C, A, B: A goes from 1 to 2 and B from 2 to 3.
  for (int k = 1; k <= level->GetCount(); ++k) {
    auto* r = dynamic_cast<CMyReportRecordBase*>(level->GetAt(k - 1));
    if (!r || Number(r, COLDEF_MENU_CELL_POS) == k) continue;
    r->SetNumberValue(COLDEF_MENU_CELL_POS, k);
    m_wndMenuGrid.SetRecordModified(0, nullptr, r, 1, -1, 0);
  }
  m_wndMenuGrid.Populate();
  m_wndMenuGrid.GetSelectedRows()->Clear();
  if (result) *result = 1;
}

void CPlugInColDefDlg::_OnReportSelChanged(UINT id, NMHDR*, LRESULT* result) {
  if (result) *result = 1;
  if (id != IDC_COLDEF_MENU_GRID) return;
  CXTPReportSelectedRows* selected = m_wndMenuGrid.GetSelectedRows();
  CXTPReportRow* row = selected && selected->GetCount() > 0 ? selected->GetAt(0) : nullptr;
  auto* record = row ? dynamic_cast<CMyReportRecordBase*>(row->GetRecord()) : nullptr;
  if (!record) return;
  // A top-level row counts as index 0 whatever its index cell says, so it is treated as no module.
  const int menuIndex = record->GetParentRecord() ? Number(record, COLDEF_MENU_CELL_INDEX) : 0;
  m_nCurMenuIdx = menuIndex;
  CString text;
  if (menuIndex < 1) {
    // Goes back to the module chosen before, so selecting a heading or a blank row does not
    // disable the work tab while a module is current.
    if (m_curModule.menu_idx != 0) m_nCurMenuIdx = m_curModule.menu_idx;
    // A row that is no stored module leaves the current module as it is: its
    // version stays in the code field, so that a save keeps it.
    const DWORD v = m_curModule.menu_idx != 0 ? m_curModule.version : 0x01000000u;
    if (v & 0xFF)
      text.Format(u"%s/%d.%d.%d.%d", m_strModuleCode.GetString(), static_cast<int>(v >> 24),
                  static_cast<int>((v >> 16) & 0xFF), static_cast<int>((v >> 8) & 0xFF), static_cast<int>(v & 0xFF));
    else
      text.Format(u"%s/%d.%d.%d", m_strModuleCode.GetString(), static_cast<int>(v >> 24),
                  static_cast<int>((v >> 16) & 0xFF), static_cast<int>((v >> 8) & 0xFF));
  } else {
    const CString code = record->GetTextValue(COLDEF_MENU_CELL_CODE);
    const CString version = record->GetTextValue(COLDEF_MENU_CELL_VERSION);
    m_curModule.menu_idx = menuIndex;
    m_strModuleCode = code;
    m_curModule.version = StrText2VersionNumber(version);
    text.Format(u"%s/%s", code.GetString(), version.GetString());
    // The zero-filled buffer takes at most 29 characters, so the code stays terminated. All 30 are
    // then copied, which also wipes the remains of a longer previous code; module_code must have
    // room for them.
    TCHAR moduleCode[30] = {};
    tcsncpy(moduleCode, code.GetString(), 29);
    memcpy(m_curModule.module_code, moduleCode, sizeof moduleCode);
    // Called once m_curModule already describes the selected row.
    LoadData(menuIndex, -1);
  }
  // The work tab can be used only while some module is current; the handle is tested first because
  // the tab window may not exist.
  if (m_wndWorkTab.GetSafeHwnd()) m_wndWorkTab.EnableWindow(m_nCurMenuIdx > 0);
  // Set after LoadData and before OnCoreStateChanged, so that the latter finds the text of the row
  // now selected.
  m_strCodeField = text;
  OnCoreStateChanged();
}

void CPlugInColDefDlg::_OnReportValueChecked(UINT id, NMHDR* header, LRESULT* result) {
  auto* nm = reinterpret_cast<XTP_NM_REPORTRECORDITEM*>(header);
  if (result) *result = 0;
  if (!nm->pRow) return;
  auto* record = dynamic_cast<CMyReportRecordBase*>(nm->pRow->GetRecord());
  if (!record) return;
  CMyReportCtrl* grid = GridOf(id);
  // Column 10 of the code grid is the hexadecimal flag. Toggling it rewrites the value text in
  // cell 14 and stores the parsed number in cell 8, so the two stay in step; the type comes from
  // the option value of cell 9.
  if (id == IDC_COLDEF_CODE_GRID && nm->pColumn && nm->pColumn->GetItemIndex() == 10) {
    const BOOL hex = record->GetCheckValue(10) ? TRUE : FALSE;
    const int type = static_cast<int>(record->GetOptionsValue(9));
    double number = 0;
    const CString text = HexFlagValueText(record->GetTextValue(14), hex, type, &number);
    record->SetTextValue(14, text);
    record->SetNumberValue(8, number);
    grid->RedrawControl();
  }
  // Every checked cell marks its record as modified, in each grid; for the hexadecimal flag this
  // happens after the value has been rewritten.
  grid->SetRecordModified(0, nm->pRow, record, 1, -1, 0);
}

void CPlugInColDefDlg::OnFtpDetailReportColChanged(NMHDR* header, LRESULT* result) {
  auto* nm = reinterpret_cast<XTP_NM_REPORTCOLUMNRESIZE*>(header);
  if (result) *result = 0;
  CVexaColsRecord* widths = m_pColsRows[COLDEF_ROW_WIDTHS];
  if (!nm->pColumn || !widths) return;
  // Carries a width dragged with the mouse into the widths row, under the same column index that a
  // typed width uses in _OnReportValueChanged.
  widths->SetTextValue(nm->pColumn->GetItemIndex(), WidthCellText(nm->nNewWidth));
  m_wndFieldGrid.RedrawControl();
}

void CPlugInColDefDlg::OnFtpDetailReportColOrderChanged(NMHDR*, LRESULT* result) {
  if (result) *result = 0;
  m_wndFieldGrid.RedrawControl();
}
