#pragma once
// CHtmlEditCtrl2: a web browser control that edits and shows HTML documents.
//
// The control is the web kit's browser window (CWebBrowserCtrl); the document
// it edits is the loaded page, made editable as a whole by design mode. The
// editing commands keep their numbers (the command group of the document
// editor) and are carried out on the page through document.execCommand,
// queryCommandState/Enabled/Value, the Selection API and small scripts of
// this control; a few (print, preview, save as, clipboard) go through the
// kit and the window layer.
//
// Contract:
//  - Results are HRESULT codes. Every document operation stores its result in
//    the last result (GetLastResult), E_FAIL after construction; getters
//    return the failing step's code and leave their out value cleared.
//  - The document is taken at the first document operation and kept for the
//    control's life, across later navigations. Before anything was loaded
//    (no Navigate, no LoadHtml) there is no document: E_FAIL, FALSE or 0.
//  - A command whose status lacks the bits a command needs is not run: E_FAIL.
//    Status bits: 1 supported, 2 enabled, 4 latched, 8 indeterminate.
//  - Commands with no counterpart in the engine report status 0, so that every
//    operation on them returns E_FAIL and every latched getter answers false:
//    the browser's options dialog (2135), source window (2139), the glyph table (2336, 2337), the frame zone
//    (6037), the show-tags switches (2320-2327, 2340) and the edit-mode
//    switches (absolute and 2-D positioning 2394-2397, multiple selection
//    2393, live resize 2398, atomic selection 2399, URL detection 2400, the
//    paste mode 2402, focus decoration 2404, visibility in design 2405,
//    cursor override 2420, overwrite mode 2314).
//  - A text argument that is null where a text is required (SetDocumentHTML,
//    the colour and charset texts) gives E_POINTER and leaves the document as
//    it was.
//  - Texts go in and out as UTF-16 (TCHAR). SaveAs writes the file in the
//    charset the document declares (UTF-8 when it declares none); E_FAIL and
//    no file for a charset without a converter.
//  - UI thread only. Every engine call is a bounded wait of the web kit.
#include <vector>

#include "brennic_api.h"
#include "platform/base/arrays.h"
#include "platform/base/cstring.h"
#include "platform/base/lasterror.h"
#include "platform/base/types.h"
#include "platform/kits/web/browser.h"
#include "platform/sys/uuid.h"

#ifndef E_UNEXPECTED
#define E_UNEXPECTED static_cast<HRESULT>(0x8000FFFFL)
#endif
#ifndef E_NOINTERFACE
#define E_NOINTERFACE static_cast<HRESULT>(0x80004002L)
#endif

class BRENNIC_API CHtmlEditCtrl2 : public CWebBrowserCtrl {
 public:
  // ---- the values of the command layer (the automation values of the commands) -----------------
  enum ValueType : WORD {
    VT_EMPTY = 0,
    VT_NULL = 1,
    VT_I2 = 2,
    VT_I4 = 3,
    VT_BSTR = 8,
    VT_ERROR = 10,
    VT_BOOL = 11,
    VT_ARRAY_BSTR = 0x2008,  // an array of texts
  };
  struct VARIANT {
    WORD vt = VT_EMPTY;
    short iVal = 0;
    LONG lVal = 0;
    bool boolVal = false;
    HRESULT scode = S_OK;
    CString bstrVal;
    std::vector<CString> array;
  };

  // ---- the document handles it gives out ------------------------------------------------------
  // Reference counted; each handle names this control's document and answers
  // nothing once the control is gone. Release the references you are given.
  class BRENNIC_API CDocumentRef {
   public:
    ULONG AddRef() { return ++m_refs; }
    ULONG Release();
    CHtmlEditCtrl2* GetControl() const { return m_control; }

