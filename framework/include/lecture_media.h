#pragma once
// Lecture media: a lecturer's local file (movie, sound recording, picture,
// ZIP or PDF) turned into the files the lecture web service serves, uploaded
// to the lecture FTP server, and deleted again.
//
// Remote layout: the product folder "/users/user<user index>/prod<px>" holds
// every file of TOC item idx under one base name "<prefix><px>_<idx>" ("lec_"):
// .mp4 (converted movie), .mp3 (audio), .jpg (thumbnail), .<own extension>
// (picture), .zip, .pdf, .1.zip (attached document).
//
// Local names (paths of up to MAX_PATH characters; '\' or '/' separate
// folders): a converted movie is "<source without extension>n.mp4" beside its
// source, or "<output folder><source file name>" when another output folder
// is named; its audio track is "<converted>.n.mp3" (an audio source: its
// extension replaced by "n.mp3", or "mp3" in another output folder); the
// thumbnail the dialog passes is "<source>.n.jpg". A source "x.n.mp4" is
// already converted. A converted movie carries its source's time stamps: that
// is how a later call finds it up to date.
//
// Credentials: every FTP operation logs in with the movie-server user and
// password of the login record (mov_uid, mov_pwd), deciphered for the call
// with the settings cipher key (GFX_CIPHER_KEY_SETTINGS), the login time stamp
// (login_time: year, month, day, hour, minute, second) and zero IV bytes, and
// wiped when the call ends. FTP speaks TLS whenever the server offers it
// (ftp_client.h; GfxFtpSetTlsRequired makes it required).
//
// ffmpeg runs from an argument vector (never through a shell), hidden (its
// output goes nowhere), one process group per run so that a stop reaches
// everything it started.
//
// Threads: GfxMovieFileUploadWithConversion blocks while ffmpeg and every
// transfer run and calls its callback on its own thread. The run flag is
// read and written atomically; the process record is written under a lock
// that GfxMovieConversionStop takes too, so a window thread stops a running
// conversion with GfxMovieConversionStop (never by ending the thread).
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "brennic_api.h"
#include "edm_mov_info.h"
#include "login_info.h"
#include "platform/base/types.h"
#include "process_helpers.h"
#include "work_progress.h"

// The lecture FTP server listens on the login record's movie port less this
// offset (1935 gives 21); every caller of these functions subtracts it.
#define GFX_LECTURE_FTP_PORT_OFFSET 1914

// Media kinds (the TOC row's file type).
#define GFX_MEDIA_KIND_UNKNOWN 0  // anything else: nothing is uploaded
#define GFX_MEDIA_KIND_ARCHIVE 1  // zip: the source is uploaded
#define GFX_MEDIA_KIND_PICTURE 2  // jpg, jpeg, png, gif, bmp: the source is uploaded
#define GFX_MEDIA_KIND_AUDIO 3    // m4a, amr, wma, 3ga: only the extracted MP3 is uploaded
#define GFX_MEDIA_KIND_MOVIE 4    // mp4, mov, asf, wmv, 3gp: converted to MP4 (x.n.mp4 is already)
#define GFX_MEDIA_KIND_PDF 7      // pdf: the source is uploaded

// Job flags.
#define GFX_MEDIA_JOB_MP3 4  // extract the audio track as MP3 (movies and audio files only)
#define GFX_MEDIA_JOB_DOC 8  // upload the attached document (set whenever a document path is given)

// Progress: callbackdef_work_progress called as (owner, percent, row, percent,
// percent, report type, message kind, value, message, 0, null). Report type:
// the caller's (2, a plain step) or 3 for a step whose value is a file length
// (lengths above INT_MAX read as INT_MAX). Message kind: 1 the message is the
// converted movie's path, 4 the MP3's path, 0 a status text. The 100 % report
// is the final one; its value is the final code:
#define GFX_MEDIA_DONE 0              // "Uploading finished." (or "Converted." without upload)
#define GFX_MEDIA_NOT_AUTHORIZED 403  // "Failed. Not Authorized)": a deciphered user or password is empty
#define GFX_MEDIA_CANCELED 499        // "Canceled.": the run flag went to 0 before the last step
#define GFX_MEDIA_NOT_CONVERTED 500   // "Canceled[%d/%d/%llu].(ffmpeg (%s) not exist)": no ffmpeg, or it failed
#define GFX_MEDIA_UPLOAD_FAILED 502   // "FAIL: <what> not uploaded (code <libcurl code>).": a transfer failed
// Success of a job is a final code of 0, never the length the function returns.

