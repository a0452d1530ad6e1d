// CHtmlEditCtrl2: the editing commands carried out on the page of the web kit's browser control.
#include "html_edit_ctrl.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include <iconv.h>

#include "platform/base/codepage.h"
#include "platform/fs/path.h"
#include "platform/sys/globalmem.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/shell.h"
#include "msg_input_box.h"

namespace {

// How a command is carried out on the page.
enum class Kind {
  Exec,    // document.execCommand(name, false[, value]); status from queryCommand*
  Insert,  // insertHTML of markup made from the value (an element id)
  Block,   // execCommand, then the id (value) on the block around the caret
  Script,  // this control's own script or host code
};
// A number missing from the table has no counterpart in the engine: status 0, E_FAIL.

struct Command {
  // The number that callers pass to QueryStatus and ExecCommand.
  LONG id;
  Kind kind;
  const char16_t* name;    // execCommand name, or the markup / tags of Insert and Block
};

// An Insert text is used as a format string and needs exactly one %s, the place of the id
// attribute. A Block text is a command followed by tag names in capitals, as the page reports
// them. A Script name selects a branch in RunEngineCommand and is also looked at in QueryStatus,
// so a new one has to be considered in both.
constexpr Command kCommands[] = {
    {52, Kind::Exec, u"bold"},
    {56, Kind::Exec, u"italic"},
    {63, Kind::Exec, u"underline"},
    {91, Kind::Exec, u"strikeThrough"},
    {2247, Kind::Exec, u"subscript"},
    {2248, Kind::Exec, u"superscript"},
    {59, Kind::Exec, u"justifyLeft"},
    {57, Kind::Exec, u"justifyCenter"},
    {60, Kind::Exec, u"justifyRight"},
    {2186, Kind::Exec, u"indent"},
    {2187, Kind::Exec, u"outdent"},
    {2230, Kind::Exec, u"removeFormat"},
    {2151, Kind::Exec, u"insertLineBreak"},
    {15, Kind::Exec, u"copy"},
    {16, Kind::Exec, u"cut"},
    {17, Kind::Exec, u"delete"},
    {43, Kind::Exec, u"undo"},
    {29, Kind::Exec, u"redo"},
    {31, Kind::Exec, u"selectAll"},
    {2125, Kind::Exec, u"unlink"},
    {2124, Kind::Exec, u"createLink"},
    {2168, Kind::Exec, u"insertImage"},
    {18, Kind::Exec, u"fontName"},
    {19, Kind::Exec, u"fontSize"},
    {55, Kind::Exec, u"foreColor"},
    {51, Kind::Exec, u"backColor"},
    {2234, Kind::Exec, u"formatBlock"},
    {2401, Kind::Insert, u"%s"},
    {2167, Kind::Insert, u"<button%s></button>"},
    {2163, Kind::Insert, u"<input type=\"checkbox\"%s>"},
    {2164, Kind::Insert, u"<input type=\"radio\"%s>"},
    {2165, Kind::Insert, u"<select%s></select>"},
    {2166, Kind::Insert, u"<select size=\"2\"%s></select>"},
    {2161, Kind::Insert, u"<input type=\"text\"%s>"},
    {2162, Kind::Insert, u"<textarea%s></textarea>"},
    {2119, Kind::Insert, u"<fieldset%s></fieldset>"},
    {2115, Kind::Insert, u"<input type=\"button\"%s>"},
    {2312, Kind::Insert, u"<input type=\"hidden\"%s>"},
    {2114, Kind::Insert, u"<input type=\"image\"%s>"},
    {2313, Kind::Insert, u"<input type=\"password\"%s>"},
    {2116, Kind::Insert, u"<input type=\"reset\"%s>"},
    {2117, Kind::Insert, u"<input type=\"submit\"%s>"},
    {2118, Kind::Insert, u"<input type=\"file\"%s>"},
    {2150, Kind::Insert, u"<hr%s>"},
    {2158, Kind::Insert, u"<iframe%s></iframe>"},
    {2182, Kind::Insert, u"<marquee%s></marquee>"},
    {2184, Kind::Block, u"insertOrderedList OL"},
    {2185, Kind::Block, u"insertUnorderedList UL"},
    {2180, Kind::Block, u"insertParagraph P DIV"},
    {26, Kind::Script, u"paste"},
    {2007, Kind::Script, u"clearSelection"},
    {2123, Kind::Script, u"bookmark"},
    {2128, Kind::Script, u"unbookmark"},
    {2233, Kind::Script, u"blockFormatNames"},
    {2316, Kind::Script, u"htmlEditMode"},
    {2318, Kind::Script, u"composeSettings"},
    {2406, Kind::Script, u"styleWithCSS"},
    {27, Kind::Script, u"print"},
    {2003, Kind::Script, u"printPreview"},
    {71, Kind::Script, u"saveAs"},
    {2300, Kind::Script, u"refresh"},
    {67, Kind::Script, u"find"},
    {90, Kind::Script, u"fontDialog"},
};

// A linear search that returns the first match, so a number listed twice would never reach its
// second row.
const Command* FindCommand(LONG id) {
  for (const Command& c : kCommands)
    if (c.id == id) return &c;
  return nullptr;  // every other number (the unsupported ones) has status 0
}

// Block format names and their tags.
struct BlockFormat {
  const char16_t* name;
  const char16_t* tag;
};
// Used in both directions: names are turned into tags when a format is set, and tags into names
// when it is read. The tags must stay in lower case, because the reading side lowers the page's
// answer before comparing.
constexpr BlockFormat kBlockFormats[] = {
    {u"Normal", u"p"},        {u"Formatted", u"pre"},     {u"Address", u"address"},
    {u"Heading 1", u"h1"},    {u"Heading 2", u"h2"},      {u"Heading 3", u"h3"},
    {u"Heading 4", u"h4"},    {u"Heading 5", u"h5"},      {u"Heading 6", u"h6"},
    {u"Definition Term", u"dt"}, {u"Definition", u"dd"},
};

// A JavaScript string literal of a text.
CString Js(const CString& text) {
  // The result includes its quotes, so scripts insert it with a bare %s. Text taken from callers
  // or the clipboard goes through here before it becomes part of a script.
  CString out(u"\"");
  const int n = text.GetLength();
  for (int i = 0; i < n; ++i) {
    const TCHAR c = text[i];
    switch (c) {
      case u'"': out += u"\\\""; break;
      case u'\\': out += u"\\\\"; break;
      case u'\n': out += u"\\n"; break;
      case u'\r': out += u"\\r"; break;
      // Escaping '<' keeps a closing script tag inside the text from ending a script element that
      // might carry it.
      case u'<': out += u"\\x3c"; break;
      default:
        if (c < 0x20 || c == 0x2028 || c == 0x2029) {
          CString esc;
          esc.Format(u"\\u%04x", static_cast<unsigned>(c));
          out += esc;
        } else {
          out += c;
        }
    }
  }
  out += u'"';
  return out;
}

CString AttrEscape(const CString& text) {
  CString out(text);
  // The ampersand must go first. Done last, it would also hit the entities just made, and a quote
  // would end up as &amp;quot; instead of &quot;. The result fits attributes in double quotes.
  out.Replace(u"&", u"&amp;");
  out.Replace(u"\"", u"&quot;");
  out.Replace(u"<", u"&lt;");
  return out;
}

// The value of a command as a JavaScript literal; empty for no value.
CString JsValue(const CHtmlEditCtrl2::VARIANT* v) {
  // An empty text gives a literal of two quotes, not an empty string, so it still counts as a
  // value; a null pointer or an unlisted type counts as none.
  if (!v) return CString();
  CString out;
  switch (v->vt) {
    case CHtmlEditCtrl2::VT_BSTR: return Js(v->bstrVal);
    case CHtmlEditCtrl2::VT_I2: out.Format(u"%d", static_cast<int>(v->iVal)); return out;
    case CHtmlEditCtrl2::VT_I4: out.Format(u"%d", static_cast<int>(v->lVal)); return out;
    case CHtmlEditCtrl2::VT_BOOL: return CString(v->boolVal ? u"true" : u"false");
    default: return CString();
  }
}

// "#rrggbb" of a COLORREF (0x00BBGGRR).
CString CssColor(COLORREF c) {
  CString out;
  // The low byte is red, so 0x00804020 gives "#204080".
  out.Format(u"#%02x%02x%02x", static_cast<unsigned>(c & 0xFF), static_cast<unsigned>((c >> 8) & 0xFF),
             static_cast<unsigned>((c >> 16) & 0xFF));
  return out;
}

// A CSS colour as the engine gives it ("rgb(r, g, b)", "rgba(...)", "#rrggbb")
// as a COLORREF; false for a transparent or unreadable one.
bool ParseCssColor(const CString& text, LONG& out) {
  // The out parameter is left untouched when the result is false, so callers set their default
  // beforehand.
  const std::string s = platform::WideToUtf8(std::u16string_view(text.GetString()));
  unsigned r = 0, g = 0, b = 0;
  double a = 1;
  // An alpha of 0 means that no colour is set. Any other alpha is dropped and the colour treated
  // as solid.
  if (std::sscanf(s.c_str(), "rgba(%u, %u, %u, %lf)", &r, &g, &b, &a) == 4) {
    if (a == 0) return false;
  } else if (std::sscanf(s.c_str(), "rgb(%u, %u, %u)", &r, &g, &b) != 3) {
    unsigned v = 0;
    // The length test admits the six-digit form and rejects the short "#rgb", which the scan alone
    // would misread.
    if (s.size() != 7 || std::sscanf(s.c_str(), "#%6x", &v) != 1) return false;
    r = v >> 16 & 0xFF;
    g = v >> 8 & 0xFF;
    b = v & 0xFF;
  }
  // "rgb(32, 64, 128)" becomes 0x00804020, the reverse of CssColor.
  out = static_cast<LONG>((r & 0xFF) | (g & 0xFF) << 8 | (b & 0xFF) << 16);
  return true;
}

// The number a text starts with (0 for none).
long ToLong(const CString& text) {
  // Trailing characters are ignored, so "12px" gives 12.
  const std::string s = platform::WideToUtf8(std::u16string_view(text.GetString()));
  return std::strtol(s.c_str(), nullptr, 10);
}

// Removes the outer blanks and one pair of matching quotes: 'Courier New' in single quotes loses
// them. A lone quote character stays because of the length test.
CString Trimmed(CString s) {
  s.Trim();
  if (s.GetLength() >= 2 && (s[0] == u'"' || s[0] == u'\'') && s[s.GetLength() - 1] == s[0])
    s = s.Mid(1, s.GetLength() - 2);
  return s;
}

// The text in the named charset (UTF-8 when none is named); characters it
// has no form for become '?'. False for a charset without a converter.
bool EncodeAs(const CString& charset, const CString& text, std::string& out) {
  std::string name = platform::WideToUtf8(std::u16string_view(charset.GetString()));
  for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  const std::u16string_view wide(text.GetString(), static_cast<size_t>(text.GetLength()));
  if (name.empty() || name == "UTF-8" || name == "UTF8") {
    out = platform::WideToUtf8(wide);
    return true;
  }
  // The source is named as little-endian and the loop below writes the low byte first, so the
  // result doesn't depend on the machine's byte order. Naming the order also stops iconv from
  // looking for a byte order mark.
  iconv_t cd = iconv_open(name.c_str(), "UTF-16LE");
  if (cd == reinterpret_cast<iconv_t>(-1)) return false;
  std::string in;
  in.reserve(wide.size() * 2);
  for (char16_t c : wide) {
    in.push_back(static_cast<char>(c & 0xFF));
    in.push_back(static_cast<char>(c >> 8));
  }
  out.clear();
  char* src = in.data();
  size_t left = in.size();
  char buf[4096];
  while (left > 0) {
    char* dst = buf;
    size_t room = sizeof buf;
    // iconv moves src and left past what it has converted, even when it stops with an error. The
    // output so far is therefore appended before the error is examined.
    const size_t r = iconv(cd, &src, &left, &dst, &room);
    out.append(buf, static_cast<size_t>(dst - buf));
    if (r == static_cast<size_t>(-1)) {
      // The buffer is full and nothing is wrong with the input, so the next round goes on with an
      // empty buffer.
      if (errno == E2BIG) continue;
      // A character without a form here (or a broken surrogate): '?' for its unit(s).
      const bool pair = left >= 4 && (static_cast<unsigned char>(src[1]) & 0xFC) == 0xD8;
      // The high byte of a leading surrogate lies between D8 and DB. U+1F600 is stored as 3D D8 00
      // DE, so src[1] is D8 and all four bytes are skipped for one question mark.
      const size_t skip = pair ? 4 : 2;
      out.push_back('?');
      // src must move before left is reduced, because both steps use the old value of left. The
      // limit keeps a cut-off character from running past the end.
      src += skip < left ? skip : left;
      left -= skip < left ? skip : left;
    }
  }
  char* dst = buf;
  size_t room = sizeof buf;
  // A call without input writes the closing sequence of stateful charsets such as ISO-2022-JP, so
  // the text ends in the initial state. Other charsets usually add nothing here.
  iconv(cd, nullptr, nullptr, &dst, &room);
  out.append(buf, static_cast<size_t>(dst - buf));
  iconv_close(cd);
  return true;
}

// Whether the selection is in an editable part of the page.
const char16_t kEditable[] = u"document.queryCommandEnabled('insertText')";

// Marks the document changed (for GetIsDirty) after an edit made by a script of ours.
const char16_t kMarkDirty[] = u"if(window.__kvEdit)window.__kvEdit.dirty=true;";

// Recording of the last event and of changes; installed once per document.
const char16_t kHookScript[] =
    u"(function(){var k=window.__kvEdit;if(k&&k.doc===document)return 1;"
    u"k=window.__kvEdit={doc:document,dirty:false,ev:null};"
    u"var rec=function(e){var t=e.target;if(t&&t.nodeType!==1)t=t.parentElement;"
    u"k.ev={type:e.type,x:e.clientX|0,y:e.clientY|0,key:e.keyCode|0,el:(t&&t.nodeType===1)?t:null};};"
    u"['click','dblclick','mousedown','mouseup','keydown','keyup','keypress','input','focus','blur',"
    u"'contextmenu'].forEach(function(n){document.addEventListener(n,rec,true);});"
    u"document.addEventListener('input',function(){k.dirty=true;},true);return 1;})()";

// The whole document as text: its doctype and the root element.
const char16_t kSaveScript[] =
    u"(function(){var d=document,t='';if(d.doctype){var y=d.doctype;t='<!DOCTYPE '+y.name+"
    u"(y.publicId?' PUBLIC \"'+y.publicId+'\"':'')+(y.systemId?' \"'+y.systemId+'\"':'')+'>\\r\\n';}"
    u"return t+(d.documentElement?d.documentElement.outerHTML:'');})()";

}  // namespace

