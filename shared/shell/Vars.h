#pragma once

// The unit lives in the window-table layer below the engine; programs that
// name it by its old place still find it here.
#include "shared/table/Vars.h"
