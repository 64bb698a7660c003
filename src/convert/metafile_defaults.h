// METAFILE DEFAULTS REPLACEMENT and BEGIN METAFILE as the converter runs them.
#pragma once

struct Session;

// Its picture descriptor, control and attribute elements are run from the defaults in force, and
// what they leave is the new defaults. `run_by_row` decodes and runs one framed element as its row
// in the element table says (the table's own handler passes it).
void apply_metafile_defaults(Session& s, void (*run_by_row)(Session&));
// Handler of BEGIN METAFILE.
void begin_metafile(Session& s);
