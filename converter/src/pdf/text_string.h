#pragma once
// PDF text strings (outside content streams: marked content's ActualText, annotations' texts) as
// UTF-8: UTF-16BE after its byte order mark, UTF-8 after its own, else PDFDocEncoding.
#include <string>
#include <string_view>

namespace pagemill::pdf {

std::string text_string_utf8(std::string_view bytes);

}  // namespace pagemill::pdf
