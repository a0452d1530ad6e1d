// wkhtmltox over Qt WebEngine: one page per conversion, loaded in an
// off-the-record profile, printed with the engine's own PDF printer or
// rendered in an off-screen view and grabbed.
#include "wkhtmltox.h"

#include <iconv.h>
#include <unistd.h>

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QPageLayout>
#include <QPageSize>
#include <QPointer>
#include <QTemporaryFile>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineView>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// Turns one HTML page into PDF bytes or an encoded picture behind two parallel C interfaces.
// Settings arrive as name and text pairs, and are parsed when a conversion reads them. Both
// conversions check the application with Init, load through LoadPage, then print the page or
// measure, resize and grab a hidden view. Engine calls answer by callback, so WaitFor spins a
// local event loop to make each step look synchronous. Results land in the converter's output
// after the optional file write has succeeded, and MakeReports and Finish route events to the C
// callbacks of either converter type.
constexpr int kDefaultTimeoutMs = 30000;
constexpr int kMaxImageHeight = 16384;
// Compared with the percent-encoded size of the page text, not with its raw size.
constexpr qsizetype kMaxInlineHtml = 2 * 1024 * 1024;

// ---- texts ------------------------------------------------------------------

std::string AnsiCodeSet() {
  // An empty variable counts as unset. It is read again for each non-empty text converted, so a
  // change in the environment takes effect at once.
  const char* name = std::getenv("KORVATH_ANSI_CODEPAGE");
  return name && *name ? name : "CP949";
}

bool IsUtf8Name(const std::string& name) {
  std::string lower;
  for (char c : name) lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
  return lower == "utf-8" || lower == "utf8";
}

// 8-bit text of the ANSI code set; a malformed byte becomes U+FFFD.
QString FromAnsi(const std::string& text) {
  // Pure conversion with no failure result: an unknown code set falls back to Latin-1, where each
  // byte maps to one character.
  if (text.empty()) return {};
  const std::string codeSet = AnsiCodeSet();
  if (IsUtf8Name(codeSet)) return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  iconv_t cd = iconv_open("UTF-8", codeSet.c_str());
  if (cd == reinterpret_cast<iconv_t>(-1)) return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
  // Four output bytes per input byte, plus slack, leaves room for the three-byte replacement of a
  // bad byte. A text of 5 bytes gets 36.
  std::string out(text.size() * 4 + 16, '\0');
  char* in = const_cast<char*>(text.data());
  size_t inLeft = text.size();
  char* o = out.data();
  size_t outLeft = out.size();
  while (inLeft > 0) {
    if (iconv(cd, &in, &inLeft, &o, &outLeft) != static_cast<size_t>(-1)) break;
    // EILSEQ is a malformed byte and EINVAL a character cut off at the end of the text. Both are
    // replaced and skipped; another error ends the loop and keeps what was converted so far.
    if ((errno != EILSEQ && errno != EINVAL) || outLeft < 3) break;
    std::memcpy(o, "\xEF\xBF\xBD", 3);
    o += 3;
    outLeft -= 3;
    // Steps over one byte alone, so the byte after a bad one gets its own chance to start a
    // character.
    ++in;
    --inLeft;
    // The call with null buffers puts the converter back in its initial shift state before the
    // rest is read.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
  }
  iconv_close(cd);
  return QString::fromUtf8(out.data(), static_cast<qsizetype>(o - out.data()));
}

// Changes ASCII letters alone and ignores the locale, which is enough for the keywords and units
// compared here.
std::string ToLower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  return s;
}

// A length with a unit (mm, cm, in, pt, px; bare: mm) in millimetres; fallback when unreadable.
double LengthMm(const std::string& text, double fallback) {
  if (text.empty()) return fallback;
  char* end = nullptr;
  // The number ends where strtod stops, and the whole remainder must be a known unit. "1in",
  // "72pt" and "96px" each give 25.4 and "2cm" gives 20, while "10 mm" has the remainder " mm" and
  // gives the fallback.
  const double value = std::strtod(text.c_str(), &end);
  if (end == text.c_str() || value < 0) return fallback;
  const std::string unit = ToLower(std::string(end));
  if (unit.empty() || unit == "mm") return value;
  if (unit == "cm") return value * 10.0;
  if (unit == "in") return value * 25.4;
  if (unit == "pt") return value * 25.4 / 72.0;
  if (unit == "px") return value * 25.4 / 96.0;
  return fallback;
}

// Trailing text is ignored, so "800px" gives 800; a text without leading digits gives the
// fallback.
int IntValue(const std::string& text, int fallback) {
  if (text.empty()) return fallback;
  char* end = nullptr;
  const long value = std::strtol(text.c_str(), &end, 10);
  return end == text.c_str() ? fallback : static_cast<int>(value);
}

