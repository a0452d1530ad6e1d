#pragma once
// Shared pieces of the GUI_LAYOUT reader and writers: the package block's
// labels, cell texts and the text forms of points, sizes, boxes, colours and
// the scene and group cells. Private to framework/codegen.
#include <string>
#include <string_view>

#include "platform/base/types.h"
#include "platform/kits/workbook.h"
#include "ui_layout_workbook.h"
#include "ui_res_records.h"

namespace uilayout {

// Fields of the package block.
enum class HeaderField {
  ClassName, BaseClass, ModuleName, PackageName, ScreenSize, BaseScreenSize, ResDir, OutputDir, AppName, Languages,
  StartClass, ModelName, CoreClass, Inherit, Broadcast, PxDpText, PxDpRatio, UiStyle, Serial, Splash, UseDb,
  DbScript, Fullscreen
};

struct HeaderLabel {
  HeaderField field;
  int row;
  int col;  // of the label; the value is right of it
  const char16_t* label;
};

inline constexpr HeaderLabel kHeaderLabels[] = {
    {HeaderField::ClassName, 1, 0, u"Class Name"},
    {HeaderField::BaseClass, 2, 0, u"Base Class"},
    {HeaderField::ModuleName, 3, 0, u"Module Name/Type"},
    {HeaderField::PackageName, 4, 0, u"Package Name/App Name/Version"},
    {HeaderField::ScreenSize, 5, 0, u"Screen Size"},
    {HeaderField::BaseScreenSize, 6, 0, u"기준 Screen Size"},
    {HeaderField::ResDir, 7, 0, u"Image Folder Name"},
    {HeaderField::OutputDir, 8, 0, u"Output Dir"},
    {HeaderField::AppName, 9, 0, u"App. Name"},
    {HeaderField::Languages, 10, 0, u"Languages"},
    {HeaderField::StartClass, 11, 0, u"시작클래스"},
    {HeaderField::ModelName, 12, 0, u"모델명"},
    {HeaderField::CoreClass, 1, 3, u"핵심클래스"},
    {HeaderField::Inherit, 2, 3, u"Inheritance"},
    {HeaderField::Broadcast, 3, 3, u"Broadcast Msg"},
    {HeaderField::PxDpText, 4, 3, u"Resolution / px:dp"},
    {HeaderField::PxDpRatio, 5, 3, u"PX : DP 배율"},
    {HeaderField::UiStyle, 6, 3, u"App/Module UI.Style"},
    {HeaderField::Serial, 7, 3, u"시리얼통신"},
    {HeaderField::Splash, 8, 3, u"스플래시-사용"},
    {HeaderField::UseDb, 9, 3, u"DB-사용"},
    {HeaderField::DbScript, 10, 3, u"DB-Script"},
    {HeaderField::Fullscreen, 11, 3, u"Fullscreen Shot"},
};

// The package's text member of a plain text field, null for the others.
TCHAR* ui_res_info_list_pkg_s::*HeaderText(HeaderField field);
// The package's switch member of an O/X field, null for the others.
BYTE ui_res_info_list_pkg_s::*HeaderSwitch(HeaderField field);

char16_t Lower(char16_t c);
bool EqualNoCase(std::u16string_view a, std::u16string_view b);
std::u16string Trim(std::u16string_view s);
std::u16string Ascii(std::string_view s);
std::string Utf8(std::u16string_view s);
// A C-heap copy (null for an empty text when `nullIfEmpty`).
TCHAR* HeapText(std::u16string_view s, bool nullIfEmpty = true);
// Replaces the C-heap text of a field.
void SetHeapText(TCHAR** field, std::u16string_view s);
inline std::u16string_view View(const TCHAR* t) { return t ? std::u16string_view(t) : std::u16string_view(); }

// A cell as text: a string trimmed, a number without needless decimals, a
// boolean as 1/0; empty for anything else.
std::u16string CellText(const platform::workbook::Sheet& sheet, int row, int col);

int ToInt(std::u16string_view s, int fallback);
double ToDouble(std::u16string_view s, double fallback);
bool SwitchOn(std::u16string_view s);

std::u16string PointText(int x, int y);              // "x, y"
std::u16string SizeText(int cx, int cy);             // "W x H"
std::u16string BoxText(int x, int y, int cx, int cy);  // "x, y, W x H"
std::u16string ColorText(UINT colorref);             // "#RRGGBB"
std::u16string NumberText(double v);                 // "%.15g"

// Scene and group kinds and their letters.
char16_t SceneKindLetter(int kind);
BYTE SceneKindOf(char16_t letter);
char16_t GroupKindLetter(int kind);
BYTE GroupKindOf(char16_t letter);

std::u16string SceneCellText(int sceneNum, const ui_res_scene_info_s* scene);
std::u16string GroupCellText(const ui_res_group_info_s* group);

// A scene or group cell taken apart.
struct NumberedCell {
  int num = 0;
  char16_t kind = 0;
  std::u16string name;
  std::u16string texts[4];
  int nums[4] = {0, 0, 0, 0};
};
NumberedCell ParseNumberedCell(std::u16string_view cell);
// The class-name form: first letter upper-case.
std::u16string ClassNameForm(std::u16string name);
// " \t;-*^&#\r\n" replaced by '_', lower case.
std::u16string LowerNameForm(std::u16string_view name);

// The folder of a path with a trailing '/', '\' taken as '/'; empty when none.
std::u16string FolderOf(std::u16string_view path);
// `path` made relative to `base` (both absolute; '/' separators), or as it stands.
std::u16string RelativeTo(std::u16string_view path, std::u16string_view base);
// `path` made absolute against `base` when relative.
std::u16string AbsoluteFrom(std::u16string_view path, std::u16string_view base);

// The type cell: a number, "Background" or a type word.
int TypeCodeOf(std::u16string_view cell);

}  // namespace uilayout
