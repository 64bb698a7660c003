// Windows host: paths at the boundary. Inside the program a path is UTF-8 text as typed, with "/"
// or "\" between directories; the Win32 calls see a wide-character copy with "\" only, in the
// "\\?\" form when it is too long for the calls' classic limit.
#pragma once
#include <cstddef>

// The longest path the wide-character calls take, terminator included.
constexpr size_t kWidePathCapacity = 32768;

struct WidePath {
    wchar_t text[kWidePathCapacity];
};

// UTF-8 to UTF-16 and back. A name that is not valid UTF-16 (a lone surrogate, which NTFS allows)
// is carried through UTF-8 as the three-byte form of that surrogate, so that every name a search
// finds can be opened again. Invalid UTF-8 gives false; so does a result beyond `capacity`.
bool utf8_to_wide(const char* text, wchar_t* out, size_t capacity);
bool wide_to_utf8(const wchar_t* text, char* out, size_t capacity);

// The host's form of `path`: "\" for "/", and beyond the classic limit the full path behind "\\?\"
// (or "\\?\UNC\" for a share). False when the path cannot be converted or does not fit.
bool to_host_path(const char* path, WidePath& out);
