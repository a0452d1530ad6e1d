#pragma once
// Printers: their names and settings as the desktop passes them (DEVNAMES and
// DEVMODE in HGLOBAL blocks), the print dialog's record (PRINTDLG) and printer
// DCs. Printers are the CUPS queues Qt's print support lists, plus one printer
// that writes PDF files (PRINTER_PDF_DEVICE; its port is the file name).
// A printer DC runs jobs with StartDoc/StartPage/EndPage/EndDoc (gdi.h). Jobs
// are drawn by Qt as PDF; a CUPS queue's job is spooled to a temporary PDF and
// submitted to the queue (libcups, as loaded by Qt's print support) at EndDoc,
// so that AbortDoc leaves nothing printed. AbortDoc on the PDF printer removes
// the half-written file.
#include <string>
#include <vector>

#include "platform/base/api.h"
#include "platform/base/types.h"
#include "platform/sys/globalmem.h"
#include "platform/ui/gdi.h"

// The PDF printer: present on every machine; a job goes to the file named by
// its port (DEVNAMES output) or by the job's DOCINFO lpszOutput.
#define PRINTER_PDF_DEVICE u"PDF"
#define PRINTER_PDF_DRIVER u"PDF"
// Driver name of the CUPS queues.
#define PRINTER_CUPS_DRIVER u"CUPS"

struct DEVNAMES {
  WORD wDriverOffset;  // offsets in characters from the start of the record
  WORD wDeviceOffset;
  WORD wOutputOffset;
  WORD wDefault;  // DN_DEFAULTPRN: the system's default printer
};
using LPDEVNAMES = DEVNAMES*;
#define DN_DEFAULTPRN 0x0001

#define CCHDEVICENAME 32
#define CCHFORMNAME 32
struct DEVMODEW {
  WCHAR dmDeviceName[CCHDEVICENAME];
  WORD dmSpecVersion;
  WORD dmDriverVersion;
  WORD dmSize;
  WORD dmDriverExtra;
  DWORD dmFields;
  short dmOrientation;  // DMORIENT_*
  short dmPaperSize;    // DMPAPER_*
  short dmPaperLength;  // tenths of a millimetre (DMPAPER_USER)
  short dmPaperWidth;
  short dmScale;
  short dmCopies;
  short dmDefaultSource;
  short dmPrintQuality;  // dots per inch (or a DMRES_* value)
  short dmColor;         // DMCOLOR_*
  short dmDuplex;
  short dmYResolution;
  short dmTTOption;
  short dmCollate;
  WCHAR dmFormName[CCHFORMNAME];
};
using DEVMODE = DEVMODEW;
using LPDEVMODE = DEVMODEW*;
#define DM_ORIENTATION 0x00000001L
#define DM_PAPERSIZE 0x00000002L
#define DM_PAPERLENGTH 0x00000004L
#define DM_PAPERWIDTH 0x00000008L
#define DM_COPIES 0x00000100L
#define DM_PRINTQUALITY 0x00000400L
#define DM_COLOR 0x00000800L
#define DM_YRESOLUTION 0x00002000L
#define DM_COLLATE 0x00008000L
#define DMORIENT_PORTRAIT 1
#define DMORIENT_LANDSCAPE 2
#define DMPAPER_LETTER 1
#define DMPAPER_LEGAL 5
#define DMPAPER_A3 8
#define DMPAPER_A4 9
#define DMPAPER_A5 11
#define DMPAPER_B5 13
#define DMPAPER_USER 256
#define DMCOLOR_MONOCHROME 1
#define DMCOLOR_COLOR 2

