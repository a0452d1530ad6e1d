// Document forms (types) of a company: loading them into a map, saving a
// form or a category, the print-form query, the type names and the clears.
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "business_call.h"
#include "edm_docs.h"
#include "edm_docs_internal.h"
#include "member_records.h"
#include "platform/base/codepage.h"
#include "str_number.h"

using namespace kv_business;

namespace {

// Frees and nulls the text pointers of a packed record from byte offset
// `first` to the record's end (they need not be aligned).
template <typename Record>
void FreeTexts(Record* r, size_t first) {
  auto* bytes = reinterpret_cast<unsigned char*>(r);
  for (size_t at = first; at + sizeof(TCHAR*) <= sizeof(Record); at += sizeof(TCHAR*)) {
    TCHAR* text = nullptr;
    std::memcpy(&text, bytes + at, sizeof text);
    std::free(text);
    text = nullptr;
    std::memcpy(bytes + at, &text, sizeof text);
  }
}

// The title attribute of a language code (1 English ... 6 Thai).
const char* TitleAttribute(int language) {
  switch (language) {
    case 2: return "title-kor";
    case 3: return "title-chn";
    case 4: return "title-jpn";
    case 5: return "title-vtn";
    case 6: return "title-tai";
    default: return "title-eng";
  }
}

void FillForm(doc_form_data_s* f, const TiXmlElement* item, bool typeAsked) {
  f->idx = AttrULong(item, "idx");
  f->co = AttrULong(item, "co");
  f->group = AttrInt(item, "group");
  const int type = AttrInt(item, "type");
  f->type = type < 1 ? f->idx : static_cast<uint32_t>(type);
  f->preserve_year = AttrInt(item, "preserve-year");
  f->cost1 = f->cost2 = 0;
  if (const char* cost = item->Attribute("cost")) {
    int a = 0, b = 0;
    if (Str2Num2A(cost, &a, &b, '/')) {
      f->cost1 = a;
      f->cost2 = b;
    }
  }
  f->valid = AttrByte(item, "valid");
  f->printform_type = AttrByte(item, "printform_type");
  f->importance = AttrByte(item, "importance");
  f->cost_add = AttrByte(item, "cost_add");
  f->code = AttrHeapText(item, "code");
  f->title = AttrHeapText(item, "title");
  f->col_title = AttrHeapText(item, "col_title");
  f->lock_key = AttrHeapText(item, "lock-key");
  f->key_codes = AttrHeapText(item, "key-codes");
  f->table_caption = AttrHeapText(item, "table_caption");
  f->approver_ids = AttrHeapText(item, "approver_ids");
  f->approver_names = AttrHeapText(item, "approver_names");
  f->title_kor = AttrHeapText(item, "title-kor");
  f->title_eng = AttrHeapText(item, "title-eng");
  f->title_chn = AttrHeapText(item, "title-chn");
  f->title_jpn = AttrHeapText(item, "title-jpn");
  f->title_vtn = AttrHeapText(item, "title-vtn");
  f->title_tai = AttrHeapText(item, "title-tai");
  f->col_title_kor = AttrHeapText(item, "col-title-kor");
  f->col_title_eng = AttrHeapText(item, "col-title-eng");
  f->col_title_chn = AttrHeapText(item, "col-title-chn");
  f->col_title_jpn = AttrHeapText(item, "col-title-jpn");
  f->col_title_vtn = AttrHeapText(item, "col-title-vtn");
  f->col_title_tai = AttrHeapText(item, "col-title-tai");
  if (typeAsked) {
    f->costform = ElementHeapText(item->FirstChildElement("costform"));
    f->printform = ElementHeapText(item->FirstChildElement("printform"));
  }
}

void GiveText(TCHAR** out, const TCHAR* text) {
  if (!out) return;
  std::free(*out);
  *out = edm::HeapCopy(text ? std::u16string_view(text) : std::u16string_view());
}

void FreeForm(doc_form_data_s* f) {
  GfxEDMDocFormDataClear(f);
  std::free(f);
}

doc_form_data_s* NewForm() { return static_cast<doc_form_data_s*>(std::calloc(1, sizeof(doc_form_data_s))); }

int LoadForms(CURL* curl, const char* url, void* value, app_run_setting_s* settings, login_info_s* login,
              doc_form_map_t* forms, uint32_t formIdx, BYTE docType, BYTE selectType, int group, int language,
              BYTE keep, void* context, edm_doc_form_callback_t callback, uint32_t* outFirstType,
              uint32_t* outSelType, TCHAR** outSelCode, TCHAR** outSelTitle, TCHAR** outSelDescription,
              BYTE* outSelValid, doc_form_data_s** outSingle, BYTE* outImportance, BYTE* outCostAdd) {
  if (outFirstType) *outFirstType = 0;
  if (!curl || !settings || !login || !url || !url[0]) return 0;
  if (formIdx != 0 && docType == 0) docType = static_cast<BYTE>(formIdx & 0xFF);

  MimeRequest mime(curl);
  if (!mime.valid()) return 0;
  mime.Begin(login, settings);
  mime.Ansi("app", "app");
  mime.Int("grp", group);
  if (docType != 0) mime.Int("dt", docType);
  if (formIdx != 0 && keep == 0) mime.ULong("dtx", formIdx);
  PostedReply posted;
  mime.Post(&posted, url, settings, kSaveTimeoutMs, kBrowserAgent);

  if (outSingle) *outSingle = nullptr;
  ReplyReader reader;
  // The cost and print forms of a type keep their layout.
  if (docType != 0) reader.KeepWhiteSpaceIn({"costform", "printform"});
  reader.Read(posted, ReplyCodes::kList);
  if (keep && forms) GfxEDMDocFormListClear(forms);
  const ListItems list = ReadList(reader, ListStyle::kMime, nullptr, nullptr);

  const bool typeAsked = docType != 0;
  const char* languageTitle = TitleAttribute(language);
  bool selected = false;
  bool singleGiven = false;
  bool firstInserted = false;
  int count = 0;
  for (const TiXmlElement* item : list.items) {
    const uint32_t idx = AttrULong(item, "idx");
    const int type = AttrInt(item, "type");
    const uint32_t key = type < 1 ? idx : static_cast<uint32_t>(type);

    doc_form_data_s* form = nullptr;
    bool isNew = false;
    if (forms) {
      const auto it = forms->find(key);
      if (it != forms->end() && it->second) {
        form = it->second;
        GfxEDMDocFormDataClear(form);
      }
    }
    if (!form) {
      form = NewForm();
      if (!form) break;
      isNew = true;
    }
    FillForm(form, item, typeAsked);
    if (typeAsked) {
      if (outCostAdd) *outCostAdd = form->cost_add;
      if (outImportance) *outImportance = form->importance;
    }

    const char* titleAttr = item->Attribute(languageTitle) ? languageTitle : "title";
    const std::u16string title = AttrText(item, titleAttr);
    if (item->Attribute(titleAttr)) {
      ++count;
      if (!form->title_eng) form->title_eng = edm::HeapCopy(title);
      std::free(form->description);
      form->description = ElementHeapText(item);
      if (callback) {
        const int position = (formIdx != 0 && form->idx == formIdx) ? 1 : count;
        callback(context, value, 3, login->com_idx, login->branch_idx, form->type, form->idx, form->link_value,
                 form->code, title.c_str(), form->description, 0, 0, position);
      }
      if (!selected && form->type == selectType) {
        selected = true;
        GiveText(outSelTitle, title.c_str());
        GiveText(outSelDescription, form->description);
        GiveText(outSelCode, form->code);
        if (outSelType) *outSelType = form->type;
        if (outSelValid) *outSelValid = form->valid;
      }
    }

    if (!isNew) continue;
    if (keep && forms) {
      if (forms->emplace(form->type, form).second) {
        if (!firstInserted) {
          firstInserted = true;
          if (outFirstType) *outFirstType = form->type;
          if (outSingle && !singleGiven) *outSingle = form;
          singleGiven = true;
        }
        continue;
      }
    } else if (typeAsked && !singleGiven && outSingle) {
      *outSingle = form;
      singleGiven = true;
      continue;
    }
    FreeForm(form);
  }
  return count;
}

void AddTitleFields(FormRequest& form, const doc_form_data_s* f) {
  form.Text("in_title_kor_1", f->title_kor);
  form.Text("in_title_chn_1", f->title_chn);
  form.Text("in_title_jpn_1", f->title_jpn);
  form.Text("in_title_vtn_1", f->title_vtn);
  form.Text("in_title_tai_1", f->title_tai);
}

}  // namespace

