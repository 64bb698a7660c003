// A host without files, for builds that only ever convert metafiles held in memory (the
// WebAssembly page): the reader's file calls exist and fail, so a path never opens and no file
// handle is ever held.
#include "platform/host.h"

int host_open_read(const char*) { return -1; }

long host_read(int, void*, size_t) { return -1; }

void host_close(int) {}

bool host_seek(int, long long) { return false; }
