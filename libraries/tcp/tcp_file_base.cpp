// The receive and send files of a download.
#include "tcp_file_base.h"

#include <cstdint>

#include "platform/fs/cfile.h"

CTCPFileBase::CTCPFileBase() : m_pRecvFile(new CFile), m_pSendFile(new CFile) {}

CTCPFileBase::~CTCPFileBase() {
  CloseRecvFile();
  CloseSendFile();
  delete m_pSendFile;
  delete m_pRecvFile;
}

int CTCPFileBase::OpenRecvFile(const char16_t* path) {
  CloseRecvFile();
  if (!path || !*path) return 0;
  m_bRecvOpen = m_pRecvFile->Open(path, CFile::modeCreate | CFile::modeWrite | CFile::shareDenyWrite) ? 1 : 0;
  return m_bRecvOpen;
}

int CTCPFileBase::AdoptRecvFile(int fd) {
  CloseRecvFile();
  if (fd < 0) return 0;
  m_pRecvFile->m_hFile = reinterpret_cast<HANDLE>(static_cast<intptr_t>(fd));
  m_bRecvOpen = 1;
  return 1;
}

int CTCPFileBase::CloseRecvFile() {
  if (m_bRecvOpen) m_pRecvFile->Abort();
  m_bRecvOpen = 0;
  return 1;
}

int CTCPFileBase::WriteBufferToRecvFile(const void* buffer, uint32_t n) {
  if (!m_bRecvOpen || (!buffer && n)) return 0;
  try {
    m_pRecvFile->Write(buffer, n);
    return 1;
  } catch (CException* e) {
    e->Delete();
    return 0;
  }
}

uint32_t CTCPFileBase::OpenSendFile(const char16_t* path) {
  CloseSendFile();
  if (!path || !*path) return 0;
  if (!m_pSendFile->Open(path, CFile::modeRead | CFile::shareDenyWrite)) return 0;
  m_bSendOpen = 1;
  try {
    const ULONGLONG length = m_pSendFile->GetLength();
    if (length <= UINT32_MAX) return static_cast<uint32_t>(length);
  } catch (CException* e) {
    e->Delete();
  }
  // Its size cannot be announced: not served.
  CloseSendFile();
  return 0;
}

int CTCPFileBase::CloseSendFile() {
  if (m_bSendOpen) m_pSendFile->Abort();
  m_bSendOpen = 0;
  return 1;
}

uint32_t CTCPFileBase::ReadBufferFromSendFile(void* buffer, uint32_t n) {
  if (!m_bSendOpen || !buffer || !n) return 0;
  try {
    return m_pSendFile->Read(buffer, n);
  } catch (CException* e) {
    e->Delete();
    return 0;
  }
}
