// Content validation over a finished database: the last step of loading.
#pragma once
#include "content/diagnostics.h"

namespace qm {

struct ContentDB;

// Appends every problem found to the diagnostics; never throws, never stops the loader.
void validateContent(const ContentDB& content, Diagnostics& diagnostics);

}  // namespace qm