// ---- handles ------------------------------------------------------------------------------------
ULONG CHtmlEditCtrl2::CDocumentRef::Release() {
  // The count is kept in a local because the object may be gone by the time it is returned.
  const ULONG left = --m_refs;
  if (left == 0) delete this;
  return left;
}

// The event owns one reference to its element. Whoever wants the element for longer needs a
// reference of their own, as in GetEventSrcElement.
CHtmlEditCtrl2::IHTMLEventObj::~IHTMLEventObj() {
  if (srcElement) srcElement->Release();
}

// ---- life ---------------------------------------------------------------------------------------
CHtmlEditCtrl2::CHtmlEditCtrl2() = default;

CHtmlEditCtrl2::~CHtmlEditCtrl2() {
  if (m_pDoc) {
    // Callers may still hold the document after the control is destroyed. Clearing the back
    // pointer first keeps it from pointing to a dead control.
    m_pDoc->m_control = nullptr;
    m_pDoc->Release();
  }
}

// A newly loaded page has no recorder, so it is installed again. Before the first use of the
// document there is nothing to renew, since PrepareInterfaces installs it then.
void CHtmlEditCtrl2::OnDocumentComplete(LPCTSTR url) {
  CWebBrowserCtrl::OnDocumentComplete(url);
  if (m_pDoc) HookDocument();
}

// May be called repeatedly: the script leaves an existing recorder of the same document alone,
// together with its dirty flag and last event.
void CHtmlEditCtrl2::HookDocument() { Script(CString(kHookScript)); }

// The result is emptied first, so after a missing window it is an empty text and not a leftover.
// This function doesn't require the document handle, which lets PrepareInterfaces and HookDocument
// use it.
BOOL CHtmlEditCtrl2::Script(const CString& script, CString* result) {
  if (result) result->Empty();
  if (!GetSafeHwnd()) return FALSE;
  return RunScript(script.GetString(), result);
}

// The form used by methods that need a ready document. It returns its status without storing it,
// which is why callers assign it to m_hResult.
HRESULT CHtmlEditCtrl2::DocumentScript(const CString& script, CString* result) {
  if (!PrepareInterfaces()) return E_FAIL;
  return Script(script, result) ? S_OK : E_FAIL;
}

BOOL CHtmlEditCtrl2::PrepareInterfaces() {
  // Stored even when the call goes on to succeed, so a method that continues has to set its own
  // result afterwards. On failure, callers can simply return m_hResult.
  m_hResult = E_FAIL;
  if (!m_pDoc) {
    if (!GetSafeHwnd() || GetReadyState() == WEB_READYSTATE_UNINITIALIZED) return FALSE;
    CString has;
    // The ready state alone isn't enough: the page must also run a script and have a root element
    // before a handle is made.
    if (!Script(CString(u"document.documentElement?'1':'0'"), &has) || has != u"1") return FALSE;
    m_pDoc = new (std::nothrow) IHTMLDocument2(this);
    if (!m_pDoc) return FALSE;
    // Set once the handle exists, and the handle is kept from then on, so later calls skip the
    // probing above.
    m_bCommandTarget = true;
    HookDocument();
  }
  return m_pDoc && m_bCommandTarget;
}

