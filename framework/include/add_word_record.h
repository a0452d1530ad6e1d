#pragma once
// A row of the registration dialog's word table (report 837, WORD_CODE of the
// settings database). Cell i of a row is shown by column i of the report.
#include "brennic_api.h"
#include "my_report_record.h"
#include "platform/base/types.h"

// Cells of a word row.
enum : int {
  ADD_WORD_BLANK = 0,     // empty leading cell (the modified marker)
  ADD_WORD_IDX = 1,       // number: word_idx, 0 for a new word
  ADD_WORD_COM = 2,       // number: com_idx
  ADD_WORD_SEQ = 3,       // number: sequence
  ADD_WORD_USE = 4,       // check: is_valid
  ADD_WORD_SHARE = 5,     // check: is_public
  ADD_WORD_REVIEW = 6,    // check: review_status
  ADD_WORD_FLAG = 7,      // check: flag (" RTL")
  ADD_WORD_CODE = 8,      // text: code
  ADD_WORD_GROUP = 9,     // option: group_idx
  ADD_WORD_VALUE = 10,    // number: num
  ADD_WORD_FILTERS = 11,  // text: language tags ("eng.kor.")
  ADD_WORD_DEFNAME = 12,  // text: def_name
  ADD_WORD_COMMENT = 13,  // text: description
  ADD_WORD_TITLE = 14,    // text: title (the base title)
  ADD_WORD_ENG = 15,      // title_eng
  ADD_WORD_KOR = 16,      // title_kor
  ADD_WORD_CHN = 17,      // title_chn
  ADD_WORD_JPN = 18,      // title_jpn
  ADD_WORD_VTN = 19,      // title_vtn
  ADD_WORD_TAI = 20,      // title_tai
  ADD_WORD_MY = 21,       // title_my ("Indonesia")
  ADD_WORD_IND = 22,      // title_ind ("India")
  ADD_WORD_ESP = 23,      // title_esp ("Espanya")
  ADD_WORD_COUNT = 24
};

class BRENNIC_API CLanguageCodeRecord : public CMyReportRecordBase {
  MY_DECLARE_SERIAL_RECORD(CLanguageCodeRecord)
 public:
  // An empty row (numbers 0, checks clear, texts empty).
  CLanguageCodeRecord();
  // Null texts give empty cells; the filters cell starts empty. A nonzero
  // `modified` marks the new row modified.
  CLanguageCodeRecord(DWORD wordIdx, int company, int seq, int group, int valid, int flag, int share, int review,
                      int value, LPCTSTR code, LPCTSTR defName, LPCTSTR comment, LPCTSTR title, LPCTSTR english,
                      LPCTSTR korean, LPCTSTR chinese, LPCTSTR japanese, LPCTSTR vietnamese, LPCTSTR thai,
                      LPCTSTR indonesian, LPCTSTR indian, LPCTSTR spanish, int modified);
  ~CLanguageCodeRecord() override;
};