// ---- shared with the document calls

namespace edm {

TCHAR* HeapCopy(std::u16string_view text) {
  auto* out = static_cast<TCHAR*>(std::malloc((text.size() + 1) * sizeof(TCHAR)));
  if (!out) return nullptr;
  if (!text.empty()) std::memcpy(out, text.data(), text.size() * sizeof(TCHAR));
  out[text.size()] = 0;
  return out;
}

uint32_t ReadCountsReply(const PostedReply& posted, int* outAdd, int* outUpdate, int* outErr) {
  ReplyReader reader;
  reader.Read(posted, ReplyCodes::kPlain);
  const TiXmlElement* data = reader.data();
  if (!data) {
    if (outErr) *outErr = -1;
    return 0;
  }
  const int add = AttrInt(data, "add-cnt");
  const int update = AttrInt(data, "up-cnt");
  const TiXmlElement* error = data->FirstChildElement("error");
  const int num = AttrInt(error, "num");
  const int cnt = AttrInt(error, "cnt");
  uint32_t idx = 0;
  if (num == 0 && cnt == 0) idx = AttrULong(data, "idx");
  if (outAdd) *outAdd = add;
  if (outUpdate) *outUpdate = update;
  if (outErr) *outErr = 0;
  return idx;
}

}  // namespace edm

