#pragma once
// Report rows of the column-definition dialog: the rows of the words-dictionary
// grid (WORD_CODE) and of the error-code and terminology grid (PROJECT_ENUMS).
// Cell i of a row is shown by column i of its grid.
#include "brennic_api.h"
#include "my_report_record.h"
#include "platform/base/types.h"

// Cells of a words-dictionary row.
enum : int {
  WORD_CELL_BLANK = 0,   // empty leading cell (the dirty marker)
  WORD_CELL_IDX = 1,     // number: word_idx, 0 for a new word
  WORD_CELL_COM = 2,     // number: com_idx
  WORD_CELL_SEQ = 3,     // number: row number
  WORD_CELL_USE = 4,     // check: is_valid
  WORD_CELL_SHARE = 5,   // check: is_public
  WORD_CELL_REVIEW = 6,  // check: review_status
  WORD_CELL_FLAG = 7,    // check: flag (" RTL")
  WORD_CELL_CODE = 8,    // text: code
  WORD_CELL_GROUP = 9,   // option: group_idx (WORD_GROUP_*)
  WORD_CELL_VALUE = 10,  // number: num
  WORD_CELL_FILTERS = 11,
  WORD_CELL_DEFNAME = 12,  // text: def_name
  WORD_CELL_COMMENT = 13,  // text: description
  WORD_CELL_ENG = 14,      // title_eng
  WORD_CELL_KOR = 15,      // title_kor
  WORD_CELL_CHN = 16,      // title_chn
  WORD_CELL_JPN = 17,      // title_jpn
  WORD_CELL_VTN = 18,      // title_vtn
  WORD_CELL_THA = 19,      // title_tai
  WORD_CELL_IDN = 20,      // title_my ("Indonesia")
  WORD_CELL_IND = 21,      // title_ind ("India")
  WORD_CELL_ESP = 22,      // title_esp
  WORD_CELL_COUNT = 23
};

// Word groups (the "Group" column's list).
enum : int {
  WORD_GROUP_NONE = 0,
  WORD_GROUP_APP_MENU = 1,
  WORD_GROUP_DOCUMENT = 2,
  WORD_GROUP_NAME_LIST = 3,
  WORD_GROUP_STRINGS = 4,
  WORD_GROUP_COLORS = 5,
  WORD_GROUP_DIMENSIONS = 6,
};

// Cells of an error-code row.
enum : int {
  CODE_CELL_BLANK = 0,
  CODE_CELL_IDX = 1,         // number: code_idx, 0 for a new code
  CODE_CELL_COM = 2,         // number: com_idx
  CODE_CELL_SEQ = 3,         // number: row number (read-only)
  CODE_CELL_USE = 4,         // check: is_valid
  CODE_CELL_CODE = 5,        // text: code
  CODE_CELL_GROUP = 6,       // option: group_idx
  CODE_CELL_SUB = 7,         // number: sub_idx
  CODE_CELL_VALUE = 8,       // number (double): num
  CODE_CELL_TYPE = 9,        // option: data_type (CODE_TYPE_*)
  CODE_CELL_HEX = 10,        // check: value written in hexadecimal
  CODE_CELL_DEFINE = 11,     // text: def_name
  CODE_CELL_REF = 12,        // number: ref_id
  CODE_CELL_TITLE_ENG = 13,  // text: title_eng
  CODE_CELL_TITLE = 14,      // text: title ("Title/Value")
  CODE_CELL_COMMENT_ENG = 15,
  CODE_CELL_COMMENT = 16,  // text: description ("Comment(Locale)")
  CODE_CELL_SAMPLE = 17,
  CODE_CELL_IMPORTANCE = 18,  // number: importance
  CODE_CELL_COUNT = 19
};

// Data types of a constant.
enum : int {
  CODE_TYPE_NONE = 0,
  CODE_TYPE_CHAR = 2,
  CODE_TYPE_BYTE = 3,
  CODE_TYPE_SHORT = 5,
  CODE_TYPE_INT = 7,
  CODE_TYPE_UINT = 8,
  CODE_TYPE_INT64 = 10,
  CODE_TYPE_LONG = 11,
  CODE_TYPE_FLOAT = 14,
  CODE_TYPE_DOUBLE = 15,
  CODE_TYPE_STRING = 22,
};

class BRENNIC_API CLanguageCodeRecord2 : public CMyReportRecordBase {
  MY_DECLARE_SERIAL_RECORD(CLanguageCodeRecord2)
 public:
  // An empty row (every number 0, checks off, texts empty).
  CLanguageCodeRecord2();
  // Null texts give empty cells; the filters cell starts empty. A nonzero
  // `added` marks the row added (a new row the next save inserts).
  CLanguageCodeRecord2(DWORD wordIdx, int company, int rowNum, int group, int use, int flag, int share, int reviewing,
                       int value, LPCTSTR code, LPCTSTR defName, LPCTSTR comment, LPCTSTR english, LPCTSTR korean,
                       LPCTSTR chinese, LPCTSTR japanese, LPCTSTR vietnamese, LPCTSTR thai, LPCTSTR indonesian,
                       LPCTSTR indian, LPCTSTR spanish, int added);
  ~CLanguageCodeRecord2() override;

  DWORD GetWordIdx() { return GetDWordValue(WORD_CELL_IDX); }
  int GetCompany() { return static_cast<int>(GetNumberValue(WORD_CELL_COM)); }
  int GetGroup() { return static_cast<int>(GetOptionsValue(WORD_CELL_GROUP)); }
  CString GetCode() { return GetTextValue(WORD_CELL_CODE); }
  // The cell of a language of the imports and the search: 1 English, 2
  // Korean, 3 Chinese, 4 Japanese, 5 Vietnamese, 6 Thai, 7 the "Indonesia"
  // cell; any other value English.
  static int LanguageCell(int language);
};

class BRENNIC_API CDefineCodeRecord : public CMyReportRecordBase {
  MY_DECLARE_SERIAL_RECORD(CDefineCodeRecord)
 public:
  CDefineCodeRecord();
  // Null texts give empty cells. A nonzero `added` marks the row added.
  CDefineCodeRecord(DWORD codeIdx, int company, int rowNum, int group, int subIdx, int use, double value, int type,
                    LPCTSTR code, LPCTSTR defineText, int refId, LPCTSTR commentEng, LPCTSTR comment, LPCTSTR titleEng,
                    LPCTSTR valueText, LPCTSTR sample, int hexadecimal, int importance, int added);
  ~CDefineCodeRecord() override;

  DWORD GetCodeIdx() { return GetDWordValue(CODE_CELL_IDX); }
  int GetGroup() { return static_cast<int>(GetOptionsValue(CODE_CELL_GROUP)); }
  int GetDataType() { return static_cast<int>(GetOptionsValue(CODE_CELL_TYPE)); }
  CString GetCode() { return GetTextValue(CODE_CELL_CODE); }
};
