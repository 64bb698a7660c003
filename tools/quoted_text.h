// Bytes shown as a C-like quoted string: printable ASCII as it is, the rest as \xNN.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

inline std::string quoted(const uint8_t* bytes, size_t size) {
    std::string out = "\"";
    for (size_t i = 0; i < size; ++i) {
        const uint8_t c = bytes[i];
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c >= 32 && c < 127) {
            out += static_cast<char>(c);
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        }
    }
    return out + "\"";
}

inline std::string quoted(const std::string& bytes) {
    return quoted(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}
