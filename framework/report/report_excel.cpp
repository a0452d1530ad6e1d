// Watch areas and command tables of the hub's tools to and from workbooks,
// and the communication log read as command rows.
#include "report_excel.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>

#include "cmd_message_record.h"
#include "file_data.h"
#include "my_report_ctrl.h"
#include "report_excel_frame.h"
#include "row_helpers.h"
#include "str_encoding.h"
#include "str_geometry.h"
#include "str_hex.h"
#include "str_path.h"
#include "tool_records.h"
#include "uart_option.h"
#include "platform/base/systime.h"
#include "platform/base/tchar.h"

using namespace report_excel;

namespace {

// ---- layouts ------------------------------------------------------------------------

constexpr char16_t kCheckAreaHeader[] =
    u"No:18;사용:30;타이틀:60;아이디 :30;구분 :36;위치 :96;형태 :36;최소값;최대값;현재값;주석";
constexpr char16_t kSimulatorHeader[] =
    u"No:18;사용:30;Group:60;Recv Cmd:60;명령위치:60;명령길이:60;명령:36;명령코드:60;16진수:36;복사:0;갱신:30;"
    u"명령데이터(Text):246;앱코드:36;앱이름:36;빌드타겟:78;빌드모드:78;프로젝트:78;버전:36;필요파일:78;"
    u"수신후 실행:78;응답전 대기시간;응답명령코드;응답 파라미터;응답후 지연시간;비고";
constexpr char16_t kBuildHeader[] =
    u"No;사용:30;Group:60;Recv Cmd:0;명령위치:60;명령길이;명령;명령코드;16진수:36;복사:0;갱신:30;"
    u"명령데이터(Text):246;앱코드:36;앱이름:36;빌드타겟:78;빌드모드:78;프로젝트:78;버전:36;필요파일:78;"
    u"소스폴더:48;출력폴더:78;저장소 경로;복사타겟 폴더;"
    u"전처리명령;응답전 대기시간;응답명령코드;후처리 명령;응답후 지연시간;Comment2;New UI Type;"
    u"Ui-Pkg 파일;Ui-리소스 파일;장치복사위치;Git:90;so폴더:90";

// Keys of watch areas are window ids of the monitor: 0 .. 100000.
constexpr int kMaxAreaKey = 100000;
// Kinds of a watch-area value (the option values of its kind column).
constexpr int kKindInteger = 7;
constexpr int kKindFloat = 14;
constexpr int kKindText = 22;
constexpr int kKindColor = 24;

// A command code holds at most ten bytes; a hex item of the code text more
// than this many characters long is no byte and is skipped.
constexpr int kMaxCodeBytes = 10;
constexpr size_t kMaxHexItem = 19;
// A log line is taken up to this many characters.
constexpr size_t kMaxLogLine = 49999;

// First column of the response columns.
int ResponseColumn(bool build) { return build ? 23 : 19; }

// ---- small helpers ------------------------------------------------------------------


std::u16string_view View(const CString& s) { return std::u16string_view(s.GetString(), s.GetLength()); }

bool IsCsvPath(const TCHAR* path) {
  TCHAR ext[MAX_PATH + 1] = {};
  GfxSplitFileName(path, nullptr, nullptr, nullptr, nullptr, ext, 0, FALSE, nullptr, nullptr, nullptr);
  return tcsicmp(ext, u"csv") == 0;
}

const char16_t* KindText(int kind) {
  switch (kind) {
    case kKindInteger: return u"integer";
    case kKindFloat: return u"float";
    case kKindColor: return u"color";
    default: return u"text";
  }
}

int KindFromCell(const Sheet* sheet, int row, int col) {
  const std::u16string text = CellText(sheet, row, col);
  if (!text.empty()) {
    switch (text[0]) {
      case u'C': case u'c': return kKindColor;
      case u'F': case u'f': return kKindFloat;
      case u'I': case u'i': return kKindInteger;
      default: return kKindText;
    }
  }
  const double n = std::trunc(CellNumber(sheet, row, col));
  return n >= 1 && n <= 0x7FFFFFFF ? static_cast<int>(n) : kKindText;
}

// A number cell truncated to int, saturating at the int range.
int CellInt(const Sheet* sheet, int row, int col) { return report::TruncToInt(CellNumber(sheet, row, col)); }

// The command type of its caption; -1 for none.
int CmdTypeFromText(const std::u16string& t) {
  if (t.empty()) return -1;
  struct Name {
    const char16_t* text;
    int type;
  };
  static const Name kNames[] = {
      {u"Send", 1}, {u"S", 1},
      {u"Batch", 3}, {u"Batch-Cmd", 3}, {u"Batch(*.bat) 명령", 3}, {u"Batch(*.bat) Command", 3},
      {u"Receive", 4}, {u"Receive Cmd", 4}, {u"R", 4},
      {u"파일변환", 5}, {u"CONVERSION", 5}, {u"파일변환(*.mov)", 5},
      {u"Broadcast", 6}, {u"BR", 6}, {u"Android-BR", 6},
      {u"PUSH", 7}, {u"Android-PUSH", 7},
      {u"PULL", 8}, {u"Android-PULL", 8},
      {u"INSTALL", 9}, {u"Android-INSTALL", 9},
      {u"INSTALL2", 10}, {u"Android-INSTALL2", 10},
      {u"MEMCHECK", 11}, {u"Android-MEMCHECK", 11},
      {u"SMS", 12}, {u"Android-SMS", 12},
      {u"RUN", 13}, {u"Android-RUN", 13},
      {u"UI-PKG-Verify", 14}, {u"UI(*.exsln) 리소스 검증", 14},
      {u"Jar Make", 16}, {u"Jar-Make", 16}, {u"Jar(*.jar) 생성", 16}, {u"Jar(*.jar) Make", 16},
      {u"GPS LOG", 17}, {u"GpsLogSimulation", 17}, {u"GPS(*.virev) 로그", 17},
      {u"Git", 18}, {u"Svn", 19}, {u"Comm_Log", 20},
  };
  for (const Name& n : kNames)
    if (tcsicmp(t.c_str(), n.text) == 0) return n.type;
  // The long captions of older tables; these prefixes are matched in capitals only.
  if (t.compare(0, 4, u"SEND") == 0) return 1;
  if (t.compare(0, 4, u"RECV") == 0) return 4;
  return -1;
}

// Decodes a hex code text into `bytes` (kMaxCodeBytes, zeroed first), at most
// `limit` bytes; items longer than kMaxHexItem characters are skipped.
void DecodeCode(const std::u16string& text, int limit, BYTE* bytes) {
  std::fill(bytes, bytes + kMaxCodeBytes, BYTE(0));
  limit = std::clamp(limit, 0, kMaxCodeBytes);
  if (limit == 0) return;
  std::u16string kept;
  size_t i = 0;
  auto blank = [](char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; };
  while (i < text.size()) {
    while (i < text.size() && blank(text[i])) ++i;
    const size_t start = i;
    while (i < text.size() && !blank(text[i])) ++i;
    if (i > start && i - start <= kMaxHexItem) {
      if (!kept.empty()) kept += u' ';
      kept.append(text, start, i - start);
    }
  }
  StrHexTextToByteArray2W(kept.c_str(), bytes, limit, TRUE);
}

// ---- export -------------------------------------------------------------------------

// What every export does around its rows: checks, the book, the frame, the
// save and the rows' modified states. `writeRows` writes the data rows from
// kFirstDataRow on and returns how many it wrote.
template <class WriteRows, class WriteFrame>
int ExportRows(const TCHAR* path, const TCHAR* sheetName, int force, CMyReportCtrl* report, int applyUseFilter,
               const char16_t* header, bool removeOldRowsFirst, WriteFrame writeFrame, WriteRows writeRows) {
  if (!report || !path || !*path || !sheetName) return 0;
  if (!force && report->GetModifiedCount() < 1) return 0;
  bool loaded = false;
  SYSTEMTIME now;
  Styles st;
  auto book = StartExport(path, &loaded, &now, &st);
  if (!book) return 0;
  bool added = false;
  Sheet* sheet = FindOrAddSheet(book.get(), sheetName, &added);
  // A sheet name the book refuses: nothing could be written, so nothing is
  // saved and the rows stay modified.
  if (!sheet) return 0;
  WriteCreditAndTitle(sheet, st, 2, 11);
  WriteSaveDate(sheet, now, nullptr);
  WriteHeader(sheet, st, header);
  writeFrame(sheet, st);
  if (loaded && removeOldRowsFirst) RemoveRowsFrom(sheet, kFirstDataRow);
  const int written = writeRows(sheet, st);
  RemoveRowsFrom(sheet, kFirstDataRow + written);
  if (!SaveBook(book.get(), path)) return 0;
  CXTPReportRecords* records = report->GetRecords();
  for (int i = 0; i < records->GetCount(); ++i)
    if (auto* r = dynamic_cast<CMyReportRecordBase*>(records->GetAt(i))) r->SetModified(0, 0, -1);
  if (applyUseFilter)
    report->Populate();
  else
    report->RedrawControl();
  return std::max(written, 1);
}

// The records of the control's rows, in their order, that are of type R.
template <class R, class Fn>
void ForEachRowRecord(CMyReportCtrl* report, Fn fn) {
  CXTPReportRows* rows = report->GetRows();
  for (int i = 0; i < rows->GetCount(); ++i) {
    CXTPReportRow* row = rows->GetAt(i);
    if (auto* r = row ? dynamic_cast<R*>(row->GetRecord()) : nullptr) fn(r);
  }
}

int WriteCheckAreas(CMyReportCtrl* report, Sheet* sheet, const Styles& st, int applyUseFilter, int showAll) {
  int row = kFirstDataRow;
  ForEachRowRecord<CCheckAreaRecord>(report, [&](CCheckAreaRecord* r) {
    const bool use = r->IsUse() != 0;
    const int kind = r->GetCatchType();
    if (applyUseFilter) r->SetVisible(use || showAll);
    const CString name = r->GetAreaName();
    if (name.IsEmpty()) return;
    CString pos = r->GetPos();
    pos.Trim();
    const int key = r->GetKeyNum();
    Box_s box{};
    Str2Box(pos.GetString(), &box, u',', nullptr);
    if (key < 1 || pos.IsEmpty() || box.width < 1 || box.height < 1) return;
    sheet->writeNum(row, 0, row - kFirstDataRow + 1, st.plain);
    sheet->writeStr(row, 1, Flag(use), st.accent);
    sheet->writeStr(row, 2, View(name), st.accent);
    sheet->writeNum(row, 3, key, st.accent);
    sheet->writeStr(row, 4, View(r->GetCategory()), st.plain);
    sheet->writeStr(row, 5, View(pos), st.plain);
    sheet->writeStr(row, 6, KindText(kind), st.accent);
    sheet->writeStr(row, 7, View(r->GetMinValue()), st.plain);
    sheet->writeStr(row, 8, View(r->GetMaxValue()), st.plain);
    sheet->writeStr(row, 9, View(r->GetCheckValueData()), st.plain);
    ++row;
  });
  return row - kFirstDataRow;
}

void WriteSerialBlock(Sheet* sheet, const Styles& st, const uart_comm_option_s& u) {
  sheet->writeStr(0, 12, u"SERIAL 통신 설정", st.title);
  int r0, r1, c0, c1;
  if (!sheet->getMerge(0, 12, &r0, &r1, &c0, &c1)) sheet->setMerge(0, 0, 12, 16);
  static const char16_t* const kHeads[] = {u"BAUD", u"데이터", u"STOP", u"Parity", u"Flow Control", u"SOT", u"EOT"};
  for (int i = 0; i < 7; ++i) sheet->writeStr(1, 12 + i, kHeads[i], st.serialHeader);
  const double values[] = {static_cast<double>(u.baud_rate), double(u.data_bit), double(u.stop_bit),
                           double(u.parity_bit), double(u.flow_control)};
  for (int i = 0; i < 5; ++i) sheet->writeNum(2, 12 + i, values[i], st.plain);
  sheet->writeStr(2, 17, u"", st.plain);
  sheet->writeStr(2, 18, u"", st.plain);
}

int WriteCommands(CMyReportCtrl* report, Sheet* sheet, const Styles& st, int applyUseFilter, int showAll,
                  bool build) {
  CXTPReportColumns* columns = report->GetColumns();
  const int c = ResponseColumn(build);
  int row = kFirstDataRow;
  ForEachRowRecord<CCmdMessageRecord>(report, [&](CCmdMessageRecord* r) {
    const bool use = r->IsUse() != 0;
    if (applyUseFilter) r->SetVisible(use || showAll);
    const CString cmd = r->GetCmd();
    if (cmd.IsEmpty()) return;
    TCHAR hex[32] = {};
    auto text = [&](int col, const CString& s, Format* f) { sheet->writeStr(row, col, View(s), f); };
    auto flag = [&](int col, int on) { sheet->writeStr(row, col, Flag(on != 0), st.plain); };
    sheet->writeNum(row, 0, row - kFirstDataRow + 1, st.plain);
    sheet->writeStr(row, 1, Flag(use), st.accent);
    text(2, r->GetGroupTitle(columns), st.plain);
    text(3, r->GetCmdTypeText(columns), st.plain);
    sheet->writeNum(row, 4, r->GetCmdCodePos(), st.plain);
    sheet->writeNum(row, 5, r->GetCmdCodeLength(), st.plain);
    text(6, r->GetCommandTitle(), st.accent);
    r->GetCmdCode(hex);
    sheet->writeStr(row, 7, hex, st.plain);
    flag(8, r->IsHexValueOn());
    flag(9, r->IsCopyMode());
    flag(10, r->IsRepoUpdate());
    text(11, cmd, st.plain);
    text(12, r->GetAppCode(), st.plain);
    text(13, r->GetAppName(), st.plain);
    text(14, r->GetBuildTarget(), st.plain);
    text(15, r->GetBuildMode(), st.plain);
    text(16, r->GetModel(), st.plain);
    text(17, r->GetModelVersion(), st.plain);
    text(18, r->GetExeFileName(), st.plain);
    if (build) {
      text(19, r->GetSrcDir(), st.plain);
      text(20, r->GetOutDir(), st.plain);
      text(21, r->GetRepoOrgDir(), st.plain);
      text(22, r->GetTargetDir(), st.plain);
    }
    text(c, r->GetPreCmd(), st.plain);
    sheet->writeNum(row, c + 1, r->GetResponseDelayTime(), st.plain);
    hex[0] = 0;
    r->GetPostCmdCode(hex);
    sheet->writeStr(row, c + 2, hex, st.plain);
    text(c + 3, r->GetPostCmd(), st.plain);
    sheet->writeNum(row, c + 4, r->GetSleppTime(), st.plain);
    text(c + 5, r->GetCommentText2(), st.plain);
    if (build) {
      flag(c + 6, r->IsNewGUIType());
      text(c + 7, r->GetUiPkgFiles(), st.plain);
      text(c + 8, r->GetUiResFiles(), st.plain);
      text(c + 9, r->GetDeviceTargetDir(), st.plain);
      text(c + 10, r->GetGitTargetDir(), st.plain);
      text(c + 11, r->GetSoReleaseDir(), st.plain);
    }
    ++row;
  });
  return row - kFirstDataRow;
}

// ---- import -------------------------------------------------------------------------

// "x, y, w x h" from a position text in the box form ("x, y, w x h") or the
// rectangle form ("l, t, r, b"); empty for no position.
std::u16string AreaPositionText(const std::u16string& pos) {
  if (pos.empty()) return {};
  int x, y, w, h;
  if (pos.find(u'x') != std::u16string::npos) {
    Box_s box{};
    Str2Box(pos.c_str(), &box, u',', nullptr);
    x = box.x, y = box.y, w = box.width, h = box.height;
  } else {
    RECT rc{};
    int sizeForm = 0;
    Str2Rect(pos.c_str(), &rc, u',', &sizeForm);
    x = rc.left, y = rc.top, w = rc.right - rc.left, h = std::abs(rc.bottom - rc.top);
  }
  CString out;
  out.Format(u"%d, %d, %d x %d", x, y, w, h);
  return std::u16string(View(out));
}

int ReadCheckAreas(const Sheet* sheet, int firstRow, CMyReportCtrl* report, unsigned* maxKey) {
  int count = 0;
  for (int row = std::max(firstRow, 0); row < sheet->lastRow(); ++row) {
    const bool use = CellFlag(sheet, row, 1);
    const std::u16string name = CellText(sheet, row, 2);
    const double rawKey = std::trunc(CellNumber(sheet, row, 3));
    const int key = rawKey >= kMaxAreaKey ? kMaxAreaKey : rawKey >= 1 ? static_cast<int>(rawKey) : 0;
    if (static_cast<unsigned>(key) > *maxKey) *maxKey = static_cast<unsigned>(key);
    if (name.empty()) continue;
    ++count;
    if (!report) continue;
    const std::u16string pos = AreaPositionText(CellText(sheet, row, 5));
    report->AddRecord(new CCheckAreaRecord(count, use ? 1 : 0, name.c_str(), key, CellText(sheet, row, 4).c_str(),
                                           pos.c_str(), KindFromCell(sheet, row, 6), CellText(sheet, row, 7).c_str(),
                                           CellText(sheet, row, 8).c_str(), CellText(sheet, row, 9).c_str(), u"",
                                           u"", u"", u"...", 22, 0xFFFFFF));
  }
  return count;
}

int ReadCommands(const Sheet* sheet, int firstRow, CMyReportCtrl* report, bool build, const SYSTEMTIME& now) {
  const int c = ResponseColumn(build);
  int count = 0;
  for (int row = std::max(firstRow, 0); row < sheet->lastRow(); ++row) {
    auto t = [&](int col) { return CellText(sheet, row, col); };
    const std::u16string cmd = t(11);
    const int type = CmdTypeFromText(t(3));
    if (cmd.empty() && type <= 0) continue;
    ++count;
    if (!report) continue;
    const std::u16string group = t(2);
    const int length = CellInt(sheet, row, 5);
    BYTE code[kMaxCodeBytes], postCode[kMaxCodeBytes];
    DecodeCode(t(7), length, code);
    DecodeCode(t(c + 2), length, postCode);
    const std::u16string none;
    auto b = [&](int col) { return build ? t(col) : none; };
    report->AddRecord(new CCmdMessageRecord(
        count, group.empty() ? -1 : ttoi(group.c_str()), 0, group.c_str(), CellFlag(sheet, row, 1), type,
        CellFlag(sheet, row, 8), CellFlag(sheet, row, 9), CellFlag(sheet, row, 10), CellInt(sheet, row, 4), length,
        t(6).c_str(), code, cmd.c_str(), t(12).c_str(), t(13).c_str(), t(14).c_str(), t(15).c_str(), t(16).c_str(),
        t(17).c_str(), build ? CellFlag(sheet, row, c + 6) : 0, t(18).c_str(),
        // UI package files, UI resource files, shared-object and git folders,
        // in the columns the export writes them
        b(c + 7).c_str(), b(c + 8).c_str(), b(c + 11).c_str(), b(c + 10).c_str(),
        // the second set: columns the export does not write, filled by hand
        b(c + 16).c_str(), b(c + 12).c_str(), b(c + 13).c_str(), b(c + 14).c_str(), b(c + 15).c_str(), &now,
        b(19).c_str(), b(20).c_str(), b(21).c_str(), b(22).c_str(), b(c + 9).c_str(), t(c).c_str(), postCode,
        t(c + 3).c_str(), t(c + 5).c_str(), CellNumber(sheet, row, c + 1), CellNumber(sheet, row, c + 4), 0, u"",
        u""));
  }
  return count;
}

// The text of a communication log: UTF-8 behind its mark, else as the
// encoding switch says.
std::u16string DecodeLog(const char* bytes, int size, BYTE mark, int encoding) {
  if (mark) {
    bytes += 3;
    size -= 3;
  }
  if (size <= 0) return {};
  bool utf8 = mark != 0;
  if (!mark) utf8 = encoding == 1 || (encoding != 0 && StrIsUTF8TextDetected(bytes));
  int len = 0;
  TCHAR* wide = utf8 ? StrUTF8toWideChar(bytes, size, FALSE, &len) : StrANSItoWideChar(bytes, &len, size);
  std::u16string out = wide ? std::u16string(wide, static_cast<size_t>(len)) : std::u16string();
  std::free(wide);
  return out;
}

int ReadCommLog(const TCHAR* path, CMyReportCtrl* report, int encoding, const SYSTEMTIME& now) {
  char* bytes = nullptr;
  BYTE mark = 0;
  const int size = GfxLoadFileData(path, &bytes, &mark);
  const std::u16string text = bytes && size > 0 ? DecodeLog(bytes, size, mark, encoding) : std::u16string();
  std::free(bytes);
  if (!report) return 0;
  int count = 0;
  const std::u16string_view all(text);
  size_t pos = 0;
  std::u16string_view fields[10];
  while (pos < all.size()) {
    size_t end = all.find(u'\n', pos);
    if (end == std::u16string_view::npos) end = all.size();
    std::u16string_view line = all.substr(pos, std::min(end - pos, kMaxLogLine));
    pos = end + 1;
    line = TrimBlanks(line);
    if (line.empty() || line.front() == u'#') continue;
    int n = 0;
    std::u16string_view last;
    for (size_t at = 0;;) {
      const size_t comma = line.find(u',', at);
      last = TrimRightBlanks(line.substr(at, comma == std::u16string_view::npos ? std::u16string_view::npos
                                                                               : comma - at));
      if (n < 10) fields[n] = last;
      ++n;
      if (comma == std::u16string_view::npos) break;
      at = comma + 1;
    }
    if (n < 9 || last.empty()) continue;
    ++count;
    const std::u16string cmd = n > 9 ? std::u16string(fields[9]) : std::u16string();
    const TCHAR* e = u"";
    report->AddRecord(new CCmdMessageRecord(count, 1, 0, u"1.수신응답", 1, 20, 0, 1, 1, 0, 2, e, nullptr, cmd.c_str(),
                                            e, e, u"Win32", u"Release", e, u"${DATE}_${TIME}_${COMMIT_ID}", 1, e, e,
                                            e, e, e, e, e, e, e, e, &now, e, e, e, e, e, e, nullptr, e, e, 0.0, 0.0,
                                            0, e, e));
  }
  return count;
}

}  // namespace

