#pragma once
// Printing support of the report kit: the print options of a control
// (margins with their measure, page header and footer texts, black-and-white
// output), the page header/footer texts with their format codes, the image
// manager's black-and-white conversion, the menu of format codes of the
// page-setup dialog, and the page-setup template and texts (resources 9560,
// 9561, 9562 of the kit's module).
//
// The drawing of rows, column header and footer rows and section dividers
// into a device context is done by the paint manager (report_control.h,
// src/print.cpp). Pages are laid out in logical units of the caller's
// mapping; the framework's report control uses 1/96 inch.
//
// Format codes of the page header and footer texts:
//   &p  page number            &P  page count ("?" when not known)
//   &b  column break: the text before the first is left-aligned, the text
//       after the last right-aligned, a text between two breaks centred
//   \n  line break (backslash and 'n', as the texts are stored; a real line
//       feed breaks too)
//   &d  short date  &D long date  &t time  &T 24-hour time
//   &w  window title           &&  one '&'
// Unknown codes are written as they stand.
#include "platform/base/api.h"
#include "platform/base/cstring.h"
#include "platform/base/logfont.h"
#include "platform/base/types.h"
#include "platform/kits/imagemanager/image_manager.h"
#include "platform/sys/runtime_class.h"
#include "platform/ui/dc.h"
#include "platform/ui/geometry.h"

class CWnd;
class CEdit;
class CButton;

#ifndef LOCALE_USER_DEFAULT
using LCID = DWORD;
#define LOCALE_USER_DEFAULT 0x0400u
#endif

// The page-setup template of the kit and the captions of its margins group.
#define XTP_IDD_REPORT_PRINT_PAGE_SETUP 9560
#define XTP_IDS_REPORT_MARGINS_MM 9561
#define XTP_IDS_REPORT_MARGINS_INCH 9562

// The locale the report control formats with (dates of the page texts).
class PLATFORM_API CXTPReportControlLocale {
 public:
  static LCID GetActiveLCID();
  static void SetActiveLCID(LCID lcid);
};

// One page header or footer: the format text, its font and colour, and the
// three column texts of the last FormatTexts.
class PLATFORM_API CXTPPrintPageHeaderFooter {
 public:
  explicit CXTPPrintPageHeaderFooter(BOOL header);
  CXTPPrintPageHeaderFooter(const CXTPPrintPageHeaderFooter&) = delete;
  CXTPPrintPageHeaderFooter& operator=(const CXTPPrintPageHeaderFooter&) = delete;

  CString m_strFormatString;
  LOGFONT m_lfFont;  // lfHeight in the logical units of the page (1/96 inch: -12 is 9 points)
  COLORREF m_clrColor = RGB(0, 0, 0);
  // Set by FormatTexts: the left, centred and right texts with real line feeds.
  CString m_strLeft, m_strCenter, m_strRight;

  BOOL IsHeader() const { return m_bHeader; }
  // Copies format, font and colour (not the formatted texts); null does nothing.
  void Set(const CXTPPrintPageHeaderFooter* source);
  void Clear();
  BOOL IsEmpty() const { return m_strLeft.IsEmpty() && m_strCenter.IsEmpty() && m_strRight.IsEmpty(); }

  // Formats the three texts for a page: `pageCount` <= 0 writes "?" for &P;
  // `horzPage` > 0 (horizontal page numbers) writes &p as "page-horzPage".
  void FormatTexts(int page, int pageCount, LPCTSTR windowTitle, int horzPage = 0);
  // The format text with the codes replaced (the three parts joined by tabs).
  static CString FormatText(LPCTSTR format, int page, int pageCount, LPCTSTR windowTitle, int horzPage = 0);

  // The height the texts need across the width of `rect` (0 when empty); with
  // draw, draws them at the top (header) or the bottom (footer) of `rect`.
  int Draw(CDC* dc, const CRect& rect, BOOL calculateOnly = FALSE);

  // The menu of format codes: shown under `button` (or at the cursor), the
  // chosen code replaces the selection of `edit`. FALSE when nothing was
  // chosen or the edit is missing.
  static BOOL DoInsertHFFormatSpecifierViaMenu(CWnd* parent, CEdit* edit, CButton* button);

 private:
  BOOL m_bHeader;
};

// Print options of a control. Margins are kept in thousandths of an inch when
// the measure is inches, else in hundredths of a millimetre.
class PLATFORM_API CXTPPrintOptions : public CObject {
  DECLARE_DYNAMIC(CXTPPrintOptions)

 public:
  CXTPPrintOptions();
  ~CXTPPrintOptions() override;
  CXTPPrintOptions(const CXTPPrintOptions&) = delete;
  CXTPPrintOptions& operator=(const CXTPPrintOptions&) = delete;

  CRect m_rcMargins;
  BOOL m_bBlackWhitePrinting = FALSE;
  // Pixels darker than this (luminance 0..255) print black, the others white;
  // values outside 0..255 count as the nearest end.
  int m_nBlackWhiteContrast = 128;

  CXTPPrintPageHeaderFooter* GetPageHeader() { return &m_header; }
  CXTPPrintPageHeaderFooter* GetPageFooter() { return &m_footer; }
  BOOL IsMarginsMeasureInches() const { return m_bMarginsInInches; }
  // Changes the measure, converting the margins.
  void SetMarginsMeasureInches(BOOL inches);
  // The margins in the logical units of `dc` (from its LOGPIXELSX/Y and mapping).
  CRect GetMarginsLP(CDC* dc) const;
  int GetBlackWhiteContrast() const;  // clamped to 0..255

  virtual LCID GetActiveLCID();
  // Copies margins, measure, page texts and black-and-white settings; null does nothing.
  virtual void Set(const CXTPPrintOptions* source);

 protected:
  BOOL m_bMarginsInInches = FALSE;
  CXTPPrintPageHeaderFooter m_header{TRUE};
  CXTPPrintPageHeaderFooter m_footer{FALSE};
};

