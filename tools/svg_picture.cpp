#include "svg_picture.h"

#include "graph_codes.h"

namespace {

// Codes outside the eight graph colours still show, in grey.
std::string paint(int code) {
    std::string rgb = colour_rgb(code);
    return rgb.empty() ? "#808080" : rgb;
}

std::string shape_element(const FmtShape& s) {
    if (s.relative.size() < 2) return {};
    bool filled = s.fill != kNoFill;
    std::string out = filled ? "<polygon points=\"" : "<polyline points=\"";
    bool first = true;
    for (const FmtPoint& p : s.relative) {
        FmtPoint a = absolute_point(s, p);
        out += (first ? "" : " ") + std::to_string(a.x) + "," + std::to_string(a.y);
        first = false;
    }
    out += "\" fill=\"" + (filled ? paint(s.fill) : std::string("none")) + "\"";
    // A filled record is one area by the even-odd rule: a ring inside another is a hole.
    if (filled) out += " fill-rule=\"evenodd\"";
    if (s.outline == kNoOutline) {
        out += " stroke=\"none\"";
    } else {
        out += " stroke=\"" + paint(s.outline) + "\" stroke-width=\"" + std::to_string(line_width_units(s.line_width)) +
               "\" stroke-linejoin=\"round\"";
        std::string dashes = line_style_dashes(s.line_style);
        if (!dashes.empty()) out += " stroke-dasharray=\"" + dashes + "\"";
    }
    return out + "/>\n";
}

// The record's matrix turns the text's base line into frame direction (m0, m2) and its downward
// direction into (m1, m3); frame y grows downward, as SVG's does.
std::string text_element(const FmtText& t) {
    const int32_t* m = t.matrix;
    std::string out = "<text transform=\"matrix(" + fixed_decimal(m[0]) + " " + fixed_decimal(m[2]) + " " +
                      fixed_decimal(m[1]) + " " + fixed_decimal(m[3]) + " " + std::to_string(t.anchor_x) + " " +
                      std::to_string(t.anchor_y) + ")\"";
    int size = font_units(t.font);
    out += " font-family=\"sans-serif\" font-size=\"" + std::to_string(size != 0 ? size : font_units(0)) + "\"";
    out += " fill=\"" + paint(t.colour) + "\" text-anchor=\"" + alignment_anchor(t.alignment) + "\"";
    out += " xml:space=\"preserve\">" + xml_text(t.text) + "</text>\n";
    return out;
}

}  // namespace

unsigned graph_character(unsigned char c) {
    switch (c) {
        case 6: return 0x2500;    // box drawing horizontal
        case 153: return 0xFFFD;  // a character without a counterpart in the graph set
        case 173: return 0x03C0;  // pi
        case 174: return 0x2265;  // greater than or equal to
        case 175: return 0x00F7;  // division sign
        case 190: return 0x2264;  // less than or equal to
        default: break;
    }
    // Control bytes are not characters XML allows, even as references; 127..159 are none in Latin-1.
    if (c < 32 || (c >= 127 && c < 160)) return 0xFFFD;
    return c;
}

std::string xml_text(const std::string& bytes) {
    std::string out;
    for (const char byte : bytes) {
        const unsigned char c = static_cast<unsigned char>(byte);
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&apos;"; break;
            default:
                if (c >= 127 || (c < 32 && c != '\t' && c != '\n' && c != '\r')) {
                    out += "&#" + std::to_string(graph_character(c)) + ";";
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    return out;
}

std::string svg_picture(const FmtDocument& doc) {
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    out += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(kSvgPixels) + "\" height=\"" +
           std::to_string(kSvgPixels) + "\" viewBox=\"0 0 4096 4096\">\n";
    for (const FmtRecordEntry& r : doc.records) {
        if (r.kind != FmtRecordKind::placement) continue;
        const uint16_t* g = r.placement.range;
        out += "<title>" + xml_text(r.placement.graph_name) + " " + cell_name(g[0], g[1]) + ".." +
               cell_name(g[2], g[3]) + "</title>\n";
        break;
    }
    out += "<rect x=\"0\" y=\"0\" width=\"4096\" height=\"4096\" fill=\"#ffffff\"/>\n";
    for (const FmtRecordEntry& r : doc.records) {
        if (r.kind == FmtRecordKind::shape) out += shape_element(r.shape);
        if (r.kind == FmtRecordKind::text) out += text_element(r.text);
    }
    return out + "</svg>\n";
}
