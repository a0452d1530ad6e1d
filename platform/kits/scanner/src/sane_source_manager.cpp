// The TWAIN source manager over SANE. Each SANE device is a data source; the
// manager's identities map to the full SANE device names (a TW_STR32 is too
// short for many of them). An enabled source scans on a worker thread: each
// picture becomes a packed DIB in a movable memory block, is queued, and the
// source posts SourceEventMessage() (MSG_XFERREADY) to its parent window when
// the queue was empty; the application's transfer loop takes the queued
// pictures on its own thread. When the worker ends (count reached, no more
// documents, an error, a cancel) the source posts MSG_CLOSEDSREQ.
#include <dlfcn.h>
#include <sane/sane.h>
#include <sane/saneopts.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <QInputDialog>
#include <QStringList>

#include "platform/base/codepage.h"
#include "platform/kits/scanner/twain.h"
#include "platform/sys/globalmem.h"
#include "platform/sys/ini_profile.h"
#include "platform/ui/dib.h"
#include "platform/ui/messages.h"
#include "platform/ui/win_qt.h"
#include "platform/ui/window.h"

namespace platform::scanner {
namespace {

// The default source is kept where the desktop's manager keeps it.
constexpr const char16_t* kProfileSection = u"TWAIN";
constexpr const char16_t* kProfileDefaultKey = u"DEFAULT SOURCE";
// A picture larger than this is given up (the transfer fails).
constexpr size_t kMaxPictureBytes = size_t{1} << 30;

// The entry points are found at run time. The header's declarations serve only inside decltype,
// for the types, so the program does not link against the library.
struct SaneApi {
  void* module = nullptr;
  decltype(&::sane_init) init = nullptr;
  decltype(&::sane_exit) exit = nullptr;
  decltype(&::sane_get_devices) get_devices = nullptr;
  decltype(&::sane_open) open = nullptr;
  decltype(&::sane_close) close = nullptr;
  decltype(&::sane_get_option_descriptor) get_option_descriptor = nullptr;
  decltype(&::sane_control_option) control_option = nullptr;
  decltype(&::sane_get_parameters) get_parameters = nullptr;
  decltype(&::sane_start) start = nullptr;
  decltype(&::sane_read) read = nullptr;
  decltype(&::sane_cancel) cancel = nullptr;
};

// Guards loading and the library name. The manager's state and the selection hook are under
// g_stateMutex instead.
std::mutex g_loadMutex;
SaneApi g_sane;
bool g_saneReady = false;
std::string g_libraryName;
SourceSelectHook g_selectHook;

// One picture read by a worker.
struct Picture {
  // Owned by the queue until a native transfer hands it to the application, which then frees it.
  HGLOBAL dib = nullptr;
  TW_IMAGEINFO info{};
};

// One open device. The worker holds a plain pointer to this object, so it must be joined before
// the object is destroyed; CloseSource does that.
struct Source {
  TW_UINT32 id = 0;
  TW_UINT32 appId = 0;
  std::string name;
  SANE_Handle handle = nullptr;
  HWND parent = nullptr;
  // -1 scans until the feeder is empty. The value is handed to the worker when the source is
  // enabled.
  int xferCount = -1;
  bool enabled = false;
  TW_UINT16 condition = TWCC_SUCCESS;
  // Shared with the worker.
  std::mutex m;
  std::deque<Picture> queue;
  bool readyPosted = false;  // MSG_XFERREADY posted and not yet drained
  bool transferred = false;  // the front picture's handle went to the application
  // Atomic because the worker checks it between blocks of data without taking m.
  std::atomic<bool> stop{false};
  std::thread worker;
};

// The window given when the manager was opened serves as parent for sources that are enabled
// without a valid one of their own.
struct App {
  HWND parent = nullptr;
  std::map<TW_UINT32, std::unique_ptr<Source>> sources;
};

// Manager state; the triplets come from the UI thread.
std::mutex g_stateMutex;
std::map<TW_UINT32, App> g_apps;
// This map and g_nameById mirror each other and entries are not removed, so a device name keeps
// its number for the life of the process, even after its source is closed.
std::map<std::string, TW_UINT32> g_idByName;
std::map<TW_UINT32, std::string> g_nameById;
// Both counters start above 0, because an Id of 0 means that no number was given yet.
TW_UINT32 g_nextAppId = 1;
TW_UINT32 g_nextSourceId = 1000;
TW_UINT16 g_managerCondition = TWCC_SUCCESS;

void CopyStr32(TW_STR32 out, const char* text) {
  std::memset(out, 0, sizeof(TW_STR32));
  if (text) std::strncpy(out, text, sizeof(TW_STR32) - 1);
}

// The first name seen gets 1000, the next new one 1001, and asking for the first again returns
// 1000.
TW_UINT32 IdForName(const std::string& name) {
  auto it = g_idByName.find(name);
  if (it != g_idByName.end()) return it->second;
  const TW_UINT32 id = g_nextSourceId++;
  g_idByName[name] = id;
  g_nameById[id] = name;
  return id;
}

// The text fields may be cut to 33 characters. Only Id leads back to the full device name, through
// g_nameById, so opening a source must go by Id and not by these texts.
void FillSourceIdentity(TW_IDENTITY* id, const std::string& name, const char* vendor, const char* model,
                        const char* type) {
  std::memset(id, 0, sizeof *id);
  id->Id = IdForName(name);
  id->Version.MajorNum = 1;
  id->Version.Language = TWLG_ENGLISH_USA;
  id->Version.Country = TWCY_USA;
  CopyStr32(id->Version.Info, name.c_str());
  id->ProtocolMajor = TWON_PROTOCOLMAJOR;
  id->ProtocolMinor = TWON_PROTOCOLMINOR;
  id->SupportedGroups = DG_CONTROL | DG_IMAGE;
  CopyStr32(id->Manufacturer, vendor);
  CopyStr32(id->ProductFamily, type);
  // A device without a model still gets a product name, and MSG_OPENDS relies on that field to
  // tell a filled identity from a blank one.
  CopyStr32(id->ProductName, model && *model ? model : name.c_str());
}

std::vector<SourceChoice> ListDevices() {
  std::vector<SourceChoice> out;
  const SANE_Device** list = nullptr;
  // SANE_FALSE includes devices reached over the network. The list belongs to SANE and is valid
  // only until the next such call, so the strings are copied.
  if (g_sane.get_devices(&list, SANE_FALSE) != SANE_STATUS_GOOD || !list) return out;
  for (const SANE_Device** d = list; *d; ++d) {
    if (!(*d)->name) continue;
    out.push_back({(*d)->name, (*d)->vendor ? (*d)->vendor : "", (*d)->model ? (*d)->model : "",
                   (*d)->type ? (*d)->type : ""});
  }
  return out;
}

std::string ProfileDefaultSource() {
  char16_t buf[512] = {};
  GetProfileString(kProfileSection, kProfileDefaultKey, u"", buf, 512);
  return platform::WideToUtf8(buf);
}

// The label carries the device name in brackets, which keeps two scanners of the same model apart
// when the chosen text is looked up again. A preselection of -1 starts on the first entry.
int DialogSelect(const SourceSelectRequest& request) {
  QStringList items;
  for (const auto& s : request.sources)
    items << QString::fromStdString(s.model.empty() ? s.name : s.vendor + " " + s.model + " (" + s.name + ")");
  bool ok = false;
  const QString chosen =
      QInputDialog::getItem(platform::ui::WidgetOf(request.owner), QStringLiteral("Select Source"),
                            QStringLiteral("Sources:"), items, std::max(request.preselected, 0), false, &ok);
  if (!ok) return -1;
  return static_cast<int>(items.indexOf(chosen));
}

// ---- options of an open device

const SANE_Option_Descriptor* FindOption(SANE_Handle h, const char* name, SANE_Int* index) {
  SANE_Int count = 0;
  // By the SANE standard option 0 holds the number of options, itself included, so the search
  // starts at 1.
  if (g_sane.control_option(h, 0, SANE_ACTION_GET_VALUE, &count, nullptr) != SANE_STATUS_GOOD) return nullptr;
  for (SANE_Int i = 1; i < count; ++i) {
    const SANE_Option_Descriptor* d = g_sane.get_option_descriptor(h, i);
    if (d && d->name && std::strcmp(d->name, name) == 0) {
      *index = i;
      return d;
    }
  }
  return nullptr;
}

// The check ignores case and looks for parts of words: "ADF Duplex" and "Automatic Document
// Feeder" match, "Flatbed" does not.
bool NamesFeeder(const char* value) {
  std::string v = value ? value : "";
  std::transform(v.begin(), v.end(), v.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return v.find("adf") != std::string::npos || v.find("feeder") != std::string::npos ||
         v.find("duplex") != std::string::npos;
}

// The current "source" option names a document feeder.
bool ScansFromFeeder(SANE_Handle h) {
  SANE_Int index = 0;
  const SANE_Option_Descriptor* d = FindOption(h, SANE_NAME_SCAN_SOURCE, &index);
  if (!d || d->type != SANE_TYPE_STRING || d->size <= 0) return false;
  // The extra zero byte ends the string even if the backend fills the whole size.
  std::vector<char> value(static_cast<size_t>(d->size) + 1, 0);
  if (g_sane.control_option(h, index, SANE_ACTION_GET_VALUE, value.data(), nullptr) != SANE_STATUS_GOOD) return false;
  return NamesFeeder(value.data());
}

// Sets the "source" option to its first value that names (or does not name) a feeder.
TW_UINT16 SelectFeeder(SANE_Handle h, bool feeder) {
  SANE_Int index = 0;
  const SANE_Option_Descriptor* d = FindOption(h, SANE_NAME_SCAN_SOURCE, &index);
  if (!d || d->type != SANE_TYPE_STRING || d->constraint_type != SANE_CONSTRAINT_STRING_LIST ||
      !SANE_OPTION_IS_SETTABLE(d->cap))
    return TWCC_CAPUNSUPPORTED;
  for (const SANE_String_Const* v = d->constraint.string_list; v && *v; ++v) {
    if (NamesFeeder(*v) != feeder) continue;
    // The buffer has at least the option's declared size, since a backend may use all of it and
    // not just the text. The zero fill ends the string.
    std::vector<char> value(std::max<size_t>(static_cast<size_t>(d->size), std::strlen(*v) + 1), 0);
    std::memcpy(value.data(), *v, std::strlen(*v));
    return g_sane.control_option(h, index, SANE_ACTION_SET_VALUE, value.data(), nullptr) == SANE_STATUS_GOOD
               ? TWCC_SUCCESS
               : TWCC_BADVALUE;
  }
  return TWCC_BADVALUE;
}

// Gives dots per inch, or 0 when the device has no usable resolution option. A 0 is not an error:
// the picture then carries a resolution of 0.
double Resolution(SANE_Handle h) {
  SANE_Int index = 0;
  const SANE_Option_Descriptor* d = FindOption(h, SANE_NAME_SCAN_RESOLUTION, &index);
  if (!d || d->size < static_cast<SANE_Int>(sizeof(SANE_Word))) return 0;
  // The option may hold several words, so there is room for them all, though the first alone is
  // used.
  std::vector<SANE_Word> value(static_cast<size_t>(d->size) / sizeof(SANE_Word) + 1, 0);
  if (g_sane.control_option(h, index, SANE_ACTION_GET_VALUE, value.data(), nullptr) != SANE_STATUS_GOOD) return 0;
  if (d->type == SANE_TYPE_FIXED) return SANE_UNFIX(value[0]);
  if (d->type == SANE_TYPE_INT) return value[0];
  return 0;
}

// Splits a value into a whole part and 65536ths, rounded: 72.5 becomes 4751360, which is Whole 72
// and Frac 32768.
TW_FIX32 ToFix32(double v) {
  TW_FIX32 f{};
  const long scaled = static_cast<long>(v * 65536.0 + 0.5);
  f.Whole = static_cast<TW_INT16>(scaled >> 16);
  f.Frac = static_cast<TW_UINT16>(scaled & 0xFFFF);
  return f;
}

// ---- reading one picture

// The sample value of an 8-bit view of a row sample (16-bit samples are in host order).
inline BYTE Sample(const BYTE* row, int depth, int i) {
  if (depth == 16) {
    uint16_t v;
    // The copy avoids reading a 16-bit value through a pointer that may not be aligned for it.
    std::memcpy(&v, row + 2 * i, 2);
    // The high byte is kept: 0xABCD becomes 0xAB.
    return static_cast<BYTE>(v >> 8);
  }
  return row[i];
}

// Reads the frames of one picture (after a good sane_start) into a packed DIB;
// the SANE status that ended it (SANE_STATUS_GOOD for a complete picture).
SANE_Status ReadPicture(Source& src, Picture* out) {
  SANE_Parameters p{};
  std::vector<BYTE> planes[3];  // gray or RGB in planes[0]; separate colour frames in 0..2
  int width = 0, depth = 0, bpl = 0;
  bool colour = false, separate = false;
  for (;;) {
    SANE_Status st = g_sane.get_parameters(src.handle, &p);
    if (st != SANE_STATUS_GOOD) return st;
    // Besides refusing odd depths, this ensures that bpl is not 0 when it divides the data size
    // below.
    if (p.pixels_per_line <= 0 || p.bytes_per_line <= 0 || (p.depth != 1 && p.depth != 8 && p.depth != 16))
      return SANE_STATUS_UNSUPPORTED;
    width = p.pixels_per_line;
    depth = p.depth;
    bpl = p.bytes_per_line;
    int plane = 0;
    switch (p.format) {
      case SANE_FRAME_GRAY: break;
      case SANE_FRAME_RGB: colour = true; break;
      case SANE_FRAME_RED: colour = separate = true; plane = 0; break;
      case SANE_FRAME_GREEN: colour = separate = true; plane = 1; break;
      case SANE_FRAME_BLUE: colour = separate = true; plane = 2; break;
      default: return SANE_STATUS_UNSUPPORTED;
    }
    if (colour && depth == 1 && !separate) return SANE_STATUS_UNSUPPORTED;
    std::vector<BYTE>& buf = planes[plane];
    buf.clear();
    BYTE chunk[65536];
    for (;;) {
      // Checked before each block, so a stop takes effect within at most one read of 64 KB.
      if (src.stop.load()) return SANE_STATUS_CANCELLED;
      SANE_Int n = 0;
      st = g_sane.read(src.handle, chunk, sizeof chunk, &n);
      // The end of data is the normal way out of this loop; any other status than good gives the
      // picture up.
      if (st == SANE_STATUS_EOF) break;
      if (st != SANE_STATUS_GOOD) return st;
      if (buf.size() + static_cast<size_t>(n) > kMaxPictureBytes) return SANE_STATUS_NO_MEM;
      buf.insert(buf.end(), chunk, chunk + n);
    }
    if (p.last_frame) break;
  }
  // The height comes from the data received and not from the announced parameters, since SANE may
  // report it as unknown. The division drops an incomplete last row: 10753 bytes at 107 a row give
  // 100 lines.
  const size_t lines = planes[0].size() / static_cast<size_t>(bpl);
  if (lines == 0) return SANE_STATUS_IO_ERROR;
  for (int c = 1; separate && c < 3; ++c)
    if (planes[c].size() / static_cast<size_t>(bpl) < lines) return SANE_STATUS_IO_ERROR;

  // 1-bit gray stays 1 bit (SANE: a set bit is black); other gray is 8-bit with a grey palette; colour is 24-bit.
  const int outBits = colour ? 24 : (depth == 1 ? 1 : 8);
  // 24-bit pictures have no palette. The header size below depends on this, and so does the place
  // where the pixels start.
  const int paletteSize = outBits == 24 ? 0 : (outBits == 1 ? 2 : 256);
  // Rows are padded to whole groups of 4 bytes. For a width of 850, 24 bits give 20431 / 32 = 638
  // groups or 2552 bytes, and 1 bit gives 27 groups or 108 bytes.
  const size_t stride = (static_cast<size_t>(width) * outBits + 31) / 32 * 4;
  const size_t header = sizeof(BITMAPINFOHEADER) + paletteSize * sizeof(RGBQUAD);
  const size_t total = header + stride * lines;
  // GHND gives zeroed memory, so the padding at the end of the rows needs no writing.
  HGLOBAL block = GlobalAlloc(GHND, total);
  if (!block) return SANE_STATUS_NO_MEM;
  auto* base = static_cast<BYTE*>(GlobalLock(block));
  BITMAPINFOHEADER bih{};
  bih.biSize = sizeof bih;
  bih.biWidth = width;
  bih.biHeight = static_cast<LONG>(lines);
  bih.biPlanes = 1;
  bih.biBitCount = static_cast<WORD>(outBits);
  bih.biCompression = BI_RGB;
  bih.biSizeImage = static_cast<DWORD>(stride * lines);
  const double dpi = Resolution(src.handle);
  // There are 0.0254 metres to the inch, so 300 dpi gives 11811 pixels per metre.
  bih.biXPelsPerMeter = bih.biYPelsPerMeter = static_cast<LONG>(dpi * 10000.0 / 254.0 + 0.5);
  bih.biClrUsed = static_cast<DWORD>(paletteSize);
  std::memcpy(base, &bih, sizeof bih);
  auto* pal = reinterpret_cast<RGBQUAD*>(base + sizeof bih);
  if (outBits == 1) {
    // Index 0 is white and index 1 black, which matches SANE's bits and lets 1-bit rows be copied
    // unchanged.
    pal[0] = RGBQUAD{255, 255, 255, 0};
    pal[1] = RGBQUAD{0, 0, 0, 0};
  } else if (outBits == 8) {
    for (int i = 0; i < 256; ++i) pal[i] = RGBQUAD{static_cast<BYTE>(i), static_cast<BYTE>(i), static_cast<BYTE>(i), 0};
  }
  BYTE* bits = base + header;
  for (size_t y = 0; y < lines; ++y) {
    // With 100 lines, scanned row 0 goes to stored row 99, as a positive biHeight demands.
    BYTE* dst = bits + stride * (lines - 1 - y);  // bottom-up rows
    const BYTE* row = planes[0].data() + y * static_cast<size_t>(bpl);
    if (outBits == 1) {
      // Copies the bytes that hold pixels and leaves out any padding of the scanner: 107 bytes for
      // a width of 850.
      std::memcpy(dst, row, std::min(stride, (static_cast<size_t>(width) + 7) / 8));
    } else if (outBits == 8) {
      for (int x = 0; x < width; ++x) dst[x] = Sample(row, depth, x);
    } else if (!separate) {
      for (int x = 0; x < width; ++x) {
        // A DIB stores blue, green, red, while SANE delivers red, green, blue, so samples 0 and 2
        // change places.
        dst[3 * x + 0] = Sample(row, depth, 3 * x + 2);
        dst[3 * x + 1] = Sample(row, depth, 3 * x + 1);
        dst[3 * x + 2] = Sample(row, depth, 3 * x + 0);
      }
    } else {
      for (int c = 0; c < 3; ++c) {
        const BYTE* pr = planes[c].data() + y * static_cast<size_t>(bpl);
        for (int x = 0; x < width; ++x) {
          const BYTE v = depth == 1 ? ((pr[x / 8] >> (7 - x % 8)) & 1 ? 0 : 255) : Sample(pr, depth, x);
          dst[3 * x + (2 - c)] = v;
        }
      }
    }
  }
  GlobalUnlock(block);

  TW_IMAGEINFO& info = out->info;
  info = TW_IMAGEINFO{};
  info.XResolution = info.YResolution = ToFix32(dpi);
  info.ImageWidth = width;
  info.ImageLength = static_cast<TW_INT32>(lines);
  info.SamplesPerPixel = colour ? 3 : 1;
  // Describes the DIB and not the scan: 16-bit samples are reported as 8, since they were reduced
  // above.
  for (int i = 0; i < info.SamplesPerPixel; ++i) info.BitsPerSample[i] = static_cast<TW_INT16>(outBits == 1 ? 1 : 8);
  info.BitsPerPixel = static_cast<TW_INT16>(outBits);
  info.Planar = 0;
  info.PixelType = colour ? TWPT_RGB : (outBits == 1 ? TWPT_BW : TWPT_GRAY);
  info.Compression = TWCP_NONE;
  // Set last, so a failed read leaves dib null and the caller has nothing to free.
  out->dib = block;
  return SANE_STATUS_GOOD;
}

// Posting does not wait for the window, so the worker can call this without depending on what the
// UI thread is doing. The id in wParam lets the event check match the message to its source.
void PostEvent(const Source& src, TW_UINT16 message) {
  ::PostMessage(src.parent, SourceEventMessage(), static_cast<WPARAM>(src.id), static_cast<LPARAM>(message));
}

// The worker of an enabled source: pictures until the count is reached, the
// feeder runs out of documents, a failure or a stop.
void ScanPictures(Source* src, int count) {
  // Counts finished pictures against the limit; a negative count has no limit and leaves the end
  // to the feeder or a stop.
  int done = 0;
  while (!src->stop.load() && (count < 0 || done < count)) {
    SANE_Status st = g_sane.start(src->handle);
    if (st != SANE_STATUS_GOOD) {  // SANE_STATUS_NO_DOCS: the feeder is empty
      std::lock_guard<std::mutex> lock(src->m);
      // An empty feeder is the normal end of a batch and leaves the condition as it is.
      if (st != SANE_STATUS_NO_DOCS) src->condition = st == SANE_STATUS_JAMMED ? TWCC_PAPERJAM : TWCC_OPERATIONERROR;
      break;
    }
    Picture pic;
    st = ReadPicture(*src, &pic);
    if (st != SANE_STATUS_GOOD) {
      std::lock_guard<std::mutex> lock(src->m);
      src->condition = st == SANE_STATUS_NO_MEM ? TWCC_LOWMEMORY : TWCC_OPERATIONERROR;
      break;
    }
    ++done;
    bool post = false;
    {
      std::lock_guard<std::mutex> lock(src->m);
      src->queue.push_back(pic);
      // One message covers all pictures queued until the application drains the queue. If picture
      // 2 arrives while picture 1 is still waiting, nothing is posted, because the transfer loop
      // finds it by the pending count.
      if (!src->readyPosted) post = src->readyPosted = true;
    }
    // Posted after the lock is released, with the picture already in the queue, so the application
    // finds it when the message arrives.
    if (post) PostEvent(*src, MSG_XFERREADY);
  }
  // SANE wants a cancel to finish a scan even when all pictures were read normally.
  g_sane.cancel(src->handle);
  // This comes after the last ready message, so the application takes the queued pictures before
  // it sees the close request.
  PostEvent(*src, MSG_CLOSEDSREQ);
}

// After a native transfer the front picture's handle belongs to the application, so freeing it
// here would free it twice. The others still belong to the queue.
void FreeQueue(Source& src) {
  std::lock_guard<std::mutex> lock(src.m);
  for (size_t i = 0; i < src.queue.size(); ++i)
    if (!(i == 0 && src.transferred)) GlobalFree(src.queue[i].dib);
  src.queue.clear();
  src.transferred = false;
  src.readyPosted = false;
}

// The flag is raised first, so that the worker does not start another picture when the cancel ends
// its read. The caller must not hold src.m, which the worker may need to finish. Holding
// g_stateMutex is fine, because the worker does not take it. The flag is lowered again for the
// next enable.
void StopWorker(Source& src) {
  src.stop = true;
  if (src.handle) g_sane.cancel(src.handle);
  if (src.worker.joinable()) src.worker.join();
  src.stop = false;
}

void DisableSource(Source& src) {
  // The worker must have ended before the queue is emptied, or it could add a picture that nobody
  // frees.
  StopWorker(src);
  FreeQueue(src);
  src.enabled = false;
}

// The device is closed only after the worker is joined, since the worker reads through the same
// handle.
void CloseSource(Source& src) {
  DisableSource(src);
  if (src.handle) g_sane.close(src.handle);
  src.handle = nullptr;
}

// Stores the reason for a later DAT_STATUS query and gives the return code, so a triplet can fail
// in one statement.
TW_UINT16 Fail(TW_UINT16* condition, TW_UINT16 code) {
  *condition = code;
  return TWRC_FAILURE;
}

// ---- triplets of the manager (destination null)

TW_UINT16 ManagerTriplet(TW_IDENTITY* origin, TW_UINT16 dat, TW_UINT16 msg, TW_MEMREF data) {
  TW_UINT16* cc = &g_managerCondition;
  if (dat == DAT_STATUS && msg == MSG_GET) {
    if (!data) return TWRC_FAILURE;
    // Reading the condition also clears it, so a second query reports success.
    static_cast<TW_STATUS*>(data)->ConditionCode = *cc;
    static_cast<TW_STATUS*>(data)->Reserved = 0;
    *cc = TWCC_SUCCESS;
    return TWRC_SUCCESS;
  }
  if (dat == DAT_PARENT && msg == MSG_OPENDSM) {
    if (!data || !::IsWindow(*static_cast<HWND*>(data))) return Fail(cc, TWCC_BADVALUE);
    // An Id of 0 gets the next number, and another number not yet in use is accepted as given.
    // Opening again under a registered number is a sequence error.
    if (origin->Id == 0 || !g_apps.count(origin->Id)) {
      if (origin->Id == 0) origin->Id = g_nextAppId++;
      g_apps[origin->Id].parent = *static_cast<HWND*>(data);
      return TWRC_SUCCESS;
    }
    return Fail(cc, TWCC_SEQERROR);
  }
  auto app = g_apps.find(origin->Id);
  if (app == g_apps.end()) return Fail(cc, TWCC_SEQERROR);
  if (dat == DAT_PARENT && msg == MSG_CLOSEDSM) {
    // Joins the workers before the erase destroys their sources; destroying a thread that was not
    // joined would end the process.
    for (auto& [id, src] : app->second.sources) CloseSource(*src);
    g_apps.erase(app);
    return TWRC_SUCCESS;
  }
  if (dat != DAT_IDENTITY || !data) return Fail(cc, TWCC_BADPROTOCOL);
  auto* id = static_cast<TW_IDENTITY*>(data);
  switch (msg) {
    case MSG_GETDEFAULT: {
      const std::string stored = ProfileDefaultSource();
      // The stored name is returned without listing the devices. If that scanner is not present,
      // this shows only when MSG_OPENDS tries to open it.
      if (!stored.empty()) {
        FillSourceIdentity(id, stored, "", stored.c_str(), "");
        return TWRC_SUCCESS;
      }
      const std::vector<SourceChoice> devices = ListDevices();
      if (devices.empty()) return Fail(cc, TWCC_NODS);
      FillSourceIdentity(id, devices[0].name, devices[0].vendor.c_str(), devices[0].model.c_str(),
                         devices[0].type.c_str());
      return TWRC_SUCCESS;
    }
    case MSG_USERSELECT: {
      const std::vector<SourceChoice> devices = ListDevices();
      if (devices.empty()) return Fail(cc, TWCC_NODS);
      SourceSelectRequest request{app->second.parent, devices, -1};
      const auto known = g_nameById.find(id->Id);
      // The identity passed in decides the preselection if its number is known. A blank one has Id
      // 0, which is not in the map, so the stored default is used.
      const std::string preferred = known != g_nameById.end() ? known->second : ProfileDefaultSource();
      for (size_t i = 0; i < devices.size(); ++i)
        if (devices[i].name == preferred) request.preselected = static_cast<int>(i);
      SourceSelectHook hook = g_selectHook;
      const int chosen = hook ? hook(request) : DialogSelect(request);
      // An answer outside the list counts as Cancel: the identity and the stored default stay as
      // they were.
      if (chosen < 0 || chosen >= static_cast<int>(devices.size())) return TWRC_CANCEL;
      const SourceChoice& c = devices[static_cast<size_t>(chosen)];
      FillSourceIdentity(id, c.name, c.vendor.c_str(), c.model.c_str(), c.type.c_str());
      // Remembered for MSG_GETDEFAULT, also in later runs of the program.
      WriteProfileString(kProfileSection, kProfileDefaultKey, platform::Utf8ToWide(c.name).c_str());
      return TWRC_SUCCESS;
    }
    case MSG_OPENDS: {
      std::string name;
      // The name is found by number first. An entirely blank identity means the stored default,
      // then the first device listed. A number that is not known gets no device and fails.
      if (auto it = g_nameById.find(id->Id); it != g_nameById.end()) {
        name = it->second;
      } else if (id->Id == 0 && !id->ProductName[0]) {
        name = ProfileDefaultSource();
        if (name.empty()) {
          const std::vector<SourceChoice> devices = ListDevices();
          if (!devices.empty()) name = devices[0].name;
        }
      }
      if (name.empty()) return Fail(cc, TWCC_NODS);
      const TW_UINT32 sid = IdForName(name);
      // An application can have a device open once; it must close it before opening it again.
      if (app->second.sources.count(sid)) return Fail(cc, TWCC_SEQERROR);
      SANE_Handle h = nullptr;
      if (g_sane.open(name.c_str(), &h) != SANE_STATUS_GOOD || !h) return Fail(cc, TWCC_NODS);
      auto src = std::make_unique<Source>();
      src->id = sid;
      src->appId = origin->Id;
      src->name = name;
      src->handle = h;
      src->parent = app->second.parent;
      // An identity that was blank is filled in, so the caller can pass it as the destination of
      // later triplets, which are matched by Id.
      if (!id->ProductName[0] || id->Id != sid) FillSourceIdentity(id, name, "", name.c_str(), "");
      id->Id = sid;
      app->second.sources[sid] = std::move(src);
      return TWRC_SUCCESS;
    }
    case MSG_CLOSEDS: {
      auto it = app->second.sources.find(id->Id);
      if (it == app->second.sources.end()) return Fail(cc, TWCC_NODS);
      CloseSource(*it->second);
      app->second.sources.erase(it);
      return TWRC_SUCCESS;
    }
    default:
      return Fail(cc, TWCC_BADPROTOCOL);
  }
}

// ---- triplets of a source

HGLOBAL OneValue(TW_UINT16 type, TW_UINT32 value) {
  // The caller of the capability triplet owns this block. If the allocation fails, null comes back
  // and Capability reports low memory.
  HGLOBAL h = GlobalAlloc(GHND, sizeof(TW_ONEVALUE));
  if (auto* v = static_cast<TW_ONEVALUE*>(GlobalLock(h))) {
    v->ItemType = type;
    v->Item = value;
    GlobalUnlock(h);
  }
  return h;
}

TW_UINT16 Capability(Source& src, TW_UINT16 msg, TW_CAPABILITY* cap) {
  TW_UINT16* cc = &src.condition;
  if (!cap) return Fail(cc, TWCC_BADVALUE);
  // The running worker already has its count and is using the device, so settings are refused
  // until the source is disabled.
  if (src.enabled && msg == MSG_SET) return Fail(cc, TWCC_SEQERROR);
  if (msg == MSG_GET || msg == MSG_GETCURRENT || msg == MSG_GETDEFAULT) {
    cap->ConType = TWON_ONEVALUE;
    if (cap->Cap == CAP_XFERCOUNT) {
      const int v = msg == MSG_GETDEFAULT ? -1 : src.xferCount;
      // The value passes through 16 bits, so -1 is stored as 65535 and not as 0xFFFFFFFF.
      cap->hContainer = OneValue(TWTY_INT16, static_cast<TW_UINT32>(static_cast<uint16_t>(static_cast<int16_t>(v))));
    } else if (cap->Cap == CAP_FEEDERENABLED) {
      cap->hContainer = OneValue(TWTY_BOOL, msg == MSG_GETDEFAULT ? 0 : ScansFromFeeder(src.handle) ? 1 : 0);
    } else {
      return Fail(cc, TWCC_CAPUNSUPPORTED);
    }
    return cap->hContainer ? TWRC_SUCCESS : Fail(cc, TWCC_LOWMEMORY);
  }
  if (msg != MSG_SET) return Fail(cc, TWCC_CAPBADOPERATION);
  if (cap->ConType != TWON_ONEVALUE) return Fail(cc, TWCC_BADVALUE);
  const auto* one = static_cast<const TW_ONEVALUE*>(GlobalLock(static_cast<HGLOBAL>(cap->hContainer)));
  if (!one) return Fail(cc, TWCC_BADVALUE);
  // Copied so that the block can be unlocked at once, before any of the returns below.
  const TW_ONEVALUE v = *one;
  GlobalUnlock(static_cast<HGLOBAL>(cap->hContainer));
  if (cap->Cap == CAP_XFERCOUNT) {
    int count;
    // The item type decides how 65535 is read: as a signed number it is -1, and as an unsigned one
    // it is taken as "any number", also -1. An unsigned 40000 stays 40000.
    if (v.ItemType == TWTY_INT16)
      count = static_cast<int16_t>(static_cast<uint16_t>(v.Item));
    else if (v.ItemType == TWTY_UINT16)
      count = static_cast<uint16_t>(v.Item) == 0xFFFF ? -1 : static_cast<uint16_t>(v.Item);
    else
      return Fail(cc, TWCC_BADVALUE);
    if (count == 0 || count < -1) return Fail(cc, TWCC_BADVALUE);
    // A flatbed never runs out of documents: "any number" is one picture there.
    if (count == -1 && !ScansFromFeeder(src.handle)) {
      src.xferCount = 1;
      // Check-status tells the caller that the value was changed and not refused.
      // CTwain::SetImageCount then reads the 1 back and sets it.
      return TWRC_CHECKSTATUS;
    }
    src.xferCount = count;
    return TWRC_SUCCESS;
  }
  if (cap->Cap == CAP_FEEDERENABLED) {
    if (v.ItemType != TWTY_BOOL) return Fail(cc, TWCC_BADVALUE);
    const TW_UINT16 r = SelectFeeder(src.handle, v.Item != 0);
    return r == TWCC_SUCCESS ? TWRC_SUCCESS : Fail(cc, r);
  }
  return Fail(cc, TWCC_CAPUNSUPPORTED);
}

TW_UINT16 SourceTriplet(App& app, Source& src, TW_UINT32 dg, TW_UINT16 dat, TW_UINT16 msg, TW_MEMREF data) {
  TW_UINT16* cc = &src.condition;
  if (dg == DG_CONTROL && dat == DAT_STATUS && msg == MSG_GET) {
    if (!data) return TWRC_FAILURE;
    // The worker writes the condition under the same lock, so reading and clearing it cannot lose
    // a code set in between.
    std::lock_guard<std::mutex> lock(src.m);
    static_cast<TW_STATUS*>(data)->ConditionCode = src.condition;
    static_cast<TW_STATUS*>(data)->Reserved = 0;
    src.condition = TWCC_SUCCESS;
    return TWRC_SUCCESS;
  }
  if (dg == DG_CONTROL && dat == DAT_EVENT && msg == MSG_PROCESSEVENT) {
    auto* ev = static_cast<TW_EVENT*>(data);
    if (!ev || !ev->pEvent) return TWRC_NOTDSEVENT;
    const MSG* m = static_cast<const MSG*>(ev->pEvent);
    ev->TWMessage = MSG_NULL;
    // Several sources may share a parent window, so the number must match as well as the message.
    if (m->message == SourceEventMessage() && static_cast<TW_UINT32>(m->wParam) == src.id) {
      ev->TWMessage = static_cast<TW_UINT16>(m->lParam);
      // Such a message can still be waiting when the source is disabled. It is swallowed with no
      // action, so no transfer starts on an empty queue.
      if (!src.enabled) ev->TWMessage = MSG_NULL;  // a late event of a disabled source
      return TWRC_DSEVENT;
    }
    // Escape is the source's cancel key while it scans.
    if (src.enabled && m->message == WM_KEYDOWN && m->wParam == VK_ESCAPE) {
      // The worker is not joined here. It ends by itself and posts the close request, which leads
      // the application to disable the source.
      src.stop = true;
      g_sane.cancel(src.handle);
      return TWRC_DSEVENT;
    }
    return TWRC_NOTDSEVENT;
  }
  if (dg == DG_CONTROL && dat == DAT_CAPABILITY) return Capability(src, msg, static_cast<TW_CAPABILITY*>(data));
  if (dg == DG_CONTROL && dat == DAT_USERINTERFACE) {
    if (msg == MSG_ENABLEDS) {
      auto* ui = static_cast<TW_USERINTERFACE*>(data);
      if (!ui) return Fail(cc, TWCC_BADVALUE);
      if (src.enabled) return Fail(cc, TWCC_SEQERROR);
      if (ui->hParent && ::IsWindow(static_cast<HWND>(ui->hParent))) src.parent = static_cast<HWND>(ui->hParent);
      else src.parent = app.parent;
      src.enabled = true;
      // Clears what an earlier run left, so a later query concerns this scan. It must happen
      // before the thread starts, because the worker may write this field.
      src.condition = TWCC_SUCCESS;
      ui->ModalUI = 0;  // no window of the source: the application stays usable
      // Assigning over a thread that is still joinable would end the process. The enabled check
      // above prevents that, because DisableSource joins the worker before it clears the flag.
      src.worker = std::thread(ScanPictures, &src, src.xferCount);
      return TWRC_SUCCESS;
    }
    if (msg == MSG_DISABLEDS) {
      if (!src.enabled) return Fail(cc, TWCC_SEQERROR);
      DisableSource(src);
      return TWRC_SUCCESS;
    }
    return Fail(cc, TWCC_BADPROTOCOL);
  }
  if (dg == DG_CONTROL && dat == DAT_PENDINGXFERS) {
    auto* pending = static_cast<TW_PENDINGXFERS*>(data);
    if (!pending) return Fail(cc, TWCC_BADVALUE);
    if (msg == MSG_ENDXFER) {
      std::lock_guard<std::mutex> lock(src.m);
      if (src.queue.empty()) return Fail(cc, TWCC_SEQERROR);
      // The picture was skipped without a transfer, so its memory is still the queue's to free.
      if (!src.transferred) GlobalFree(src.queue.front().dib);
      src.queue.pop_front();
      src.transferred = false;
      // Counts the pictures queued now, not those still to be scanned. A 0 ends the application's
      // loop while the worker may go on.
      pending->Count = static_cast<TW_UINT16>(src.queue.size());
      // Allows the next picture to post a new ready message. Without it the transfer loop would
      // not be started again.
      if (src.queue.empty()) src.readyPosted = false;
      return TWRC_SUCCESS;
    }
    if (msg == MSG_RESET) {
      StopWorker(src);
      FreeQueue(src);
      // The source stays enabled; its worker's close request lets the application close it.
      PostEvent(src, MSG_CLOSEDSREQ);
      pending->Count = 0;
      return TWRC_SUCCESS;
    }
    return Fail(cc, TWCC_BADPROTOCOL);
  }
  if (dg == DG_IMAGE && (dat == DAT_IMAGEINFO || dat == DAT_IMAGENATIVEXFER) && msg == MSG_GET) {
    if (!data) return Fail(cc, TWCC_BADVALUE);
    std::lock_guard<std::mutex> lock(src.m);
    // A picture can be taken once. After a native transfer MSG_ENDXFER must come before the next
    // query, even for the picture's information.
    if (!src.enabled || src.queue.empty() || src.transferred) return Fail(cc, TWCC_SEQERROR);
    if (dat == DAT_IMAGEINFO) {
      *static_cast<TW_IMAGEINFO*>(data) = src.queue.front().info;
      return TWRC_SUCCESS;
    }
    *static_cast<TW_HANDLE*>(data) = src.queue.front().dib;
    // From here the application owns the handle; FreeQueue and MSG_ENDXFER leave it alone.
    src.transferred = true;
    return TWRC_XFERDONE;
  }
  return Fail(cc, TWCC_BADPROTOCOL);
}

TW_UINT16 Entry(pTW_IDENTITY origin, pTW_IDENTITY dest, TW_UINT32 dg, TW_UINT16 dat, TW_UINT16 msg, TW_MEMREF data) {
  if (!origin) return TWRC_FAILURE;
  // Held for the whole triplet, so calls run one after the other and a source cannot be closed
  // while another call uses it.
  std::lock_guard<std::mutex> lock(g_stateMutex);
  if (!dest) {
    if (dg != DG_CONTROL) return Fail(&g_managerCondition, TWCC_BADPROTOCOL);
    return ManagerTriplet(origin, dat, msg, data);
  }
  auto app = g_apps.find(origin->Id);
  if (app == g_apps.end()) return Fail(&g_managerCondition, TWCC_SEQERROR);
  auto src = app->second.sources.find(dest->Id);
  if (src == app->second.sources.end()) {
    // A message checked against a source that is not open is simply not its own, so it goes on to
    // the window and no error is recorded.
    if (dat == DAT_EVENT) return TWRC_NOTDSEVENT;
    return Fail(&g_managerCondition, TWCC_BADDEST);
  }
  return SourceTriplet(app->second, *src->second, dg, dat, msg, data);
}

// Ends the workers while the library is still loaded, since they are running its code.
void ExitSane() {
  std::lock_guard<std::mutex> lock(g_stateMutex);
  for (auto& [appId, app] : g_apps)
    for (auto& [id, src] : app.sources) CloseSource(*src);
  g_apps.clear();
  // SANE's own exit is not called as the process ends: it unloads the
  // backends, whose allocations would then count as lost, and the process
  // gives everything back anyway.
  g_saneReady = false;
}

// Looks up one function and gives it the type of the pointer it is stored in. False for a missing
// name stops the chain of lookups in LoadSourceManager.
template <typename F>
bool Take(void* module, const char* name, F* out) {
  *out = reinterpret_cast<F>(dlsym(module, name));
  return *out != nullptr;
}

}  // namespace

DSMENTRYPROC LoadSourceManager() {
  std::lock_guard<std::mutex> lock(g_loadMutex);
  if (g_saneReady) return &Entry;
  const std::string name = g_libraryName.empty() ? std::string("libsane.so.1") : g_libraryName;
  // RTLD_NOW makes an incomplete library fail here and not at a later call, and RTLD_LOCAL keeps
  // its symbols out of other modules.
  void* module = dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!module) return nullptr;
  SaneApi api;
  api.module = module;
  const bool all = Take(module, "sane_init", &api.init) && Take(module, "sane_exit", &api.exit) &&
                   Take(module, "sane_get_devices", &api.get_devices) && Take(module, "sane_open", &api.open) &&
                   Take(module, "sane_close", &api.close) &&
                   Take(module, "sane_get_option_descriptor", &api.get_option_descriptor) &&
                   Take(module, "sane_control_option", &api.control_option) &&
                   Take(module, "sane_get_parameters", &api.get_parameters) && Take(module, "sane_start", &api.start) &&
                   Take(module, "sane_read", &api.read) && Take(module, "sane_cancel", &api.cancel);
  SANE_Int version = 0;
  // A failure leaves g_sane and g_saneReady untouched, so a later call tries again from the start.
  if (!all || api.init(&version, nullptr) != SANE_STATUS_GOOD) {
    dlclose(module);
    return nullptr;
  }
  g_sane = api;
  g_saneReady = true;
  // Reached once, because later calls return at the g_saneReady check.
  std::atexit(ExitSane);
  return &Entry;
}

void SetSaneLibraryForTesting(const std::string& name) {
  std::lock_guard<std::mutex> lock(g_loadMutex);
  g_libraryName = name;
}

void SetSourceSelectTestHook(SourceSelectHook hook) {
  std::lock_guard<std::mutex> lock(g_stateMutex);
  g_selectHook = std::move(hook);
}

UINT SourceEventMessage() {
  // The system gives the same number for the same name, so posting and checking agree. It is
  // registered at the first use and then kept.
  static const UINT message = ::RegisterWindowMessage(u"KORVATH_SCANNER_SOURCE_EVENT");
  return message;
}

}  // namespace platform::scanner
