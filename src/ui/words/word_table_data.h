// The compiled word table, generated from resources/words/word_table.tsv at build time.
#pragma once

#include "ui/words/word_table.h"

namespace tarnel::word_data {

// kCells[row][language]: UTF-8 text, "" for a row no language fills.
extern const char* const kCells[kWordRowCount][kLanguageCount];

}  // namespace tarnel::word_data
