/*
 * Holds the fixed tables that turn clear-text names into binary codes, and three lookups over
 * them. An element is found by name first; where its parameter letters have an E, the small letter
 * after it is the list to hand to the enumeration lookup. Aspect source flags take a separate
 * path, because one name there may stand for a run of type numbers. The tables are constant and
 * the lookups keep no state, so they can be called in any order. Matching is exact, so names must
 * arrive in upper case and without null characters, as read_keyword leaves them.
 */
#include "cgm/clear_text_elements.h"

#include <cstring>

namespace {

using R = ClearTextRole;

// The name is the key, not the class and id: LINE and INCRLINE both give class 4, id 1 and differ
// only in role, so a search by number would be ambiguous. In the letters, X+P* is one index and
// then points up to the terminator, while PEk* has no plus and repeats the pair of point and
// keyword. Empty letters stand both for elements without parameters and for those whose role
// handles or drops them, so the role must be looked at too. A small letter used after E needs its
// list in kKeywords.
const ClearTextElement kElements[] = {
    // Delimiters (class 0).
    {"BEGMF", 0, 1, "S", R::begin_metafile},
    {"ENDMF", 0, 2, "", R::plain},
    {"BEGPIC", 0, 3, "S", R::begin_picture},
    {"BEGPICBODY", 0, 4, "", R::plain},
    {"ENDPIC", 0, 5, "", R::plain},
    {"BEGSEG", 0, 6, "I", R::plain},
    {"ENDSEG", 0, 7, "", R::plain},
    {"BEGFIGURE", 0, 8, "", R::plain},
    {"ENDFIGURE", 0, 9, "", R::plain},
    {"BEGPROTREGION", 0, 13, "X", R::plain},
    {"ENDPROTREGION", 0, 14, "", R::plain},
    {"BEGCOMPOLINE", 0, 15, "", R::plain},
    {"ENDCOMPOLINE", 0, 16, "", R::plain},
    {"BEGCOMPOTEXTPATH", 0, 17, "", R::plain},
    {"ENDCOMPOTEXTPATH", 0, 18, "", R::plain},
    {"BEGTILEARRAY", 0, 19, "", R::read_over},
    {"ENDTILEARRAY", 0, 20, "", R::plain},
    {"BEGAPS", 0, 21, "", R::read_over},
    {"BEGAPSBODY", 0, 22, "", R::plain},
    {"ENDAPS", 0, 23, "", R::plain},
    // Metafile descriptor elements (class 1).
    {"MFVERSION", 1, 1, "I", R::plain},
    {"MFDESC", 1, 2, "S", R::plain},
    {"VDCTYPE", 1, 3, "Ea", R::vdc_type},
    {"INTEGERPREC", 1, 4, "", R::integer_precision},
    {"REALPREC", 1, 5, "", R::real_precision},
    {"INDEXPREC", 1, 6, "", R::index_precision},
    {"COLRPREC", 1, 7, "", R::colour_precision},
    {"COLRINDEXPREC", 1, 8, "", R::colour_index_precision},
    {"MAXCOLRINDEX", 1, 9, "C", R::plain},
    {"COLRVALUEEXT", 1, 10, "DD", R::plain},
    {"MFELEMLIST", 1, 11, "", R::read_over},  // names in clear text, class and id pairs in binary
    {"BEGMFDEFAULTS", 1, 12, "", R::begin_defaults},
    {"ENDMFDEFAULTS", 1, 12, "", R::end_defaults},
    {"FONTLIST", 1, 13, "S*", R::plain},
    {"CHARSETLIST", 1, 14, "EoS*", R::plain},
    {"CHARCODING", 1, 15, "Ep", R::plain},
    {"NAMEPREC", 1, 16, "", R::read_over},
    {"MAXVDCEXT", 1, 17, "PP", R::plain},
    {"SEGPRIEXT", 1, 18, "II", R::plain},
    {"COLRMODEL", 1, 19, "X", R::plain},
    {"COLRCALIB", 1, 20, "", R::read_over},
    {"FONTPROP", 1, 21, "", R::read_over},
    {"GLYPHMAP", 1, 22, "", R::read_over},
    {"SYMBOLLIBLIST", 1, 23, "S*", R::plain},
    {"PICDIR", 1, 24, "", R::read_over},
    // Picture descriptor elements (class 2).
    {"SCALEMODE", 2, 1, "EqR", R::plain},
    {"COLRMODE", 2, 2, "Eb", R::colour_mode},
    {"LINEWIDTHMODE", 2, 3, "Ec", R::line_width_mode},
    {"MARKERSIZEMODE", 2, 4, "Ec", R::marker_size_mode},
    {"EDGEWIDTHMODE", 2, 5, "Ec", R::edge_width_mode},
    {"VDCEXT", 2, 6, "PP", R::plain},
    {"BACKCOLR", 2, 7, "D", R::plain},
    {"DEVVP", 2, 8, "", R::read_over},  // points in the viewport's own units
    {"DEVVPMODE", 2, 9, "EtR", R::plain},
    {"DEVVPMAP", 2, 10, "EuEvEw", R::plain},
    {"LINEREP", 2, 11, "XXLK", R::plain},
    {"MARKERREP", 2, 12, "XXMK", R::plain},
    {"TEXTREP", 2, 13, "XXEjRRK", R::plain},
    {"FILLREP", 2, 14, "XEhKXX", R::plain},
    {"EDGEREP", 2, 15, "XXWK", R::plain},
    {"INTSTYLEMODE", 2, 16, "Ec", R::plain},
    {"LINEEDGETYPEDEF", 2, 17, "", R::read_over},
    {"HATCHSTYLEDEF", 2, 18, "", R::read_over},
    {"GEOPATDEF", 2, 19, "", R::read_over},
    {"APSDIR", 2, 20, "", R::read_over},
    // Control elements (class 3).
    {"VDCINTEGERPREC", 3, 1, "", R::vdc_integer_precision},
    {"VDCREALPREC", 3, 2, "", R::vdc_real_precision},
    {"AUXCOLR", 3, 3, "K", R::plain},
    {"TRANSPARENCY", 3, 4, "Ei", R::plain},
    {"CLIPRECT", 3, 5, "PP", R::plain},
    {"CLIP", 3, 6, "Ei", R::plain},
    {"LINECLIPMODE", 3, 7, "Er", R::plain},
    {"MARKERCLIPMODE", 3, 8, "Er", R::plain},
    {"EDGECLIPMODE", 3, 9, "Er", R::plain},
    {"NEWREGION", 3, 10, "", R::plain},
    {"SAVEPRIMCONT", 3, 11, "", R::read_over},
    {"RESPRIMCONT", 3, 12, "", R::read_over},
    {"PROTREGION", 3, 17, "XX", R::plain},
    {"GENTEXTPATHMODE", 3, 18, "Ex", R::plain},
    {"MITRELIMIT", 3, 19, "R", R::plain},
    {"TRANSPCELLCOLR", 3, 20, "EiK", R::plain},
    // Graphical primitives (class 4).
    {"LINE", 4, 1, "P*", R::plain},
    {"INCRLINE", 4, 1, "P*", R::incremental},
    {"DISJTLINE", 4, 2, "P*", R::plain},
    {"INCRDISJTLINE", 4, 2, "P*", R::incremental},
    {"MARKER", 4, 3, "P*", R::plain},
    {"INCRMARKER", 4, 3, "P*", R::incremental},
    {"TEXT", 4, 4, "PEdS", R::plain},
    {"RESTRTEXT", 4, 5, "VVPEdS", R::plain},
    {"APNDTEXT", 4, 6, "EdS", R::plain},
    {"POLYGON", 4, 7, "P*", R::plain},
    {"INCRPOLYGON", 4, 7, "P*", R::incremental},
    {"POLYGONSET", 4, 8, "PEk*", R::plain},
    {"INCRPOLYGONSET", 4, 8, "PEk*", R::incremental},
    {"CELLARRAY", 4, 9, "", R::cell_array},
    {"GDP", 4, 10, "", R::read_over},
    {"RECT", 4, 11, "PP", R::plain},
    {"CIRCLE", 4, 12, "PV", R::plain},
    {"ARC3PT", 4, 13, "PPP", R::plain},
    {"ARC3PTCLOSE", 4, 14, "PPPEl", R::plain},
    {"ARCCTR", 4, 15, "PPPV", R::plain},
    {"ARCCTRCLOSE", 4, 16, "PPPVEl", R::plain},
    {"ELLIPSE", 4, 17, "PPP", R::plain},
    {"ELLIPARC", 4, 18, "PPPPP", R::plain},
    {"ELLIPARCCLOSE", 4, 19, "PPPPPEl", R::plain},
    {"ARCCTRREV", 4, 20, "PPPV", R::plain},
    {"CONNEDGE", 4, 21, "", R::plain},
    {"HYPERBARC", 4, 22, "PPPPP", R::plain},
    {"PARABARC", 4, 23, "PPP", R::plain},
    {"NUB", 4, 24, "", R::read_over},
    {"NURB", 4, 25, "", R::read_over},
    {"POLYBEZIER", 4, 26, "X+P*", R::plain},
    {"SYMBOL", 4, 27, "", R::read_over},
    {"INCRSYMBOL", 4, 27, "", R::read_over},
    {"BITONALTILE", 4, 28, "", R::read_over},
    {"TILE", 4, 29, "", R::read_over},
    // Attribute elements (class 5).
    {"LINEINDEX", 5, 1, "X", R::plain},
    {"LINETYPE", 5, 2, "X", R::plain},
    {"LINEWIDTH", 5, 3, "L", R::plain},
    {"LINECOLR", 5, 4, "K", R::plain},
    {"MARKERINDEX", 5, 5, "X", R::plain},
    {"MARKERTYPE", 5, 6, "X", R::plain},
    {"MARKERSIZE", 5, 7, "M", R::plain},
    {"MARKERCOLR", 5, 8, "K", R::plain},
    {"TEXTINDEX", 5, 9, "X", R::plain},
    {"TEXTFONTINDEX", 5, 10, "X", R::plain},
    {"TEXTPREC", 5, 11, "Ej", R::plain},
    {"CHAREXPAN", 5, 12, "R", R::plain},
    {"CHARSPACE", 5, 13, "R", R::plain},
    {"TEXTCOLR", 5, 14, "K", R::plain},
    {"CHARHEIGHT", 5, 15, "V", R::plain},
    {"CHARORI", 5, 16, "PP", R::plain},
    {"TEXTPATH", 5, 17, "Ee", R::plain},
    {"TEXTALIGN", 5, 18, "EfEgRR", R::plain},
    {"CHARSETINDEX", 5, 19, "X", R::plain},
    {"ALTCHARSETINDEX", 5, 20, "X", R::plain},
    {"FILLINDEX", 5, 21, "X", R::plain},
    {"INTSTYLE", 5, 22, "Eh", R::plain},
    {"FILLCOLR", 5, 23, "K", R::plain},
    {"HATCHINDEX", 5, 24, "X", R::plain},
    {"PATINDEX", 5, 25, "X", R::plain},
    {"EDGEINDEX", 5, 26, "X", R::plain},
    {"EDGETYPE", 5, 27, "X", R::plain},
    {"EDGEWIDTH", 5, 28, "W", R::plain},
    {"EDGECOLR", 5, 29, "K", R::plain},
    {"EDGEVIS", 5, 30, "Ei", R::plain},
    {"FILLREFPT", 5, 31, "P", R::plain},
    {"PATTABLE", 5, 32, "", R::read_over},
    {"PATSIZE", 5, 33, "PP", R::plain},
    {"COLRTABLE", 5, 34, "C+D*", R::plain},
    {"ASF", 5, 35, "", R::aspect_source_flags},
    {"PICKID", 5, 36, "", R::read_over},
    {"LINECAP", 5, 37, "XX", R::plain},
    {"LINEJOIN", 5, 38, "X", R::plain},
    {"LINETYPECONT", 5, 39, "X", R::plain},
    {"LINETYPEINITOFFSET", 5, 40, "R", R::plain},
    {"TEXTSCORETYPE", 5, 41, "", R::read_over},
    {"RESTRTEXTTYPE", 5, 42, "X", R::plain},
    {"INTERPINT", 5, 43, "", R::read_over},
    {"EDGECAP", 5, 44, "XX", R::plain},
    {"EDGEJOIN", 5, 45, "X", R::plain},
    {"EDGETYPECONT", 5, 46, "X", R::plain},
    {"EDGETYPEINITOFFSET", 5, 47, "R", R::plain},
    {"SYMBOLLIBINDEX", 5, 48, "X", R::plain},
    {"SYMBOLINDEX", 5, 48, "X", R::plain},
    {"SYMBOLCOLR", 5, 49, "K", R::plain},
    {"SYMBOLSIZE", 5, 50, "", R::read_over},
    {"SYMBOLORI", 5, 51, "", R::read_over},
    // Escape, external, segment and application structure elements.
    {"ESCAPE", 6, 1, "IS", R::plain},
    {"MESSAGE", 7, 1, "EsS", R::plain},
    {"APPLDATA", 7, 2, "IS", R::plain},
    {"COPYSEG", 8, 1, "", R::read_over},
    {"INHFILTER", 8, 2, "", R::read_over},
    {"CLIPINH", 8, 3, "", R::read_over},
    {"SEGTRAN", 8, 4, "", R::read_over},
    {"SEGHIGHL", 8, 5, "", R::read_over},
    {"SEGDISPPRI", 8, 6, "", R::read_over},
    {"SEGPICKPRI", 8, 7, "", R::read_over},
    {"APSATTR", 9, 1, "", R::read_over},
};

// One word of one keyword list. The spelling alone does not settle the value: LEFT is 1 in lists e
// and f but 0 in list v, and RIGHT is 0, 3 and 2 in those three.
struct Keyword {
    // The small letter that follows E in an element's letters.
    char list;
    const char* name;
    // Counts from 0 in each list and is never negative, which leaves -1 free to mean that nothing
    // matched.
    int16_t value;
};

// The search checks the letter of each entry, so the order has no effect as long as no list holds
// a word twice. For VDCTYPE, whose letters are Ea, the word REAL gives 1. No element's letters
// name list n; its words are the two settings of an aspect source flag, and ASF is handled through
// its role.
const Keyword kKeywords[] = {
    {'a', "INTEGER", 0}, {'a', "REAL", 1},
    {'b', "INDEXED", 0}, {'b', "DIRECT", 1},
    {'c', "ABS", 0}, {'c', "SCALED", 1}, {'c', "FRACTIONAL", 2}, {'c', "MM", 3},
    {'d', "NOTFINAL", 0}, {'d', "FINAL", 1},
    {'e', "RIGHT", 0}, {'e', "LEFT", 1}, {'e', "UP", 2}, {'e', "DOWN", 3},
    {'f', "NORMHORIZ", 0}, {'f', "LEFT", 1}, {'f', "CTR", 2}, {'f', "RIGHT", 3}, {'f', "CONTHORIZ", 4},
    {'g', "NORMVERT", 0}, {'g', "TOP", 1}, {'g', "CAP", 2}, {'g', "HALF", 3}, {'g', "BASE", 4},
    {'g', "BOTTOM", 5}, {'g', "CONTVERT", 6},
    {'h', "HOLLOW", 0}, {'h', "SOLID", 1}, {'h', "PAT", 2}, {'h', "HATCH", 3}, {'h', "EMPTY", 4},
    {'h', "GEOPAT", 5}, {'h', "INTERP", 6},
    {'i', "OFF", 0}, {'i', "ON", 1},
    {'j', "STRING", 0}, {'j', "CHAR", 1}, {'j', "STROKE", 2},
    {'k', "INVIS", 0}, {'k', "VIS", 1}, {'k', "CLOSEINVIS", 2}, {'k', "CLOSEVIS", 3},
    {'l', "PIE", 0}, {'l', "CHORD", 1},
    {'n', "INDIV", 0}, {'n', "BUNDLED", 1},
    {'o', "STD94", 0}, {'o', "STD96", 1}, {'o', "STD94MULTIBYTE", 2}, {'o', "STD96MULTIBYTE", 3},
    {'o', "COMPLETECODE", 4},
    {'p', "BASIC7BIT", 0}, {'p', "BASIC8BIT", 1}, {'p', "EXTD7BIT", 2}, {'p', "EXTD8BIT", 3},
    {'q', "ABSTRACT", 0}, {'q', "METRIC", 1},
    {'r', "LOCUS", 0}, {'r', "SHAPE", 1}, {'r', "LOCUSTHENSHAPE", 2},
    {'s', "NOACTION", 0}, {'s', "ACTION", 1},
    {'t', "FRACTION", 0}, {'t', "MM", 1}, {'t', "PHYDEVCOORD", 2},
    {'u', "NOTFORCED", 0}, {'u', "FORCED", 1},
    {'v', "LEFT", 0}, {'v', "CTR", 1}, {'v', "RIGHT", 2},
    {'w', "BOTTOM", 0}, {'w', "CTR", 1}, {'w', "TOP", 2},
    {'x', "OFF", 0}, {'x', "NONAXIS", 1}, {'x', "AXIS", 2},
};

// Aspect source flag names in the order of their type numbers, then the names of groups.
const char* const kAsfNames[] = {"LINETYPE",   "LINEWIDTH",  "LINECOLR",  "MARKERTYPE", "MARKERSIZE", "MARKERCOLR",
                                 "TEXTFONTINDEX", "TEXTPREC", "CHAREXPAN", "CHARSPACE", "TEXTCOLR", "INTSTYLE",
                                 "FILLCOLR",   "HATCHINDEX", "PATINDEX",  "EDGETYPE",   "EDGEWIDTH",  "EDGECOLR"};

// A name for several neighbouring aspect source flags, given as a run in kAsfNames. Only a run
// without gaps can be expressed, so these entries depend on the order of that array.
struct AsfGroup {
    const char* name;
    // Zero-based index into kAsfNames, which is also the type number.
    int16_t first;
    // Length of the run: ALLTEXT has first 6 and count 5, so it covers 6 to 10, TEXTFONTINDEX to
    // TEXTCOLR.
    int count;
};
// The five groups after ALL divide the 18 types without gap or overlap: 3 + 3 + 5 + 4 + 3 = 18. A
// type inserted in kAsfNames shifts the runs behind it, and the count of ALL has to grow with it.
const AsfGroup kAsfGroups[] = {{"ALL", 0, 18},      {"ALLLINE", 0, 3}, {"ALLMARKER", 3, 3},
                               {"ALLTEXT", 6, 5},   {"ALLFILL", 11, 4}, {"ALLEDGE", 15, 3}};

}  // namespace