// ---- document access ----------------------------------------------------------------------------
HRESULT CHtmlEditCtrl2::GetDocument(IHTMLDocument2** out) {
  if (!out) return m_hResult = E_POINTER;
  *out = nullptr;
  if (!PrepareInterfaces()) return m_hResult = E_NOINTERFACE;
  // The caller receives a reference of its own and has to release it; the control keeps the first
  // one until it is destroyed.
  m_pDoc->AddRef();
  *out = m_pDoc;
  return m_hResult = S_OK;
}

HRESULT CHtmlEditCtrl2::SetDocumentHTML(LPCTSTR html) {
  try {
    if (!PrepareInterfaces()) return m_hResult;
    if (!html) return m_hResult = E_POINTER;
    // The text goes to the engine the way the browser reads a stream: in the
    // chunks it asks for, as UTF-16 little-endian bytes.
    CStreamOnCString stream(html);
    std::u16string text;
    BYTE chunk[8192];
    ULONG got = 0;
    // The buffer holds an even number of bytes, so a full chunk ends on a whole character unit.
    // The bytes 41 00 become U+0041.
    while (stream.Read(chunk, sizeof chunk, &got) == S_OK && got > 0)
      for (ULONG i = 0; i + 1 < got; i += 2) text.push_back(static_cast<char16_t>(chunk[i] | chunk[i + 1] << 8));
    CString script;
    // The script keeps the design mode, which rewriting the page could lose, and puts it back. It
    // also drops the recorder: the document object stays the same, so kHookScript would otherwise
    // take the old recorder as still valid and attach no listeners.
    script.Format(
        u"(function(h){var d=document,m=d.designMode;d.open();d.write(h);d.close();d.designMode=m;"
        u"window.__kvEdit=null;return 1;})(%s)",
        Js(CString(text.data(), static_cast<int>(text.size()))).GetString());
    m_hResult = Script(script) ? S_OK : E_FAIL;
    // Installs a fresh recorder, so the new text starts out as unchanged with no last event.
    HookDocument();
    return m_hResult;
  } catch (const std::bad_alloc&) {
    return m_hResult = E_OUTOFMEMORY;
  }
}

HRESULT CHtmlEditCtrl2::GetDocumentHTML(CString& html, BOOL clearDirty) {
  try {
    html.Empty();
    CString saved;
    if ((m_hResult = DocumentScript(CString(kSaveScript), &saved)) != S_OK) return m_hResult;
    // Saved the way the browser writes a stream: UTF-16 bytes with their mark.
    CStreamOnCString stream;
    // FF FE is the UTF-16 little-endian mark, which matches the order of the bytes pushed below:
    // 'A' becomes 41 00.
    std::string bytes("\xFF\xFE", 2);
    for (int i = 0; i < saved.GetLength(); ++i) {
      bytes.push_back(static_cast<char>(saved[i] & 0xFF));
      bytes.push_back(static_cast<char>(saved[i] >> 8));
    }
    stream.Write(bytes.data(), static_cast<ULONG>(bytes.size()), nullptr);
    // Cleared after the text has been fetched, so the flag then refers to changes made since this
    // copy.
    if (clearDirty) Script(CString(u"if(window.__kvEdit)window.__kvEdit.dirty=false;"));
    html = stream.GetText();
    // The stream must give back as many characters as went in, without the mark. A shorter text
    // means that it couldn't hold everything, and this is reported as lack of memory.
    if (html.GetLength() != saved.GetLength()) return m_hResult = E_OUTOFMEMORY;
    return m_hResult = S_OK;
  } catch (const std::bad_alloc&) {
    html.Empty();
    return m_hResult = E_OUTOFMEMORY;
  }
}

HRESULT CHtmlEditCtrl2::NewDocument() {
  if (!PrepareInterfaces()) return m_hResult;
  // The same steps as in SetDocumentHTML with a fixed empty page: design mode kept, recorder
  // dropped and then installed anew.
  m_hResult = Script(CString(u"(function(){var d=document,m=d.designMode;d.open();"
                             u"d.write('<html><head></head><body></body></html>');d.close();d.designMode=m;"
                             u"window.__kvEdit=null;return 1;})()"))
                  ? S_OK
                  : E_FAIL;
  HookDocument();
  return m_hResult;
}

// S_OK means changed and S_FALSE unchanged. SUCCEEDED is true for both, so callers must compare
// with S_OK.
HRESULT CHtmlEditCtrl2::GetIsDirty() {
  CString dirty;
  if ((m_hResult = DocumentScript(CString(u"window.__kvEdit&&window.__kvEdit.dirty?'1':'0'"), &dirty)) != S_OK)
    return m_hResult;
  return m_hResult = dirty == u"1" ? S_OK : S_FALSE;
}

// Looks for a meta charset first, then for a Content-Type meta, where "text/html; charset=utf-8"
// yields "utf-8", and last asks the engine for the charset in use.
HRESULT CHtmlEditCtrl2::GetDocumentCharset(CString& charset) {
  charset.Empty();
  // A charset set on the document is its <meta charset>; the engine's own
  // decoding charset otherwise.
  return m_hResult = DocumentScript(
             CString(u"(function(){var d=document,m=d.querySelector('meta[charset]');if(m)return m.getAttribute('charset');"
                     u"m=d.querySelector('meta[http-equiv=\"Content-Type\" i]');var c=m&&/charset=([^;\\s]+)/i"
                     u".exec(m.getAttribute('content')||'');return c?c[1]:d.characterSet;})()"),
             &charset);
}

HRESULT CHtmlEditCtrl2::SetDocumentCharset(const CString& charset) {
  CString script;
  // A missing meta element is put first in the head, and a missing head is created before it. Only
  // the declaration changes here; it takes effect on bytes when saveAs encodes the file by it.
  script.Format(u"(function(c){var d=document,m=d.querySelector('meta[charset]');if(!m){m=d.createElement('meta');"
                u"var h=d.head||d.documentElement.insertBefore(d.createElement('head'),d.documentElement.firstChild);"
                u"h.insertBefore(m,h.firstChild);}m.setAttribute('charset',c);return 1;})(%s)",
                Js(charset).GetString());
  return m_hResult = DocumentScript(script, nullptr);
}

HRESULT CHtmlEditCtrl2::GetDocumentTitle(CString& title) {
  return m_hResult = DocumentScript(CString(u"document.title"), &title);
}

HRESULT CHtmlEditCtrl2::GetDocumentBody(CString& out, BOOL text) {
  out.Empty();
  // The throw makes a page without a body end in a script error, so that it isn't mistaken for a
  // body with no text.
  CString script(text ? u"(function(){var b=document.body;if(!b)throw 0;return b.innerText;})()"
                      : u"(function(){var b=document.body;if(!b)throw 0;return b.outerHTML;})()");
  return m_hResult = DocumentScript(script, &out);
}

namespace {
// The expression is pasted in as code and can refer to the body as b. An absent attribute gives an
// empty text instead of the word "null".
CString BodyRead(const char16_t* expr) {
  CString s;
  s.Format(u"(function(){var b=document.body;if(!b)throw 0;var v=%s;return v==null?'':String(v);})()", expr);
  return s;
}
}  // namespace

HRESULT CHtmlEditCtrl2::GetBodyBackgroundCSSText(CString& out) {
  return m_hResult = DocumentScript(BodyRead(u"b.style.cssText"), &out);
}

HRESULT CHtmlEditCtrl2::GetBodyBackgroundImage(CString& out) {
  return m_hResult = DocumentScript(BodyRead(u"b.getAttribute('background')"), &out);
}

HRESULT CHtmlEditCtrl2::SetBodyBackgroundImage(const CString& url) {
  CString script;
  // Setting an attribute from a script raises no input event, so the recorder wouldn't notice it.
  // The script therefore sets the dirty flag itself.
  script.Format(u"(function(u){var b=document.body;if(!b)throw 0;b.setAttribute('background',u);%sreturn 1;})(%s)",
                kMarkDirty, Js(url).GetString());
  return m_hResult = DocumentScript(script, nullptr);
}

HRESULT CHtmlEditCtrl2::GetBodyProperties(CString& out) {
  return m_hResult = DocumentScript(BodyRead(u"b.style.background"), &out);
}

// 0 selects the background colour, and any other number selects the text colour.
HRESULT CHtmlEditCtrl2::GetBodyColorParameters(CString& out, int which) {
  out.Empty();
  // The values are texts here (the attributes as written); numbers never come back.
  return m_hResult = DocumentScript(BodyRead(which == 0 ? u"b.getAttribute('bgcolor')" : u"b.getAttribute('text')"),
                                    &out);
}

