// The Git log reader and the pieces behind it on arbitrary log text: no
// entry of a refused text, and every entry's name-status block and subject
// go through the name-status reader and the segmentation.
#include <cstddef>
#include <cstdint>

#include "work_report_git.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<git_log_entry_s> entries;
  const bool ok = GfxReadGitLog(reinterpret_cast<const char*>(data), size, &entries);
  if (!ok && !entries.empty()) __builtin_trap();
  git_repo_issues_s repo;
  for (const git_log_entry_s& e : entries) {
    if (e.nameStatus.size() > GIT_WORK_NAME_STATUS_MAX) __builtin_trap();
    commit_log_s head{};
    GfxReadGitNameStatus(e.nameStatus.c_str(), 3, u", ", &head);
    GfxPlanGitSkipItems(GfxSplitGitSubject(e.subject.c_str()), &repo);
    StrFreeCommitLogData(&head, 0);
  }
  return 0;
}
