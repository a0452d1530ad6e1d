#pragma once
// The user view's own texts (the defaults of its keywords, English and
// Korean) and the numbers its commands pass to the host.
#include <string>

#include "gelphin_texts.h"
#include "login_info.h"

#ifndef ID_FILE_SAVE
#define ID_FILE_SAVE 0xE103
#endif

namespace gelphin {

inline constexpr char16_t kTextNothingSelected[] = u"Nothind selected";
inline constexpr char16_t kTextNothingSelectedKo[] = u"선택된 것이 없습니다";
inline constexpr char16_t kTextDeleteConfirmFmt[] = u"Do you want to delete %d items ?";
inline constexpr char16_t kTextDeleteConfirmFmtKo[] = u"%d개를 삭제 할까요?";
inline constexpr char16_t kTextDeleteFailedFmt[] = u"Failed to delete.\n(Deleted : %d, Faled : %d)";
inline constexpr char16_t kTextDeleteFailedFmtKo[] = u"삭제에 실패했습니다.\n(삭제 : %d / 실패 : %d)";
inline constexpr char16_t kTextDeletedFmt[] = u"%d items were deleted.";
inline constexpr char16_t kTextDeletedFmtKo[] = u"%d개가 성공적으로 삭제되었습니다.";
inline constexpr char16_t kTextRefreshConfirmFmtKo[] = u"새로고침 할까요?\n(%d개 변경됨)";
inline constexpr char16_t kTextSaveChangedFmt[] =
    u"Do you want to save changes ? \nLeft Modified : %d\nRight Changed = %d(Add : %d, Update : %d)";
inline constexpr char16_t kTextAccessDenied[] = u"Can not access!";
inline constexpr char16_t kTextAccessDeniedKo[] = u"접근할 수 없습니다";
inline constexpr char16_t kTextJoinError[] = u"Can not add new user, please check again!";
inline constexpr char16_t kTextJoinErrorKo[] = u"회원 등록에 실패했습니다";
inline constexpr char16_t kTextJoinSuccess[] =
    u"Successfully Join Now to Use.\nUse your ID and Password to enter, please Login.";
inline constexpr char16_t kTextJoinSuccessKo[] = u"회원 등록에 성공했습니다";
inline constexpr char16_t kTextAddChildError[] = u"Can not add child";
inline constexpr char16_t kTextAddChildDone[] = u"Add child successful";
inline constexpr char16_t kTextDuplicateFmt[] = u"%s (%s) is already exist.\nPlease Re-Enter.";
inline constexpr char16_t kTextTestSms[] = u"THis is Test message";
inline constexpr char16_t kLogNothingLoaded[] = u"Nothing loaded : User does not exist or failed query";
inline constexpr char16_t kLogForbidden[] = u"Forbidden";

// The level from which a user counts as a manager (adding members, editing access levels).
inline constexpr int kManagerLevel = 80;
// The password dialog's buffer, in characters.
inline constexpr int kPasswordChars = 30;
// The record of the host's settings window for this module: the user's index
// in bytes 0 to 3, the kind 2 in byte 105, the module key from byte 106.
inline constexpr int kSettingsRecordBytes = 2626;
inline constexpr int kSettingsKindOffset = 105;
inline constexpr int kSettingsPage = 34;

// The company id text of the login record (its fixed field, up to its first NUL).
inline std::u16string LoginCompanyId(const login_info_s* login) {
  return login ? LOGIN_INFO_GET_W(*login, com_id) : std::u16string();
}

}  // namespace gelphin