// Before the first event the result is S_OK with a null pointer, so callers must test both. A
// returned event belongs to the caller.
HRESULT CHtmlEditCtrl2::GetEvent(IHTMLEventObj** out) {
  if (!out) return m_hResult = E_POINTER;
  *out = nullptr;
  // The script joins eight values with character 1 and removes that character from the values
  // beforehand, so page text can't shift the fields.
  CString json;
  if ((m_hResult = DocumentScript(
           CString(u"(function(){var k=window.__kvEdit,e=k&&k.ev;if(!e)return '';var t=e.el;"
                   u"return [e.type,e.x,e.y,e.key,t?t.tagName:'',t?t.id:'',t?t.outerHTML:'',t?t.innerText:'']"
                   u".map(function(v){return String(v).replace(/\\x01/g,'')})"
                   u".join('\\x01');})()"),
           &json)) != S_OK)
    return m_hResult;
  if (json.IsEmpty()) return m_hResult = S_OK;  // no event yet
  CString parts[8];
  int at = 0, field = 0;
  // The last field takes the rest of the text. If separators were missing, the remaining parts
  // would stay empty.
  while (field < 8) {
    const int next = json.Find(u'\x01', at);
    parts[field++] = next < 0 ? json.Mid(at) : json.Mid(at, next - at);
    if (next < 0) break;
    at = next + 1;
  }
  auto* ev = new (std::nothrow) IHTMLEventObj(this);
  if (!ev) return m_hResult = E_OUTOFMEMORY;
  ev->type = parts[0];
  ev->clientX = static_cast<LONG>(ToLong(parts[1]));
  ev->clientY = static_cast<LONG>(ToLong(parts[2]));
  ev->keyCode = static_cast<LONG>(ToLong(parts[3]));
  // An event without an element target has no tag name and so no source element. The texts show
  // the element as it is at this call, not as it was when the event happened.
  if (!parts[4].IsEmpty()) {
    ev->srcElement = new (std::nothrow) IHTMLElement(this);
    if (ev->srcElement) {
      ev->srcElement->tagName = parts[4];
      ev->srcElement->id = parts[5];
      ev->srcElement->outerHTML = parts[6];
      ev->srcElement->innerText = parts[7];
    }
  }
  *out = ev;
  return m_hResult;
}

HRESULT CHtmlEditCtrl2::GetEventSrcElement(IHTMLElement** out) {
  if (!out) return m_hResult = E_POINTER;
  *out = nullptr;
  IHTMLEventObj* ev = nullptr;
  // GetEvent can succeed without an event, so the pointer is tested separately below and that case
  // becomes E_FAIL.
  if (GetEvent(&ev) != S_OK) return m_hResult;
  if (!ev || !ev->srcElement) {
    if (ev) ev->Release();
    return m_hResult = E_FAIL;
  }
  // This must come before the event is released, because the event's destructor gives up its own
  // reference to the element.
  ev->srcElement->AddRef();
  *out = ev->srcElement;
  ev->Release();
  return m_hResult = S_OK;
}

HRESULT CHtmlEditCtrl2::GetURLsOfAllImages(CStringArray& urls) {
  CString list;
  if ((m_hResult = DocumentScript(
           CString(u"Array.prototype.map.call(document.images,function(i){return i.src.replace(/\\n/g,'')}).join('\\n')"),
           &list)) != S_OK)
    return m_hResult;
  CString count;
  // The count is needed because an empty list could mean no images or one image without an
  // address. With 0 nothing is added; with 1 an empty entry is.
  Script(CString(u"String(document.images.length)"), &count);
  const int n = static_cast<int>(ToLong(count));
  int at = 0;
  for (int i = 0; i < n; ++i) {
    const int next = list.Find(u'\n', at);
    // The addresses are appended, so entries that the caller already had in the array stay in
    // front.
    urls.Add(next < 0 ? list.Mid(at) : list.Mid(at, next - at));
    if (next < 0) break;
    at = next + 1;
  }
  return m_hResult;
}

HRESULT CHtmlEditCtrl2::ReplaceImageURL(const CString& from, const CString& to) {
  CString script;
  // i.src is the resolved, absolute address, so the text to replace must have the form that
  // GetURLsOfAllImages returns. Finding no match still gives S_OK and doesn't mark the page
  // changed.
  script.Format(u"(function(f,t){var n=0;Array.prototype.forEach.call(document.images,function(i){"
                u"if(i.src===f){i.src=t;++n;}});if(n){%s}return n;})(%s,%s)",
                kMarkDirty, Js(from).GetString(), Js(to).GetString());
  return m_hResult = DocumentScript(script, nullptr);
}

// FALSE stands for both "off" and "couldn't ask"; m_hResult tells them apart.
BOOL CHtmlEditCtrl2::IsDesignMode() {
  CString mode;
  if ((m_hResult = DocumentScript(CString(u"document.designMode"), &mode)) != S_OK) return FALSE;
  return mode.CompareNoCase(u"On") == 0;
}

BOOL CHtmlEditCtrl2::SetDesignMode(BOOL on) {
  CString mode;
  // The mode is read back in the same script, so TRUE means that the page really took it over.
  if ((m_hResult = DocumentScript(CString(on ? u"document.designMode='on';document.designMode"
                                             : u"document.designMode='off';document.designMode"),
                                  &mode)) != S_OK)
    return FALSE;
  return mode.CompareNoCase(on ? u"On" : u"Off") == 0;
}

BOOL CHtmlEditCtrl2::CanPaste() {
  const LONG status = QueryStatus(26);
  // Bit 2 means enabled. QueryStatus uses 1 for supported, 2 for enabled and 4 for switched on.
  return status > 0 && (status & 2) != 0;
}

BOOL CHtmlEditCtrl2::StateOf(LONG command) {
  const LONG status = QueryStatus(command);
  // The sign has to be tested as well: E_FAIL is 0x80004005, which has bit 4 set and would
  // otherwise read as "on".
  return status > 0 && (status & 4) != 0;
}

// Reports S_OK whatever the status was; a failed query simply shows as not switched on.
HRESULT CHtmlEditCtrl2::LatchedOf(LONG command, bool& on) {
  const LONG status = QueryStatus(command);
  on = status > 0 && (status & 4) != 0;
  return m_hResult = S_OK;
}

HRESULT CHtmlEditCtrl2::MoveCursorPosition(MoveType how, int count) {
  CString script;
  if (how == MOVE_TO_START || how == MOVE_TO_END) {
    script.Format(u"(function(){var s=getSelection();if(!s.rangeCount)throw 0;"
                  u"s.modify('move','%s','documentboundary');return 1;})()",
                  how == MOVE_TO_START ? u"backward" : u"forward");
  } else {
    // A negative count moves backward, so -3 takes three steps towards the start. Zero collapses
    // the selection to its beginning. The loop stops once a step no longer moves the focus, so a
    // huge count ends at the edge of the text.
    script.Format(u"(function(n){var s=getSelection();if(!s.rangeCount)throw 0;var d=n<0?'backward':'forward';"
                  u"if(n===0){var r=s.getRangeAt(0);r.collapse(true);s.removeAllRanges();s.addRange(r);}"
                  u"for(var i=Math.abs(n);i>0;--i){var a=s.focusNode,o=s.focusOffset;"
                  u"s.modify('move',d,'character');if(s.focusNode===a&&s.focusOffset===o)break;}return 1;})(%d)",
                  count);
  }
  return m_hResult = DocumentScript(script, nullptr);
}

HRESULT CHtmlEditCtrl2::PasteHTMLAtCurrentSelection(const CString& html, BOOL moveBack) {
  // Moving back goes over the characters pasted, not over the length of their
  // markup, which would put the caret into the text before them.
  CString script;
  // For "<b>ab</b>" the caret goes back two steps, not nine. The fragment is empty when the markup
  // is empty, hence the test of its last child before the range is moved behind it.
  script.Format(u"(function(h,back){var s=getSelection();if(!s.rangeCount)throw 0;var r=s.getRangeAt(0);"
                u"r.deleteContents();var f=r.createContextualFragment(h),last=f.lastChild,n=f.textContent.length;"
                u"r.insertNode(f);if(last){r.setStartAfter(last);}r.collapse(false);s.removeAllRanges();s.addRange(r);"
                u"if(back){for(var i=n;i>0;--i){var a=s.focusNode,o=s.focusOffset;"
                u"s.modify('move','backward','character');if(s.focusNode===a&&s.focusOffset===o)break;}}"
                u"%sreturn 1;})(%s,%s)",
                kMarkDirty, Js(html).GetString(), moveBack ? u"true" : u"false");
  return m_hResult = DocumentScript(script, nullptr);
}

// Tries the engine's command first. If the engine refuses it, CopyEx fetches the selection by
// script and fills the clipboard from here.
HRESULT CHtmlEditCtrl2::Copy() {
  if (ExecHelperNN(15) == S_OK) return m_hResult;
  return CopyEx(0);
}

HRESULT CHtmlEditCtrl2::Cut() {
  if (ExecHelperNN(16) == S_OK) return m_hResult;
  return CopyEx(1);
}