// ---- exports

BRENNIC_CAPI int GfxLoadEDMDocTypeList(CURL* curl, const char* url, void* value, app_run_setting_s* settings,
                                       login_info_s* login, doc_form_map_t* forms, uint32_t formIdx, BYTE docType,
                                       BYTE selectType, int group, int language, BYTE keep, void* context,
                                       edm_doc_form_callback_t callback, uint32_t* outFirstType,
                                       uint32_t* outSelType, TCHAR** outSelCode, TCHAR** outSelTitle,
                                       TCHAR** outSelDescription, BYTE* outSelValid, doc_form_data_s** outSingle,
                                       BYTE* outImportance, BYTE* outCostAdd) {
  try {
    return LoadForms(curl, url, value, settings, login, forms, formIdx, docType, selectType, group, language, keep,
                     context, callback, outFirstType, outSelType, outSelCode, outSelTitle, outSelDescription,
                     outSelValid, outSingle, outImportance, outCostAdd);
  } catch (...) {
    return 0;
  }
}

BRENNIC_CAPI uint32_t GfxSaveEDMDocFormData(const char* url, login_info_s* login, int op, doc_form_data_s* f,
                                            void*, void*, int* outAdd, int* outUpdate, int* outErr) {
  if (outErr) *outErr = -1;
  if (!login || !url || !url[0] || !f) return 0;
  try {
    FormRequest form;
    form.Begin(login);
    form.SaveKeys(op);
    form.Int("in_cnt", 1);
    form.Int("in_row_1", 1);
    form.ULong("in_idx_1", f->idx);
    form.Int("in_valid_1", f->valid);
    form.Int("in_cost_add_1", f->cost_add);
    form.Int("in_importance_1", f->importance);
    form.Text("in_title_1", f->title_eng);
    form.Text("in_title_eng_1", f->title_eng);
    AddTitleFields(form, f);
    form.Text("in_col_title_1", f->col_title);
    form.Text("in_description_1", f->description);
    form.Text("in_code_1", f->code);
    form.Text("in_lock_key_1", f->lock_key);
    form.Text("in_key_codes_1", f->key_codes);
    form.Text("in_approver_ids_1", f->approver_ids);
    form.Text("in_approver_names_1", f->approver_names);
    PostedReply posted;
    form.Post(&posted, url, kSaveTimeoutMs);
    return edm::ReadCountsReply(posted, outAdd, outUpdate, outErr);
  } catch (...) {
    return 0;
  }
}