// Tries the rows from the top and stops at the first equal name. The result points into the
// constant table, so it stays valid for the whole run and is not the caller's to free. A name that
// read_keyword cut at 31 characters finds nothing, since no name in the table is that long.
const ClearTextElement* find_clear_text_element(const char* name) {
    // Bound by reference because the address of the row is returned; the address of a copy would
    // dangle.
    for (const ClearTextElement& e : kElements)
        if (std::strcmp(e.name, name) == 0) return &e;
    return nullptr;
}

// Both the list and the word must match: CTR gives 2 in list f but 1 in list w. A letter that has
// no list ends in -1 just as an unknown word does, so the caller cannot tell the two apart.
int16_t clear_text_enumeration(char list, const char* keyword) {
    for (const Keyword& k : kKeywords)
        if (k.list == list && std::strcmp(k.name, keyword) == 0) return k.value;
    return -1;
}

// Tries the single types and then the groups, and reports both in the same form, so a caller can
// loop from first to first + count - 1 without knowing which it was. FILLCOLR sets first to 12 and
// returns 1; ALLFILL sets it to 11 and returns 4.
int asf_types(const char* keyword, int16_t& first) {
    // The bound is the length of kAsfNames written out and has to change with it.
    for (int16_t i = 0; i < 18; ++i) {
        if (std::strcmp(kAsfNames[i], keyword) == 0) {
            first = i;
            return 1;
        }
    }
    // No group shares its name with a single type, so searching the groups second hides none of
    // them.
    for (const AsfGroup& g : kAsfGroups) {
        if (std::strcmp(g.name, keyword) == 0) {
            first = g.first;
            return g.count;
        }
    }
    // first keeps whatever the caller had in it, so it means nothing when the count is 0.
    return 0;
}
