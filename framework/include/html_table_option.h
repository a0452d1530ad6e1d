#pragma once
// The style of the XHTML table that the list and track exports write
// (CMyReportCtrl::GetAllRecordsText, CopyAllRecordsTextToClipboard). Colours
// are COLORREF (red in the low byte) and are written "#RRGGBB"; heights are
// pixels, font sizes points; a non-zero bold byte is weight 700, else 400.
// The title colours, height, size and weight style the title cell (class
// style1); the header ones the column caption cells (class style3).
#include "platform/base/types.h"

struct html_table_option_s {
  COLORREF clrTitleText;
  COLORREF clrTitleBack;
  COLORREF clrHeaderText;
  COLORREF clrHeaderBack;
  DWORD dwLayout;  // kept for the callers' own layout; the export does not read it
  int nTitleHeight;
  int nTitleFontSize;
  int nHeaderHeight;
  int nHeaderFontSize;
  BYTE bHeaderBold;
  BYTE bTitleBold;
};
