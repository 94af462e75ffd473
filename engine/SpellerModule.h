// The engine's process-wide part: the speller library and the ignored-word
// and user-word lists. Every program that checks words starts it once before
// the first check and stops it once after the last.
#pragma once

namespace qm {

// Loads the speller library and empties the word lists. True when the
// library loaded; without it every word is reported.
bool StartSpellerModule();
// The reverse: the dictionary registry writes the user words and closes its
// spellers, the word lists are emptied and the library is unloaded.
void StopSpellerModule();

}  // namespace qm
