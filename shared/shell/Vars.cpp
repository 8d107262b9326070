#include "shared/shell/Vars.h"