HRESULT CHtmlEditCtrl2::CopyEx(int cut) {
  CString both;
  CString script;
  // The markup and the plain text come back in one result, separated by character 1. That
  // character is removed from the markup, so the first one found is the separator.
  script.Format(u"(function(cut){var s=getSelection();if(!s.rangeCount)throw 0;var r=s.getRangeAt(0);"
                u"var d=document.createElement('div');d.appendChild(r.cloneContents());var t=s.toString();"
                u"if(cut&&!r.collapsed){r.deleteContents();%s}return d.innerHTML.replace(/\\x01/g,'')+'\\x01'+t;})(%s)",
                kMarkDirty, cut ? u"true" : u"false");
  if ((m_hResult = DocumentScript(script, &both)) != S_OK) return m_hResult;
  const int split = both.Find(u'\x01');
  const CString html = split < 0 ? both : both.Left(split);
  const CString text = split < 0 ? CString() : both.Mid(split + 1);
  // With nothing selected the clipboard isn't touched and keeps what it held.
  if (html.IsEmpty() && text.IsEmpty()) return m_hResult = E_FAIL;
  return m_hResult = PutHtmlAndTextToClipboard(html, text);
}

// With an address the link is set directly. Without one no value is passed on, and
// RunEngineCommand then asks the user for it.
HRESULT CHtmlEditCtrl2::HyperLink(LPCTSTR url) {
  if (url) return ExecHelperSetVal(2124, url, 1, 2);
  return ExecHelperNN(2124, 1, 0);
}

HRESULT CHtmlEditCtrl2::Image(LPCTSTR url) {
  if (url) return ExecHelperSetVal(2168, url, 1, 2);
  return ExecHelperNN(2168, 1, 0);
}

HRESULT CHtmlEditCtrl2::GetBlockFormatNames(CStringArray& names) {
  const LONG status = QueryStatus(2233);
  // 6 combines enabled and switched on; either bit is enough. The names are appended to the
  // caller's array.
  if (status <= 0 || (status & 6) == 0) return m_hResult = E_FAIL;
  VARIANT out;
  if ((m_hResult = ExecCommand(2233, 0, nullptr, &out)) != S_OK) return m_hResult;
  for (const CString& n : out.array) names.Add(n);
  return m_hResult;
}

HRESULT CHtmlEditCtrl2::GetForeColor(int& color) {
  LONG v = 0;
  // The getter zeroes its value first, so the colour is 0 after a failure. That is also black, so
  // the returned status has to be checked.
  const HRESULT hr = ExecHelperGetVal(55, v);
  color = static_cast<int>(v);
  return hr;
}

HRESULT CHtmlEditCtrl2::GetBackColor(int& color) {
  LONG v = 0;
  const HRESULT hr = ExecHelperGetVal(51, v);
  color = static_cast<int>(v);
  return hr;
}

HRESULT CHtmlEditCtrl2::AddToGlyphTable(LPCTSTR tag, LPCTSTR imageUrl, WORD tagType, WORD alignment,
                                        WORD positionRule, WORD directionRule, UINT width, UINT height) {
  if (!tag || !imageUrl || tagType > 2 || alignment > 3 || positionRule > 3 || directionRule > 4)
    return m_hResult = E_INVALIDARG;
  try {
    CString text;
    // Four percent signs in the format yield two in the text, so each field begins with "%%" and
    // ends with "^^". Width and height are written twice.
    text.Format(u"%%%%%s^^%%%%%s^^%%%%%d^^%%%%%d^^%%%%%d^^%%%%%d^^%%%%%d^^%%%%%d^^%%%%%d^^%%%%%d^^**", tag, imageUrl,
                static_cast<int>(tagType), static_cast<int>(alignment), static_cast<int>(positionRule),
                static_cast<int>(directionRule), static_cast<int>(width), static_cast<int>(height),
                static_cast<int>(width), static_cast<int>(height));
    if (text.IsEmpty()) return m_hResult = E_UNEXPECTED;
    VARIANT in;
    in.vt = VT_BSTR;
    in.bstrVal = text;
    return m_hResult = ExecCommand(2337, 0, &in, nullptr);
  } catch (const std::bad_alloc&) {
    return m_hResult = E_OUTOFMEMORY;
  }
}

HRESULT CHtmlEditCtrl2::SetDefaultComposeSettings(LPCTSTR fontName, WORD fontSize, COLORREF fore, COLORREF back,
                                                  bool bold, bool italic, bool underline) {
  // The bool argument selects the overload that sends VT_BOOL, which the htmlEditMode branch
  // insists on.
  if (FAILED(ExecHelperSetVal(2316, true))) return m_hResult;
  try {
    const auto color = [](COLORREF c) {
      CString s;
      // 0xFF000000 stands for "no colour" and leaves the field empty, which clears the colour on
      // the page. 0x00804020 becomes "32.64.128".
      if (c != 0xFF000000) s.Format(u"%d.%d.%d", static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                                    static_cast<int>((c >> 16) & 0xFF));
      return s;
    };
    CString text;
    // Bold, size 3, that text colour, no background and Arial give "1,0,0,3,32.64.128,,Arial". The
    // font name comes last because it may contain commas itself.
    text.Format(u"%d,%d,%d,%d,%s,%s,%s", bold ? 1 : 0, italic ? 1 : 0, underline ? 1 : 0, static_cast<int>(fontSize),
                color(fore).GetString(), color(back).GetString(), fontName ? fontName : u"");
    if (text.IsEmpty()) return m_hResult = E_UNEXPECTED;
    return ExecHelperSetVal(2318, text.GetString(), 3, 0);
  } catch (const std::bad_alloc&) {
    return m_hResult = E_OUTOFMEMORY;
  }
}

// ---- the command layer --------------------------------------------------------------------------
LONG CHtmlEditCtrl2::QueryStatus(LONG command) {
  // A negative result means that there is no document, while 0 means an unknown command or a
  // failed script. Otherwise the result is a sum of the bits 1, 2 and 4.
  if (!PrepareInterfaces()) return E_FAIL;
  const Command* c = FindCommand(command);
  if (!c) return 0;
  CString name(c->name);
  // A Block entry carries its tags after the command name, so the name ends at the first blank.
  const int space = name.Find(u' ');
  if (space >= 0) name = name.Left(space);
  CString script;
  const CString editable = CString(u"(") + kEditable + u"?3:1)";
  switch (c->kind) {
    case Kind::Exec:
      // Bold that is available and on at the caret gives 1 | 2 | 4 = 7.
      script.Format(u"(function(n){var d=document;return (d.queryCommandSupported(n)?1:0)|"
                    u"(d.queryCommandEnabled(n)?2:0)|(d.queryCommandState(n)?4:0);})(%s)",
                    Js(name).GetString());
      break;
    case Kind::Insert:
    case Kind::Block:
      // Inserting has no state of its own, so the answer is 3 in an editable place and 1
      // elsewhere.
      script = editable;
      break;
    case Kind::Script:
      if (name == u"paste") {
        // With neither HTML nor Unicode text on the clipboard, pasting is reported as supported
        // but not enabled, without asking the page.
        if (!IsClipboardFormatAvailable(RegisterClipboardFormat(u"HTML Format")) &&
            !IsClipboardFormatAvailable(CF_UNICODETEXT))
          return 1;
        script = editable;
      } else if (name == u"clearSelection" || name == u"find" || name == u"print" || name == u"printPreview" || name == u"saveAs" ||
                 name == u"refresh") {
        return 3;
      } else if (name == u"blockFormatNames") {
        script = u"document.queryCommandEnabled('formatBlock')?3:1";
      } else if (name == u"bookmark" || name == u"unbookmark" || name == u"fontDialog") {
        script = editable;
      } else {
        // The HTML edit mode, compose settings and CSS editing are the document's, not the selection's.
        script = u"(document.designMode==='on'||(document.body&&document.body.isContentEditable))?3:1";
      }
      break;
  }
  CString status;
  if (!Script(script, &status)) return 0;
  return static_cast<LONG>(ToLong(status));
}

// The entry point that turns exceptions into status codes. RunEngineCommand may therefore build
// strings freely, and its result is stored here for later reading.
HRESULT CHtmlEditCtrl2::ExecCommand(LONG command, LONG option, VARIANT* in, VARIANT* out) {
  try {
    if (!PrepareInterfaces()) return m_hResult;
    return m_hResult = RunEngineCommand(command, option, in, out);
  } catch (const std::bad_alloc&) {
    return m_hResult = E_OUTOFMEMORY;
  } catch (...) {
    return m_hResult = E_UNEXPECTED;
  }
}

HRESULT CHtmlEditCtrl2::ExecCommand(const GUID* group, LONG command, LONG option, VARIANT* in, VARIANT* out) {
  // {DE4BA900-59CA-11CF-9592-444553540000}: the editor's command group.
  static const GUID kEditorGroup = {0xDE4BA900, 0x59CA, 0x11CF, {0x95, 0x92, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00}};
  // A null group is taken as the editor's own. Any other group is refused, because the same number
  // could mean a different command there.
  if (group && std::memcmp(group, &kEditorGroup, sizeof(GUID)) != 0) return m_hResult = E_FAIL;
  return ExecCommand(command, option, in, out);
}