int GfxExportCheckAreaToExcel(const TCHAR* path, const TCHAR* sheetName, int force, CMyReportCtrl* report,
                              int applyUseFilter, int showAll) {
  try {
    return ExportRows(
        path, sheetName, force, report, applyUseFilter, kCheckAreaHeader, true, [](Sheet*, const Styles&) {},
        [&](Sheet* sheet, const Styles& st) { return WriteCheckAreas(report, sheet, st, applyUseFilter, showAll); });
  } catch (...) {
    return 0;
  }
}

int GfxImportCheckAreaFromExcel(const TCHAR* path, const TCHAR* sheetName, int clear, unsigned* maxKey,
                                CMyReportCtrl* report, int populate, int firstRow, int /*spare*/) {
  unsigned largest = 0;
  int count = 0;
  if (maxKey) *maxKey = 0;
  try {
    if (path && *path && !IsCsvPath(path)) {
      if (auto book = OpenForImport(path)) {
        if (clear && report) report->ResetContent();
        Sheet* sheet = FindSheetForImport(book.get(), sheetName, true);
        if (sheet && sheet->name() && *sheet->name()) count = ReadCheckAreas(sheet, firstRow, report, &largest);
      }
    }
  } catch (...) {
  }
  if (maxKey) *maxKey = largest;
  if (populate && report) report->Populate();
  return count;
}

