#pragma once
// HTML printing through the browser engine, and HTML to image and PDF
// conversion through the wkhtmltox library.
//
// Texts are wide (UTF-16) unless the name ends in A, whose HTML text is 8-bit
// in the ANSI code page; a wide HTML text reaches the library in the ANSI code
// page. Margins given to these functions are millimetres.
//
// ---- page setup -------------------------------------------------------------
// The print functions keep the engine's page setup in the current user's
// registry key "Software\Microsoft\Internet Explorer\PageSetup", all values
// strings: "Print_Background", "Shrink_To_Fit" ("yes"/"no"), "margin_left",
// "margin_top", "margin_right", "margin_bottom" (inches as decimal text),
// "header", "footer" (page header and footer formats). A job writes "yes",
// "yes", the caller's margins (mm / 25.4 with "%lf"; "0.5" each without
// margins), an empty header and footer; the view prints with those values.
// A value missing or empty before the job is put back with its default
// ("yes", "yes", "0.75" x4, "&w", "&u&b&p"); a value longer than 99
// characters is kept cut to 99. The key is made when this user has none yet;
// when the registry can't be used the job runs with the browser's settings
// and nothing is saved or restored.
//
// ---- printing -----------------------------------------------------------------
// GfxHTMLFilePrint prints (print != 0) or previews (print == 0) a file or URL
// with a temporary CMyHtmlView2 made as a child of `parent` with the id (shown
// outside the parent's client area: the engine prints only from a shown view
// with an area); the view lives until its page has loaded and the print or
// preview job ran (the print dialog and preview are modal). Every wait is bounded (30 s by
// default): a page that never loads gives 0. 1 when the job ran; 0 for an
// empty path, a view that can't be made or a page that doesn't load. The
// page setup is put back after the job.
//
// GfxHTMLFilePrintWithCtrl starts the same job on the caller's view (margins
// as four doubles in millimetres) and does not restore the page setup: it
// hands back the header and footer in force before (`oldHeader`, `oldFooter`:
// buffers of at least 100 characters, or null) and the old margins in
// `oldMargins` (or null), in whole millimetres (the stored inches * 25.4,
// rounded), so that the values can go straight back through
// GfxHTMLPrintOptionResetByParam. Empty texts and zero margins when the key
// can't be opened. The view prints when its navigation completes. 0 for a
// null view or an empty path, else 1.
//
// GfxHTMLPrintOptionResetByParam writes back margins (millimetres; when
// given), the header (when not null) and the footer (when not null).
//
// GfxHTMLTextPrint prints or previews an HTML text with a temporary editing
// control, as GfxHTMLFilePrint does; 0 for an empty text, a control that
// can't be made or a text that doesn't load. GfxHTMLSetTextTo loads an HTML
// text into a caller's editing control and waits (bounded) for it: 0 for a
// null control, an empty text or a load that doesn't complete, else 1.
//
// ---- conversion ---------------------------------------------------------------
// Each call loads the library at `libDir` + "wkhtmltox.dll" (libDir ends in a
// separator; null or empty: the program folder), binds its C functions by
// name, converts, and unloads it again. A library that can't be loaded or
// lacks a function gives 0 with nothing written.
//
// The callback (null: no reports) gets the caller's `ctx` back as its first
// argument; its result is not used. The library's own texts are not passed on:
//   progress p%:  (ctx, p, 100, p, p, 1, 1, 0, "Image Writing" | "PDF Writing", 11, null)
//   phase change: (ctx, 0, 100, 0.0, 0.0, 0, 0, 0, "Image Waiting" | "PDF Waiting", 11, null)
//   error:        (ctx, 0, 100, 0.0, 0.0, 0, 0, -10, "error", 0, null)
//   warning:      (ctx, 0, 100, 0.0, 0.0, 0, 0, -20, "warning", 0, null)
// The context and callback belong to one conversion, so a conversion started
// from inside a callback reports to its own callback.
//
// Images: the HTML text wins when it is not empty, otherwise the path or URL
// is converted; `format` is the library's image format name ("png" when null;
// "jpg", "bmp"). The image is written to `imagePath` (through a temporary file
// beside it). Result: the number of image bytes written, 0 on any failure.
// With `optimise` the written image goes through GfxImageOptimizeByFilePath
// (white, 24 bits, flags 16, `mergeImage` laid over when given, a ".org"
// backup of the original when `keepOriginal`).
//
// PDF: the page is the URL itself when the text has "://", otherwise
// "file:///" and the path (every '\' a '/'). The library writes to a unique
// temporary file beside `pdfPath`, which replaces `pdfPath` when the
// conversion succeeded; otherwise it is removed and the target stays as it
// was. Result: 1 on success, 0 otherwise.
#include "brennic_api.h"
#include "platform/base/types.h"
#include "str_geometry.h"

