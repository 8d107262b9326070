#include "shared/shell/Random.h"
