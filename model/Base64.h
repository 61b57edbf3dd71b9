#pragma once
// Base64 with the standard alphabet and "=" padding, no line breaks. The
// encoder is OpenSSL's; the decoder is strict because account fields come from
// files: it accepts exactly what the encoder can produce and nothing else.
#include <cstddef>
#include <string>
#include <string_view>

namespace corvale {

std::string Base64Encode(const void *Data, std::size_t Size);
inline std::string Base64Encode(std::string_view Bytes) { return Base64Encode(Bytes.data(), Bytes.size()); }

// Decodes Text into Bytes and returns true; returns false and leaves Bytes
// empty when Text is not canonical Base64: a length that is not a multiple of
// 4, a character outside the alphabet (line breaks and spaces included),
// padding anywhere but at the end or more than two "=", or non-zero bits
// left over in the last character.
bool Base64Decode(std::string_view Text, std::string &Bytes);

bool IsBase64(std::string_view Text);

} // namespace corvale