int GfxExportSimulateDataToExcel(const TCHAR* path, const TCHAR* sheetName, int force, CMyReportCtrl* report,
                                 int applyUseFilter, int showAll, const uart_comm_option_s* serial, int buildMode) {
  try {
    const bool build = buildMode != 0;
    return ExportRows(
        path, sheetName, force, report, applyUseFilter, build ? kBuildHeader : kSimulatorHeader, false,
        [&](Sheet* sheet, const Styles& st) {
          if (serial) WriteSerialBlock(sheet, st, *serial);
        },
        [&](Sheet* sheet, const Styles& st) {
          return WriteCommands(report, sheet, st, applyUseFilter, showAll, build);
        });
  } catch (...) {
    return 0;
  }
}

int GfxImportSimulateDataFromExcel(const TCHAR* path, const TCHAR* sheetName, int clear, CMyReportCtrl* report,
                                   int populate, uart_comm_option_s* /*serial*/, int buildMode, int firstRow,
                                   int csvEncoding) {
  int count = 0;
  try {
    SYSTEMTIME now;
    GetLocalTime(&now);
    if (!path || !*path) {
      // nothing to read
    } else if (IsCsvPath(path)) {
      count = ReadCommLog(path, report, csvEncoding, now);
    } else if (auto book = OpenForImport(path)) {
      if (clear && report) report->ResetContent();
      Sheet* sheet = FindSheetForImport(book.get(), sheetName, true);
      if (sheet && sheet->name() && *sheet->name())
        count = ReadCommands(sheet, firstRow, report, buildMode != 0, now);
    }
  } catch (...) {
  }
  if (populate && report) report->Populate();
  return count;
}
