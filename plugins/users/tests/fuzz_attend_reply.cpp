// Reply bytes of the client, project and attendance lists into rows.
#include <cstddef>
#include <cstdint>

#include "attend_fetch.h"
#include "my_report_ctrl.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static login_info_s login = [] {
    login_info_s l{};
    l.level = 5;
    l.com_idx = 9;
    return l;
  }();
  CMyReportCtrl clients, projects, attends;
  gelphin::CAttendanceLists lists;
  lists.m_pLoginInfo = &login;
  lists.m_wndClientReport = &clients;
  lists.m_wndProjectReport = &projects;
  lists.m_wndAttendReport = &attends;
  lists.m_nYear = 2024;
  lists.m_nMonth = 2;
  const char* text = reinterpret_cast<const char*>(data);
  lists.ParseClientListXml(text, size);
  lists.ParseProjectListXml(text, size);
  lists.ParseAttendListXml(text, size);
  return 0;
}