bool BoolValue(const std::string& text, bool fallback) {
  const std::string v = ToLower(text);
  if (v == "true" || v == "yes" || v == "1") return true;
  if (v == "false" || v == "no" || v == "0") return false;
  return fallback;
}

// Values stay raw text until a conversion asks for them, so a malformed value is accepted here and
// replaced by a default later. The settings types of the C interface derive from this one without
// adding anything.
struct Settings {
  std::map<std::string, std::string> values;
  // A name that was not set and one set to an empty text look the same to the caller, and both
  // lead to the default.
  std::string Get(const char* name) const {
    auto it = values.find(name);
    return it == values.end() ? std::string() : it->second;
  }
  // The map is touched after the name check alone, so a refused name leaves earlier values as they
  // were. A null value is stored as an empty text.
  bool Set(const std::set<std::string>& known, const char* name, const char* value) {
    if (!name || !known.count(name)) return false;
    values[name] = value ? value : "";
    return true;
  }
};

// These sets decide what the setters accept. A new setting needs its name here as well as a Get in
// the conversion, or Set refuses it.
const std::set<std::string> kPdfGlobalNames = {"out",         "size.paperSize", "size.width",  "size.height",
                                               "orientation", "margin.top",     "margin.bottom", "margin.left",
                                               "margin.right", "load.timeout"};
const std::set<std::string> kPdfObjectNames = {"page", "web.background", "load.timeout"};
const std::set<std::string> kImageGlobalNames = {"in",       "out",       "fmt",        "screenWidth",
                                                 "screenHeight", "quality", "crop.left", "crop.top",
                                                 "crop.width",   "crop.height", "load.timeout"};

// ---- the engine --------------------------------------------------------------

void PrepareEngineEnvironment() {
  // The engine's sandbox refuses to run as root; a normal user keeps it.
  if (geteuid() == 0 && !std::getenv("QTWEBENGINE_DISABLE_SANDBOX")) setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 0);
  // Flags from the environment replace this one rather than add to it, so a process that sets its
  // own must include --disable-gpu if it still wants it.
  if (!std::getenv("QTWEBENGINE_CHROMIUM_FLAGS")) setenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu", 0);
}

// Both init functions and each conversion come through here, so a caller that skipped init still
// gets the checks. The environment has to be prepared before the engine starts, since it reads
// these variables at start-up.
int Init() {
  PrepareEngineEnvironment();
  if (!QCoreApplication::instance()) {
    // A process without an application gets one for its whole life: the
    // engine can't be started twice in a process.
    static int argc = 1;
    // Static because QApplication keeps references to argc and argv for as long as it lives.
    static char name[] = "wkhtmltox";
    static char* argv[] = {name, nullptr};
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    new QApplication(argc, argv);
  }
  // A plain QCoreApplication has no graphics support and fails this cast.
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return 0;
  // The engine needs the application's shared OpenGL context (set before the
  // application was made); without it the engine would crash on its first page.
  if (!QCoreApplication::testAttribute(Qt::AA_ShareOpenGLContexts)) return 0;
  return QThread::currentThread() == QCoreApplication::instance()->thread() ? 1 : 0;
}

// Pages of all conversions share this profile, and with it cookies and cache held in memory. The
// application owns it, so it outlives each page; the QPointer turns null if the application is
// destroyed.
QWebEngineProfile* Profile() {
  static QPointer<QWebEngineProfile> profile;
  if (!profile) profile = new QWebEngineProfile(QCoreApplication::instance());  // off the record
  return profile;
}

// A page that reports its script errors.
class ReportingPage : public QWebEnginePage {
 public:
  explicit ReportingPage(std::function<void(const QString&)> onScriptError)
      : QWebEnginePage(Profile()), onScriptError_(std::move(onScriptError)) {
    settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, true);
  }

 protected:
  void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message, int line,
                                const QString& source) override {
    if (level == ErrorMessageLevel && onScriptError_)
      onScriptError_(QStringLiteral("%1 (%2:%3)").arg(message, source).arg(line));
  }

 private:
  std::function<void(const QString&)> onScriptError_;
};

// What one conversion reports; the C callbacks of either converter kind sit behind these.
struct Reports {
  std::function<void(int)> progress;
  std::function<void(int)> phase;
  std::function<void(const QString&)> error;
  std::function<void(const QString&)> warning;
};

