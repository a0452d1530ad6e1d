// Reader of the menu-list reply and of the values of the upload replies.
#include "menu_exchange_reply.h"

#include <tinyxml.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <string>

#include "reply_xml.h"
#include "str_params.h"

namespace kv_authoring {
namespace {

// The upload reply values are read into a buffer of this many bytes.
constexpr size_t kReplyValueBytes = 100;

// The element's own text: its first child when that child is text.
std::string OwnText(const TiXmlElement* el) {
  const char* t = el->GetText();
  return t ? std::string(t) : std::string();
}

// The text of the first child element of that name.
std::string ChildText(const TiXmlElement* el, const char* name) {
  const TiXmlElement* child = el->FirstChildElement(name);
  return child ? OwnText(child) : std::string();
}

MenuGroupRow ReadGroup(const TiXmlElement* e) {
  MenuGroupRow r;
  r.group_idx = AttrInt(e, "idx");
  r.app_idx = AttrInt(e, "app-idx");
  r.com_idx = AttrInt(e, "com-idx");
  r.group_pos = AttrInt(e, "pos");
  r.is_valid = AttrInt(e, "valid");
  r.group_width = AttrInt(e, "width");
  r.group_height = AttrInt(e, "height");
  r.bg_color = AttrInt(e, "bg-color");
  r.txt_color = AttrInt(e, "txt-color");
  r.on_home = AttrInt(e, "on-home");
  r.on_mobile = AttrInt(e, "on-mobile");
  r.on_top = AttrInt(e, "on-top");
  r.on_footer = AttrInt(e, "on-footer");
  r.group_title = AttrText(e, "title");
  r.group_desc = OwnText(e);
  r.menu_img1 = AttrText(e, "img");
  r.title_eng = AttrText(e, "title-eng");
  r.title_chn = AttrText(e, "title-chn");
  r.title_jpn = AttrText(e, "title-jpn");
  r.title_vtn = AttrText(e, "title-vtn");
  r.title_tai = AttrText(e, "title-thi");
  return r;
}

MenuInfoRow ReadMenu(const TiXmlElement* e) {
  MenuInfoRow r;
  r.menu_idx = AttrInt(e, "idx");
  r.app_idx = AttrInt(e, "app-idx");
  r.group_idx = AttrInt(e, "group-idx");
  r.com_idx = AttrInt(e, "com-idx");
  r.is_valid = AttrInt(e, "valid");
  r.width = AttrInt(e, "width");
  r.height = AttrInt(e, "height");
  r.bg_color = AttrInt(e, "bg-color");
  r.txt_color = AttrInt(e, "txt-color");
  r.menu_pos = AttrInt(e, "pos");
  r.wnd_type = AttrInt(e, "wnd-type");
  r.res_version = AttrInt(e, "version");
  r.on_home = AttrInt(e, "on-home");
  r.on_mobile = AttrInt(e, "on-mobile");
  r.on_top = AttrInt(e, "on-top");
  r.on_footer = AttrInt(e, "on-footer");
  r.menu_title = AttrText(e, "title");
  r.menu_code = AttrText(e, "code");
  r.menu_desc = OwnText(e);
  r.child_titles = AttrText(e, "child-titles");
  r.menu_url = AttrText(e, "url");
  r.menu_param = AttrText(e, "param");
  r.menu_link = AttrText(e, "link");
  r.menu_img1 = AttrText(e, "img");
  r.title_eng = AttrText(e, "title-eng");
  r.title_chn = AttrText(e, "title-chn");
  r.title_jpn = AttrText(e, "title-jpn");
  r.title_vtn = AttrText(e, "title-vtn");
  r.title_tai = AttrText(e, "title-thi");
  r.child_titles_kor = ChildText(e, "child-titles-kor");
  r.child_titles_eng = ChildText(e, "child-titles-eng");
  r.child_titles_chn = ChildText(e, "child-titles-chn");
  r.child_titles_jpn = ChildText(e, "child-titles-jpn");
  r.child_titles_vtn = ChildText(e, "child-titles-vtn");
  r.child_titles_tai = ChildText(e, "child-titles-thi");
  r.col_types = ChildText(e, "col-types");
  r.col_fields = ChildText(e, "col-fields");
  r.child_cols = ChildText(e, "child-cols");
  r.col_flags = ChildText(e, "col-flags");
  r.col_constraints = ChildText(e, "col-constraints");
  r.tab_titles = ChildText(e, "tab-titles");
  r.context_menu = AttrText(e, "context-menu");
  return r;
}

MenuSubRow ReadSubMenu(const TiXmlElement* e) {
  MenuSubRow r;
  r.sub_menu_idx = AttrInt(e, "idx");
  r.menu_idx = AttrInt(e, "menu-idx");
  r.app_idx = AttrInt(e, "app-idx");
  r.group_idx = AttrInt(e, "group-idx");
  r.com_idx = AttrInt(e, "com-idx");
  r.is_valid = AttrInt(e, "valid");
  r.width = AttrInt(e, "width");
  r.height = AttrInt(e, "height");
  r.bg_color = AttrInt(e, "bgcolor");  // spelled without the hyphen in sub-menus
  r.menu_pos = AttrInt(e, "pos");
  r.wnd_type = AttrInt(e, "wnd-type");
  r.res_version = AttrInt(e, "version");
  r.menu_title = AttrText(e, "title");
  r.menu_code = AttrText(e, "code");
  r.menu_desc = OwnText(e);
  r.child_titles = AttrText(e, "child-titles");
  r.menu_url = AttrText(e, "url");
  r.menu_param = AttrText(e, "param");
  r.menu_link = AttrText(e, "link");
  r.menu_img1 = AttrText(e, "img");
  return r;
}

}  // namespace

MenuListReply ReadMenuListReply(std::string_view bytes) {
  MenuListReply reply;
  TiXmlDocument doc;
  if (!ParseReplyXml(bytes, &doc)) return reply;
  const TiXmlElement* root = doc.RootElement();
  if (!root || root->ValueStr() != "data") {
    reply.state = MenuListReply::kNoData;
    return reply;
  }
  if (const TiXmlElement* error = root->FirstChildElement("error")) reply.error_num = AttrInt(error, "num");
  if (reply.error_num != 0) {
    reply.state = MenuListReply::kErrorReply;
    return reply;
  }
  reply.version = static_cast<uint32_t>(std::strtoll(AttrText(root, "ver").c_str(), nullptr, 10));
  ReadList(root, "groups", "group", reply.groups, ReadGroup);
  ReadList(root, "menus", "menu", reply.menus, ReadMenu);
  ReadList(root, "submenus", "submenu", reply.submenus, ReadSubMenu);
  reply.state = MenuListReply::kTree;
  return reply;
}

bool ReadUploadReplyValue(std::string_view reply, const char* key, int* out) {
  if (!key || !*key) return false;
  const std::string text(reply.substr(0, reply.find('\0')));
  const std::string pattern = std::string("\"") + key + "\":\"";
  const int length = StrGetTextWithTextBlockA(text.c_str(), pattern.c_str(), 0, '"', nullptr, nullptr);
  if (length <= 0) return false;
  std::string value(static_cast<size_t>(length) + 1, '\0');
  StrGetTextWithTextBlockA(text.c_str(), pattern.c_str(), 0, '"', value.data(), nullptr);
  value.resize(std::min(static_cast<size_t>(length), kReplyValueBytes - 1));
  if (out) *out = ReplyToInt(value.c_str());
  return true;
}

}  // namespace kv_authoring
