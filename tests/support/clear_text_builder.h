// Writes clear-text metafiles (ISO/IEC 8632-4) for tests, one element a line, beside the binary
// CgmBuilder: a case written in both encodings must convert to the same document.
#pragma once
#include <string>

#include "cgm_builder.h"

class ClearTextBuilder {
public:
    // One element: its name and parameters as the encoding writes them, then the terminator.
    ClearTextBuilder& element(const std::string& text) {
        text_ += text;
        text_ += ";\n";
        return *this;
    }
    ClearTextBuilder& begin_metafile(const std::string& name = "") { return element("BEGMF " + quoted(name)); }
    ClearTextBuilder& end_metafile() { return element("ENDMF"); }
    ClearTextBuilder& begin_picture(const std::string& name = "") { return element("BEGPIC " + quoted(name)); }
    ClearTextBuilder& begin_picture_body() { return element("BEGPICBODY"); }
    ClearTextBuilder& end_picture() { return element("ENDPIC"); }
    ClearTextBuilder& vdc_extent(int x1, int y1, int x2, int y2) {
        return element("VDCEXT (" + std::to_string(x1) + "," + std::to_string(y1) + ") (" + std::to_string(x2) + "," +
                       std::to_string(y2) + ")");
    }
    ClearTextBuilder& identity_extent() { return vdc_extent(0, 4095, 4095, 0); }
    ClearTextBuilder& raw(const std::string& text) {
        text_ += text;
        return *this;
    }
    Bytes bytes() const { return Bytes(text_.begin(), text_.end()); }
    const std::string& text() const { return text_; }

    // A string parameter: its quote doubled inside it.
    static std::string quoted(const std::string& s, char quote = '\'') {
        std::string q(1, quote);
        for (char c : s) {
            q += c;
            if (c == quote) q += c;
        }
        return q + quote;
    }

private:
    std::string text_;
};
