// The UI position texts of a generated plug-in project and the per-module
// copies of its image resources.
#include "coldef_gen_ui_files.h"

#include <cstdio>
#include <vector>

#include "app_run_setting.h"
#include "coldef_export_staged.h"
#include "platform/fs/copy.h"
#include "platform/fs/files.h"
#include "platform/fs/stdio.h"
#include "plugin_coldef_dlg.h"
#include "str_copy.h"

namespace {

// The settings block of the main file, line by line (the last line is
// followed by two empty lines).
const char16_t* const kMainSettings[] = {
    u"#All image's naming convention : ended witht (_*.png) : Normal = _n.png, Pressed(_p.png), Focused(_f.png), "
    u"Disabled(_d.png)\n",
    u"\n",
    u"model_id = %s\n",
    u"button_state = 3\t//Button Statte : 2 = n, p, d, 3 = n, f, p, d\n",
    u"\n",
    u"SCREEN_SIZE = 0, 0, 800x480\n",
    u"SCREEN_SIZE2 = 400, 0, 400x480\n",
    u"SCREEN_SIZE3 = 200, 0, 600x480\n",
    u"SCREEN_SIZE4 = 200, 0, 600x480\n",
    u"\n",
    u"class = CMyTesterDlg\n",
    u"baseclass = CWnd\n",
    u"ctrl_bg_create = 1  //auto-bg-creation mode\n",
    u"image_split_mode = 0  //split image file\n",
    u"multi_model_support = 0 //support multi- model(1), unsupport(0) - recommend\n",
    u"image_merge_type = auto //avg\n",
    u"crop_mode = 1   //crop background, and thend merge (1 : recommend)\n",
    u"pixel_diff = bg_merge + optimize_pixel + skip_zero_alpha  //diff pixcel (bg_merge + optimize_pixel + "
    u"skip_zero_alpha)\n",
    u"watermark = watermark/logo.png   //watermark image file (not recommended)\n",
    u"bg_img_png = 1 //background file\n",
    u"src_gen = cpp + aspx  //source code generation type(cpp + java + aspx)\n",
    u"new_filename_suffix = _%%d_bg  //generated file name suffix( aaaa-12-bg.png )\n",
    u"\n",
    u"image_out_format = bmp  //generated image  format (bmp, png, jpg, gif, j2k)\n",
    u"image_out_bpp = 24\t//4, 8, 16, 24, 32\n",
    u"new_png_file_ext = n.png  //generated png file name suffix  (if output is png, file name is redundant. so, "
    u"*.png -> *.n.png automatic naming)\n",
    u"bg_fill_color = #00ff00 //background color\n",
    u"bg_fill_mode = 2   // 2 = dual mode\n",
    u"\n",
    u"button_sound = 0 // 0 = no-sound\n",
    u"\n",
    u"list_ctrl_enable = 0 //wince ==> 1\n",
    u"\n",
    u"rect_var_defined = 1\n",
    u"\n",
    u"language = ENG\n",
    u"\n",
    u"scene_mode_changed_notify = 0\n",
    u"\n",
    u"do_not_use_erase_bkg_func = 1 // OnEraseBkgnd(class CDC *)\n",
    u"use_pretranslatemessage = 0 //\n",
    u"\n",
    u"atlas_image_split_enable = 1\n",
    u"\n",
    u"resize_tracker_enable = 1\n",
    u"\n",
    u"vc_res_out_dir = ../res\n",
    u"\n",
    u"dll_version = %d.%d.%d.%d\n",
    u"\n",
    u"# rpt : report control\n",
    u"\n",
    u"# ia : atlas image\n",
    u"\n",
    u"\n",
};

const char16_t kRc2Header[] =
    u"//\n// %s.RC2 - resources Microsoft Visual C++ does not edit directly\n//\n\n#ifdef APSTUDIO_INVOKED\n#error "
    u"this file is not editable by Microsoft Visual C++\n#endif //APSTUDIO_INVOKED\n\n";

// The project folder with exactly one trailing '\' (a '/' is taken as one).
CString FolderWithSeparator(LPCTSTR folder) {
  CString out = folder ? folder : u"";
  int n = out.GetLength();
  if (n > 0 && (out[n - 1] == u'\\' || out[n - 1] == u'/')) out = out.Left(n - 1);
  out += u'\\';
  return out;
}

using kv_coldef::StagedFile;

CString ApiBaseWithSlash(LPCTSTR base) {
  CString out = (base && *base) ? base : UI_POS_DEFAULT_API_BASE;
  if (out.Right(1) != u"/") out += u'/';
  return out;
}

CString ModuleBlock(LPCTSTR dottedName, const ui_pos_module_forms_s& forms, int index, int startIndex,
                    const CString& base) {
  CString text, line;
  const CString& lower = forms.lowerHyphen;
  text += u"#---------(this is developer area^^)\n";
  line.Format(u"class = C%sView\n", (LPCTSTR)forms.ident);
  text += line;
  text += u"baseclass= CDbBaseNormalView\n";
  line.Format(u"start_index = %d\n", startIndex);
  text += line;
  text += u"write_string_table = 0 //DO NOT STRING TABLE WRITE\n";
  text += u"#----------- (multi-scene)---------^^\n";
  text += u"++SCENE-NUM = 1 : 0,0, 220x220\n";
  text += u"++SCENE-GROUP-NUM = 1\n";
  text += u"\n#----toolbar guide here~!!!\n";
  text += u"#Loading Icon:ia:m_toolbar1 = 0,0  <16x1> @ user/toolbar.bmp\n";
  text += u"\n#-------------toolbar : from png files\n";
  line.Format(u"Toolbar 1 :tb:m_toolbar1 = 0,0  @ %s/toolbar1_*.png\n", (LPCTSTR)lower);
  text += line;
  text += u"\n////////////// LEFT REPORT\n";
  text += u"++SCENE-GROUP-NUM = 16\n";
  text += u"LEFT TAB : tab : m_left_tab_ctl = 0, 0, 208x154 \n";
  line.Format(
      u"Organization : rpt2+: m_left_rpt_ctl = 0, 0, 208x154  (&%s #%d)  @%sapi/%s.aspx; %sapi/%s-up.aspx; %s\n",
      dottedName, 2 * index + 1, (LPCTSTR)base, (LPCTSTR)lower, (LPCTSTR)base, (LPCTSTR)lower,
      (LPCTSTR)forms.underscored);
  text += line;
  text += u"\n////////////// RIGHT REPORT\n";
  text += u"++SCENE-GROUP-NUM = 32\n";
  text += u"RIGHT TAB : tab : m_right_tab_ctl = 0,0,208x154 \n";
  line.Format(
      u"#User List:rpt+:m_detail_rpt_ctl = 0,0,208x154  (&%s #%d)  @%sapi/%s-detail.aspx; %sapi/%s-detail-up.aspx; "
      u"%s\n",
      dottedName, 2 * index + 2, (LPCTSTR)base, (LPCTSTR)lower, (LPCTSTR)base, (LPCTSTR)lower,
      (LPCTSTR)forms.underscored);
  text += line;
  text += u"\n\n";
  return text;
}

// A module whose name gives no identifier would make "-ui-pos.txt" and
// "C View": such names are passed over.
bool Usable(const ui_pos_module_forms_s& forms) { return !forms.ident.IsEmpty() && !forms.lowerHyphen.IsEmpty(); }

// The project identifier names the ".rc2" file and stands in its header: a
// C identifier (letters, digits, '_', not starting with a digit).
bool IsIdentifier(const CString& name) {
  if (name.IsEmpty()) return false;
  for (int i = 0; i < name.GetLength(); ++i) {
    const TCHAR c = name[i];
    const bool letter = (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_';
    if (!letter && !(i > 0 && c >= u'0' && c <= u'9')) return false;
  }
  return true;
}

}  // namespace

ui_pos_module_forms_s UIPosModuleForms(LPCTSTR moduleName) {
  ui_pos_module_forms_s forms;
  CString name = moduleName ? moduleName : u"";
  int room = name.GetLength() * 2 + 8;
  std::vector<TCHAR> ident(room), under(room), key(room);
  Str2VarName(name, ident.data(), FALSE, key.data(), 0);
  Str2VarName(name, under.data(), FALSE, nullptr, u'_');
  forms.ident = ident.data();
  forms.underscored = under.data();
  forms.lowerHyphen = key.data();
  std::vector<TCHAR> upper(key.begin(), key.end());
  Str2Upper(upper.data(), 0, 0);
  forms.upperHyphen = upper.data();
  Str2Lower(key.data(), 0, 0);
  forms.lowerHyphen = key.data();
  return forms;
}

int GfxWriteUIPosMainTextFile(LPCTSTR projectFolder, LPCTSTR dottedName, LPCTSTR identifier, LPCTSTR modelId,
                              const std::vector<CString>& moduleNames, DWORD dllVersion, LPCTSTR apiBase) {
  const CString folder = FolderWithSeparator(projectFolder);
  const CString dotted = dottedName ? dottedName : u"";
  const CString ident = identifier ? identifier : u"";
  if (!IsIdentifier(ident)) return 0;
  const CString base = ApiBaseWithSlash(apiBase);
  std::vector<ui_pos_module_forms_s> modules;
  for (const CString& name : moduleNames) {
    ui_pos_module_forms_s forms = UIPosModuleForms(name);
    if (Usable(forms)) modules.push_back(forms);
  }

  StagedFile mainFile(folder + u"res-work\\ui-pos.txt");
  if (!mainFile.IsOpen()) return 0;
  StagedFile rc2(folder + ident + u".rc2");

  CString line;
  line.Format(kRc2Header, (LPCTSTR)ident);
  rc2.Put(line);
  for (const char16_t* piece : kMainSettings) {
    const CString form = piece;
    if (form.Find(u"model_id") == 0)
      line.Format(piece, modelId ? modelId : u"");
    else if (form.Find(u"dll_version") == 0)
      line.Format(piece, (int)((dllVersion >> 24) & 0xFF), (int)((dllVersion >> 16) & 0xFF),
                  (int)((dllVersion >> 8) & 0xFF), (int)(dllVersion & 0xFF));
    else
      line.Format(piece);
    mainFile.Put(line);
  }
  for (size_t i = 0; i < modules.size(); ++i) {
    line.Format(u"[%s-BEGIN]\n#include \"%s-ui-pos.txt\"\n\n", (LPCTSTR)modules[i].upperHyphen,
                (LPCTSTR)modules[i].lowerHyphen);
    mainFile.Put(line);
    line.Format(u"#include \"%s-ctrl-def.h\"\n#include \"%s-ctrl-ui-res.inl\"\n", (LPCTSTR)modules[i].lowerHyphen,
                (LPCTSTR)modules[i].lowerHyphen);
    rc2.Put(line);
    if (i == 0) {
      line.Format(u"#include \"%s-version.inl\"\n", (LPCTSTR)modules[i].lowerHyphen);
      rc2.Put(line);
    }
  }
  int written = mainFile.Commit() ? 1 : 0;
  if (!written) return 0;

  int startIndex = 2000;
  for (size_t j = 0; j < modules.size(); ++j) {
    StagedFile moduleFile(folder + u"res-work\\" + modules[j].lowerHyphen + u"-ui-pos.txt");
    if (!moduleFile.IsOpen()) continue;
    moduleFile.Put(ModuleBlock(dotted, modules[j], (int)j, startIndex, base));
    if (moduleFile.Commit()) {
      ++written;
      startIndex += 100;
    }
  }
  if (rc2.Commit()) ++written;
  return written;
}

int GfxWriteUIPosResourceFiles(LPCTSTR projectFolder, LPCTSTR fileName, const BYTE* bytes, size_t count,
                               const std::vector<CString>& moduleNames) {
  CString name = fileName ? fileName : u"";
  // The file name is taken from an archive: it must stay a plain name.
  if (name.IsEmpty() || name == u"." || name == u".." || name.FindOneOf(u"\\/:") >= 0) return 0;
  if (!bytes && count) return 0;
  const CString folder = FolderWithSeparator(projectFolder);
  int written = 0;
  for (const CString& moduleName : moduleNames) {
    ui_pos_module_forms_s forms = UIPosModuleForms(moduleName);
    if (!Usable(forms)) continue;
    CString moduleFolder = folder + u"res-work\\" + forms.lowerHyphen;
    if (GetFileAttributesW(moduleFolder) == INVALID_FILE_ATTRIBUTES) CreateDirectoryW(moduleFolder, nullptr);
    StagedFile out(moduleFolder + u"\\" + name, u"wb");
    if (!out.IsOpen()) continue;
    out.PutBytes(bytes, count);
    if (out.Commit()) ++written;
  }
  return written;
}

CString CPlugInColDefCore::UIPosApiBase() const {
  CString base = m_strUIPosApiBase;
  if (base.IsEmpty() && m_pConfig && m_pConfig->app_server && *m_pConfig->app_server) base = m_pConfig->app_server;
  if (base.IsEmpty()) base = UI_POS_DEFAULT_API_BASE;
  if (base.Find(u"://") < 0) base = u"http://" + base;
  return ApiBaseWithSlash(base);
}

void CPlugInColDefCore::WriteUIPosMainTextFile(LPCTSTR projectFolder, LPCTSTR dottedName, LPCTSTR identifier,
                                               LPCTSTR modelId, const std::vector<CString>& moduleNames,
                                               DWORD dllVersion) {
  GfxWriteUIPosMainTextFile(projectFolder, dottedName, identifier, modelId, moduleNames, dllVersion, UIPosApiBase());
}

void CPlugInColDefCore::WriteUIPosResourceFiles(LPCTSTR projectFolder, LPCTSTR /*dottedName*/, LPCTSTR fileName,
                                                const BYTE* bytes, size_t count,
                                                const std::vector<CString>& moduleNames) {
  GfxWriteUIPosResourceFiles(projectFolder, fileName, bytes, count, moduleNames);
}