BRENNIC_CAPI int GfxSaveEDMDocCategory2Ex(const char* url, login_info_s* login, int op, int row, uint32_t company,
                                        int group, uint32_t formIdx, const TCHAR* code, const TCHAR* title,
                                        const TCHAR* titleKor, const TCHAR* titleChn, const TCHAR* titleJpn,
                                        const TCHAR* titleVtn, const TCHAR* titleTai, const TCHAR*,
                                        const TCHAR* colTitleEng, const TCHAR* colTitleKor,
                                        const TCHAR* colTitleChn, const TCHAR* colTitleJpn,
                                        const TCHAR* colTitleVtn, const TCHAR* colTitleTai, int, BYTE costAdd,
                                        BYTE valid, int* outErr, CString* outMsg) {
  if (outErr) *outErr = -1;
  if (outMsg) outMsg->Empty();
  if (!url || !url[0] || !login) return 0;
  try {
    FormRequest form;
    form.Begin(login);
    form.SaveKeys(op);
    form.Ansi("filters", ".kor.eng.chn.jpn.tai.vtn.ida.");
    form.IntAt("in_row_%d", 1, row);
    form.IntAt("in_seq0_%d", 1, row);
    form.ULong("in_idx_1", formIdx);
    form.IntAt("in_grp_%d", 1, group);
    form.ULong("in_co_1", company);
    form.ULong("in_br_1", login->branch_idx);
    form.Text("in_title_1", title);
    form.Text("in_code_1", code);
    form.IntAt("in_cost_add_%d", 1, costAdd);
    form.IntAt("in_share_%d", 1, 0);
    form.IntAt("in_valid_%d", 1, valid);
    form.Text("in_title_kor_1", titleKor);
    form.Text("in_title_eng_1", title);
    form.Text("in_title_chn_1", titleChn);
    form.Text("in_title_jpn_1", titleJpn);
    form.Text("in_title_vtn_1", titleVtn);
    form.Text("in_title_tai_1", titleTai);
    form.Text("in_col_title_kor_1", colTitleKor);
    form.Text("in_col_title_eng_1", colTitleEng);
    form.Text("in_col_title_chn_1", colTitleChn);
    form.Text("in_col_title_jpn_1", colTitleJpn);
    form.Text("in_col_title_vtn_1", colTitleVtn);
    form.Text("in_col_title_tai_1", colTitleTai);
    form.Int("in_cnt", 1);
    PostedReply posted;
    form.Post(&posted, url, kSaveTimeoutMs);
    if (posted.result != 1 || posted.status != 200 || !posted.HasBody()) return 0;
    const std::u16string reply = platform::Utf8ToWide(ReplyToUtf8(posted.body, posted.length));
    // The result list is not used here; the buffer takes what the reader gives.
    static constexpr int kResultListChars = 8000;
    std::u16string results(kResultListChars, u'\0');
    std::u16string message(kSimpleResultTextCapacity, u'\0');
    int err = -1;
    const int added = GfxParseSimpleErrorAndResult(reply.c_str(), nullptr, nullptr, nullptr, results.data(), &err,
                                                   message.data(), kSimpleResultTextCapacity);
    if (outErr) *outErr = err;
    if (outMsg && err != 0) *outMsg = message.c_str();
    return err == 0 ? added : 0;
  } catch (...) {
    return 0;
  }
}

BRENNIC_CAPI int GfxSaveEDMDocCategory2(const char* url, login_info_s* login, int op, int row, uint32_t company,
                                        int group, uint32_t formIdx, const TCHAR* code, const TCHAR* title,
                                        const TCHAR* titleKor, const TCHAR* titleChn, const TCHAR* titleJpn,
                                        const TCHAR* titleVtn, const TCHAR* titleTai, const TCHAR* unusedText,
                                        const TCHAR* colTitleEng, const TCHAR* colTitleKor,
                                        const TCHAR* colTitleChn, const TCHAR* colTitleJpn,
                                        const TCHAR* colTitleVtn, const TCHAR* colTitleTai, int unusedValue,
                                        BYTE costAdd, BYTE valid) {
  return GfxSaveEDMDocCategory2Ex(url, login, op, row, company, group, formIdx, code, title, titleKor, titleChn,
                                  titleJpn, titleVtn, titleTai, unusedText, colTitleEng, colTitleKor, colTitleChn,
                                  colTitleJpn, colTitleVtn, colTitleTai, unusedValue, costAdd, valid, nullptr,
                                  nullptr);
}

