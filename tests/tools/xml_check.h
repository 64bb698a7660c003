// A strict well-formedness check of an XML document written in ASCII: declaration, one root
// element, nested and matching tags, quoted and unique attributes, valid references, and only
// characters that XML allows. Gives the first fault with its offset, or an empty text.
#pragma once
#include <set>
#include <string>
#include <vector>

// Checks a text by recursive descent over a shared cursor, at_, keeping the first fault in error_.
// run() scans the bytes, then steps past a declaration, outer comments and space, the root element
// and whatever trails it. element() reads a start tag and passes its name to content(), which
// calls element() again for a child, so deeper nesting uses more call stack. The parsing methods
// move at_ themselves, and a set error_ ends their loops. An object serves one run(), since
// nothing resets the two fields.
class XmlCheck {
public:
    explicit XmlCheck(const std::string& text) : t_(text) {}

    std::string run() {
        // The bytes are checked before any parsing, so a fault here wins over a structural one
        // earlier in the text, and the later steps never meet a NUL byte.
        for (size_t i = 0; i < t_.size(); ++i) {
            unsigned char c = static_cast<unsigned char>(t_[i]);
            if (c >= 128) return fault(i, "byte above 127");
            if (c < 32 && c != '\t' && c != '\n' && c != '\r') return fault(i, "control character");
        }
        // Taken only at offset 0. After a leading space the same text would reach element(), where
        // '?' cannot start a name.
        if (t_.compare(0, 5, "<?xml") == 0) {
            size_t end = t_.find("?>");
            if (end == std::string::npos) return fault(0, "unterminated declaration");
            at_ = end + 2;
        }
        miscellany();
        if (!error_.empty()) return error_;
        if (at_ >= t_.size() || t_[at_] != '<') return fault(at_, "no root element");
        element();
        if (!error_.empty()) return error_;
        miscellany();
        if (!error_.empty()) return error_;
        if (at_ != t_.size()) return fault(at_, "content behind the root element");
        return {};
    }

private:
    // The first fault stays: later calls return it unchanged, so a method may go on for a few
    // steps after a fault without hiding the cause.
    std::string fault(size_t at, const std::string& what) {
        if (error_.empty()) error_ = what + " at offset " + std::to_string(at);
        return error_;
    }
    bool space(char c) const { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
    void skip_space() {
        while (at_ < t_.size() && space(t_[at_])) ++at_;
    }
    // Whitespace and comments outside the root element.
    void miscellany() {
        for (;;) {
            skip_space();
            if (t_.compare(at_, 4, "<!--") != 0) return;
            comment();
            if (!error_.empty()) return;
        }
    }
    void comment() {
        size_t end = t_.find("-->", at_ + 4);
        if (end == std::string::npos) {
            fault(at_, "unterminated comment");
            return;
        }
        // The closing "-->" itself begins with "--", so only an earlier match is a fault: in
        // "<!--a--->" the end is found at 6 and the first "--" at 5.
        if (t_.find("--", at_ + 4) < end) fault(at_, "-- inside a comment");
        at_ = end + 3;
    }
    std::string name() {
        size_t start = at_;
        auto first = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == ':'; };
        auto rest = [&](char c) { return first(c) || (c >= '0' && c <= '9') || c == '-' || c == '.'; };
        if (at_ >= t_.size() || !first(t_[at_])) {
            fault(at_, "name expected");
            return {};
        }
        while (at_ < t_.size() && rest(t_[at_])) ++at_;
        return t_.substr(start, at_ - start);
    }
    // "&...;": one of the five named entities or a character reference to a character XML allows.
    void reference() {
        size_t end = t_.find(';', at_);
        // at_ stands on the '&'. The limit leaves at most 11 characters before the ';', thus ten
        // decimal or nine hexadecimal digits, which a 64-bit unsigned long holds when std::stoul
        // reads them.
        if (end == std::string::npos || end - at_ > 12) {
            fault(at_, "bare &");
            return;
        }
        std::string ref = t_.substr(at_ + 1, end - at_ - 1);
        static const std::set<std::string> kNamed = {"amp", "lt", "gt", "quot", "apos"};
        if (!kNamed.count(ref)) {
            // A lone "#x" does not count as hexadecimal, and its "x" then fails the decimal digit
            // test. An unknown name such as "nbsp" leaves digits empty and fails too. "&#65;"
            // gives 65 and passes the range check below; "&#0;" does not.
            bool hex = ref.size() > 2 && ref[0] == '#' && ref[1] == 'x';
            std::string digits = ref.size() > 1 && ref[0] == '#' ? ref.substr(hex ? 2 : 1) : "";
            if (digits.empty() || digits.find_first_not_of(hex ? "0123456789abcdefABCDEF" : "0123456789") != std::string::npos) {
                fault(at_, "bad reference &" + ref + ";");
                return;
            }
            unsigned long code = std::stoul(digits, nullptr, hex ? 16 : 10);
            bool allowed = code == 0x9 || code == 0xA || code == 0xD || (code >= 0x20 && code <= 0xD7FF) ||
                           (code >= 0xE000 && code <= 0xFFFD) || (code >= 0x10000 && code <= 0x10FFFF);
            if (!allowed) fault(at_, "reference to a character XML does not allow");
        }
        at_ = end + 1;
    }
    void element() {
        ++at_;  // '<'
        std::string tag = name();
        std::set<std::string> attributes;
        for (;;) {
            if (!error_.empty()) return;
            size_t before = at_;
            skip_space();
            if (at_ >= t_.size()) {
                fault(at_, "unterminated tag");
                return;
            }
            if (t_.compare(at_, 2, "/>") == 0) {
                at_ += 2;
                return;
            }
            if (t_[at_] == '>') {
                ++at_;
                break;
            }
            // No space was skipped since the tag name or the last value, as in a="1"b="2".
            if (before == at_) {
                fault(at_, "space expected before an attribute");
                return;
            }
            std::string attribute = name();
            if (!error_.empty()) return;
            if (!attributes.insert(attribute).second) {
                fault(at_, "attribute " + attribute + " given twice");
                return;
            }
            skip_space();
            if (at_ >= t_.size() || t_[at_] != '=') {
                fault(at_, "= expected");
                return;
            }
            ++at_;
            skip_space();
            // 0 stands for the end of the text and matches neither quote, so one test covers both
            // cases.
            char quote = at_ < t_.size() ? t_[at_] : 0;
            if (quote != '"' && quote != '\'') {
                fault(at_, "quoted value expected");
                return;
            }
            // The loop header has no step because reference() moves at_ past its ';' itself. The
            // other kind of quote passes as plain data.
            for (++at_; at_ < t_.size() && t_[at_] != quote;) {
                if (t_[at_] == '<') {
                    fault(at_, "< in an attribute value");
                    return;
                }
                if (t_[at_] == '&') {
                    reference();
                    if (!error_.empty()) return;
                } else {
                    ++at_;
                }
            }
            if (at_ >= t_.size()) {
                fault(at_, "unterminated attribute value");
                return;
            }
            ++at_;
        }
        content(tag);
    }
    void content(const std::string& tag) {
        while (error_.empty()) {
            if (at_ >= t_.size()) {
                fault(at_, "element " + tag + " not closed");
                return;
            }
            // The order of the tests matters: "</" and "<!--" also begin with '<' and must be
            // tried before a child element.
            if (t_.compare(at_, 2, "</") == 0) {
                at_ += 2;
                std::string closing = name();
                skip_space();
                // For "<a></b>" the offset reported is 6, behind the closing name. The step past
                // '>' below can leave at_ beyond the end, but only after a fault, which stops the
                // callers before they read there.
                if (closing != tag) fault(at_, "</" + closing + "> closes <" + tag + ">");
                if (at_ >= t_.size() || t_[at_] != '>') fault(at_, "> expected");
                ++at_;
                return;
            }
            if (t_.compare(at_, 4, "<!--") == 0) {
                comment();
            } else if (t_[at_] == '<') {
                element();
            } else if (t_[at_] == '&') {
                reference();
            } else if (t_.compare(at_, 3, "]]>") == 0) {
                fault(at_, "]]> in character data");
            } else {
                ++at_;
            }
        }
    }

    // Refers to the caller's string, which must outlive this object.
    const std::string& t_;
    size_t at_ = 0;
    std::string error_;
};

inline std::string xml_fault(const std::string& text) { return XmlCheck(text).run(); }
