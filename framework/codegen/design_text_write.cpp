// The design text writer: the header block, the scene and group markers and
// the control lines, as UTF-8 with a mark, put in place through a new file.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "design_text.h"
#include "platform/base/codepage.h"
#include "platform/fs/path.h"
#include "rel_path.h"
#include "ui_res_codegen.h"

namespace {

// Decimal digits and a leading '-' are plain ASCII, so widening byte by byte is exact: -5 becomes
// u"-5".
std::u16string Num(int v) {
  const std::string s = std::to_string(v);
  return std::u16string(s.begin(), s.end());
}

// Null counts as empty here, because building a u16string from a null pointer is undefined.
std::u16string Text(const TCHAR* t) { return t ? std::u16string(t) : std::u16string(); }

// Replaces every "%s" of the pattern by `value`.
std::u16string FillPattern(std::u16string_view pattern, std::u16string_view value) {
  std::u16string out;
  for (size_t i = 0; i < pattern.size(); ++i) {
    // The bound test keeps a '%' at the very end from being read past; it is copied like any other
    // character. Inserted text is not scanned again, so a "%s" inside `value` stays as it is.
    // "a%sb%s" with "7" gives "a7b7".
    if (pattern[i] == u'%' && i + 1 < pattern.size() && pattern[i + 1] == u's') {
      out += value;
      ++i;
    } else {
      out += pattern[i];
    }
  }
  return out;
}

// Copies the file at `from` into a new file `to` (mode 0600 until renamed). False on any failure.
bool CopyWhole(const std::string& from, const std::string& to) {
  const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return false;
  // O_EXCL refuses a name that already exists, so a copy never overwrites another file and a
  // failure here leaves nothing to remove.
  const int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (out < 0) {
    ::close(in);
    return false;
  }
  char buf[65536];
  bool ok = true;
  for (;;) {
    const ssize_t n = ::read(in, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    // Zero is the end of the file and the only good way out of the loop; a negative count is a
    // read error.
    if (n <= 0) {
      ok = n == 0;
      break;
    }
    // write() may take fewer bytes than asked, so the loop goes on from `done` until the whole
    // block is out.
    for (ssize_t done = 0; done < n;) {
      const ssize_t w = ::write(out, buf + done, static_cast<size_t>(n - done));
      if (w < 0 && errno == EINTR) continue;
      if (w <= 0) {
        ok = false;
        break;
      }
      done += w;
    }
    if (!ok) break;
  }
  ::close(in);
  // Some file systems report a failed write only at close, so its result decides too. A partial
  // copy is then removed and cannot pass for a backup.
  if (::close(out) != 0) ok = false;
  if (!ok) ::unlink(to.c_str());
  return ok;
}

// A name beside `target` that no file has yet: "<dir>/.<name>.bak-XXXXXX".
std::string FreeNameBeside(const std::string& target) {
  const size_t slash = target.rfind('/');
  const std::string dir = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
  const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
  // The name lies in the target's own folder, so that link() and the later rename() stay on one
  // file system.
  std::string tmpl = dir + "." + name + ".bak-XXXXXX";
  // mkstemp creates the file and fills in the X's. The file is removed again because link() and
  // O_EXCL both need a name that does not exist; if something takes the name in between, they fail
  // and nothing is overwritten.
  const int fd = ::mkstemp(tmpl.data());
  if (fd < 0) return std::string();
  ::close(fd);
  ::unlink(tmpl.c_str());
  return tmpl;
}

}  // namespace

// The mark is put in once, here, so a Commit without any Write still stores these three bytes.
DesignTextWriter::DesignTextWriter() : bytes_("\xEF\xBB\xBF") {}

void DesignTextWriter::Write(std::u16string_view text) {
  const std::string utf8 = platform::WideToUtf8(text);
  bytes_.reserve(bytes_.size() + utf8.size() + 16);
  for (char c : utf8) {
    // A CR goes before every line feed, so callers pass bare "\n"; a "\r\n" would come out as
    // "\r\r\n". Testing bytes is enough, as no multi-byte UTF-8 sequence contains this value.
    if (c == '\n') bytes_ += '\r';
    bytes_ += c;
  }
}

void DesignTextWriter::WriteHeader(const DesignTextHeader& h) {
  std::u16string t = u"//Auto-Generated : \nclass = ";
  t += h.class_name;
  t += u"\nbaseclass = ";
  t += h.base_class;
  t += u"\npackage_name = ";
  t += h.package_name;
  t += u"\nmodule = ";
  t += h.module;
  t += u"\nmodule_tag = ";
  t += h.module_tag;
  t += u"\ninherit_option = ";
  t += h.inherit_option;
  t += u"\n\nbroadcast_msg_id = ";
  t += h.broadcast_msg_id;
  t += u"\n\n#fullscreen images - n(off), p(off), m(ON-normal), q(ON-press), d.png\nFULL-SCREEN-IMGS = ";
  t += h.fullscreen_imgs;
  t += u"\n\n";
  Write(t);
}

// Scene 3 gives "\n\n++SCENE-NUM = 3" with no line end of its own; the line feed that opens the
// next marker or control line ends it.
void DesignTextWriter::BeginScene(int sceneNum) { Write(u"\n\n++SCENE-NUM = " + Num(sceneNum)); }
void DesignTextWriter::BeginGroup(int groupNum) { Write(u"\n++SCENE-GROUP-NUM = " + Num(groupNum) + u"\n"); }
void DesignTextWriter::EndGroup() { Write(u"\n#--END-GROUP\n"); }
void DesignTextWriter::EndScene() { Write(u"\n#--END-SCENE\n"); }

// The line feed comes first, not last. Title "B", code "b", name "m_ok" at 10,20 with size 50x18
// gives "\nB:b:m_ok \t= 10,20, 50x18 " and then the click part. An empty type code drops its colon
// as well.
void DesignTextWriter::WriteCtrlLine(const DesignTextCtrlLine& l) {
  std::u16string t = u"\n" + l.title + u":";
  if (!l.type_code.empty()) t += l.type_code + u":";
  t += l.var_name + u" \t= " + Num(l.x) + u"," + Num(l.y) + u", " + Num(l.cx) + u"x" + Num(l.cy);
  if (!l.image.empty())
    t += u"  \t@ " + l.image + u" " + l.click_part;
  else
    t += u" " + l.click_part;
  Write(t);
}

// Unlike WriteCtrlLine, this form ends its line itself and leaves out click_part. With an image
// the size moves behind "//": "B:m_x = 1,2  @ p.png //30x40 \n" without a type code, and "//
// 30x40" with one.
void DesignTextWriter::WriteFlatCtrlLine(const DesignTextCtrlLine& l) {
  std::u16string t = l.title + u":";
  if (!l.type_code.empty()) t += l.type_code + u":";
  t += l.var_name + u" = " + Num(l.x) + u"," + Num(l.y);
  if (!l.image.empty())
    t += u"  @ " + l.image + (l.type_code.empty() ? u" //" : u" // ") + Num(l.cx) + u"x" + Num(l.cy) + u" \n";
  else
    t += u", " + Num(l.cx) + u"x" + Num(l.cy) + u" \n";
  Write(t);
}

bool DesignTextWriter::Commit(const TCHAR* path, bool keepBackup) const {
  if (!path || !*path) return false;
  const std::string target = platform::NativePath(path);
  const std::string backup = target + ".bak";
  // The previous file is first linked (or copied) under a free name, so that
  // the older backup is replaced only once the new text is in place.
  struct stat st {};
  std::string staged;
  // Only a regular file counts as a previous version; a missing target or a folder gives nothing
  // to back up.
  const bool hadOld = ::stat(target.c_str(), &st) == 0 && S_ISREG(st.st_mode);
  if (keepBackup && hadOld) {
    staged = FreeNameBeside(target);
    if (staged.empty()) return false;
    // A hard link costs no copying and keeps the old text, since the new text arrives as a
    // separate file. CopyWhole serves where linking fails. Up to here a failure leaves the target
    // as it was.
    if (::link(target.c_str(), staged.c_str()) != 0 && !CopyWhole(target, staged)) return false;
  }
  if (!platform::WriteFileAtomically(target, bytes_.data(), bytes_.size())) {
    // The new text did not get in place, so only the staged name goes; the older ".bak" was not
    // touched.
    if (!staged.empty()) ::unlink(staged.c_str());
    return false;
  }
  if (keepBackup) {
    // rename() replaces the older backup in one step. If it fails, the staged file is dropped and
    // the result stays true, as the new text is already in place. With no previous file an old
    // ".bak" is deleted, since it would not match the version before this one.
    if (!staged.empty()) {
      if (::rename(staged.c_str(), backup.c_str()) != 0) ::unlink(staged.c_str());
    } else {
      ::unlink(backup.c_str());
    }
  }
  return true;
}

bool DesignTextCtrlLineOf(const ui_res_info_s* ctrl, const TCHAR* layoutDir, const TCHAR* baseDir,
                          DesignTextCtrlLine* out) {
  // A control without a title has no line; `out` keeps its content in that case.
  if (!ctrl || !out || !ctrl->title || !*ctrl->title) return false;
  *out = DesignTextCtrlLine{};
  TCHAR code[8] = {};
  CodeGenGetVarTypeCode(ctrl->ctrl_type, code);
  out->title = ctrl->title;
  out->type_code = code;
  out->var_name = Text(ctrl->var_name);
  out->x = ctrl->pos.x;
  out->y = ctrl->pos.y;
  out->cx = ctrl->size.cx;
  out->cy = ctrl->size.cy;
  if (ctrl->click_script && *ctrl->click_script) out->click_part = u" //*CLK=" + std::u16string(ctrl->click_script);
  if (ctrl->image_path && *ctrl->image_path) {
    std::u16string image = ctrl->image_path;
    // The order matters: the path is first resolved against the layout folder and only then made
    // relative to the base folder. An empty folder skips its step.
    if (layoutDir && *layoutDir) image = Rel2Abs(image, layoutDir);
    if (baseDir && *baseDir) image = Abs2Rel(image, baseDir);
    for (char16_t& c : image)
      if (c == u'\\') c = u'/';
    // For these two types everything from the first '*' on is replaced by the pattern filled with
    // the id text, so "img/c*.png" keeps only "img/c" before it. A path without '*' stays as it
    // is.
    if (ctrl->ctrl_type == 31 || ctrl->ctrl_type == 36) {
      const size_t star = image.find(u'*');
      if (star != std::u16string::npos)
        image = image.substr(0, star) + FillPattern(ctrl->ctrl_type == 31 ? DESIGN_TEXT_CLOCK_IMAGES
                                                                           : DESIGN_TEXT_CALENDAR_IMAGES,
                                                    Text(ctrl->ctrl_id_text));
    }
    out->image = image;
  }
  return true;
}

// Differs from DesignTextCtrlLineOf in that the image path is taken as it stands, with no
// rebasing, slash change or '*' pattern, and click_part stays empty.
bool DesignTextFlatCtrlLineOf(const ui_res_info_s* ctrl, DesignTextCtrlLine* out) {
  if (!ctrl || !out || !ctrl->title || !*ctrl->title) return false;
  *out = DesignTextCtrlLine{};
  TCHAR code[8] = {};
  CodeGenGetVarTypeCode(ctrl->ctrl_type, code);
  out->title = ctrl->title;
  out->type_code = code;
  out->var_name = Text(ctrl->var_name);
  out->x = ctrl->pos.x;
  out->y = ctrl->pos.y;
  out->cx = ctrl->size.cx;
  out->cy = ctrl->size.cy;
  out->image = Text(ctrl->image_path);
  return true;
}
