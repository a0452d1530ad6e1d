// libFuzzer target: one reply body read as the input dialog's approver reply
// and as its referer (document-list) reply, with the sum groups and tax
// brackets. Checks: no memory fault, no more rows than the reply has bytes,
// no rows from a reply that failed.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "doc_input_replies.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text = hestral::InputReplyText(reinterpret_cast<const char*>(data), size);
  const hestral::ApproverReply approvers = hestral::ParseApproverReply(text);
  if (approvers.approvers.size() + approvers.referers.size() > size) abort();
  if (!approvers.ok && (!approvers.approvers.empty() || !approvers.referers.empty())) abort();
  summary_data_group_map_t groups;
  tax_rate_list_t rates;
  const hestral::RefererReply referers = hestral::ParseRefererReply(text, &groups, &rates);
  if (referers.items.size() + groups.size() + rates.size() > size) abort();
  if (!referers.ok && !referers.items.empty()) abort();
  GfxFreeSummaryDataGroupMap(&groups);
  GfxFreeTaxRateList(&rates);
  return 0;
}
