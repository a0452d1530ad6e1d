#pragma once
// FTP client of the package servers (over libcurl) and the list of the PC's
// network adapters.
//
// Results: libcurl's codes (0 = success) where noted; the other functions say
// what they return. No function keeps state: credentials arrive as plain
// 8-bit texts for the moment of the call (the login check deciphers the run
// settings' own). A handle passed in is reset (all options back to their
// defaults) before the function returns.
//
// Server address: an 8-bit full URL ("ftp://host[/folder]", "ftps://host"
// for implicit TLS) or a bare host name, which gets "ftp://" in front. The
// port travels separately (0: the scheme's default). Only ftp and ftps are
// spoken. Every command sends the user agent "TQ-FTP Client" unless the caller
// names another.
//
// Transport security: TLS is used whenever the server offers it (AUTH TLS on
// the control connection, protected data connections), over TLS 1.2 or newer
// with the server's certificate and host name verified exactly as the HTTP
// client does (http_client.h: the system's authorities or the CA bundle of
// GfxHttpSetCaBundlePath / KORVATH_CA_BUNDLE); a server whose certificate
// does not verify is refused, never used in the clear. With
// GfxFtpSetTlsRequired(1) (or KORVATH_FTP_REQUIRE_TLS=1) a server that does not
// offer TLS is refused too (CURLE_USE_SSL_FAILED).
//
// Time-outs: 30 s to connect, 60 s for a server reply, and a transfer that
// moves less than one byte per second for 60 s is aborted.
//
// Safety: a path, file name, folder, server address, user or password that
// holds a CR or LF is refused before anything is sent (it would add FTP
// commands): CURLE_BAD_FUNCTION_ARGUMENT from GfxFtpRunSimpleCmd, the neutral
// result (0, code -1) elsewhere. A remote file name holding '\' is refused by
// the download (it would step out of the local folder).
//
// Debug output (OutputDebugString, never stdout or stderr): the entries of a
// folder listing ("%3d %40s %10luB " then "FILE ", " DIR\n", "OTHER\n" and
// "SKIPPED\n" for files above 50 bytes) and the byte count of every read of an
// upload ("*** We read %I64d bytes from file\n"). A failed upload prints
// "curl_easy_perform() failed: %s\n" to stderr, as the HTTP client does.
//
// libcurl's global initialisation is the process's duty (curl_global_init).
#include <cstddef>
#include <cstdint>
#include <vector>

#ifndef CURL_DISABLE_DEPRECATION
#define CURL_DISABLE_DEPRECATION
#endif
#include <curl/curl.h>

#include "app_run_setting.h"
#include "brennic_api.h"
#include "edm_mov_info.h"
#include "platform/base/types.h"
#include "work_progress.h"

#define GFX_FTP_USER_AGENT "TQ-FTP Client"

// Command kinds of GfxFtpRunSimpleCmd (URL = the server address unless noted).
#define GFX_FTP_CMD_LIST 1   // listing by wildcard: server + folder + "/*"
#define GFX_FTP_CMD_LOGIN 2  // "CWD /"
#define GFX_FTP_CMD_CWD 3    // "CWD <path>" (also 7 and any kind not listed)
#define GFX_FTP_CMD_MKD 4    // "MKD <path>"
#define GFX_FTP_CMD_RMD 5    // "CWD <parent>", then "RMD <last component>"
#define GFX_FTP_CMD_DELE 6   // "DELE <path>"
#define GFX_FTP_CMD_MDTM 8   // "MDTM <path>"

// Process-wide: 1 makes TLS required on every FTP connection, 0 goes back to
// "TLS when offered". Until first called the value of KORVATH_FTP_REQUIRE_TLS
// ("1" = required) holds.
BRENNIC_CAPI void GfxFtpSetTlsRequired(int required);
BRENNIC_CAPI int GfxFtpGetTlsRequired(void);

// Runs one command after the login. Paths and the server address are cut to
// 299 bytes. With a package list, "DELE lec_<p>_<i>.zip", ".jpg", ".mp3" and
// ".mov" (file type 5) or ".mp4" follow each entry's turn after the transfer
// (kind 5: below the removed folder, before its "RMD"). The listing (kind 1)
// writes its entries to the debug output and gathers the content of the files
// of 50 bytes or less. Reply: a new malloc block with a NUL behind the bytes
// (the caller frees it; without `outReply` it is freed here), or null.
// A null handle gives CURLE_FAILED_INIT.
BRENNIC_CAPI int GfxFtpRunSimpleCmd(CURL* curl, BYTE kind, BYTE noBody, const char* path, const char* server,
                                    std::vector<edm_mov_info_s*>* packages, int port, const char* user,
                                    const char* password, char** outReply, size_t* outLength,
                                    const char* userAgent);

