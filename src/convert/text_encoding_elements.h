// Handlers of the elements that set the encoding of a file's strings.
#pragma once

struct Session;

// BEGIN METAFILE: escape sequences in its name count for the strings that follow.
void note_metafile_name(Session& s);
// CHARACTER SET LIST: a declared ISO 8859-1 set lasts for the file.
void apply_character_set_list(Session& s);
