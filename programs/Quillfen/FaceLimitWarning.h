#pragma once

#include <functional>
#include <string>

namespace quillfen {

// The warning of a drawing whose faces no longer fit in the table, and
// what the user chose: keep the partial picture, or only floor and axes.
inline constexpr const char* FaceLimitText =
    "処理可能な面の数をこえました．表示する関数の分割数を減らして下さい．";
enum class FaceLimitAnswer { Cancel, Ignore };

// Asks the question; the message box below unless replaced (tests script it).
extern std::function<FaceLimitAnswer(const std::string& text)> AskFaceLimit;

// A warning box with the buttons "キャンセル" (default, Escape) and "無視";
// its input passes while the drawing holds back everything else.
FaceLimitAnswer ShowFaceLimitBox(const std::string& text);

}  // namespace quillfen
