#pragma once

// Installs the handler of the termination signal: it writes the console line "force quit" and ends
// the process at once with status 1, skipping the normal shutdown (and so the stop lines).
void installForceQuitHandler();