HRESULT CHtmlEditCtrl2::RunEngineCommand(LONG command, LONG option, const VARIANT* in, VARIANT* out) {
  const Command* c = FindCommand(command);
  if (!c) return E_FAIL;
  CString name(c->name);
  CString result;
  CString script;
  const CString value = JsValue(in);
  const bool textIn = in && in->vt == VT_BSTR;
  switch (c->kind) {
    case Kind::Exec: {
      // For Exec commands a non-null out makes this a query: the value is read, the input is
      // ignored and the page isn't changed.
      if (out) {
        script.Format(u"String(document.queryCommandValue(%s))", Js(name).GetString());
        if (!Script(script, &result)) return E_FAIL;
        // Stays empty when the page has no usable value, and the call still returns S_OK. GetValue
        // then leaves the getter's default in place.
        out->vt = VT_EMPTY;
        if (command == 55 || command == 51) {
          LONG color = 0;
          if (ParseCssColor(result, color)) {
            out->vt = VT_I4;
            out->lVal = color;
          }
        } else if (command == 19) {
          const CString t = Trimmed(result);
          if (!t.IsEmpty()) {
            out->vt = VT_I4;
            out->lVal = static_cast<LONG>(ToLong(t));
          }
        } else if (command == 2234) {
          // "H1" is lowered and found as "Heading 1". A tag outside the table, such as "div", is
          // returned as the tag itself.
          CString tag = Trimmed(result);
          tag.MakeLower();
          if (!tag.IsEmpty()) {
            out->vt = VT_BSTR;
            out->bstrVal = tag;
            for (const BlockFormat& f : kBlockFormats)
              if (tag == f.tag) {
                out->bstrVal = f.name;
                break;
              }
          }
        } else {
          const CString t = Trimmed(result);
          if (!t.IsEmpty()) {
            out->vt = VT_BSTR;
            out->bstrVal = t;
          }
        }
        return S_OK;
      }
      CString arg = value;
      // A numeric colour is a COLORREF and must become CSS first: 255 turns into "#ff0000". A
      // colour given as text goes through unchanged.
      if ((command == 55 || command == 51) && in && (in->vt == VT_I4 || in->vt == VT_I2))
        arg = Js(CssColor(static_cast<COLORREF>(in->vt == VT_I4 ? in->lVal : in->iVal)));
      // Accepts a format name, a tag or a tag in brackets: "Heading 1", "h1" and "<h1>" all end up
      // as "<h1>", the form passed to the engine.
      if (command == 2234 && textIn) {
        CString tag = in->bstrVal;
        for (const BlockFormat& f : kBlockFormats)
          if (tag.CompareNoCase(f.name) == 0) tag = f.tag;
        tag.Trim(u"<>");
        if (tag.IsEmpty()) return E_INVALIDARG;
        arg = Js(CString(u"<") + tag + u">");
      }
      if ((command == 2124 || command == 2168) && !textIn) {
        // The browser's own prompt for the address: the framework's input box.
        TCHAR answer[2048] = {0};
        // Cancelling or leaving the box empty returns before any script runs, so the page stays as
        // it is.
        if (CMsgInputBox::InputBox(GetSafeHwnd(), command == 2124 ? u"Hyperlink" : u"Picture", u"URL:", answer,
                                   2048, 0) != IDOK ||
            !answer[0])
          return E_FAIL;
        arg = Js(CString(answer));
      }
      // Without a value the third argument is left out altogether. An empty text doesn't come this
      // way, since its literal still has two quotes.
      if (arg.IsEmpty())
        script.Format(u"document.execCommand(%s,false)?'1':'0'", Js(name).GetString());
      else
        script.Format(u"document.execCommand(%s,false,%s)?'1':'0'", Js(name).GetString(), arg.GetString());
      if (!Script(script, &result)) return E_FAIL;
      return result == u"1" ? S_OK : E_FAIL;
    }
    case Kind::Insert: {
      CString markup;
      // This command inserts the caller's markup as it stands. The other Insert commands use the
      // same input as the id of the new element.
      if (command == 2401) {
        markup = textIn ? in->bstrVal : CString();
      } else {
        CString id;
        // With the id "ok", command 2117 inserts <input type="submit" id="ok">. Without a text the
        // attribute is left out entirely.
        if (textIn && !in->bstrVal.IsEmpty()) id = CString(u" id=\"") + AttrEscape(in->bstrVal) + u"\"";
        markup.Format(c->name, id.GetString());
      }
      script.Format(u"document.execCommand('insertHTML',false,%s)?'1':'0'", Js(markup).GetString());
      if (!Script(script, &result)) return E_FAIL;
      return result == u"1" ? S_OK : E_FAIL;
    }
    case Kind::Block: {
      // name: the command, then the tags of the block that takes the id.
      const int space = name.Find(u' ');
      const CString cmd = name.Left(space);
      const CString tags = name.Mid(space + 1);
      // After the command the script climbs from the start of the selection to the nearest element
      // whose tag is listed and gives it the id. With null or an empty id the climb is skipped,
      // and finding no such element doesn't count as a failure.
      script.Format(u"(function(c,tags,id){if(!document.execCommand(c,false))return '0';if(id){"
                    u"var t=tags.split(' '),s=getSelection(),n=s.rangeCount?s.getRangeAt(0).startContainer:null;"
                    u"while(n&&!(n.nodeType===1&&t.indexOf(n.nodeName)>=0))n=n.parentNode;if(n)n.id=id;}return '1';})"
                    u"(%s,%s,%s)",
                    Js(cmd).GetString(), Js(tags).GetString(), textIn ? Js(in->bstrVal).GetString() : u"null");
      if (!Script(script, &result)) return E_FAIL;
      return result == u"1" ? S_OK : E_FAIL;
    }
    case Kind::Script:
      break;
  }

  // The commands of this control's own.
  if (name == u"paste") {
    CString html, text;
    if (OpenClipboard(nullptr)) {
      const UINT htmlFormat = RegisterClipboardFormat(u"HTML Format");
      if (HANDLE block = GetClipboardData(htmlFormat)) {
        auto* g = static_cast<HGLOBAL>(block);
        if (const char* record = static_cast<const char*>(GlobalLock(g))) {
          // The length is bounded by the size of the memory block, so a record without a
          // terminating zero isn't read past its end.
          const std::string r(record, strnlen(record, GlobalSize(g)));
          const auto field = [&](const char* key) -> long {
            const size_t at = r.find(key);
            return at == std::string::npos ? -1 : std::atol(r.c_str() + at + std::strlen(key));
          };
          // The record's header gives both positions as decimal byte offsets from its start; 105
          // and 120 mark a fragment of 15 bytes. They apply to the UTF-8 bytes, so the fragment is
          // cut out before it is converted.
          const long from = field("StartFragment:"), to = field("EndFragment:");
          // The offsets come from another program. Checking their order and the record's length
          // keeps substr within the text; otherwise the HTML stays empty and the plain text is
          // used.
          if (from >= 0 && to >= from && static_cast<size_t>(to) <= r.size()) {
            std::string_view fragment = std::string_view(r).substr(from, to - from);
            // The line breaks around the fragment belong to the record, not to the HTML.
            if (fragment.substr(0, 2) == "\r\n") fragment.remove_prefix(2);
            if (fragment.size() >= 2 && fragment.substr(fragment.size() - 2) == "\r\n") fragment.remove_suffix(2);
            html = CString(platform::Utf8ToWide(fragment).c_str());
          }
          // Unlocked but not freed, because the clipboard owns the block.
          GlobalUnlock(g);
        }
      }
      if (HANDLE block = GetClipboardData(CF_UNICODETEXT)) {
        auto* g = static_cast<HGLOBAL>(block);
        if (const auto* t = static_cast<const TCHAR*>(GlobalLock(g))) {
          text = t;
          GlobalUnlock(g);
        }
      }
      CloseClipboard();
    }
    // HTML wins when both forms are present, and plain text is the fallback. Without either, the
    // page isn't touched.
    if (html.IsEmpty() && text.IsEmpty()) return E_FAIL;
    if (!html.IsEmpty())
      script.Format(u"document.execCommand('insertHTML',false,%s)?'1':'0'", Js(html).GetString());
    else
      script.Format(u"document.execCommand('insertText',false,%s)?'1':'0'", Js(text).GetString());
    const BOOL okk = Script(script, &result);
    if (!okk) return E_FAIL;
    return result == u"1" ? S_OK : E_FAIL;
  }
  if (name == u"clearSelection")
    return Script(CString(u"getSelection().removeAllRanges();1")) ? S_OK : E_FAIL;
  if (name == u"bookmark") {
    if (out) {
      // Finds the nearest enclosing named anchor. Having none isn't an error: the result is S_OK
      // with an empty value.
      script = u"(function(){var s=getSelection(),n=s.rangeCount?s.getRangeAt(0).startContainer:null;"
               u"while(n&&!(n.nodeName==='A'&&n.hasAttribute('name')))n=n.parentNode;return n?n.getAttribute('name'):'';})()";
      if (!Script(script, &result)) return E_FAIL;
      out->vt = VT_EMPTY;
      if (!result.IsEmpty()) {
        out->vt = VT_BSTR;
        out->bstrVal = result;
      }
      return S_OK;
    }
    if (!textIn || in->bstrVal.IsEmpty()) return E_INVALIDARG;
    // The selected nodes are moved into the new anchor, not copied, and its contents are selected
    // again so that the user keeps the selection.
    script.Format(u"(function(nm){var s=getSelection();if(!s.rangeCount)return '0';var r=s.getRangeAt(0);"
                  u"var a=document.createElement('a');a.setAttribute('name',nm);a.appendChild(r.extractContents());"
                  u"r.insertNode(a);r.selectNodeContents(a);s.removeAllRanges();s.addRange(r);%sreturn '1';})(%s)",
                  kMarkDirty, Js(in->bstrVal).GetString());
    if (!Script(script, &result)) return E_FAIL;
    return result == u"1" ? S_OK : E_FAIL;
  }
  if (name == u"unbookmark") {
    // An anchor that is also a link loses its name but stays. Without an href it would have no
    // purpose, so its children are moved out in front of it and the anchor is removed.
    script.Format(u"(function(){var s=getSelection(),n=s.rangeCount?s.getRangeAt(0).startContainer:null;"
                  u"while(n&&!(n.nodeName==='A'&&n.hasAttribute('name')))n=n.parentNode;if(!n)return '0';"
                  u"n.removeAttribute('name');if(!n.hasAttribute('href')){var p=n.parentNode;"
                  u"while(n.firstChild)p.insertBefore(n.firstChild,n);p.removeChild(n);}%sreturn '1';})()",
                  kMarkDirty);
    if (!Script(script, &result)) return E_FAIL;
    return result == u"1" ? S_OK : E_FAIL;
  }
  if (name == u"blockFormatNames") {
    if (!out) return E_INVALIDARG;
    out->vt = VT_ARRAY_BSTR;
    // Cleared first, so reusing the same variant doesn't collect the names twice.
    out->array.clear();
    for (const BlockFormat& f : kBlockFormats) out->array.emplace_back(f.name);
    return S_OK;
  }
  if (name == u"htmlEditMode") {
    // The engine edits HTML only: switching it on is what it does already.
    return in && in->vt == VT_BOOL && in->boolVal ? S_OK : E_FAIL;
  }
  if (name == u"composeSettings") {
    // "bold,italic,underline,size,r.g.b,r.g.b,font" becomes the editing root's style.
    if (!textIn) return E_INVALIDARG;
    // Size 3 picks 'medium', and a number outside the list removes the size. Everything from the
    // seventh field on is joined again as the font name, so a list of fonts survives. Fewer than
    // seven fields give E_FAIL and change nothing.
    script.Format(
        u"(function(t){var f=t.split(','),b=document.body;if(!b||f.length<7)return '0';"
        u"var font=f.slice(6).join(','),st=b.style,rgb=function(v){var c=v.split('.');"
        u"return c.length===3?'rgb('+c[0]+','+c[1]+','+c[2]+')':'';};"
        u"var sizes=['','x-small','small','medium','large','x-large','xx-large','xxx-large'];"
        u"st.fontWeight=f[0]==='1'?'bold':'';st.fontStyle=f[1]==='1'?'italic':'';"
        u"st.textDecoration=f[2]==='1'?'underline':'';st.fontSize=sizes[parseInt(f[3],10)]||'';"
        u"st.color=rgb(f[4]);st.backgroundColor=rgb(f[5]);st.fontFamily=font;%sreturn '1';})(%s)",
        kMarkDirty, Js(in->bstrVal).GetString());
    if (!Script(script, &result)) return E_FAIL;
    return result == u"1" ? S_OK : E_FAIL;
  }
  if (name == u"styleWithCSS") {
    // Counts as on for a positive number or true. A missing value, 0 and negative numbers switch
    // it off.
    const bool css = in && ((in->vt == VT_I2 && in->iVal > 0) || (in->vt == VT_I4 && in->lVal > 0) ||
                            (in->vt == VT_BOOL && in->boolVal));
    script.Format(u"document.execCommand('styleWithCSS',false,%s)?'1':'0'", css ? u"true" : u"false");
    if (!Script(script, &result)) return E_FAIL;
    return result == u"1" ? S_OK : E_FAIL;
  }
  if (name == u"find") {
    // The browser's find box: the framework's input box, then the page's own search
    // (forward from the selection, wrapping around); the match is selected.
    TCHAR what[512] = {0};
    if (CMsgInputBox::InputBox(GetSafeHwnd(), u"Find", u"Find what:", what, 512, 0) != IDOK || !what[0]) return E_FAIL;
    script.Format(u"window.find(%s,false,false,true)?'1':'0'", Js(CString(what)).GetString());
    if (!Script(script, &result)) return E_FAIL;
    // S_FALSE means that the text wasn't found, as distinct from E_FAIL for a cancelled box or a
    // failed script.
    return result == u"1" ? S_OK : S_FALSE;
  }
  if (name == u"fontDialog") return FontDialog();
  if (name == u"print") {
    // Option 2 suppresses the dialog, but a VT_I2 input overrides the option in either direction.
    BOOL dialog = option != 2;
    if (in && in->vt == VT_I2) dialog = in->iVal != 0;
    return CWebBrowserCtrl::Print(dialog) ? S_OK : E_FAIL;
  }
  if (name == u"printPreview") return CWebBrowserCtrl::PrintPreview() ? S_OK : E_FAIL;
  if (name == u"saveAs") {
    CString path = textIn ? in->bstrVal : CString();
    if (path.IsEmpty()) {
      // Option 2 forbids asking the user, so a missing path is an error here and no dialog opens.
      if (option == 2) return E_INVALIDARG;
      CFileDialog dialog(FALSE, u"htm", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                         u"HTML Files (*.htm;*.html)|*.htm;*.html|All Files (*.*)|*.*||", this);
      if (dialog.DoModal() != IDOK) return E_FAIL;
      path = dialog.GetPathName().c_str();
    }
    CString html, charset;
    const HRESULT hr = GetDocumentHTML(html, TRUE);
    if (hr != S_OK) return hr;
    // The status isn't tested: if this fails, the charset is empty and EncodeAs falls back to
    // UTF-8.
    GetDocumentCharset(charset);
    // The file is written in the charset the document declares, so that it
    // reads back as it was; a charset with no converter writes nothing.
    std::string bytes;
    if (!EncodeAs(charset, html, bytes)) return m_hResult = E_FAIL;
    return m_hResult = platform::WriteFileAtomically(platform::NativePath(std::u16string_view(path.GetString())),
                                                     bytes.data(), bytes.size())
                           ? S_OK
                           : E_FAIL;
  }
  if (name == u"refresh") {
    // Lays the document out again from its own text: a reload would replace an
    // edited or loaded-from-text document by what its address holds.
    CString html;
    HRESULT hr = GetDocumentHTML(html, FALSE);
    CString dirty;
    // Read before the document is rewritten, because SetDocumentHTML discards the recorder that
    // holds the flag.
    Script(CString(u"window.__kvEdit&&window.__kvEdit.dirty?'1':'0'"), &dirty);
    if (hr == S_OK) hr = SetDocumentHTML(html.GetString());
    // Rewriting starts a recorder with a clean flag, so earlier unsaved changes have to be marked
    // again.
    if (hr == S_OK && dirty == u"1") Script(CString(kMarkDirty));
    return hr;
  }
  // Reached when a Script entry of the table has no branch above.
  return E_FAIL;
}