// The address to load, or with HTML data its base: "about:blank" or nothing
// there is the current folder, so that the text's pictures load.
QUrl PageUrl(const QString& text, bool hasData) {
  const bool blank = text.isEmpty() || text == QLatin1String("about:blank");
  // The trailing slash makes the folder itself the base: "pic.png" against "/a/b/" is
  // "/a/b/pic.png", but against "/a/b" it would be "/a/pic.png".
  if (blank) return hasData ? QUrl::fromLocalFile(QDir::currentPath() + "/") : QUrl(QStringLiteral("about:blank"));
  // A relative path is looked up in the current folder, and a text that could be a file or a host
  // name is taken as a file.
  return QUrl::fromUserInput(text, QDir::currentPath(), QUrl::AssumeLocalFile);
}

// Runs a local loop until done() holds or the time is up; true when done.
bool WaitFor(const std::function<bool()>& done, QEventLoop& loop, int timeoutMs) {
  if (done()) return true;
  QTimer timer;
  timer.setSingleShot(true);
  QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
  timer.start(timeoutMs);
  while (!done() && timer.isActive()) loop.exec(QEventLoop::ExcludeUserInputEvents);
  return done();
}

// Loads the page (the HTML data when given, else the address); false with the reason.
bool LoadPage(QWebEnginePage& page, bool hasData, const QString& data, const QString& address, int timeoutMs,
              Reports& reports, QString* failure, std::unique_ptr<QTemporaryFile>& textFile) {
  // Also the context object of both connections below. They end when it is destroyed, so a late
  // signal can't reach the local variables they capture by reference.
  QEventLoop loop;
  bool finished = false;
  bool ok = false;
  QObject::connect(&page, &QWebEnginePage::loadFinished, &loop, [&](bool success) {
    finished = true;
    ok = success;
    loop.quit();
  });
  QObject::connect(&page, &QWebEnginePage::loadProgress, &loop, [&](int percent) {
    if (reports.progress) reports.progress(percent);
  });
  const QUrl url = PageUrl(address, hasData);
  if (hasData) {
    // The engine takes a text of up to 2 MB (as a data URL); a longer one is
    // loaded from a temporary file that names its base address.
    const QByteArray utf8 = data.toUtf8();
    // Percent-encoding makes a byte three characters at most, so a text of up to 699050 bytes
    // (2097150 encoded) fits without being encoded to find out. A larger one is encoded and
    // measured, since mostly plain text may still fit.
    if (utf8.size() * 3 < kMaxInlineHtml || QUrl::toPercentEncoding(utf8).size() < kMaxInlineHtml) {
      page.setHtml(data, url);
    } else {
      // The caller owns the file object because its destructor removes the file, which the page
      // may still need after loading. The .html ending lets the engine recognise the type.
      textFile = std::make_unique<QTemporaryFile>(QDir::tempPath() + QStringLiteral("/wkhtmltox-XXXXXX.html"));
      // Written ahead of the page text so that relative addresses resolve against the intended
      // base and not the temporary folder. A quote in the address is encoded, as it would end the
      // attribute.
      const QByteArray head =
          "<base href=\"" + url.toString(QUrl::FullyEncoded).toUtf8().replace('"', "%22") + "\">";
      // The flush matters: the engine opens the file by name and would miss bytes still in the
      // write buffer.
      if (!textFile->open() || textFile->write(head) != head.size() || textFile->write(utf8) != utf8.size() ||
          !textFile->flush()) {
        *failure = QStringLiteral("The page text could not be stored for loading");
        return false;
      }
      page.load(QUrl::fromLocalFile(textFile->fileName()));
    }
  } else {
    page.load(url);
  }
  if (!WaitFor([&] { return finished; }, loop, timeoutMs)) {
    // Stops the load on time-out so that the engine does not go on fetching while the conversion
    // is unwound.
    page.triggerAction(QWebEnginePage::Stop);
    *failure = QStringLiteral("The page %1 did not load within %2 ms").arg(url.toString()).arg(timeoutMs);
    return false;
  }
  // Loading can finish without success, for example for a file that isn't there, so finishing in
  // time is not enough.
  if (!ok) {
    *failure = QStringLiteral("Failed loading page %1").arg(url.toString());
    return false;
  }
  return true;
}

// The file name is in the ANSI code set like the other texts. Having no file to write is a
// success, and a short write is a failure.
bool WriteOut(const std::string& out, const QByteArray& bytes, QString* failure) {
  if (out.empty() || out == "-") return true;
  QFile file(FromAnsi(out));
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) {
    *failure = QStringLiteral("Could not write to %1").arg(file.fileName());
    return false;
  }
  return true;
}

