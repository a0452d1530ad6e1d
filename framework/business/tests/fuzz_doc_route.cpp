// Fuzz target: the approval route of a document from arbitrary bytes. The
// first byte chooses the reader: 0 a route reply of the server into the
// approvers and referers lists, anything else five route texts (separated by
// 0x1F: ids, names, types, comments, dates) into an approver list. Either
// way the route texts are written back from the list: every row added must
// count, and no piece may outgrow its field.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "doc_input_dlg.h"
#include "doc_input_records.h"
#include "login_info.h"
#include "platform/base/codepage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::u16string text = platform::Utf8ToWide(std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
  login_info_s login{};
  login.com_idx = 9;
  login.level = 5;
  CDocInputDlg dlg(nullptr, nullptr, &login);
  CString ids, names, types;
  if (data[0] == 0) {
    const int added = dlg.ParseApproversXMLData(text.c_str(), 2);
    if (added != dlg.GetApproverReport().GetRecords()->GetCount()) std::abort();
    dlg.GetApproveRouteString(&dlg.GetApproverReport(), nullptr, nullptr, &ids, &names, &types);
    dlg.GetApproveRouteString(&dlg.GetRefererReport(), nullptr, nullptr, &ids, &names, nullptr);
    return 0;
  }
  std::vector<std::u16string> parts(1);
  for (char16_t c : text) {
    if (c == 0x1F && parts.size() < 5) {
      parts.emplace_back();
    } else {
      parts.back().push_back(c);
    }
  }
  parts.resize(5);
  const auto part = [&](size_t i) -> const TCHAR* { return (data[0] & (1u << i)) ? nullptr : parts[i].c_str(); };
  CMyReportCtrl list;
  const int added = dlg.FillApproveRouteToReport(&list, part(0), part(1), part(2), part(3), part(4));
  if (added != list.GetRecords()->GetCount()) std::abort();
  for (int i = 0; i < added; ++i) {
    auto* row = static_cast<CApproverRptCtlRecord*>(list.GetRecords()->GetAt(i));
    if (row->GetUserName().GetLength() > 19 || row->GetComment().GetLength() > 511) std::abort();
  }
  int first = 0;
  CString firstName;
  if (dlg.GetApproveRouteString(&list, &first, &firstName, &ids, &names, &types) != added) std::abort();
  if (types.GetLength() != added) std::abort();
  return 0;
}
