#pragma once
// The attendance converter: an ERP attendance export (a workbook with one row
// per employee and day) becomes attendance report workbooks with a monthly
// sheet ("월별근태": late arrivals, early leaves, absences and leave days per
// employee and month) and a daily sheet ("일별근태": clock-in and clock-out,
// attendance kind, application, adjustment reason, coloured by rule).
//
// Parameter text: parts separated by ';', each "key = value" (blanks around
// key and value ignored, keys compared ignoring case):
//   ERP엑셀       the ERP export (.xlsx, or .xls for any other extension)
//   출입기록엑셀  an access-record workbook (named only, not read)
//   견본파일      a sample workbook (accepted, not used)
//   결과파일      the result workbook; its name decides the output kind (a name
//                 ending in "xlsx" gives an .xlsx package, any other the
//                 binary .xls format)
// A part without '=' names the ERP export. A part holds at most 299
// characters and a value 259; longer ones are cut. An empty parameter text
// asks for the export with a file-open dialog.
//
// One workbook for everybody, or (per-employee switch) one workbook per
// employee holding every month and day of that employee. Per employee the file
// is the result path with "${USER}" replaced by the employee's name, or, when
// the path has no "${USER}", "<folder><title>_<department>+<position>+<name>.<ext>".
// Names taken from the workbook lose '/', '\', ".." and control characters
// before they become part of a file name. A composed path holds at most 259
// characters.
//
// Results: 1 when at least one workbook was saved, -1 otherwise with the
// error text set. Outputs (each may be null, each emptied first):
//   firstPath  WORK_INOUT_PATH_MAX characters: the first saved workbook;
//   fileList   WORK_INOUT_LIST_MAX characters: the file names (without folder)
//              of every saved workbook, each followed by ';' (a name that
//              does not fit whole is left out);
//   error      WORK_INOUT_ERROR_MAX characters.
//
// Records and maps: texts are C-heap blocks (free), records are made with new
// (delete); the release functions free what the maps hold and empty them, the
// map objects stay with the caller; a null pointer does nothing.
#include <map>

#include "brennic_api.h"
#include "platform/base/types.h"
#include "shared_records.h"

#define WORK_INOUT_PATH_MAX 260
#define WORK_INOUT_LIST_MAX 32768
#define WORK_INOUT_ERROR_MAX 1024
// The note of a day record, without its terminator.
#define WORK_INOUT_NOTE_MAX 50

// One employee and day.
struct work_inout_data_s {
  SYSTEMTIME date;       // from the date cell
  SYSTEMTIME clock_in;   // hour and minute used
  SYSTEMTIME clock_out;
  TCHAR note[WORK_INOUT_NOTE_MAX + 1];  // how the attendance kind was changed while reading
  // The eleven owned texts (null when the export never gave one).
  TCHAR* name;
  TCHAR* department;
  TCHAR* position;
  TCHAR* text5;   // column F, kept
  TCHAR* text10;  // column K, kept
  TCHAR* kind;    // "지각", "조퇴", "결근", "연차", "반차", ...
  TCHAR* text12;  // column M, kept
  TCHAR* application;    // approval document title
  TCHAR* adjust_reason;  // attendance adjustment reason
  TCHAR* text7;   // column H, kept
  TCHAR* text9;   // column J, kept
};

// One employee and month.
struct work_inout_cnt_data_s {
  int year;
  int month;
  int late;         // days of kind "지각"
  int early_leave;  // "조퇴"
  int absent;       // "결근"
  double leave_days;  // "연차" 1, kinds holding "반반차" 0.25, else holding "반차" 0.5
  // Owned copies of the month's first day record.
  TCHAR* name;
  TCHAR* department;
  TCHAR* position;
  TCHAR* text5;
};

using work_inout_user_map = std::map<TCHAR*, work_inout_data_s*, cmp_str_nocase>;
using work_inout_user_counts_map = std::map<TCHAR*, work_inout_cnt_data_s*, cmp_str_nocase>;

// `window` and `reserved` are not used.
BRENNIC_CAPI int GfxConvertWorkInOutLogToExcel(HWND window, const TCHAR* params, TCHAR* firstPath, TCHAR* fileList,
                                               TCHAR* error, int perEmployee, int withDepartment, int reserved);

// Frees the record's eleven texts (slots set to null); with `deleteRecord` not
// 0 deletes the record too.
BRENNIC_CAPI void GfxFreeWorkInoutData(work_inout_data_s* rec, int deleteRecord);
// Every record (and for the text maps every key); the map is left empty. 0.
BRENNIC_CAPI int GfxFreeWorkInoutDataMap(std::map<DWORD, work_inout_data_s*>* map);
BRENNIC_CAPI int GfxFreeWorkInoutUserDataMap(work_inout_user_map* map);
// Every month record with its four texts (and the text keys); the map is left empty.
BRENNIC_CAPI void GfxFreeWorkInoutCountsMap(std::map<DWORD, work_inout_cnt_data_s*>* map);
BRENNIC_CAPI void GfxFreeWorkInoutUserCountsMap(work_inout_user_counts_map* map);
