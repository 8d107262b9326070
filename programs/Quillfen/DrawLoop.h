#pragma once

#include <string_view>

#include "programs/Quillfen/SurfaceFaces.h"

namespace quillfen {

// The warning of a drawing whose faces no longer fit in the table: "無視"
// keeps the partial picture, "キャンセル" only the floor and axes.
inline constexpr const char* FaceLimitText =
    "処理可能な面の数をこえました．表示する関数の分割数を減らして下さい．";
inline constexpr const char* FaceLimitCaption = "警告";

// True when the function's texts give it something to sample: the X text
// for f(x, y) and the rotations about x, any of the three texts for the
// parametric and the y-rotation functions.
bool FunctionHasExpression(std::string_view x, std::string_view y, std::string_view z,
                           int functionType);

// The faces of the floor, the axes and every function of the window that
// is to be shown, sorted and drawn, with the warning when the faces run out.
void DrawFunctions(SurfaceDrawing& d);

// One drawing of window n, plain or cut by its plane: the work tables, the
// view, the hourglass while the faces are built and drawn. A drawing asked
// for while one runs (from inside the warning's box) does not start.
void DrawSurfacesOf(int n, bool cutting);
void DrawSurfaces(int n);

}  // namespace quillfen
