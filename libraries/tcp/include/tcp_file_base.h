#pragma once
// The pair of files of an endpoint's download: the client writes its receive
// file, a server connection reads its send file, 4096 bytes per chunk.
#include <cstdint>

#include "tcp_api.h"

class CFile;

class TCP_API CTCPFileBase {
 public:
  static constexpr uint32_t kChunkBytes = 4096;

  CTCPFileBase();
  CTCPFileBase(const CTCPFileBase&) = delete;
  CTCPFileBase& operator=(const CTCPFileBase&) = delete;
  virtual ~CTCPFileBase();

  // Creates (empties) the file for writing, closing an open one first; 1 when open.
  int OpenRecvFile(const char16_t* path);
  // Takes a descriptor open for writing as the receive file (it is closed
  // with the file), closing an open one first; 1 when taken.
  int AdoptRecvFile(int fd);
  int CloseRecvFile();
  // Appends to the receive file: 1 when written.
  int WriteBufferToRecvFile(const void* buffer, uint32_t n);
  // Opens the file for reading, closing an open one first: its length, 0 when
  // it cannot be opened (or is empty).
  uint32_t OpenSendFile(const char16_t* path);
  int CloseSendFile();
  // Up to n bytes: how many were read, 0 at the end or without a send file.
  uint32_t ReadBufferFromSendFile(void* buffer, uint32_t n);
  int IsRecvFileOpened() const { return m_bRecvOpen; }
  int IsSendFileOpened() const { return m_bSendOpen; }
  // The transfer flag; nothing sets it.
  int IsReceiving() const { return m_bTransfer; }
  int IsSending() const { return m_bTransfer; }

  uint32_t m_nFileSize = 0;
  int32_t m_nRecvBytes = 0;

 protected:
  CFile* m_pRecvFile;
  CFile* m_pSendFile;
  uint8_t m_bRecvOpen = 0;
  uint8_t m_bSendOpen = 0;
  uint8_t m_bTransfer = 0;
};
