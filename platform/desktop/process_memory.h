// How the desktop process asks for its memory. Pictures decoded and drawn at twice the size
// come and go in blocks of megabytes as scenes change. glibc serves a block that large from its
// heap once it has freed one of that size (the threshold for mapping blocks on their own grows
// with the blocks it frees), and the heap does not shrink past a block still in use, so a long
// session would keep what its busiest moments freed.
#pragma once

// Every large block mapped on its own and given back to the system when it is freed; nothing
// where the C library is not glibc. Called at the start, before the first large block.
void giveBackLargeBlocks();
