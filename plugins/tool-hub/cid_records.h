#pragma once
// The row classes of the caller-ID window's lists.
#include "my_report_record.h"

namespace siltra {

// Cells of a received call.
enum CidCallItem {
  kCidCallIndexItem = 0,
  kCidBaseYearItem = 1,
  kCidTypeItem = 2,
  kCidPortItem = 3,
  kCidChannelItem = 4,
  kCidStatusItem = 5,
  kCidTalkTimeItem = 6,
  kCidRecvTelItem = 7,
  kCidOutTelItem = 8,
  kCidDateItem = 9,
  kCidNameItem = 10,
  kCidMemoItem = 11,
  kCidFilePathItem = 12,
};

// One received call: call index, base year, port, channel and talk time are
// numbers, the others texts; the date is "%02d:%02d:%02d(%02d-%02d)" of the
// time's hour, minute, second, month and day, empty when its year is 0. Both
// call numbers and the file path carry a "..." button 20 pixels wide at the
// right, the memo one 22 pixels wide. Null texts give empty cells.
class CReceivedCallRecord : public CMyReportRecordBase {
 public:
  CReceivedCallRecord(int callIdx, int baseYear, int port, int channel, LPCTSTR name, LPCTSTR recvTel, LPCTSTR outTel,
                      LPCTSTR type, SYSTEMTIME time, LPCTSTR status, LPCTSTR memo, LPCTSTR filePath, int talkTime);
  ~CReceivedCallRecord() override;

  int GetCallIdx() { return static_cast<int>(GetNumberValue(kCidCallIndexItem)); }
  CString GetRecvTel() { return GetTextValue(kCidRecvTelItem); }
  CString GetOutTel() { return GetTextValue(kCidOutTelItem); }
  CString GetDateText() { return GetTextValue(kCidDateItem); }
  CString GetCallerName() { return GetTextValue(kCidNameItem); }
  CString GetMemo() { return GetTextValue(kCidMemoItem); }
  CString GetFilePath() { return GetTextValue(kCidFilePathItem); }
};

// A placeholder row of the status list: three empty texts, a date cell shown
// as "%Y-%m-%d" without a date, an empty text; not marked modified.
class CRecvCallListRecord : public CMyReportRecordBase {
 public:
  CRecvCallListRecord();
  ~CRecvCallListRecord() override;
};

// A goods row: a number and four texts (8-bit texts in the ANSI code page).
class CGoodsRecord : public CMyReportRecordBase {
 public:
  CGoodsRecord(int no, const char* text1, const char* text2, const char* text3, const char* text4);
  ~CGoodsRecord() override;
};

// A bulletin-board row: a number, two texts, a number and three texts (8-bit
// texts in the ANSI code page).
class CBbsRecord : public CMyReportRecordBase {
 public:
  CBbsRecord(int no, const char* text1, const char* text2, int value, const char* text3, const char* text4,
             const char* text5);
  ~CBbsRecord() override;
};

}  // namespace siltra