// Login check with the run settings' FTP server, port and enciphered user and
// password (settings cipher key, GFX_CIPHER_KEY_SETTINGS of text_cipher.h;
// key date = the year, month and day of `mod_date`). 1 when "CWD /" after the
// login succeeded, else 0. `outCode`: libcurl's code; 2 without settings or
// when either text cannot be deciphered. `outReply` as GfxFtpRunSimpleCmd's.
BRENNIC_CAPI int GfxFtpLogin(const app_run_setting_s* settings, int* outCode, char** outReply);
BRENNIC_CAPI int GfxFtpLogin2(CURL* curl, const app_run_setting_s* settings, int* outCode, char** outReply);

// Downloads `remoteUrl` (its file name: the text after the last '/'; its
// extension the text after the name's last '.', else "dat") through
// "<localDir><name>.~tmp" (created at the first data) and renames it over
// "<localDir><baseName>-YYYYMMDD_hhmmss.<ext>" (with a stamp) or
// "<localDir><baseName>.<ext>". `localDir` ends with a separator. Progress,
// when given, after every block: (context, bytes so far, successValue, -1.0,
// -1.0, 1, 1, 0, null, 0, null); a result of -1 stops the transfer.
// Returns successValue and code 0, or 0 and code -1; a failed transfer leaves
// the temporary file as it is.
BRENNIC_CAPI int GfxFtpDownloadFileUsingCurl(const TCHAR* localDir, const TCHAR* remoteUrl, int successValue,
                                             const TCHAR* baseName, const SYSTEMTIME* stamp, int port,
                                             const char* user, const char* password, int* outCode,
                                             void* progressContext, callbackdef_work_progress progressFx);

// Uploads a local file into the server address's folder: missing folders are
// made level by level ("MKD /x", "MKD /x/y"; a denied login stops), the data
// go to "<name>.~tmp", then an older file of the name is deleted and the new
// one renamed ("DELE <name>", "RNFR <name>.~tmp", "RNTO <name>"): a failed or
// stopped transfer leaves an older file in place. `remoteName` null or empty: the local
// file's name (after the last '\' or '/'); sent in the ANSI code page.
// Progress, when both context and function are given, for every report with a
// known total: (context, percent, value1, percent, percent, value2, 0, 0,
// "UP> %.1fM/%.1fM (%.0f%%)", its length, null); -1 stops the transfer.
// Returns the file size (low 32 bits) after a successful upload, -1 when the
// local file cannot be examined, else 0. `outCode`: libcurl's code of the
// upload (or of the folder check that ended it), -1 when nothing was tried.
BRENNIC_CAPI int GfxFtpUploadFileUsingCurl(const TCHAR* localPath, const char* server, const TCHAR* remoteName,
                                           int port, const char* user, const char* password, int* outCode,
                                           int progressValue1, int progressValue2, void* progressContext,
                                           callbackdef_work_progress progressFx);

// Deletes the five package files "lec_<first>_<second>" .zip, .jpg, .png,
// .mp3, .mp4 (below `folder` when given); the number deleted (0 to 5).
BRENNIC_CAPI int GfxFtpDeletePkgFiles(CURL* curl, const char* folder, DWORD first, DWORD second, const char* server,
                                      int port, const char* user, const char* password, int unused1, int unused2,
                                      const char* unusedUserAgent);

// With a package list: the package files of every entry (its p_idx and idx).
// Without: removes the folder `path` (folderFlag) or deletes the file `path`
// when either number is below 1, else the package files of (first, second)
// below `path`. Returns the number of files and folders removed (0: nothing
// was; callers count a deletion when it is not 0). `outCode`: libcurl's code
// of the last command, -1 when nothing was tried (empty server, path, user or
// password).
BRENNIC_CAPI int GfxFtpFileDeleteUsingCurl(const char* server, const char* path, BOOL folderFlag, DWORD first,
                                           DWORD second, std::vector<edm_mov_info_s*>* packages, int port,
                                           const char* user, const char* password, int* outCode);

// ---- Network adapters
// Lists the PC's network adapters in table order (interface index), leaving
// out those whose description holds " Virtual" or "Bluetooth" (descriptions
// from the kernel's network class: virtual devices, Bluetooth links), those
// without a hardware address or with an all-zero one, and those whose first
// IPv4 address starts with "0." (none: "0.0.0.0"); the list stops growing at
// 450 characters. `list` (at least 512 bytes, may be null) receives
// "MAC@IP;MAC@IP...", MAC as upper-case hex bytes joined by '-'
// ("00-1A-2B-3C-4D-5E"), IP dotted. The first listed adapter fills `outMac`
// (at least 24 bytes), `outIp` (at least 16 bytes) and `outMacNumber` (all
// three required when `outMac` is given); the second and third listed fill
// `outMacNumber2` / `outMacNumber3`. MAC numbers are the address bytes as a
// big-endian number. When nothing filled `outMacNumber`, it gets the first
// address seen among the adapters not left out. Returns the number listed;
// 0 with every output cleared when the table cannot be read.
BRENNIC_CAPI int GfxGetMacAddressListOnPC(char* outMac, char* outIp, UINT64* outMacNumber, char* list,
                                          UINT64* outMacNumber2, UINT64* outMacNumber3);