   protected:
    explicit CDocumentRef(CHtmlEditCtrl2* control) : m_control(control) {}
    virtual ~CDocumentRef() = default;
    ULONG m_refs = 1;
    CHtmlEditCtrl2* m_control;
    friend class CHtmlEditCtrl2;
  };
  // The document.
  class BRENNIC_API IHTMLDocument2 : public CDocumentRef {
    using CDocumentRef::CDocumentRef;
    friend class CHtmlEditCtrl2;
  };
  // An element, as it was when it was taken.
  class BRENNIC_API IHTMLElement : public CDocumentRef {
   public:
    CString tagName;  // upper case, as the DOM gives it
    CString id;
    CString outerHTML;
    CString innerText;

   private:
    using CDocumentRef::CDocumentRef;
    friend class CHtmlEditCtrl2;
  };
  // The document's last input event (click, key, mouse, input, focus...), as
  // it was when it was dispatched: the engine dispatches events on its own
  // schedule, so the current event is the last one the document saw.
  class BRENNIC_API IHTMLEventObj : public CDocumentRef {
   public:
    ~IHTMLEventObj() override;
    CString type;
    LONG clientX = 0;
    LONG clientY = 0;
    LONG keyCode = 0;
    IHTMLElement* srcElement = nullptr;  // held by the event

   private:
    using CDocumentRef::CDocumentRef;
    friend class CHtmlEditCtrl2;
  };

  // ---- the in-memory stream the document is loaded from and saved into -------------------------
  // Used on the stack only: its reference count always answers 1.
  class BRENNIC_API CStreamOnCString {
   public:
    enum Interface { IID_IUnknown, IID_ISequentialStream, IID_IStream, IID_Other };
    CStreamOnCString() = default;
    explicit CStreamOnCString(LPCTSTR text) : m_text(text) {}
    HRESULT QueryInterface(Interface iid, void** out);
    ULONG AddRef() { return 1; }
    ULONG Release() { return 1; }
    // Delivers the text as UTF-16 little-endian bytes (no byte-order mark), in
    // whole characters: S_OK with the count; S_FALSE at the end; a request
    // below one character starts over (position 0) with S_FALSE.
    HRESULT Read(void* buffer, ULONG bytes, ULONG* read);
    // Appends UTF-16 text (ASCII-range, byte-swapped ASCII-range, or any text
    // with a byte-order mark: its mark skipped; *written = bytes) or converts
    // 8-bit text from the ANSI code page (*written = 0); 16-bit text that only
    // looks like Unicode by its statistics is dropped. Always S_OK.
    HRESULT Write(const void* data, ULONG bytes, ULONG* written);
    HRESULT Seek(LONGLONG, DWORD, ULONGLONG*) { return E_NOTIMPL; }
    HRESULT SetSize(ULONGLONG) { return E_NOTIMPL; }
    HRESULT CopyTo(CStreamOnCString*, ULONGLONG, ULONGLONG*, ULONGLONG*) { return E_NOTIMPL; }
    HRESULT Commit(DWORD) { return E_NOTIMPL; }
    HRESULT Revert() { return E_NOTIMPL; }
    HRESULT LockRegion(ULONGLONG, ULONGLONG, DWORD) { return E_NOTIMPL; }
    HRESULT UnlockRegion(ULONGLONG, ULONGLONG, DWORD) { return E_NOTIMPL; }
    HRESULT Stat(void*, DWORD) { return E_NOTIMPL; }
    HRESULT Clone(CStreamOnCString**) { return E_NOTIMPL; }
    const CString& GetText() const { return m_text; }

   private:
    CString m_text;
    CString m_readCopy;
    int m_readPos = 0;
  };

  enum MoveType { MOVE_TO_START = 0, MOVE_TO_END = 1, MOVE_BY_COUNT = 2 };

  CHtmlEditCtrl2();
  ~CHtmlEditCtrl2() override;

  HRESULT GetLastResult() const { return m_hResult; }