namespace {
// The HTML font size (1 ... 7) nearest below a size in tenths of a point.
int HtmlFontSize(int tenths) {
  // The index is the HTML size and the entry its height in tenths of a point. 115 lies between 100
  // and 120 and gives size 2; anything below 80 gives 1.
  static const int kPoints[] = {0, 80, 100, 120, 140, 180, 240, 360};
  int size = 1;
  for (int i = 1; i <= 7; ++i)
    if (tenths >= kPoints[i]) size = i;
  return size;
}
}  // namespace

HRESULT CHtmlEditCtrl2::FontDialog() {
  // The browser's font box: the layer's font chooser, started from the
  // selection's font; what changed is applied to the selection.
  CString state;
  // Seven fields in a fixed order: font, size, four style flags and colour. The loop below and the
  // uses of parts depend on that order.
  if (!Script(CString(u"(function(){var d=document,f=String(d.queryCommandValue('fontName')).replace(/^[\"']|[\"']$/g,'');"
                      u"return [f,d.queryCommandValue('fontSize'),d.queryCommandState('bold')?1:0,"
                      u"d.queryCommandState('italic')?1:0,d.queryCommandState('underline')?1:0,"
                      u"d.queryCommandState('strikeThrough')?1:0,d.queryCommandValue('foreColor')].join('\x01');})()"),
              &state))
    return E_FAIL;
  CString parts[7];
  int at = 0;
  for (int i = 0; i < 7; ++i) {
    const int next = state.Find(u'\x01', at);
    parts[i] = next < 0 ? state.Mid(at) : state.Mid(at, next - at);
    if (next < 0) break;
    at = next + 1;
  }
  // Index 0 stands in for a missing or unreadable size and has the same height as size 3.
  static const int kPoints[] = {120, 80, 100, 120, 140, 180, 240, 360};
  const long size = ToLong(parts[1]);
  LOGFONT initial{};
  // Cut to one less than the field's size; the zeroed structure supplies the terminator.
  const int n = parts[0].GetLength() < LF_FACESIZE - 1 ? parts[0].GetLength() : LF_FACESIZE - 1;
  for (int i = 0; i < n; ++i) initial.lfFaceName[i] = parts[0][i];
  // Size 3 gives 120 * 96 / 720 = 16 pixels at 96 dots per inch. The negative sign asks for the
  // height of the characters, not of the line cell.
  initial.lfHeight = -(kPoints[size >= 1 && size <= 7 ? size : 0] * 96 / 720);
  initial.lfWeight = parts[2] == u"1" ? 700 : 400;
  initial.lfItalic = parts[3] == u"1";
  initial.lfUnderline = parts[4] == u"1";
  initial.lfStrikeOut = parts[5] == u"1";
  LONG color = 0;
  // The result isn't tested: for an unreadable colour the variable keeps its 0, so the dialog
  // starts with black.
  ParseCssColor(parts[6], color);
  CFontDialog dialog(&initial, CF_EFFECTS | CF_SCREENFONTS, nullptr, this);
  dialog.m_cf.rgbColors = static_cast<COLORREF>(color);
  if (dialog.DoModal() != IDOK) return E_FAIL;
  // When the dialog reports no size it is worked out from the height, the inverse of the formula
  // above: -16 gives 120.
  const int tenths = dialog.GetSize() > 0 ? dialog.GetSize() : -dialog.m_lf.lfHeight * 720 / 96;
  CString script;
  // Bold and the other styles are toggles, so they are executed only where the present state
  // differs from the wanted one. A failed step is remembered in ok, but the following steps still
  // run. The colour is passed as null when the user left it alone.
  script.Format(u"(function(f,z,b,i,u,s,c){var d=document,ok=true,t=function(n,w){if(d.queryCommandState(n)!==w)"
                u"ok=d.execCommand(n,false)&&ok;};if(f)ok=d.execCommand('fontName',false,f)&&ok;"
                u"ok=d.execCommand('fontSize',false,z)&&ok;t('bold',b);t('italic',i);t('underline',u);"
                u"t('strikeThrough',s);if(c)ok=d.execCommand('foreColor',false,c)&&ok;return ok?'1':'0';})"
                u"(%s,'%d',%s,%s,%s,%s,%s)",
                Js(CString(dialog.GetFaceName().c_str())).GetString(), HtmlFontSize(tenths),
                dialog.IsBold() ? u"true" : u"false", dialog.IsItalic() ? u"true" : u"false",
                dialog.IsUnderline() ? u"true" : u"false", dialog.IsStrikeOut() ? u"true" : u"false",
                dialog.GetColor() != static_cast<COLORREF>(color) ? Js(CssColor(dialog.GetColor())).GetString()
                                                                   : u"null");
  CString result;
  if (!Script(script, &result)) return E_FAIL;
  return result == u"1" ? S_OK : E_FAIL;
}