QPageSize PaperSize(const Settings& global) {
  // Zero stands for missing or unreadable. Both sides must be positive to win: a width without a
  // height is ignored and the named paper size applies.
  const double width = LengthMm(global.Get("size.width"), 0);
  const double height = LengthMm(global.Get("size.height"), 0);
  if (width > 0 && height > 0) return QPageSize(QSizeF(width, height), QPageSize::Millimeter);
  static const std::map<std::string, QPageSize::PageSizeId> sizes = {
      {"a3", QPageSize::A3},     {"a4", QPageSize::A4},         {"a5", QPageSize::A5},
      {"b4", QPageSize::B4},     {"b5", QPageSize::B5},         {"letter", QPageSize::Letter},
      {"legal", QPageSize::Legal}, {"tabloid", QPageSize::Tabloid}};
  auto it = sizes.find(ToLower(global.Get("size.paperSize")));
  // An unknown or missing name gives A4 without an error.
  return QPageSize(it == sizes.end() ? QPageSize::A4 : it->second);
}

// The first positive value wins: settings a, settings b, the environment, the built-in default.
// With "0" in a and "5000" in b the result is 5000. Conversions apply the limit to each waiting
// step separately, so a whole PDF conversion may take about twice as long.
int TimeoutMs(const Settings& a, const Settings* b) {
  int value = IntValue(a.Get("load.timeout"), 0);
  if (value <= 0 && b) value = IntValue(b->Get("load.timeout"), 0);
  if (value <= 0) {
    const char* env = std::getenv("WKHTMLTOX_LOAD_TIMEOUT_MS");
    value = env ? IntValue(env, 0) : 0;
  }
  return value > 0 ? value : kDefaultTimeoutMs;
}

// The result of a callback-based engine call, kept alive past a time-out.
template <typename T>
struct Pending {
  bool done = false;
  T value{};
};

}  // namespace

// ---- PDF ----------------------------------------------------------------------

struct wkhtmltopdf_global_settings : Settings {};
struct wkhtmltopdf_object_settings : Settings {};

// Owns everything handed to it: deleting the converter frees the global settings, the object
// settings and the output bytes.
struct wkhtmltopdf_converter {
  std::unique_ptr<wkhtmltopdf_global_settings> global;
  struct Object {
    std::unique_ptr<wkhtmltopdf_object_settings> settings;
    // Tells an empty HTML text, which is rendered as an empty page, from no text at all, which
    // loads the address.
    bool hasData = false;
    std::string data;
  };
  // Adding accepts more than one object; ConvertPdf is what insists on exactly one.
  std::vector<Object> objects;
  wkhtmltopdf_str_callback warning = nullptr;
  wkhtmltopdf_str_callback error = nullptr;
  wkhtmltopdf_void_callback phase = nullptr;
  wkhtmltopdf_int_callback progress = nullptr;
  wkhtmltopdf_int_callback finished = nullptr;
  int currentPhase = 0;
  // Cleared when a conversion starts and filled at its very end, so a failed run does not leave
  // the bytes of an earlier one.
  QByteArray output;
};

struct wkhtmltoimage_global_settings : Settings {};

struct wkhtmltoimage_converter {
  std::unique_ptr<wkhtmltoimage_global_settings> global;
  bool hasData = false;
  std::string data;
  wkhtmltoimage_str_callback warning = nullptr;
  wkhtmltoimage_str_callback error = nullptr;
  wkhtmltoimage_void_callback phase = nullptr;
  wkhtmltoimage_int_callback progress = nullptr;
  wkhtmltoimage_int_callback finished = nullptr;
  int currentPhase = 0;
  QByteArray output;
};