  // ---- document access -------------------------------------------------------------------------
  // *out: the document with one more reference (release it); E_NOINTERFACE without one.
  HRESULT GetDocument(IHTMLDocument2** out);
  HRESULT SetDocumentHTML(LPCTSTR html);
  HRESULT GetDocumentHTML(CString& html, BOOL clearDirty = TRUE);
  HRESULT NewDocument();
  // S_OK when changed since it was loaded (or saved with clearDirty), S_FALSE when not.
  HRESULT GetIsDirty();
  HRESULT GetDocumentCharset(CString& charset);
  HRESULT SetDocumentCharset(const CString& charset);
  HRESULT GetDocumentTitle(CString& title);
  // The body's inner text when text is non-zero, else its outer HTML.
  HRESULT GetDocumentBody(CString& out, BOOL text);
  HRESULT GetBodyBackgroundCSSText(CString& out);
  HRESULT GetBodyBackgroundImage(CString& out);
  HRESULT SetBodyBackgroundImage(const CString& url);
  HRESULT GetBodyProperties(CString& out);
  HRESULT GetBodyBackgroundColor(CString& out) { return GetBodyColorParameters(out, 0); }
  HRESULT GetBodyTextColor(CString& out) { return GetBodyColorParameters(out, 1); }
  // *out: the last event (S_OK and null when none yet); release it.
  HRESULT GetEvent(IHTMLEventObj** out);
  HRESULT GetEventSrcElement(IHTMLElement** out);
  // Appends the source of every image, in document order.
  HRESULT GetURLsOfAllImages(CStringArray& urls);
  // Every image whose source equals from exactly (letter case counts) gets to.
  HRESULT ReplaceImageURL(const CString& from, const CString& to);
  BOOL IsDesignMode();
  BOOL SetDesignMode(BOOL on);
  BOOL CanPaste();
  BOOL IsBold() { return StateOf(52); }
  BOOL IsItalic() { return StateOf(56); }
  BOOL IsStrikeOut() { return StateOf(91); }
  BOOL IsUnderline() { return StateOf(63); }
  HRESULT MoveCursorPosition(MoveType how, int count);
  HRESULT PasteHTMLAtCurrentSelection(const CString& html, BOOL moveBack);
  HRESULT Copy();
  HRESULT Cut();