HRESULT CHtmlEditCtrl2::ExecHelperNN(LONG command, LONG need, LONG option) {
  const LONG status = QueryStatus(command);
  // Every bit in need has to be present. With need 0 a negative status still fails, unlike in the
  // value setters below, where 0 turns the check off.
  if (status < 0 || (status & need) != need) return m_hResult = E_FAIL;
  return ExecCommand(command, option, nullptr, nullptr);
}

// The overloads differ in the variant type they send, and RunEngineCommand looks at that type, so
// the argument's C++ type matters: a short arrives as VT_I2.
HRESULT CHtmlEditCtrl2::ExecHelperSetVal(LONG command, short value, LONG need, LONG option) {
  const LONG status = QueryStatus(command);
  if (need && (status < 0 || (status & need) != need)) return m_hResult = E_FAIL;
  VARIANT in;
  in.vt = VT_I2;
  in.iVal = value;
  return ExecCommand(command, option, &in, nullptr);
}

// Sends VT_I4. For the two colour commands the number is read as a COLORREF.
HRESULT CHtmlEditCtrl2::ExecHelperSetVal(LONG command, LONG value, LONG need, LONG option) {
  const LONG status = QueryStatus(command);
  if (need && (status < 0 || (status & need) != need)) return m_hResult = E_FAIL;
  VARIANT in;
  in.vt = VT_I4;
  in.lVal = value;
  return ExecCommand(command, option, &in, nullptr);
}

HRESULT CHtmlEditCtrl2::ExecHelperSetVal(LONG command, LPCTSTR value, LONG need, LONG option) {
  const LONG status = QueryStatus(command);
  if (need && (status < 0 || (status & need) != need)) return m_hResult = E_FAIL;
  try {
    VARIANT in;
    if (value) {
      in.vt = VT_BSTR;
      in.bstrVal = value;
    }
    // A null text sends no variant at all, which RunEngineCommand treats differently from an empty
    // text.
    return ExecCommand(command, option, value ? &in : nullptr, nullptr);
  } catch (const std::bad_alloc&) {
    return m_hResult = E_OUTOFMEMORY;
  }
}

HRESULT CHtmlEditCtrl2::ExecHelperSetVal(LONG command, bool value, LONG need, LONG option) {
  const LONG status = QueryStatus(command);
  if (need && (status < 0 || (status & need) != need)) return m_hResult = E_FAIL;
  VARIANT in;
  in.vt = VT_BOOL;
  in.boolVal = value;
  return ExecCommand(command, option, &in, nullptr);
}

namespace {
// The common part of the getters: the status check and the result's type.
template <typename Accept>
HRESULT GetValue(CHtmlEditCtrl2::VARIANT& out, HRESULT hr, Accept accept) {
  if (FAILED(hr)) return hr;
  // No value isn't an error: the status is passed on and the caller's variable keeps the default
  // set before the call.
  if (out.vt == CHtmlEditCtrl2::VT_EMPTY || out.vt == CHtmlEditCtrl2::VT_NULL) return hr;
  if (out.vt == CHtmlEditCtrl2::VT_ERROR) return out.scode;
  // A value of another type than the getter expects is refused instead of being converted.
  return accept(out) ? hr : E_UNEXPECTED;
}
}  // namespace

HRESULT CHtmlEditCtrl2::ExecHelperGetVal(LONG command, short& value, LONG need, LONG option) {
  value = 0;
  LONG v = 0;
  // v is a LONG, so this calls the overload below and not itself. Casting to short afterwards
  // keeps the low 16 bits.
  const HRESULT hr = ExecHelperGetVal(command, v, need, option);
  value = static_cast<short>(v);
  return hr;
}

HRESULT CHtmlEditCtrl2::ExecHelperGetVal(LONG command, LONG& value, LONG need, LONG option) {
  value = 0;
  const LONG status = QueryStatus(command);
  if (need && (status < 0 || (status & need) != need)) return m_hResult = E_FAIL;
  VARIANT out;
  // Passing a result variant is what makes ExecCommand read the value instead of carrying out the
  // command.
  const HRESULT hr = ExecCommand(command, option, nullptr, &out);
  return m_hResult = GetValue(out, hr, [&](const VARIANT& o) {
           if (o.vt == VT_I4) value = o.lVal;
           else if (o.vt == VT_I2) value = o.iVal;
           else return false;
           return true;
         });
}

HRESULT CHtmlEditCtrl2::ExecHelperGetVal(LONG command, CString& value, LONG need, LONG option) {
  value.Empty();
  const LONG status = QueryStatus(command);
  if (need && (status < 0 || (status & need) != need)) return m_hResult = E_FAIL;
  try {
    VARIANT out;
    const HRESULT hr = ExecCommand(command, option, nullptr, &out);
    return m_hResult = GetValue(out, hr, [&](const VARIANT& o) {
             if (o.vt != VT_BSTR) return false;
             value = o.bstrVal;
             return true;
           });
  } catch (const std::bad_alloc&) {
    // Emptied again so that a failure halfway doesn't leave a partial text with the caller.
    value.Empty();
    return m_hResult = E_OUTOFMEMORY;
  }
}

HRESULT CHtmlEditCtrl2::ExecHelperGetVal(LONG command, bool& value, LONG need, LONG option) {
  value = false;
  const LONG status = QueryStatus(command);
  if (need && (status < 0 || (status & need) != need)) return m_hResult = E_FAIL;
  VARIANT out;
  const HRESULT hr = ExecCommand(command, option, nullptr, &out);
  return m_hResult = GetValue(out, hr, [&](const VARIANT& o) {
           // Numbers aren't accepted as truth values; the variant must be a VT_BOOL.
           if (o.vt != VT_BOOL) return false;
           value = o.boolVal;
           return true;
         });
}