// The print dialog's flags.
#define PD_ALLPAGES 0x00000000
#define PD_SELECTION 0x00000001
#define PD_PAGENUMS 0x00000002
#define PD_NOSELECTION 0x00000004
#define PD_NOPAGENUMS 0x00000008
#define PD_COLLATE 0x00000010
#define PD_PRINTTOFILE 0x00000020
#define PD_PRINTSETUP 0x00000040
#define PD_NOWARNING 0x00000080
#define PD_RETURNDC 0x00000100
#define PD_RETURNIC 0x00000200
#define PD_RETURNDEFAULT 0x00000400
#define PD_SHOWHELP 0x00000800
#define PD_ENABLEPRINTHOOK 0x00001000
#define PD_USEDEVMODECOPIES 0x00040000
#define PD_USEDEVMODECOPIESANDCOLLATE 0x00040000
#define PD_DISABLEPRINTTOFILE 0x00080000
#define PD_HIDEPRINTTOFILE 0x00100000
#define PD_NONETWORKBUTTON 0x00200000
#define PD_CURRENTPAGE 0x00400000
#define PD_NOCURRENTPAGE 0x00800000
#define PD_USELARGETEMPLATE 0x10000000

struct PRINTDLGW {
  DWORD lStructSize = sizeof(PRINTDLGW);
  HWND hwndOwner = nullptr;
  HGLOBAL hDevMode = nullptr;   // DEVMODEW block (or null: the printer's defaults)
  HGLOBAL hDevNames = nullptr;  // DEVNAMES block (or null: the default printer)
  HDC hDC = nullptr;            // PD_RETURNDC: the printer DC, the caller's to delete
  DWORD Flags = 0;
  WORD nFromPage = 0;
  WORD nToPage = 0;
  WORD nMinPage = 0;
  WORD nMaxPage = 0;
  WORD nCopies = 1;
  HINSTANCE hInstance = nullptr;
  LPARAM lCustData = 0;
};
using PRINTDLG = PRINTDLGW;
using LPPRINTDLG = PRINTDLGW*;

namespace platform::ui {

// One printer as the desktop knows it.
struct PrinterInfo {
  std::u16string deviceName;  // the CUPS queue name, or PRINTER_PDF_DEVICE
  std::u16string driverName;  // PRINTER_CUPS_DRIVER or PRINTER_PDF_DRIVER
  std::u16string portName;    // the CUPS queue name; for the PDF printer, the output file (may be empty)
  bool isDefault = false;
};
// The CUPS queues Qt lists now, then the PDF printer. The default is the
// CUPS default queue, else the PDF printer.
PLATFORM_API std::vector<PrinterInfo> EnumPrinters();
PLATFORM_API PrinterInfo DefaultPrinter();

// New DEVNAMES / DEVMODE blocks (GlobalFree them). A DEVMODE is filled with
// the printer's defaults: A4 portrait, one copy, 300 dpi, colour.
PLATFORM_API HGLOBAL MakeDevNames(const PrinterInfo& printer);
PLATFORM_API HGLOBAL MakeDevMode(const PrinterInfo& printer);
// The printer named by a DEVNAMES block; the default printer for null.
PLATFORM_API PrinterInfo PrinterFromDevNames(HGLOBAL devNames);
// Copies of a block (null for null).
PLATFORM_API HGLOBAL CopyGlobalBlock(HGLOBAL block);

// A printer DC for that printer with those settings (null devMode: defaults);
// null when the printer is unknown. The resolution is fixed (dmPrintQuality,
// 300 dpi by default) so that pages come out the same on every machine.
// GetDeviceCaps answers from the page layout: HORZRES/VERTRES the printable
// area, PHYSICALWIDTH/HEIGHT the paper, PHYSICALOFFSETX/Y the unprintable
// margin, LOGPIXELSX/Y the resolution, all in device pixels.
PLATFORM_API HDC CreatePrinterDC(const PrinterInfo& printer, const DEVMODEW* devMode);
PLATFORM_API HDC CreatePrinterDC(HGLOBAL devNames, HGLOBAL devMode);

// Paper size in tenths of a millimetre of a DMPAPER_* value (A4 for unknown ones).
PLATFORM_API SIZE PaperSizeOf(short dmPaperSize);

}  // namespace platform::ui

// Win32-shaped: the DC of a printer by name ("PDF" or a CUPS queue); driver,
// device and output as in DEVNAMES (output: the PDF file or null). A driver
// or device "DISPLAY", or a monitor's device name ("\\.\DISPLAY<n>"), gives a
// DC with the screen's resolution and colour depth (as CreateCompatibleDC(null)).
PLATFORM_API HDC CreateDC(LPCWSTR driver, LPCWSTR device, LPCWSTR output, const DEVMODEW* devMode);