  // ---- editing operations: one command each -----------------------------------------------------
  HRESULT Bold() { return ExecHelperNN(52); }
  HRESULT Italic() { return ExecHelperNN(56); }
  HRESULT Underline() { return ExecHelperNN(63); }
  HRESULT StrikeOut() { return ExecHelperNN(91); }
  HRESULT SubScriptSelectedText() { return ExecHelperNN(2247); }
  HRESULT SuperScriptSelectedText() { return ExecHelperNN(2248); }
  HRESULT JustifyLeft() { return ExecHelperNN(59); }
  HRESULT JustifyCenter() { return ExecHelperNN(57); }
  HRESULT JustifyRight() { return ExecHelperNN(60); }
  HRESULT Indent() { return ExecHelperNN(2186); }
  HRESULT Outdent() { return ExecHelperNN(2187); }
  HRESULT RemoveFormat() { return ExecHelperNN(2230); }
  HRESULT LineBreakNormal() { return ExecHelperNN(2151); }
  HRESULT Paste() { return ExecHelperNN(26); }
  HRESULT Delete() { return ExecHelperNN(17); }
  HRESULT Undo() { return ExecHelperNN(43); }
  HRESULT Redo() { return ExecHelperNN(29); }
  HRESULT SelectAll() { return ExecHelperNN(31); }
  HRESULT ClearSelection() { return ExecHelperNN(2007); }
  // Find asks for the text (the framework's input box) and selects the next
  // match (S_FALSE when there is none); Font shows the font chooser and
  // applies the chosen face, size, styles and colour to the selection.
  HRESULT Find() { return ExecHelperNN(67); }
  HRESULT Font() { return ExecHelperNN(90); }
  HRESULT ShowIEOptionsDialog() { return ExecHelperNN(2135); }
  HRESULT ShowSource() { return ExecHelperNN(2139); }
  HRESULT UnBookmark() { return ExecHelperNN(2128); }
  HRESULT Unlink() { return ExecHelperNN(2125); }
  HRESULT EmptyGlyphTable() { return ExecHelperNN(2336); }
  HRESULT RefreshDocument() { return ExecHelperNN(2300, 1); }
  // Printing: without a value the print dialog asks; with a text (a print
  // template, which this engine has none of) likewise; with yes/no the dialog
  // is shown or the application's printer is used.
  HRESULT PrintDocument() { return ExecHelperNN(27); }
  HRESULT PrintDocument(LPCTSTR templateUrl) { return ExecHelperSetVal(27, templateUrl); }
  HRESULT PrintDocument(bool showDialog) { return ExecHelperSetVal(27, static_cast<short>(showDialog ? 1 : 0)); }
  HRESULT PrintPreview() { return ExecHelperNN(2003); }
  HRESULT PrintPreview(LPCTSTR templateUrl) { return ExecHelperSetVal(2003, templateUrl); }
  // Writes the document to path; a null path asks with the save dialog.
  HRESULT SaveAs(LPCTSTR path) { return ExecHelperSetVal(71, path); }
  // A null url asks for it (the input box), else inserts it without asking.
  HRESULT HyperLink(LPCTSTR url = nullptr);
  HRESULT Image(LPCTSTR url = nullptr);
  // Inserted elements: the text is the new element's id (null: none).
  HRESULT Button(LPCTSTR id = nullptr) { return ExecHelperSetVal(2167, id); }
  HRESULT CheckBox(LPCTSTR id = nullptr) { return ExecHelperSetVal(2163, id); }
  HRESULT RadioButton(LPCTSTR id = nullptr) { return ExecHelperSetVal(2164, id); }
  HRESULT DropDownBox(LPCTSTR id = nullptr) { return ExecHelperSetVal(2165, id); }
  HRESULT ListBox(LPCTSTR id = nullptr) { return ExecHelperSetVal(2166, id); }
  HRESULT TextBox(LPCTSTR id = nullptr) { return ExecHelperSetVal(2161, id); }
  HRESULT TextArea(LPCTSTR id = nullptr) { return ExecHelperSetVal(2162, id); }
  HRESULT InsFieldSet(LPCTSTR id = nullptr) { return ExecHelperSetVal(2119, id); }
  HRESULT InsInputButton(LPCTSTR id = nullptr) { return ExecHelperSetVal(2115, id); }
  HRESULT InsInputHidden(LPCTSTR id = nullptr) { return ExecHelperSetVal(2312, id); }
  HRESULT InsInputImage(LPCTSTR id = nullptr) { return ExecHelperSetVal(2114, id); }
  HRESULT InsInputPassword(LPCTSTR id = nullptr) { return ExecHelperSetVal(2313, id); }
  HRESULT InsInputReset(LPCTSTR id = nullptr) { return ExecHelperSetVal(2116, id); }
  HRESULT InsInputSubmit(LPCTSTR id = nullptr) { return ExecHelperSetVal(2117, id); }
  HRESULT InsInputUpload(LPCTSTR id = nullptr) { return ExecHelperSetVal(2118, id); }
  HRESULT HorizontalLine(LPCTSTR id = nullptr) { return ExecHelperSetVal(2150, id); }
  HRESULT Iframe(LPCTSTR id = nullptr) { return ExecHelperSetVal(2158, id); }
  HRESULT Marquee(LPCTSTR id = nullptr) { return ExecHelperSetVal(2182, id); }
  HRESULT OrderList(LPCTSTR id = nullptr) { return ExecHelperSetVal(2184, id); }
  HRESULT UnorderList(LPCTSTR id = nullptr) { return ExecHelperSetVal(2185, id); }
  HRESULT Paragraph(LPCTSTR id = nullptr) { return ExecHelperSetVal(2180, id); }
  // Pastes the HTML text over the selection.
  HRESULT IE50Paste(LPCTSTR html) { return ExecHelperSetVal(2401, html); }
  // Block formats by name ("Normal", "Formatted", "Address", "Heading 1" ...
  // "Heading 6", "Definition Term", "Definition"); a tag name ("h2", "<h2>") is taken as well.
  HRESULT SetBlockFormat(LPCTSTR name) { return ExecHelperSetVal(2234, name); }
  HRESULT GetBlockFormat(CString& name) { return ExecHelperGetVal(2234, name); }
  HRESULT GetBlockFormatNames(CStringArray& names);
  HRESULT SetFontFace(LPCTSTR face) { return ExecHelperSetVal(18, face); }
  HRESULT GetFontFace(CString& face) { return ExecHelperGetVal(18, face); }
  // Font sizes 1 ... 7.
  HRESULT SetFontSize(WORD size) { return ExecHelperSetVal(19, static_cast<short>(size)); }
  HRESULT GetFontSize(short& size) { return ExecHelperGetVal(19, size, 1); }
  // Colours as COLORREF numbers (0x00BBGGRR) or as CSS texts.
  HRESULT SetForeColor(int color) { return ExecHelperSetVal(55, static_cast<LONG>(color)); }
  HRESULT SetForeColor(LPCTSTR color) { return ExecHelperSetVal(55, color); }
  HRESULT GetForeColor(int& color);
  HRESULT SetBackColor(int color) { return ExecHelperSetVal(51, static_cast<LONG>(color)); }
  HRESULT SetBackColor(LPCTSTR color) { return ExecHelperSetVal(51, color); }
  HRESULT GetBackColor(int& color);
  // Bookmarks are named anchors (<a name>) at the selection.
  HRESULT SetBookMark(LPCTSTR name) { return ExecHelperSetVal(2123, name, 1); }
  HRESULT GetBookMark(CString& name) { return ExecHelperGetVal(2123, name, 1); }
  HRESULT GetFrameZone(short& zone) { return ExecHelperGetVal(6037, zone, 1); }
  HRESULT Is1DElement(bool& yes) { return ExecHelperGetVal(2396, yes, 1); }
  HRESULT Is2DElement(bool& yes) { return ExecHelperGetVal(2395, yes, 1); }
  HRESULT SetAbsolutePosition(bool on) { return ExecHelperSetVal(2397, on); }
  HRESULT GetAbsolutePosition(bool& on) { return LatchedOf(2397, on); }
  HRESULT Set2DPosition(bool on) { return ExecHelperSetVal(2394, on, 0); }
  HRESULT SetMultiSelect(bool on) { return ExecHelperSetVal(2393, on, 0); }
  HRESULT SetLiveResize(bool on) { return ExecHelperSetVal(2398, on, 0); }
  HRESULT SetAtomicSelection(bool on) { return ExecHelperSetVal(2399, on, 0); }
  HRESULT SetAutoURLDetectMode(bool on) { return ExecHelperSetVal(2400, on, 0); }
  HRESULT SetIE5PasteMode(bool on) { return ExecHelperSetVal(2402, on, 0); }
  HRESULT SetDisableEditFocusUI(bool on) { return ExecHelperSetVal(2404, on, 0); }
  HRESULT SetRespectVisInDesign(bool on) { return ExecHelperSetVal(2405, on, 0); }
  // 0: formatting as tags; 1 and 2: formatting as CSS styles.
  HRESULT SetCSSEditingLevel(short level) { return ExecHelperSetVal(2406, level, 0); }
  HRESULT SetOverrideCursor(bool on) { return ExecHelperSetVal(2420, on, 0); }
  HRESULT SetOverwriteMode(bool on) { return ExecHelperSetVal(2314, on); }
  HRESULT SetShowMiscTags(bool on) { return ExecHelperSetVal(2320, on); }
  HRESULT GetShowMiscTags(bool& on) { return LatchedOf(2320, on); }
  HRESULT SetShowAlignedSiteTags(bool on) { return ExecHelperSetVal(2321, on); }
  HRESULT GetShowAlignedSiteTags(bool& on) { return LatchedOf(2321, on); }
  HRESULT SetShowScriptTags(bool on) { return ExecHelperSetVal(2322, on); }
  HRESULT GetShowScriptTags(bool& on) { return LatchedOf(2322, on); }
  HRESULT SetShowStyleTags(bool on) { return ExecHelperSetVal(2323, on); }
  HRESULT GetShowStyleTags(bool& on) { return LatchedOf(2323, on); }
  HRESULT SetShowCommentTags(bool on) { return ExecHelperSetVal(2324, on); }
  HRESULT GetShowCommentTags(bool& on) { return LatchedOf(2324, on); }
  HRESULT SetShowAreaTags(bool on) { return ExecHelperSetVal(2325, on); }
  HRESULT GetShowAreaTags(bool& on) { return LatchedOf(2325, on); }
  HRESULT SetShowUnknownTags(bool on) { return ExecHelperSetVal(2326, on); }
  HRESULT GetShowUnknownTags(bool& on) { return LatchedOf(2326, on); }
  HRESULT SetShowAllTags(bool on) { return ExecHelperSetVal(2327, on); }
  HRESULT GetShowAllTags(bool& on) { return LatchedOf(2327, on); }
  HRESULT SetShowBRTags(bool on) { return ExecHelperSetVal(2340, on); }
  HRESULT GetShowBRTags(bool& on) { return LatchedOf(2340, on); }
  // E_INVALIDARG for a null tag or image or a type, alignment or rule out of range.
  HRESULT AddToGlyphTable(LPCTSTR tag, LPCTSTR imageUrl, WORD tagType, WORD alignment, WORD positionRule,
                          WORD directionRule, UINT width, UINT height);
  // The style new text is typed in: font, size 1 ... 7, colours (0xFF000000:
  // none), bold, italic, underline; it becomes the editing root's style.
  HRESULT SetDefaultComposeSettings(LPCTSTR fontName = nullptr, WORD fontSize = 3, COLORREF fore = 0xFF000000,
                                    COLORREF back = 0xFF000000, bool bold = false, bool italic = false,
                                    bool underline = false);