// Converts and uploads one TOC item's file. Arguments in order:
//  1 login          the logged-in user (credentials, user index); null: no upload
//  2 ffmpegPath     ffmpeg (a missing program: no conversion, no MP3)
//  3 sourcePath     the source file
//  4 outputFolder   folder of the converted movie (null or empty: beside the source)
//  5 thumbnailPath  thumbnail or picture copy to upload (a missing file uploads nothing)
//  6 documentPath   attached document (null or empty: none)
//  7, 8             low and high half of the source's length; both 0: nothing to do
//  9                not used
// 10 remoteUrl      8-bit remote folder "ftp://<host>/users/user<u>/prod<px>/"; null or empty: convert only
// 11 port           FTP port (0: the scheme's default)
// 12 remotePrefix   remote name prefix ("lec_")
// 13, 14 px, idx    product index and TOC item index of the remote names
// 15 cutStart       seconds (0: from the beginning)
// 16 cutDuration    seconds (0: to the end)
// 17 thumbnailSec   thumbnail position: the thumbnail is the caller's file, so it is not read here
// 18 jobFlags       GFX_MEDIA_JOB_*
// 19                not used
// 20 outPath        (MAX_PATH) the produced file: converted movie, existing converted movie or source
// 21 scale          "-vf scale" argument "<w>:<h>" (integers, e.g. "-1:720"); anything else
//                   (empty, "*Origin*") scales nothing
// 22 maxSize        "-fs" limit in bytes when above 10
// 23 dropAudio      1: the converted movie has no audio track
// 24 outThumbPath   (MAX_PATH) the thumbnail or picture copy
// 25 outKind        media kind
// 26 outResult      the result, capped at INT_MAX
// 27 outReserved    set to null
// 28 row, 29 reportType  handed to the callback
// 30 process        receives the running ffmpeg (cleared when it ends); see GfxMovieConversionStop
// 31 runFlag        every step runs only while it holds 1 (null: always)
// 32 log            receives "echo mp4\n<command line>\n" / "echo mp3\n<command line>\n" per run
// 33 owner, 34 progress  the callback (may be null)
// Result: the produced file's length (the converted movie, or the source for
// pictures, audio, archives and PDFs), 0 when nothing was done. Whether the
// job succeeded is the final report's code.
BRENNIC_CAPI INT64 GfxMovieFileUploadWithConversion(
    const login_info_s* login, const TCHAR* ffmpegPath, const TCHAR* sourcePath, const TCHAR* outputFolder,
    const TCHAR* thumbnailPath, const TCHAR* documentPath, DWORD lengthLow, DWORD lengthHigh, int unused9,
    const char* remoteUrl, int port, const TCHAR* remotePrefix, int px, int idx, int cutStart, int cutDuration,
    int thumbnailSec, BYTE jobFlags, int unused19, TCHAR* outPath, const TCHAR* scale, int maxSize, BYTE dropAudio,
    TCHAR* outThumbPath, BYTE* outKind, int* outResult, void** outReserved, int row, int reportType,
    PROCESS_INFORMATION* process, BYTE* runFlag, FILE* log, void* owner, callbackdef_work_progress progress);

// Stops a conversion from any thread: the run flag (may be null) becomes 0
// and the ffmpeg recorded in `process` (may be null) gets SIGTERM with its
// process group, and SIGKILL for what still runs after graceMs. 1 when a
// process was signalled, else 0.
BRENNIC_API int GfxMovieConversionStop(PROCESS_INFORMATION* process, BYTE* runFlag, DWORD graceMs);

// Media kind of a file name by its extension (case-insensitive), as above.
BRENNIC_API BYTE GfxLectureMediaKind(const TCHAR* path);
// The program to start for a configured path (ffmpeg, ffplay): an absolute,
// executable file, the path itself or without its ".exe"; empty otherwise.
BRENNIC_API std::string GfxLectureProgramPath(const TCHAR* path);