namespace {

// Indexed by the phase numbers the conversions report. The phase count and the range checks in the
// C functions use a literal 3 and must change along with this array.
const char* const kPhaseNames[] = {"Loading page", "Rendering page", "Done"};

template <typename Converter>
Reports MakeReports(Converter* c) {
  Reports r;
  r.progress = [c](int percent) {
    if (c->progress) c->progress(c, percent);
  };
  r.phase = [c](int phase) {
    // Stored before the callback runs: the callback gets no phase argument and has to ask for the
    // current phase.
    c->currentPhase = phase;
    if (c->phase) c->phase(c);
  };
  r.error = [c](const QString& text) {
    // Texts go out as UTF-8 whatever the ANSI code set is. The pointer is valid during the
    // callback only, so a receiver that keeps the text must copy it.
    if (c->error) c->error(c, text.toUtf8().constData());
  };
  r.warning = [c](const QString& text) {
    if (c->warning) c->warning(c, text.toUtf8().constData());
  };
  return r;
}

int ConvertPdf(wkhtmltopdf_converter* c) {
  Reports reports = MakeReports(c);
  c->output.clear();
  QString failure;
  if (!Init()) {
    reports.error(QStringLiteral("The converter must run on the thread of an application made with shared "
                                 "OpenGL contexts"));
    return 0;
  }
  if (c->objects.size() != 1) {
    reports.error(c->objects.empty() ? QStringLiteral("No page to convert")
                                     : QStringLiteral("Only one page object per conversion is supported"));
    return 0;
  }
  const auto& object = c->objects.front();
  // The object's own time-out takes precedence over the global one.
  const int timeoutMs = TimeoutMs(*object.settings, c->global.get());
  reports.phase(0);
  // Locals are destroyed in reverse order, so declaring this first keeps the file until the page
  // is gone.
  std::unique_ptr<QTemporaryFile> textFile;  // outlives the page
  ReportingPage page(reports.warning);
  page.settings()->setAttribute(QWebEngineSettings::PrintElementBackgrounds,
                                BoolValue(object.settings->Get("web.background"), true));
  if (!LoadPage(page, object.hasData, FromAnsi(object.data), FromAnsi(object.settings->Get("page")), timeoutMs,
                reports, &failure, textFile)) {
    reports.error(failure);
    return 0;
  }
  reports.phase(1);
  // Progress starts over for the rendering phase, so a caller sees it fall back to 0 after
  // loading.
  reports.progress(0);
  const Settings& g = *c->global;
  // QMarginsF takes left, top, right, bottom. A negative or unreadable margin falls back to 10 mm
  // like a missing one; an explicit 0 is kept.
  const QMarginsF margins(LengthMm(g.Get("margin.left"), 10), LengthMm(g.Get("margin.top"), 10),
                          LengthMm(g.Get("margin.right"), 10), LengthMm(g.Get("margin.bottom"), 10));
  const QPageLayout layout(PaperSize(g),
                           ToLower(g.Get("orientation")) == "landscape" ? QPageLayout::Landscape
                                                                         : QPageLayout::Portrait,
                           margins, QPageLayout::Millimeter);
  auto pending = std::make_shared<Pending<QByteArray>>();
  QEventLoop loop;
  // Becomes null when the loop is destroyed. The callback captures this and the shared result,
  // nothing from the stack, because it may run after this function has returned on a time-out.
  QPointer<QEventLoop> loopGuard(&loop);
  page.printToPdf(
      [pending, loopGuard](const QByteArray& bytes) {
        pending->value = bytes;
        pending->done = true;
        if (loopGuard) loopGuard->quit();
      },
      layout);
  if (!WaitFor([&] { return pending->done; }, loop, timeoutMs)) {
    reports.error(QStringLiteral("The page was not printed within %1 ms").arg(timeoutMs));
    return 0;
  }
  // The engine signals failed printing by handing over an empty array.
  if (pending->value.isEmpty()) {
    reports.error(QStringLiteral("The engine printed no PDF"));
    return 0;
  }
  if (!WriteOut(g.Get("out"), pending->value, &failure)) {
    reports.error(failure);
    return 0;
  }
  // Set after the file write, so get_output gives bytes only when the whole conversion succeeded.
  c->output = pending->value;
  reports.progress(100);
  reports.phase(2);
  return 1;
}

// Runs a script and gives its number result, or -1.
int ScriptNumber(QWebEnginePage& page, const QString& script, int timeoutMs) {
  auto pending = std::make_shared<Pending<int>>();
  pending->value = -1;
  QEventLoop loop;
  QPointer<QEventLoop> loopGuard(&loop);
  page.runJavaScript(script, [pending, loopGuard](const QVariant& v) {
    bool ok = false;
    const double d = v.toDouble(&ok);
    pending->value = ok ? static_cast<int>(d) : -1;
    pending->done = true;
    if (loopGuard) loopGuard->quit();
  });
  WaitFor([&] { return pending->done; }, loop, timeoutMs);
  return pending->done ? pending->value : -1;
}

// Waits until the page has drawn a frame at the view's current size: the
// page sees the size, then two animation frames pass (the second one starts
// only once the first was composited), then the view has the frame.
bool WaitForFrame(QWebEngineView& view, int timeoutMs) {
  QEventLoop loop;
  // One deadline covers both polling loops, and each script call gets just the time that remains.
  QTimer deadline;
  deadline.setSingleShot(true);
  deadline.start(timeoutMs);
  const int height = view.height();
  while (deadline.isActive()) {
    // The resize reaches the page asynchronously. Asking for a frame before the page reports the
    // new height could deliver one drawn at the old size.
    if (ScriptNumber(*view.page(), QStringLiteral("window.innerHeight"), deadline.remainingTime()) == height) break;
    // The loop serves as a sleep that keeps processing events; a blocking sleep would hold up the
    // very events being waited for.
    QTimer::singleShot(20, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
  }
  // The loop above ends on a match or on the deadline, and the timer tells which.
  if (!deadline.isActive()) return false;
  static int frameSerial = 0;
  // A fresh number for each call, starting at 1, can't be confused with the 0 the script stores
  // first or with a value from an earlier wait.
  const int serial = ++frameSerial;
  view.page()->runJavaScript(
      QStringLiteral("window.__wkFrame=0;requestAnimationFrame(()=>requestAnimationFrame(()=>{window.__wkFrame=%1;}));")
          .arg(serial));
  while (deadline.isActive()) {
    if (ScriptNumber(*view.page(), QStringLiteral("window.__wkFrame"), deadline.remainingTime()) == serial) break;
    QTimer::singleShot(10, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
  }
  if (!deadline.isActive()) return false;
  // The composited frame reaches the widget with the next few events.
  QTimer::singleShot(30, &loop, &QEventLoop::quit);
  loop.exec(QEventLoop::ExcludeUserInputEvents);
  return true;
}

// Gives the format name for QImageWriter, or an empty array for an unknown one. Both JPEG
// spellings become "jpeg", which the quality step compares with.
QByteArray ImageFormat(const std::string& fmt) {
  const std::string f = ToLower(fmt);
  if (f.empty() || f == "png") return "png";
  if (f == "jpg" || f == "jpeg") return "jpeg";
  if (f == "bmp") return "bmp";
  return {};
}

int ConvertImage(wkhtmltoimage_converter* c) {
  Reports reports = MakeReports(c);
  c->output.clear();
  QString failure;
  // Stricter than the PDF path: QWebEngineView is a widget and needs a QApplication, where
  // printing manages with a QGuiApplication.
  if (!Init() || !qobject_cast<QApplication*>(QCoreApplication::instance())) {
    reports.error(QStringLiteral("The converter needs a widget application (with shared OpenGL contexts) on its "
                                 "thread"));
    return 0;
  }
  const Settings& g = *c->global;
  const QByteArray format = ImageFormat(g.Get("fmt"));
  if (format.isEmpty()) {
    reports.error(QStringLiteral("Unknown image format %1").arg(FromAnsi(g.Get("fmt"))));
    return 0;
  }
  const int timeoutMs = TimeoutMs(g, nullptr);
  const int width = std::max(1, IntValue(g.Get("screenWidth"), 1024));
  // Zero, negative or unreadable means no fixed height, and the page is measured after loading.
  const int fixedHeight = IntValue(g.Get("screenHeight"), 0);
  reports.phase(0);
  std::unique_ptr<QTemporaryFile> textFile;  // outlives the view
  QWebEngineView view;
  auto* page = new ReportingPage(reports.warning);
  // The view does not take ownership in setPage; the parent makes it delete the page, before the
  // temporary file declared above it goes.
  page->setParent(&view);
  view.setPage(page);
  // Together with show below, this makes the view count as visible, so that it lays out and draws,
  // without a window appearing on the screen.
  view.setAttribute(Qt::WA_DontShowOnScreen);
  // Without a given height the page is laid out in a one-pixel-high window,
  // so that its height afterwards is that of its content alone.
  view.resize(width, fixedHeight > 0 ? fixedHeight : 1);
  view.show();
  if (!LoadPage(*page, c->hasData, FromAnsi(c->data), FromAnsi(g.Get("in")), timeoutMs, reports, &failure,
                textFile)) {
    reports.error(failure);
    return 0;
  }
  reports.phase(1);
  reports.progress(0);
  int height = fixedHeight;
  if (height <= 0) {
    // Takes the larger height of the root element and the body, as either may be the one that
    // holds the overflow.
    height = ScriptNumber(*page,
                          QStringLiteral("Math.max(document.documentElement.scrollHeight,"
                                         "document.body?document.body.scrollHeight:0)"),
                          timeoutMs);
    // Applies to the measured height alone. A failed measurement (-1) becomes 1 and a page 20000
    // pixels high is cut at 16384.
    height = std::clamp(height, 1, kMaxImageHeight);
  }
  view.resize(width, height);
  // Needed before the grab, which would otherwise copy whatever was drawn before the resize.
  if (!WaitForFrame(view, timeoutMs)) {
    reports.error(QStringLiteral("The page was not drawn within %1 ms").arg(timeoutMs));
    return 0;
  }
  QImage image = view.grab().toImage();
  const QRect crop(IntValue(g.Get("crop.left"), 0), IntValue(g.Get("crop.top"), 0),
                   IntValue(g.Get("crop.width"), 0), IntValue(g.Get("crop.height"), 0));
  // Both sizes must be positive, or the whole picture is kept and left and top are ignored. Left
  // 10 with width 100 takes columns 10 to 109; parts of the area beyond the picture are filled,
  // not trimmed.
  if (crop.width() > 0 && crop.height() > 0) image = image.copy(crop);
  if (image.isNull()) {
    reports.error(QStringLiteral("The page gave no picture"));
    return 0;
  }
  // Drops the alpha channel for JPEG and BMP; PNG keeps the grabbed format.
  if (format != "png") image = image.convertToFormat(QImage::Format_RGB32);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, format);
  // Out-of-range values are clamped, so "150" encodes at 100. The setting has no effect on the
  // other formats.
  if (format == "jpeg") writer.setQuality(std::clamp(IntValue(g.Get("quality"), 94), 0, 100));
  if (!writer.write(image)) {
    reports.error(QStringLiteral("The picture could not be encoded as %1").arg(QString::fromLatin1(format)));
    return 0;
  }
  if (!WriteOut(g.Get("out"), bytes, &failure)) {
    reports.error(failure);
    return 0;
  }
  c->output = bytes;
  reports.progress(100);
  reports.phase(2);
  return 1;
}

template <typename Converter>
long Output(Converter* c, const unsigned char** data) {
  // Cleared first, so the caller's pointer is null whenever the result is 0. Passing null for data
  // just asks for the size.
  if (data) *data = nullptr;
  if (!c || c->output.isEmpty()) return 0;
  // Points into the converter's own buffer: valid until the next conversion starts or the
  // converter is destroyed.
  if (data) *data = reinterpret_cast<const unsigned char*>(c->output.constData());
  return static_cast<long>(c->output.size());
}

template <typename Converter>
int Finish(Converter* c, int result) {
  if (c->finished) c->finished(c, result);
  return result;
}

}  // namespace

extern "C" {

int wkhtmltopdf_init(int) { return Init(); }
// Does nothing, as the application and engine stay for the life of the process; a later init
// simply finds them again.
int wkhtmltopdf_deinit(void) { return 1; }
const char* wkhtmltopdf_version(void) { return "0.12.6-korvath"; }
wkhtmltopdf_global_settings* wkhtmltopdf_create_global_settings(void) { return new wkhtmltopdf_global_settings; }
// For settings that were not handed to a converter. Once a converter has them, its destruction
// frees them and a call here would free them twice.
void wkhtmltopdf_destroy_global_settings(wkhtmltopdf_global_settings* settings) { delete settings; }
wkhtmltopdf_object_settings* wkhtmltopdf_create_object_settings(void) { return new wkhtmltopdf_object_settings; }
void wkhtmltopdf_destroy_object_settings(wkhtmltopdf_object_settings* settings) { delete settings; }

int wkhtmltopdf_set_global_setting(wkhtmltopdf_global_settings* settings, const char* name, const char* value) {
  // Null settings give 0, the same as an unknown name.
  return settings && settings->Set(kPdfGlobalNames, name, value) ? 1 : 0;
}
int wkhtmltopdf_set_object_setting(wkhtmltopdf_object_settings* settings, const char* name, const char* value) {
  return settings && settings->Set(kPdfObjectNames, name, value) ? 1 : 0;
}

wkhtmltopdf_converter* wkhtmltopdf_create_converter(wkhtmltopdf_global_settings* settings) {
  if (!settings) return nullptr;
  auto* c = new wkhtmltopdf_converter;
  c->global.reset(settings);
  return c;
}
void wkhtmltopdf_destroy_converter(wkhtmltopdf_converter* converter) { delete converter; }
// As with the other callback setters, a null callback turns the report off and a null converter is
// ignored.
void wkhtmltopdf_set_warning_callback(wkhtmltopdf_converter* c, wkhtmltopdf_str_callback cb) {
  if (c) c->warning = cb;
}
void wkhtmltopdf_set_error_callback(wkhtmltopdf_converter* c, wkhtmltopdf_str_callback cb) {
  if (c) c->error = cb;
}
void wkhtmltopdf_set_phase_changed_callback(wkhtmltopdf_converter* c, wkhtmltopdf_void_callback cb) {
  if (c) c->phase = cb;
}
void wkhtmltopdf_set_progress_changed_callback(wkhtmltopdf_converter* c, wkhtmltopdf_int_callback cb) {
  if (c) c->progress = cb;
}
void wkhtmltopdf_set_finished_callback(wkhtmltopdf_converter* c, wkhtmltopdf_int_callback cb) {
  if (c) c->finished = cb;
}
void wkhtmltopdf_add_object(wkhtmltopdf_converter* c, wkhtmltopdf_object_settings* settings, const char* data) {
  // Nothing is taken over in this case: the settings still belong to the caller.
  if (!c || !settings) return;
  wkhtmltopdf_converter::Object object;
  object.settings.reset(settings);
  object.hasData = data != nullptr;
  // Copied up to the terminating zero, so the caller may free its text straight after the call.
  if (data) object.data = data;
  c->objects.push_back(std::move(object));
}
int wkhtmltopdf_convert(wkhtmltopdf_converter* c) {
  if (!c) return 0;
  // Exceptions must not cross into C callers. One thrown during the conversion becomes an ordinary
  // failure, with the finished callback still told 0.
  try {
    return Finish(c, ConvertPdf(c));
  } catch (...) {
    return Finish(c, 0);
  }
}
int wkhtmltopdf_current_phase(wkhtmltopdf_converter* c) { return c ? c->currentPhase : 0; }
int wkhtmltopdf_phase_count(wkhtmltopdf_converter*) { return 3; }
// The converter is not used, so null is fine. An unknown phase gives an empty text, not null.
const char* wkhtmltopdf_phase_description(wkhtmltopdf_converter*, int phase) {
  return phase >= 0 && phase < 3 ? kPhaseNames[phase] : "";
}
long wkhtmltopdf_get_output(wkhtmltopdf_converter* c, const unsigned char** data) { return Output(c, data); }

int wkhtmltoimage_init(int) { return Init(); }
int wkhtmltoimage_deinit(void) { return 1; }
const char* wkhtmltoimage_version(void) { return "0.12.6-korvath"; }
wkhtmltoimage_global_settings* wkhtmltoimage_create_global_settings(void) { return new wkhtmltoimage_global_settings; }
void wkhtmltoimage_destroy_global_settings(wkhtmltoimage_global_settings* settings) { delete settings; }
int wkhtmltoimage_set_global_setting(wkhtmltoimage_global_settings* settings, const char* name, const char* value) {
  return settings && settings->Set(kImageGlobalNames, name, value) ? 1 : 0;
}
// The settings are taken over only when the result is not null. The HTML text is copied, and an
// empty one still counts as data, so "in" then serves as its base address.
wkhtmltoimage_converter* wkhtmltoimage_create_converter(wkhtmltoimage_global_settings* settings, const char* data) {
  if (!settings) return nullptr;
  auto* c = new wkhtmltoimage_converter;
  c->global.reset(settings);
  c->hasData = data != nullptr;
  if (data) c->data = data;
  return c;
}
void wkhtmltoimage_destroy_converter(wkhtmltoimage_converter* converter) { delete converter; }
void wkhtmltoimage_set_warning_callback(wkhtmltoimage_converter* c, wkhtmltoimage_str_callback cb) {
  if (c) c->warning = cb;
}
void wkhtmltoimage_set_error_callback(wkhtmltoimage_converter* c, wkhtmltoimage_str_callback cb) {
  if (c) c->error = cb;
}
void wkhtmltoimage_set_phase_changed_callback(wkhtmltoimage_converter* c, wkhtmltoimage_void_callback cb) {
  if (c) c->phase = cb;
}
void wkhtmltoimage_set_progress_changed_callback(wkhtmltoimage_converter* c, wkhtmltoimage_int_callback cb) {
  if (c) c->progress = cb;
}
void wkhtmltoimage_set_finished_callback(wkhtmltoimage_converter* c, wkhtmltoimage_int_callback cb) {
  if (c) c->finished = cb;
}
// Same contract as the PDF counterpart: 1 or 0, with no exception leaving the conversion itself.
int wkhtmltoimage_convert(wkhtmltoimage_converter* c) {
  if (!c) return 0;
  try {
    return Finish(c, ConvertImage(c));
  } catch (...) {
    return Finish(c, 0);
  }
}
int wkhtmltoimage_current_phase(wkhtmltoimage_converter* c) { return c ? c->currentPhase : 0; }
int wkhtmltoimage_phase_count(wkhtmltoimage_converter*) { return 3; }
const char* wkhtmltoimage_phase_description(wkhtmltoimage_converter*, int phase) {
  return phase >= 0 && phase < 3 ? kPhaseNames[phase] : "";
}
long wkhtmltoimage_get_output(wkhtmltoimage_converter* c, const unsigned char** data) { return Output(c, data); }

}  // extern "C"