BRENNIC_CAPI int GfxSaveEDMDocCategory(const char* url, login_info_s* login, int op, int row,
                                       const doc_form_data_s* f) {
  if (!f) return 0;
  return GfxSaveEDMDocCategory2(url, login, op, row, f->co, f->group, f->idx, f->code, f->title_eng, f->title_kor,
                                f->title_chn, f->title_jpn, f->title_vtn, f->title_tai, nullptr, f->col_title_eng,
                                f->col_title_kor, f->col_title_chn, f->col_title_jpn, f->col_title_vtn,
                                f->col_title_tai, 0, f->cost_add, f->valid);
}

BRENNIC_CAPI int GfxSaveEDMDocCategory3(const char*, login_info_s*, int, int, const doc_form_data_s*) { return 0; }

BRENNIC_CAPI int GfxLoadEDMDocTypePrintForm(const char* url, void*, login_info_s* login, BYTE docType,
                                            CString* outTitle, CString* outColTitle, CString* outPrintForm,
                                            BYTE* outCostAdd, int* outCode) {
  if (outCode) *outCode = -1;
  if (docType == 0 || !url || !url[0] || !login) return 0;
  try {
    FormRequest form;
    form.Begin(login, nullptr);
    form.Ansi("prjc", "app");
    form.Ansi("app", "app");
    form.Ansi("rsp", "xml");
    form.Int("dt", docType);
    PostedReply posted;
    form.Post(&posted, url, kSaveTimeoutMs);
    ReplyReader reader;
    reader.KeepWhiteSpaceIn({"printform"});
    const int code = reader.Read(posted, ReplyCodes::kList);
    const ListItems list = ReadList(reader, ListStyle::kMime, nullptr, nullptr);
    if (code == 0 && !list.items.empty()) {
      const TiXmlElement* item = list.items.front();
      if (outTitle) *outTitle = AttrText(item, "title").c_str();
      if (outColTitle) *outColTitle = AttrText(item, "col-title").c_str();
      if (outCostAdd) *outCostAdd = AttrByte(item, "cost-add");
      if (outPrintForm) {
        if (const TiXmlElement* pf = item->FirstChildElement("printform")) {
          const char* text = pf->GetText();
          *outPrintForm = platform::Utf8ToWide(text ? text : "").c_str();
        }
      }
    }
    if (outCode) *outCode = code;
    return code == 0 ? 1 : 0;
  } catch (...) {
    return 0;
  }
}

BRENNIC_CAPI int GfxDocTypeName(int docType, TCHAR* out) {
  static const char16_t* const kNames[36] = {
      nullptr,         u"품의서",         u"지출 결의서",         u"휴가신청서",      u"견적서",
      u"여비교통비",   u"통신비",         u"학자금 신청서",       u"경조금 신청서",   u"파견수당 신청서",
      u"접대비",       u"출장 신청서",    u"외근 신청서",         u"휴일근무 신청서", u"야근신청서",
      u"복지비 신청서", u"결근/지각/조퇴 사유서", u"업무인수 인계서", u"교육결과 보고서", u"용역 계약서",
      u"부동산 임대차 계약서", u"구매 계약서", u"개발 용역 계약서", u"연구노트",       u"회의록",
      u"급여명세서",   nullptr,           u"인사발령장",          u"사원정보 조회 폼", u"택배 송장 폼",
      u"주소 인쇄 폼", u"초정장",         u"초정장-네임 Tag",     u"네임택",          nullptr,
      u"쿠폰 디자인"};
  const char16_t* name = (docType >= 1 && docType <= 35) ? kNames[docType] : nullptr;
  if (out) {
    const std::u16string_view text = name ? std::u16string_view(name) : std::u16string_view();
    if (!text.empty()) std::memcpy(out, text.data(), text.size() * sizeof(TCHAR));
    out[text.size()] = 0;
  }
  return name ? docType : -1;
}

BRENNIC_CAPI void GfxEDMDocFormDataClear(doc_form_data_s* form) {
  if (!form) return;
  FreeTexts(form, offsetof(doc_form_data_s, code));
}

BRENNIC_CAPI void GfxEDMDocFormListClear(doc_form_map_t* forms) {
  if (!forms) return;
  for (auto& [type, form] : *forms)
    if (form) FreeForm(form);
  forms->clear();
}

BRENNIC_CAPI void GfxEDMDocInfoClear(edm_doc_info_s* info) {
  if (!info) return;
  FreeTexts(info, offsetof(edm_doc_info_s, code));
}