// The ffmpeg argument vectors of a conversion and of an audio extraction
// (item 0 the program as given). Options: "-vcodec libx264 -threads 2",
// "-ss hh:mm:ss" for a start above 0, "-t hh:mm:ss" for a duration above 0,
// "-vf scale=<w>:<h>" for a valid scale, "-an" to drop the audio, "-fs <n>"
// for a size above 10, then "-y -f mp4 <output>". The extraction copies the
// audio codec; only an audio source honours the cut.
BRENNIC_API std::vector<std::u16string> GfxMovieConvertArgs(const TCHAR* ffmpeg, const TCHAR* source,
                                                            const TCHAR* output, int cutStart, int cutDuration,
                                                            const TCHAR* scale, int maxSize, BYTE dropAudio);
BRENNIC_API std::vector<std::u16string> GfxMovieMp3Args(const TCHAR* ffmpeg, const TCHAR* source, const TCHAR* mp3,
                                                        bool audioSource, int cutStart, int cutDuration);
// The vector as one display line (items holding a blank or a quote in double
// quotes, inner quotes doubled): what the log target receives.
BRENNIC_API std::u16string GfxMovieCommandLine(const std::vector<std::u16string>& args);

// Batch over TOC records: flags bit 0 re-encode "<file_path without
// extension>.mp4" from file_path, bit 1 a thumbnail "<mp4>.n.jpg" at the
// record's thumbnail position, bit 2 an MP3 "<mp4>.n.mp3"; then uploads the
// MP4 as "<p_idx>_<cx>.mp4" (or "<p_idx>_<cx>_<seq>.mp4" for seq 1 or more) to
// "<remoteBase>users/user<u>/<folder>/" on the movie port less the offset,
// and, once that worked, the MP3 and the thumbnail as "<name>.mp3" and
// "<name>.jpg" when they exist. ffmpeg is
// "<toolFolder>ffmpeg.exe" or "<toolFolder>ffmpeg\ffmpeg.exe". A record whose
// file already is an mp4 is uploaded as it is (it would be its own output).
// Always 0.
BRENNIC_API int GfxMovieFilesUpload(const login_info_s* login, std::vector<edm_mov_info_s*>* records,
                                    const TCHAR* remoteBase, const TCHAR* toolFolder, BYTE flags);

// Deletes from the lecture FTP server (`host`: "ftp://host" or a host name),
// only when px > 0, the movie credentials are present and port > 0: with a
// list, the five files .zip, .jpg, .png, .mp3, .mp4 of every listed item;
// without one and px, idx both 1 or more, those of (px, idx); otherwise the
// product folder "/users/user<u>/prod<px>" itself (DirDelete) or that single
// path (DeleteFiles). Both return 0 and set *out to -1: the FTP outcome is
// not reported.
BRENNIC_API int GfxLectureBaseFtpDeleteFiles(const login_info_s* login, const char* host, int px, int idx,
                                             std::vector<edm_mov_info_s*>* items, int port, int* out);
BRENNIC_CAPI int GfxLectureBaseFtpDirDelete(const login_info_s* login, const char* host, int px, int idx,
                                            std::vector<edm_mov_info_s*>* items, int port, int* out);

// Deletes one TOC item's five files, then posts the delete ("op" 4, "in_cnt"
// 1, "in_idx_1", "in_px_1", with the login fields and "rsp" xml; 10 s) to
// `url`. Result: the reply's "del-cnt", plus 1 when its error has "num" and
// "cnt" both 0. *out: the reply's "num"; -1 preconditions (px, idx, port
// above 0, credentials) not met, -2 no transfer, a status other than 200 or
// no body, 1 a reply that is no XML. kind, prefix and unused are not read.
BRENNIC_CAPI int GfxLectureTocDelete(const login_info_s* login, const char* url, const char* host, BYTE kind,
                                     const TCHAR* prefix, int unused, int px, int idx, int port, int* out);

// Writes width x height RGB pixels (rows top-down, 3 bytes a pixel) as a
// baseline JPEG of the given quality (1..100). 1 on success, 0 when the file
// cannot be made or the JPEG library reports an error (no file is left then).
BRENNIC_CAPI int GfxSaveRGBPixelsToJpg(const TCHAR* path, const BYTE* pixels, int width, int height, int quality);

// No frame reader is built in: both return 0 and write nothing, and their
// callers keep their own values.
BRENNIC_CAPI int GfxFfMpegGetFrameInfoAndExtractJpg(const TCHAR* movie, int* width, int* height, int* duration,
                                                    TCHAR* info, const TCHAR* jpgPath, int seconds, int quality);
BRENNIC_CAPI int GfxFfMpegReadFirstFrame(void);
