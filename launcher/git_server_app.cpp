// The application object's Git server event writer.
#include "git_server_page.h"
#include "korvath_app.h"

int CBXAppRegisterApp::WriteGitLog(int status, LPCTSTR kind, LPCTSTR user, LPCTSTR repo, LPCTSTR branch,
                                   LPCTSTR message, LPCTSTR time, LPCTSTR remote, LPCTSTR commit, uint64_t size) {
  auto text = [](LPCTSTR t) { return t ? std::u16string(t) : std::u16string(); };
  git_event_s e;
  e.status = status;
  e.kind = text(kind);
  e.user = text(user);
  e.repo = text(repo);
  e.branch = text(branch);
  e.message = text(message);
  e.time = text(time);
  e.remote = text(remote);
  e.commit = text(commit);
  e.size = size;
  return GitWriteLog(m_pDataDb, e);
}