class CWnd;
class CMyHtmlView2;
class CHtmlEditCtrl;

typedef int (*callbackdef_on_html_convert)(void* context, int position, int maximum, double position2,
                                           double maximum2, int step, DWORD flags, int code, const TCHAR* text,
                                           int kind, void* extra);

// Printing through the browser engine.
BRENNIC_CAPI int GfxHTMLFilePrint(const TCHAR* pathOrUrl, int print, CWnd* parent, RECT* margins, UINT id);
BRENNIC_CAPI int GfxHTMLFilePrintWithCtrl(CMyHtmlView2* view, const TCHAR* pathOrUrl, int print, CWnd* parent,
                                          tagFRECT* margins, RECT* oldMargins, TCHAR* oldHeader, TCHAR* oldFooter);
BRENNIC_CAPI void GfxHTMLPrintOptionResetByParam(RECT* margins, TCHAR* header, TCHAR* footer);
BRENNIC_CAPI int GfxHTMLTextPrint(const TCHAR* html, int print, CWnd* parent, RECT* margins, UINT id);
BRENNIC_CAPI int GfxHTMLSetTextTo(CHtmlEditCtrl* ctrl, const TCHAR* html);

// Conversion through wkhtmltox.
BRENNIC_CAPI int GfxHTMLFileOrUrlToImage(const TCHAR* pathOrUrl, const TCHAR* imagePath, const TCHAR* libDir,
                                         const TCHAR* mergeImage, int ctx, callbackdef_on_html_convert callback,
                                         const char* format, int optimise, int keepOriginal);
BRENNIC_CAPI int GfxHTMLText2Image(const TCHAR* html, const TCHAR* imagePath, const TCHAR* libDir,
                                   const TCHAR* mergeImage, int ctx, callbackdef_on_html_convert callback,
                                   const char* format, int optimise, int keepOriginal);
BRENNIC_CAPI int GfxHTMLText2ImageA(const char* html, const TCHAR* imagePath, const TCHAR* libDir,
                                    const TCHAR* mergeImage, int ctx, callbackdef_on_html_convert callback,
                                    const char* format, int optimise, int keepOriginal);
BRENNIC_CAPI int GfxHTMLFileOrUrlToPDF(const TCHAR* pathOrUrl, const TCHAR* pdfPath, const TCHAR* libDir, int ctx,
                                       callbackdef_on_html_convert callback);
BRENNIC_CAPI int GfxHTMLTextToPDF(const TCHAR* html, const TCHAR* pdfPath, const TCHAR* libDir, int ctx,
                                  callbackdef_on_html_convert callback);
BRENNIC_CAPI int GfxHTMLTextToPDFA(const char* html, const TCHAR* pdfPath, const TCHAR* libDir, int ctx,
                                   callbackdef_on_html_convert callback);

// Without the engine or the library: the HTML text laid out by Qt's
// rich-text document (its subset of HTML and CSS) on A4 pages with 15 mm
// margins and written as a PDF file at `pdfPath`, through a new file beside it
// that replaces the target only once the pages are written. 1 when the file
// was written; 0 otherwise, the target left as it was and the reason in `why`
// (may be null; cut to `whyChars` characters with the terminator): an empty
// text, no path, a folder as path, a missing folder, a file that cannot be
// written or replaced.
BRENNIC_CAPI int GfxHTMLTextToPdfDocument(const TCHAR* html, const TCHAR* pdfPath, TCHAR* why, int whyChars);
// The same on landscape pages when `landscape` is not 0 (wide lists). Both
// take `pdfPath` as a system path (C:\tmp\a.pdf is /tmp/a.pdf).
BRENNIC_CAPI int GfxHTMLTextToPdfDocumentEx(const TCHAR* html, const TCHAR* pdfPath, int landscape, TCHAR* why,
                                            int whyChars);

namespace kv_html {
// Tests: the bound of every wait of the print functions (0: the default 30 s).
BRENNIC_API void SetPrintWaitForTesting(DWORD timeoutMs);
}  // namespace kv_html