 protected:
  BOOL PrepareInterfaces();
  HRESULT GetBodyColorParameters(CString& out, int which);
  HRESULT CopyEx(int cut);
  static HRESULT PutHtmlAndTextToClipboard(const CString& html, const CString& text);

  // ---- the command layer ----------------------------------------------------------------------
  LONG QueryStatus(LONG command);
  HRESULT ExecCommand(LONG command, LONG option, VARIANT* in, VARIANT* out);
  // The command group is the editor's own; any other group has no commands here.
  HRESULT ExecCommand(const GUID* group, LONG command, LONG option, VARIANT* in, VARIANT* out);
  HRESULT ExecHelperNN(LONG command, LONG need = 3, LONG option = 0);
  HRESULT ExecHelperSetVal(LONG command, short value, LONG need = 3, LONG option = 0);
  HRESULT ExecHelperSetVal(LONG command, LONG value, LONG need = 3, LONG option = 0);
  HRESULT ExecHelperSetVal(LONG command, LPCTSTR value, LONG need = 3, LONG option = 0);
  HRESULT ExecHelperSetVal(LONG command, bool value, LONG need = 3, LONG option = 0);
  HRESULT ExecHelperGetVal(LONG command, short& value, LONG need = 3, LONG option = 0);
  HRESULT ExecHelperGetVal(LONG command, LONG& value, LONG need = 3, LONG option = 0);
  HRESULT ExecHelperGetVal(LONG command, CString& value, LONG need = 3, LONG option = 0);
  HRESULT ExecHelperGetVal(LONG command, bool& value, LONG need = 3, LONG option = 0);

  // Runs a script on the document; FALSE when it cannot run or throws.
  BOOL Script(const CString& script, CString* result = nullptr);

 private:
  BOOL StateOf(LONG command);
  HRESULT LatchedOf(LONG command, bool& on);
  HRESULT FontDialog();
  HRESULT RunEngineCommand(LONG command, LONG option, const VARIANT* in, VARIANT* out);
  HRESULT DocumentScript(const CString& script, CString* result);
  void HookDocument();
  void OnDocumentComplete(LPCTSTR url) override;

  HRESULT m_hResult = E_FAIL;
  IHTMLDocument2* m_pDoc = nullptr;
  bool m_bCommandTarget = false;
};
