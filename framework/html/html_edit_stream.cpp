// The in-memory stream of the HTML editing control and its clipboard helper.
#include <cstring>
#include <new>
#include <string>

#include "html_edit_ctrl.h"
#include "platform/base/codepage.h"
#include "platform/sys/globalmem.h"
#include "platform/ui/shell.h"

namespace {

// How the system's Unicode-text test classes a byte run.
enum class TextKind { Ascii16, ReverseAscii16, Signature, ReverseSignature, Statistics, NotUnicode };

// A run of 16-bit units whose characters are all in the ASCII range (after
// an optional leading byte-order mark), read in either byte order.
bool AllAscii16(const BYTE* p, ULONG bytes, bool swapped) {
  ULONG i = 0;
  const auto unit = [&](ULONG at) {
    return swapped ? static_cast<unsigned>(p[at] << 8 | p[at + 1]) : static_cast<unsigned>(p[at] | p[at + 1] << 8);
  };
  if (bytes >= 2 && unit(0) == 0xFEFF) i = 2;
  if (i == bytes) return false;
  for (; i + 1 < bytes; i += 2)
    if (unit(i) >= 0x80 || unit(i) == 0) return false;
  return true;
}

TextKind Classify(const BYTE* p, ULONG bytes) {
  if (bytes < 2 || bytes % 2) return TextKind::NotUnicode;
  if (AllAscii16(p, bytes, false)) return TextKind::Ascii16;
  if (AllAscii16(p, bytes, true)) return TextKind::ReverseAscii16;
  if (p[0] == 0xFF && p[1] == 0xFE) return TextKind::Signature;
  if (p[0] == 0xFE && p[1] == 0xFF) return TextKind::ReverseSignature;
  // Statistics: 16-bit text of Latin letters has a zero in most high bytes
  // and hardly any in the low ones; 8-bit text has no zero bytes at all.
  ULONG zeroHigh = 0, zeroLow = 0;
  for (ULONG i = 0; i + 1 < bytes; i += 2) {
    if (p[i] == 0) ++zeroLow;
    if (p[i + 1] == 0) ++zeroHigh;
  }
  const ULONG units = bytes / 2;
  if (zeroHigh * 2 >= units && zeroLow * 8 < units) return TextKind::Statistics;
  return TextKind::NotUnicode;
}

}  // namespace

HRESULT CHtmlEditCtrl2::CStreamOnCString::QueryInterface(Interface iid, void** out) {
  if (!out) return E_POINTER;
  if (iid == IID_IUnknown || iid == IID_IStream || iid == IID_ISequentialStream) {
    *out = this;
    return S_OK;
  }
  *out = nullptr;
  return E_NOINTERFACE;
}

HRESULT CHtmlEditCtrl2::CStreamOnCString::Read(void* buffer, ULONG bytes, ULONG* read) {
  if (!buffer) return E_POINTER;
  if (read) *read = 0;
  if (m_readPos == 0 && m_readCopy.IsEmpty()) m_readCopy = m_text;
  const int left = m_readCopy.GetLength() - m_readPos;
  if (left <= 0) return S_FALSE;
  const ULONG chars = bytes / 2;
  if (chars == 0) {
    m_readPos = 0;
    m_readCopy.Empty();
    return S_FALSE;
  }
  const int n = chars < static_cast<ULONG>(left) ? static_cast<int>(chars) : left;
  auto* out = static_cast<BYTE*>(buffer);
  const TCHAR* src = m_readCopy.GetString() + m_readPos;
  for (int i = 0; i < n; ++i) {  // little-endian whatever the machine's order
    out[2 * i] = static_cast<BYTE>(src[i] & 0xFF);
    out[2 * i + 1] = static_cast<BYTE>(src[i] >> 8);
  }
  m_readPos += n;
  if (read) *read = static_cast<ULONG>(n) * 2;
  return S_OK;
}

HRESULT CHtmlEditCtrl2::CStreamOnCString::Write(const void* data, ULONG bytes, ULONG* written) {
  if (written) *written = 0;
  if (!data || bytes == 0) return S_OK;
  const auto* p = static_cast<const BYTE*>(data);
  try {
    switch (Classify(p, bytes)) {
      case TextKind::Ascii16:
      case TextKind::Signature:
      case TextKind::ReverseAscii16:
      case TextKind::ReverseSignature: {
        const bool swapped = Classify(p, bytes) == TextKind::ReverseAscii16 ||
                             Classify(p, bytes) == TextKind::ReverseSignature;
        std::u16string text;
        text.reserve(bytes / 2);
        for (ULONG i = 0; i + 1 < bytes; i += 2)
          text.push_back(swapped ? static_cast<char16_t>(p[i] << 8 | p[i + 1])
                                 : static_cast<char16_t>(p[i] | p[i + 1] << 8));
        const size_t skip = !text.empty() && text[0] == 0xFEFF ? 1 : 0;
        m_text.Append(text.data() + skip, static_cast<int>(text.size() - skip));
        if (written) *written = bytes;
        break;
      }
      case TextKind::NotUnicode: {
        const std::u16string text =
            platform::AnsiToWide(std::string_view(reinterpret_cast<const char*>(p), bytes));
        m_text.Append(text.data(), static_cast<int>(text.size()));
        break;
      }
      case TextKind::Statistics:
        break;  // neither surely 16-bit nor 8-bit: dropped
    }
  } catch (const std::bad_alloc&) {
    // out of memory drops the bytes
  }
  return S_OK;
}

HRESULT CHtmlEditCtrl2::PutHtmlAndTextToClipboard(const CString& html, const CString& text) {
  static const UINT htmlFormat = RegisterClipboardFormat(u"HTML Format");
  if (!OpenClipboard(nullptr)) return E_FAIL;
  EmptyClipboard();
  const auto put = [](UINT format, const void* bytes, size_t size) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size + sizeof(TCHAR));
    if (!block) return;
    if (void* p = GlobalLock(block)) {
      std::memcpy(p, bytes, size);
      GlobalUnlock(block);
    }
    if (!SetClipboardData(format, block)) GlobalFree(block);
  };
  try {
    const std::string record = platform::ui::MakeCfHtml(platform::WideToUtf8(std::u16string_view(html.GetString())));
    put(htmlFormat, record.data(), record.size());
    put(CF_UNICODETEXT, text.GetString(), static_cast<size_t>(text.GetLength()) * sizeof(TCHAR));
  } catch (const std::bad_alloc&) {
    CloseClipboard();
    return E_OUTOFMEMORY;
  }
  CloseClipboard();
  return S_OK;
}
