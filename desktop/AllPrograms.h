/*
 * Gathers the programs in one constant table that pairs a name with a function returning that
 * program's descriptor, so a tool can loop over them without naming each.
 */
#pragma once

// The twelve programs by their executables' names, with their descriptors:
// for the tools and tests that treat every program alike.
#include "programs/Dunmerrow/Dunmerrow.h"
#include "programs/Gasket/Gasket.h"
#include "programs/Haverick/Haverick.h"
#include "programs/Haverine/Haverine.h"
#include "programs/Lowmarsh/Lowmarsh.h"
#include "programs/Marrowby/Marrowby.h"
#include "programs/Nettlebrin/Nettlebrin.h"
#include "programs/Pellaston/Pellaston.h"
#include "programs/Quillfen/Quillfen.h"
#include "programs/Sorrelgate/Sorrelgate.h"
#include "programs/Tree/Tree.h"
#include "programs/dragon/Dragon.h"

namespace desktop {

struct ProgramCase {
  const char* Name;
  // A function pointer, not a stored descriptor: the table stays a compile-time constant and a
  // descriptor is made only when a caller asks.
  shell::ProgramDescriptor (*Descriptor)();
};

// The icon writer puts these names into file names unchanged, so case matters: dragon gives
// orvantis-dragon.png.
inline constexpr ProgramCase Programs[] = {
    {"Gasket", gasket::Descriptor},         {"Pellaston", pellaston::Descriptor},
    {"Marrowby", marrowby::Descriptor},     {"Tree", tree::Descriptor},
    {"Lowmarsh", lowmarsh::Descriptor},     {"dragon", dragon::Descriptor},
    {"Nettlebrin", nettlebrin::Descriptor}, {"Haverick", haverick::Descriptor},
    {"Haverine", haverine::Descriptor},     {"Sorrelgate", sorrelgate::Descriptor},
    {"Dunmerrow", dunmerrow::Descriptor},   {"Quillfen", quillfen::Descriptor},
};

}  // namespace desktop
